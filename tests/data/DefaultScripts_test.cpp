// The shipped start and end scripts, run by the interpreter against stand-in documents.
#include "support/config/ConfigTestSupport.h"

#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "script/HostRegistry.h"
#include "script/Interpreter.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zolvi;
using zolvi::test::FixtureDir;

namespace {

// Runs the shipped End.Scr and Start.Scr with a Documents root bound to a process-wide
// FakeDocuments, whose members registerFakes adds once to the global HostRegistry with the
// argument counts and types the real registrations take. ShippedScript resets that shared object
// in its constructor, routes dialogs to a FakeMessageService and answers the name Documents with
// the shared object. The end-script tests set which documents are modified and how Save behaves,
// queue dialog answers, and check the granted result, the saves, the questions and the SetCurrent
// calls; the start-script test checks which command-line files reach MakeNewDoc.
struct FakeDocument
{
    QString name;
    bool modified = false;
    int saveResult = 0;     // what Save answers
    bool saveClears = true; // a successful write clears the modified flag
    // Counts every Save call, whatever it answers.
    int saves = 0;
};

struct FakeDocuments
{
    std::vector<FakeDocument> docs;
    // Indexes passed to SetCurrent, in call order.
    QList<int> madeCurrent;
    QStringList opened; // MakeNewDoc: "kind:name"
};

// Type codes for integer and text arguments and results in the registrations below.
constexpr int kInt = 3, kText = 256;

// The documents the scripts see.
FakeDocuments &fakes()
{
    // One object for the whole process, because the registered lambdas capture it by reference and
    // are registered only once.
    static FakeDocuments d;
    return d;
}

// Registers (once) the members the shipped scripts use, with the arguments the real registrations take.
void registerFakes()
{
    static bool done = false;
    // The registry is global, so later fixtures skip registering the class again.
    if (done)
        return;
    done = true;
    HostRegistry &r = GlobalScriptAdapter();
    FakeDocuments &d = fakes();
    const ClassRef cls = ClassRef::of<FakeDocuments>();
    r.RegisterScriptClass("const_classes", cls, "TFakeDocuments");
    // The first argument is the document index; at() throws std::out_of_range for a bad index
    // instead of reading past the end.
    auto doc = [&d](ScriptArgs &a) -> FakeDocument & { return d.docs.at(size_t(a[0].toInt())); };
    r.RegisterScriptGetter(cls, "Count", [&d](ScriptValue &v, ScriptArgs &) { v = int(d.docs.size()); }, 0, {0}, kInt);
    r.RegisterScriptGetter(cls, "Modified", [doc](ScriptValue &v, ScriptArgs &a) { v = doc(a).modified; }, 1,
                           {kInt}, 11);
    r.RegisterScriptGetter(cls, "GetName", [doc](ScriptValue &v, ScriptArgs &a) { v = doc(a).name; }, 1, {kInt},
                           kText);
    // SetCurrent gives no value; it only logs the index.
    r.RegisterScriptGetter(cls, "SetCurrent", [&d](ScriptValue &, ScriptArgs &a) { d.madeCurrent << int(a[0].toInt()); },
                           1, {kInt}, 11);
    r.RegisterScriptGetter(
        cls, "Save",
        [doc](ScriptValue &v, ScriptArgs &a) {
            // Counts the call, clears modified only when the answer is 0 and saveClears is set,
            // then answers saveResult; so saveResult -2 leaves the document modified.
            FakeDocument &x = doc(a);
            ++x.saves;
            if (x.saveResult == 0 && x.saveClears)
                x.modified = false;
            v = x.saveResult;
        },
        1, {kInt}, kInt);
    r.RegisterScriptFunction("const_classes", "MakeNewDoc",
                             [&d](ScriptValue &, ScriptArgs &a) {
                                 // Logs "kind:name", e.g. "-1:" followed by the file path.
                                 d.opened << QString::number(a[0].toInt()) + ":" + a[1].toString();
                             },
                             2, {kInt, kText}, 11);
}

QString shippedScript(const char *name)
{
    // Reads the shipped script as CP1250 text from the default data folder.
    return readTextCp1250(zolvi::test::defaultDataDir() + "Data/Skrypty/Std/" + name);
}

struct ShippedScript : ::testing::Test
{
    // Refers to the shared fakes(), so assigning to it here changes what the registered members
    // see.
    FakeDocuments &documents = fakes();
    FakeMessageService messages;
    Interpreter interpreter;

