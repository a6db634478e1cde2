// The member table: the interface's shape, the call by name and the introspection.
#include "automation/Dispatcher.h"
#include "automation/MemberTable.h"

#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace zolvi::automation;

TEST(MemberTable, HoldsTheWholeFunctionTable)
{
    const auto all = members();
    ASSERT_EQ(all.size(), 149u);
    QSet<int> dispids;
    std::map<int, QList<const MemberInfo *>> byDispid;
    for (size_t i = 0; i < all.size(); ++i) {
        const MemberInfo &m = all[i];
        EXPECT_EQ(m.position, int(7 + i)) << m.name;
        dispids.insert(m.dispid);
        byDispid[m.dispid] << &m;
        for (int k = 0; k + 1 < m.paramCount; ++k)
            EXPECT_NE(m.params[k].dir, Dir::RetVal) << m.name << ": the retval comes last";
    }
    EXPECT_EQ(dispids.size(), 131);
    for (int d = 0x01; d <= 0x83; ++d)
        EXPECT_TRUE(dispids.contains(d)) << "dispid " << d;
    int pairs = 0;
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
