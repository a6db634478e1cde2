// The member table: the interface's shape, the call by name and the introspection.
#include "automation/AutomationError.h"
#include "automation/Dispatcher.h"
#include "automation/LocalServer.h"
#include "automation/MemberTable.h"
#include "zolvi_automation.h"

#include <QSet>
#include <QXmlStreamReader>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace zolvi::automation;

TEST(MemberTable, HoldsTheWholeFunctionTable)
{
    const auto all = members();
    ASSERT_EQ(all.size(), 149u);
    QSet<int> dispids;
    std::map<int, QList<const MemberInfo *>> byDispid;
    for (size_t i = 0; i < all.size(); ++i) {
        const MemberInfo &m = all[i];
        // Positions are counted from 7 upward in table order, so index 0 is position 7 and the
        // last of the 149 entries is position 155.
        EXPECT_EQ(m.position, int(7 + i)) << m.name;
        dispids.insert(m.dispid);
        byDispid[m.dispid] << &m;
        // Every parameter but the last is checked, so a RetVal can appear only as the final
        // parameter; members with zero or one parameter skip the loop.
        for (int k = 0; k + 1 < m.paramCount; ++k)
            EXPECT_NE(m.params[k].dir, Dir::RetVal) << m.name << ": the retval comes last";
    }
    // 131 distinct dispids, together with the loop below over 0x01..0x83 (131 values), means the
    // dispids fill that range exactly with no gaps.
    EXPECT_EQ(dispids.size(), 131);
    for (int d = 0x01; d <= 0x83; ++d)
        EXPECT_TRUE(dispids.contains(d)) << "dispid " << d;
    // 149 members over 131 dispids leaves 18 members sharing a dispid. Each shared dispid must
    // hold exactly two members with one name, the Get first in table order and then the Put.
    int pairs = 0;
    // byDispid appends members in table order, so ms[0] is always the earlier entry.
    for (const auto &[dispid, ms] : byDispid) {
        if (ms.size() == 1)
            continue;
        ASSERT_EQ(ms.size(), 2) << "dispid " << dispid;
        EXPECT_STREQ(ms[0]->name, ms[1]->name);
        EXPECT_EQ(ms[0]->kind, Kind::Get);
        EXPECT_EQ(ms[1]->kind, Kind::Put);
        ++pairs;
    }
    EXPECT_EQ(pairs, 18);
}

// The letters are D-Bus type codes: i for I4, d for R8, s for BSTR. In-out parameters appear in
// both signatures, with the retval last in the out signature. For example, UI_GetInteger takes
// "siii", and its fourth, in-out integer returns first in "ii".
TEST(MemberTable, SignaturesFollowTheDirections)
{
    struct Case { int position; const char *dbus; const char *in; const char *out; };
    const Case cases[] = {
        {7, "IsCurrent", "", "i"},
        {10, "put_Current_Modified", "i", ""},
        {22, "Current_GetText", "s", "si"},
        {47, "UI_GetInteger", "siii", "ii"},
        {64, "Program_GetVersion", "", "d"},
        {70, "Program_GetClipText", "is", "s"},
        {74, "Program_BringToFront", "", ""},
        {77, "MakeNewDoc", "is", ""},
        {112, "put_Documents_Text", "is", ""},
    };
    for (const Case &c : cases) {
        const MemberInfo *m = memberAt(c.position);
        ASSERT_NE(m, nullptr);
        EXPECT_STREQ(m->dbusName, c.dbus);
        EXPECT_STREQ(m->inSignature, c.in) << c.dbus;
        EXPECT_STREQ(m->outSignature, c.out) << c.dbus;
    }
}

// With a bare name, the argument count decides between Get and Put. current_modified with 0
// arguments resolves to 9 and with 1 argument to 10. A get_/put_ prefix in any case forces the
// kind. A name with no such kind resolves to null, which is counted as 0 because no position is 0.
TEST(MemberTable, CallByNameIgnoresCaseAndTellsGetFromPut)
{
    struct Case { const char *name; int args; int position; };
    const Case cases[] = {
        {"program_bringtofront", 0, 74},
        {"Program_GetPAth", 0, 63},
        {"ISCURRENT", 0, 7},
        {"current_modified", 0, 9},
        {"current_modified", 1, 10},
        {"put_Current_Modified", 1, 10},
        {"GET_documents_text", 1, 111},
        {"documents_text", 2, 112},
        {"makenewdoc", 2, 77},
        {"NoSuchMember", 0, 0},
        {"put_IsCurrent", 1, 0},
    };
    for (const Case &c : cases) {
        const MemberInfo *m = resolveCall(QString::fromLatin1(c.name), c.args);
        EXPECT_EQ(m ? m->position : 0, c.position) << c.name;
    }
}

// The names go into a set, so the count is of distinct method names. Get/Put pairs stay distinct
// because the Put's dbusName carries the put_ prefix, as in put_Current_Modified.
TEST(MemberTable, IntrospectionHoldsEveryMember)
{
    QSet<QString> methods;
    QXmlStreamReader xml(introspectionXml());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("method"))
            methods.insert(xml.attributes().value(QLatin1String("name")).toString());
    }
    ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    EXPECT_EQ(methods.size(), 151); // 149 members, CreateInstance, Release
    for (const MemberInfo &m : members())
        EXPECT_TRUE(methods.contains(QLatin1String(m.dbusName))) << m.dbusName;
}