    ShippedScript()
    {
        registerFakes();
        // Clears whatever a previous test left in the shared object.
        documents = FakeDocuments();
        interpreter.setMessageService(&messages);
        // Any name other than Documents, compared case-insensitively, is left to the interpreter.
        interpreter.onGetValue = [this](const QString &name, ScriptArgs &, ScriptValue &value) {
            if (name.compare("Documents", Qt::CaseInsensitive) != 0)
                return false;
            value = ScriptValue::fromBorrowed(&documents);
            return true;
        };
    }

    // True only when the interpreter counts the end script's result as true, i.e. the close is
    // granted.
    bool runEndScript() { return Interpreter::isTrueResult(interpreter.run(shippedScript("End.Scr"))); }
};

TEST_F(ShippedScript, EndScriptAsksForEachModifiedDocument)
{
    // With Yes and saveClears false, Save answers 0 but b.html stays modified, and the close is
    // not granted; with saveResult -2 the save is tried once and the close is refused too.
    const struct
    {
        const char *what;
        int answer;         // to the question about the modified document
        int saveResult;
        bool saveClears;
        bool grants;
        int saves;
    } cases[] = {
        {"no: close without saving", mrNo, 0, true, true, 0},
        {"yes: saved", mrYes, 0, true, true, 1},
        {"yes: the write failed", mrYes, 0, false, false, 1},
        {"yes: the save dialog was cancelled", mrYes, -2, true, false, 1},
        {"cancel", mrCancel, 0, true, false, 0},
    };
    for (const auto &c : cases) {
        // a.txt is unmodified and b.html modified, so exactly one question is expected, about
        // b.html.
        documents.docs = {{"a.txt"}, {"b.html", true, c.saveResult, c.saveClears}};
        documents.madeCurrent.clear();
        messages.shown.clear();
        messages.answers.clear();
        messages.answers.enqueue(c.answer);
        EXPECT_EQ(runEndScript(), c.grants) << c.what;
        EXPECT_EQ(documents.docs[1].saves, c.saves) << c.what;
        ASSERT_EQ(messages.shown.size(), 1) << c.what;
        EXPECT_TRUE(messages.shown[0].text.contains("b.html")) << c.what;
        EXPECT_EQ(messages.shown[0].type, mtConfirmation);
        EXPECT_EQ(messages.shown[0].buttons, mbYesNoCancel);
        // SetCurrent is called once, with 1, whatever the answer.
        EXPECT_EQ(documents.madeCurrent, QList<int>({1})) << c.what;
    }
}

TEST_F(ShippedScript, EndScriptStopsAtTheFirstCancel)
{
    // Both documents are modified; Cancel on the first stops the script, so the queued Yes is
    // never used and only one question is shown.
    documents.docs = {{"a.txt", true}, {"b.txt", true}};
    messages.answers.enqueue(mrCancel);
    messages.answers.enqueue(mrYes);
    EXPECT_FALSE(runEndScript());
    EXPECT_EQ(messages.shown.size(), 1);
    documents.docs.clear();
    EXPECT_TRUE(runEndScript()); // nothing open: close at once
}

TEST_F(ShippedScript, StartScriptOpensTheExistingFilesOfTheCommandLine)
{
    FixtureDir dir;
    const QString file = dir.write("a.html", {"<p>"});
    // Parameters are the program name, an existing file, a switch and a file that does not exist;
    // only the existing file is opened, with kind -1.
    interpreter.setParams({"zolvi", file, "-Embedding", dir.path("missing.txt")});
    interpreter.run(shippedScript("Start.Scr"));
    EXPECT_EQ(documents.opened, QStringList({"-1:" + file}));
}

} // namespace