// A handler matches only if kind, name and the function returned by handlerFor all agree with one
// table entry.
TEST(MemberTable, EveryHandlerNamesAMember)
{
    for (auto family : {currentDocumentHandlers, programHandlers, pluginHandlers}) {
        for (const MemberHandler &h : family()) {
            bool found = false;
            for (const MemberInfo &m : members())
                found |= m.kind == h.kind && qstrcmp(m.name, h.name) == 0 && handlerFor(m) == h.fn;
            EXPECT_TRUE(found) << h.name;
        }
    }
    // The current-document family is complete.
    for (int pos = 7; pos <= 43; ++pos)
        EXPECT_NE(handlerFor(*memberAt(pos)), nullptr) << memberAt(pos)->name;
}

namespace {

// The editor's side of the in-process calls: records the member and its arguments, writes every
// in-out argument and answers a result of the member's type.
class RecordingServer : public LocalServer
{
public:
    quint32 createObject() override { return 1; }
    void releaseObject(quint32) override {}
    // Records the call before anything else, so received holds the arguments as they came in.
    QVariant invoke(const MemberInfo &member, QVariantList &args) override
    {
        called = &member;
        received = args;
        // The throw comes before the in-out arguments are written, so a failed call leaves them as
        // they were; TypedFunctionsAndFailures checks this.
        if (failure)
            throw AutomationError(QString::fromLatin1(kErrorUnexpected), QStringLiteral("awaria członu"));
        for (int k = 0; k < member.argCount(); ++k) {
            // Every in-out argument that is not text, I4 or R8 alike, gets the integer 7.
            if (member.params[k].dir == Dir::InOut)
                args[k] = member.params[k].type == Type::BSTR ? QVariant(QStringLiteral("wyjście")) : QVariant(7);
        }
        if (!member.hasRetVal())
            return {};
        switch (member.retVal().type) {
        case Type::I4: return 42;
        case Type::R8: return 2.5;
        case Type::BSTR: return QStringLiteral("wynik ż");
        }
        return {};
    }
    const MemberInfo *called = nullptr;
    QVariantList received;
    bool failure = false;
};

// Copies strlen + 1 bytes, including the terminating NUL, into malloc'd memory so the test can
// release it with std::free.
char *mallocCopy(const char *text)
{
    return static_cast<char *>(std::memcpy(std::malloc(std::strlen(text) + 1), text, std::strlen(text) + 1));
}

class CInterface : public ::testing::Test
{
protected:
    // The server must be installed before the editor is opened so the editor's calls reach
    // RecordingServer in-process. TearDown undoes both in reverse order.
    void SetUp() override
    {
        setLocalServer(&server);
        editor = zolvi_editor_open(nullptr);
        ASSERT_NE(editor, nullptr) << zolvi_last_error();
    }
    void TearDown() override
    {
        zolvi_editor_close(editor);
        setLocalServer(nullptr);
    }
    RecordingServer server;
    zolvi_editor *editor = nullptr;
};

} // namespace

// Counted from the table: each member has its exported C function, and the call by name reaches
// exactly that member with its arguments and gives back its in-out values and result in C types.
TEST_F(CInterface, EveryMemberHasItsCEntry)
{
    // Each member's exported symbol "zolvi_" + dbusName must exist in the process. Its arguments
    // are built from the parameter types: I4 gets k + 1, R8 gets k + 0.5, BSTR gets a malloc'd
    // UTF-8 text. For parameters (BSTR, I4), that gives "tekst 0 ą" and 2.
    for (const MemberInfo &m : members()) {
        SCOPED_TRACE(m.dbusName);
        EXPECT_NE(dlsym(RTLD_DEFAULT, (QByteArray("zolvi_") + m.dbusName).constData()), nullptr);
        std::vector<zolvi_value> args(size_t(m.argCount()));
        QVariantList expected;
        for (int k = 0; k < m.argCount(); ++k) {
            zolvi_value &a = args[size_t(k)];
            switch (m.params[k].type) {
            case Type::I4: a.type = ZOLVI_I4; a.i4 = k + 1; expected << k + 1; break;
            case Type::R8: a.type = ZOLVI_R8; a.r8 = k + 0.5; expected << k + 0.5; break;
            case Type::BSTR:
                a.type = ZOLVI_BSTR;
                a.text = mallocCopy(QStringLiteral("tekst %1 ą").arg(k).toUtf8().constData());
                expected << QStringLiteral("tekst %1 ą").arg(k);
                break;
            }
        }
        zolvi_value result{};
        ASSERT_EQ(zolvi_call(editor, m.dbusName, args.data(), m.argCount(), &result), ZOLVI_OK) << zolvi_last_error();
        // The pointer comparison requires the call to reach the table's own MemberInfo, not a
        // copy.
        EXPECT_EQ(server.called, &m);
        EXPECT_EQ(server.received, expected);
        // After the call, the test frees whatever text each BSTR argument holds.
        for (int k = 0; k < m.argCount(); ++k) {
            const zolvi_value &a = args[size_t(k)];
            if (m.params[k].dir == Dir::InOut && a.type == ZOLVI_BSTR) {
                EXPECT_STREQ(a.text, "wyjście");
            } else if (m.params[k].dir == Dir::InOut) {
                EXPECT_EQ(a.i4, 7);
            }
            if (a.type == ZOLVI_BSTR)
                std::free(a.text);
        }
        if (m.hasRetVal() && m.retVal().type == Type::BSTR) {
            EXPECT_STREQ(result.text, "wynik ż");
            std::free(result.text);
        } else if (m.hasRetVal()) {
            // An R8 result must read 2.5 from r8; any other retval must read 42 from i4.
            EXPECT_EQ(result.type == ZOLVI_R8 ? result.r8 : result.i4, m.retVal().type == Type::R8 ? 2.5 : 42);
        }
    }
}

// The typed functions: each kind of parameter, and the failures.
TEST_F(CInterface, TypedFunctionsAndFailures)
{
    char *name = mallocCopy("stara.txt");
    int32_t answer = 0;
    // The in-out text is replaced by the server's "wyjście", and the retval lands in answer.
    ASSERT_EQ(zolvi_Current_FName(editor, &name, &answer), ZOLVI_OK);
    EXPECT_EQ(server.called, memberAt(8));
    EXPECT_EQ(server.received, QVariantList{QStringLiteral("stara.txt")});
    EXPECT_STREQ(name, "wyjście");
    EXPECT_EQ(answer, 42);
    std::free(name);
    name = nullptr; // NULL reads as an empty text
    // A null retval pointer is accepted when the result is not wanted.
    ASSERT_EQ(zolvi_Current_FName(editor, &name, nullptr), ZOLVI_OK);
    EXPECT_EQ(server.received, QVariantList{QString()});
    std::free(name);

    int32_t value = 5, answer1 = 0;
    ASSERT_EQ(zolvi_UI_GetInteger(editor, "Ile?", 1, 9, &value, &answer1), ZOLVI_OK);
    EXPECT_EQ(server.called, memberAt(47));
    EXPECT_EQ(server.received, QVariantList({QStringLiteral("Ile?"), 1, 9, 5}));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(answer1, 42);

    double version = 0;
    ASSERT_EQ(zolvi_Program_GetVersion(editor, &version), ZOLVI_OK);
    EXPECT_EQ(version, 2.5);
    char *path = nullptr;
    ASSERT_EQ(zolvi_Program_GetPath(editor, &path), ZOLVI_OK);
    EXPECT_STREQ(path, "wynik ż");
    std::free(path);
    // A null text argument reaches the server as an empty QString.
    ASSERT_EQ(zolvi_put_Documents_Text(editor, 3, nullptr), ZOLVI_OK);
    EXPECT_EQ(server.called, memberAt(112));
    EXPECT_EQ(server.received, QVariantList({3, QString()}));

    // The editor fails the call: its message, and the in-out text as it was.
    server.failure = true;
    name = mallocCopy("bez zmian");
    // The call returns ZOLVI_ERROR, carries the server's message in zolvi_last_error and leaves
    // name untouched.
    EXPECT_EQ(zolvi_Current_FName(editor, &name, &answer), ZOLVI_ERROR);
    EXPECT_STREQ(zolvi_last_error(), "awaria członu");
    EXPECT_STREQ(name, "bez zmian");
    std::free(name);
    server.failure = false;
    EXPECT_EQ(zolvi_IsCurrent(editor, &answer), ZOLVI_OK);
    // A successful call clears the previous error message.
    EXPECT_STREQ(zolvi_last_error(), "");

    // Calls that cannot be made.
    zolvi_value text{};
    text.type = ZOLVI_BSTR;
    text.text = const_cast<char *>("abc");
    zolvi_value two[2] = {text, text};
    zolvi_value unknownType{}; // a type C code may store that the enum does not have
    const int seven = 7;
    std::memcpy(&unknownType.type, &seven, sizeof seven);
    const struct
    {
        zolvi_editor *editor;
        const char *name;
        zolvi_value *args;
        int count;
    } refused[] = {
        {nullptr, "IsCurrent", nullptr, 0},
        {editor, "Nie_Ma_Takiego", nullptr, 0},
        {editor, "Current_SetCol", nullptr, 0},  // one argument missing
        {editor, "Current_SetCol", two, 2},      // one too many
        {editor, "Current_SetCol", &text, 1},    // no number
        {editor, "Current_SetCol", &unknownType, 1},
    };
    // Each refused call must return ZOLVI_ERROR_ARGUMENT with a non-empty message and must never
    // reach the server, which is why called is reset before each call.
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        server.called = nullptr;
        EXPECT_EQ(zolvi_call(r.editor, r.name, r.args, r.count, nullptr), ZOLVI_ERROR_ARGUMENT);
        EXPECT_STRNE(zolvi_last_error(), "");
        EXPECT_EQ(server.called, nullptr);
    }
}
