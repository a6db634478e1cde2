// The UI_* and FileList_* members over a real session bus (run under dbus-run-session): the user
// dialogs through the real wrappers and the recording stub libraries, the file list through a
// recording fake.
#include "support/filelist/StubDialogFixture.h"
#include "support/BusClient.h"

#include "app/plugins/DialogLibraries.h"
#include "app/program/UiFileListAutomation.h"
#include "automation/Edytor.h"

#include <functional>

using namespace zolvi;
using namespace zolvi::automation;

namespace {

// Records each operation as "Operation:args" in ran and returns fixed values from the getters. A
// test can then check both what reached the object and what came back over the bus.
class FakeFileList : public AutomationFileList
{
public:
    QStringList ran; // "Operation:args"
    void NewDir() override { ran << "NewDir"; }
    void NewSubDir() override { ran << "NewSubDir"; }
    void Refresh() override { ran << "Refresh"; }
    void SetDir(const QString &dir) override { ran << "SetDir:" + dir; }
    QString GetDir() override { return "/srv/www/"; }
    QString GetFilter() override { return "*.htm;*.html;"; }
    void SetFilter(int type, const QString &filter) override { ran << QString("SetFilter:%1:%2").arg(type).arg(filter); }
    void SetViewStyle(int style) override { ran << QString("SetViewStyle:%1").arg(style); }
    int GetSelCount() override { return 2; }
    // Each selected path ends in CRLF, the last one included.
    QString GetSelected() override { return "/srv/www/a.htm\r\n/srv/www/c.htm\r\n"; }
};

// Hands the server the UI object and the fake file list. Clearing withObjects makes ui() and
// fileList() return null, so the members must fail.
class Model : public test::FakeModel
{
public:
    TUI tui;
    // uiObject is built from tui, so tui must be declared first, because member order sets
    // construction order.
    UiAutomation uiObject{tui};
    FakeFileList files;
    bool withObjects = true;
    AutomationUI *ui() override { return withObjects ? &uiObject : nullptr; }
    AutomationFileList *fileList() override { return withObjects ? &files : nullptr; }
};

class UiFileListMembers : public StubDialogFixture
{
protected:
    // The stub fixture is set up before the bus client is built over the model. TearDown undoes
    // this in reverse, releasing the bus before the stub fixture is torn down.
    void SetUp() override
    {
        StubDialogFixture::SetUp();
        bus = std::make_unique<test::BusClient>(model);
        client = &bus->client;
    }
    void TearDown() override
    {
        bus.reset();
        StubDialogFixture::TearDown();
    }

    Model model;
    std::unique_ptr<test::BusClient> bus;
    Edytor *client = nullptr;
};

} // namespace

TEST_F(UiFileListMembers, TextDialogsHandTheirTextBackAcceptedOrNot)
{
    // Each case holds the answers queued for the stub library, the member to call, the export name
    // the stub records, the expected return value and the text expected afterwards. The first case
    // shows that a cancelled dialog still hands its text back. The last case, whose answer carries
    // no text, shows the variable keeping its old value.
    struct Case { QStringList answer; int (Edytor::*call)(const QString &, QString &); QString export_;
                  int expected; QString text; };
    const Case cases[] = {
        {{"0", "0", "zostawione"}, &Edytor::UI_GetText, "UIGetText", 0, "zostawione"}, // cancelled
        {{"0", "1", "nowy"}, &Edytor::UI_GetText, "UIGetText", 1, "nowy"},
        {{"0", "1", "a\r\nb"}, &Edytor::UI_GetLongText, "UIGetLongText", 1, "a\r\nb"},
        {{"0", "1", "Arial"}, &Edytor::UI_GetFontName, "UIGetFontName", 1, "Arial"},
        {{"0", "0"}, &Edytor::UI_GetFontName, "UIGetFontName", 0, "stary"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        queue({c.answer});
        // "stary" is the value going in, and the recording checked below must show it reaching the
        // library.
        QString text = "stary";
        // Through std::invoke: GCC 12's vptr check loses the object of an inline member-pointer call.
        EXPECT_EQ(std::invoke(c.call, *client, "Podaj", text), c.expected);
        EXPECT_EQ(text, c.text);
        // The stub records the export name, the prompt and the incoming text, in that order.
        EXPECT_EQ(recorded().last(), QStringList({c.export_, "Podaj", "stary"}));
    }
}

TEST_F(UiFileListMembers, IntegerBooleanAndShowText)
{
    // Four answers are queued, one for each call below. UI_ShowText's answer holds only the
    // leading "0".
    queue({{"0", "1", "42"}, {"0", "1"}, {"0", "0"}, {"0"}});
    int value = 7;
    EXPECT_EQ(client->UI_GetInteger("Liczba", 1, 100, value), 1);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(client->UI_GetBoolean("Czy?", "Tak", "Nie"), 1);
    EXPECT_EQ(client->UI_GetBoolean("Czy?", "Tak", "Nie"), 0);
    client->UI_ShowText("Tytuł", "Treść");
    const auto rec = recorded();
    // Every call is recorded, in call order. rec[2] is the second UI_GetBoolean call.
    ASSERT_EQ(rec.size(), 4);
    EXPECT_EQ(rec[0], QStringList({"UIGetInteger", "Liczba", "1", "100", "7"}));
    EXPECT_EQ(rec[1], QStringList({"UIGetBoolean", "Czy?", "Tak", "Nie"}));
    EXPECT_EQ(rec[3], QStringList({"UIShowText", "Tytuł", "Treść"}));
}

TEST_F(UiFileListMembers, FlagsCountAsTrueOnlyWhenOne)
{
    // Only 1 reaches the library as "1". The values 2, -1 and 0 all pass "0", unlike the file
    // dialogs below, where any non-zero value counts.
    for (const int flag : {1, 2, -1, 0}) {
        const QString passed = flag == 1 ? "1" : "0";
        // The first answer serves UI_GetChoosedValue and the second serves UI_GetBoolTab.
        queue({{"0", "1", "dwa"}, {"0", "1", "01"}});
        QString chosen = "jeden";
        EXPECT_EQ(client->UI_GetChoosedValue("Wybierz", flag, "jeden\r\ndwa\r\n", chosen), 1);
        EXPECT_EQ(chosen, "dwa");
        QString flags = "10";
        EXPECT_EQ(client->UI_GetBoolTab("Zaznacz", flag, "A\r\nB\r\n", flags), 1);
        EXPECT_EQ(flags, "01");
        const auto rec = recorded();
        // The choice call is second to last, because the bool-tab call was recorded after it.
        EXPECT_EQ(rec[rec.size() - 2], QStringList({"UIGetChoosedValue", "Wybierz", passed, "jeden\r\ndwa\r\n", "jeden"}))
            << flag;
        EXPECT_EQ(rec.last(), QStringList({"UIGetBoolTab", "Zaznacz", passed, "A\r\nB\r\n", "10"})) << flag;
    }
}

TEST_F(UiFileListMembers, FileDialogsPassEveryArgumentAndMultiSelectWhenNotZero)
{
    // Any non-zero multi, a negative one included, reaches the library as "1".
    for (const int multi : {-1, 2, 1, 0}) {
        queue({{"1", "/a/x.txt\r\n/a/y.txt\r\n"}});
        QString files = "stare";
        EXPECT_EQ(client->UI_LoadFile("/srv/", 3, "*.txt;", multi, "Otwórz", files), 1);
        EXPECT_EQ(files, "/a/x.txt\r\n/a/y.txt\r\n");
        EXPECT_EQ(recorded().last(),
                  QStringList({"LoadFile", "/srv/", "3", "*.txt;", multi != 0 ? "1" : "0", "Otwórz", "stare"}))
            << multi;
    }
    // The answer "0" cancels the save, so the call returns 0. The recording still shows every
    // argument, with the current name as the last one.
    queue({{"0", "ignored"}});
    QString name = "nowy plik";
    EXPECT_EQ(client->UI_SaveFile("/srv/", 2, "*.scr;", "nowy plik", ".scr", "Zapisz", name), 0);
    EXPECT_EQ(recorded().last(),
              QStringList({"SaveFile", "/srv/", "2", "*.scr;", "nowy plik", ".scr", "Zapisz", "nowy plik"}));
}

TEST_F(UiFileListMembers, LibraryThatCannotBeLoadedFailsAndWritesNothing)
{
    // With UILibPath pointing at a missing file the wrapper cannot load the library. The call must
    // throw AutomationError with the load-failure prefix and leave the var argument untouched.
    UILibPath = programDir + "nie-ma.so";
    QString text = "stary";
    try {
        client->UI_GetText("Podaj", text);
        ADD_FAILURE() << "no failure";
    } catch (const AutomationError &e) {
        EXPECT_TRUE(e.message().startsWith("Nie mogę wykorzystać biblioteki: ")) << e.message().toStdString();
    }
    EXPECT_EQ(text, "stary");
}

TEST_F(UiFileListMembers, FileListMembersForwardToTheObject)
{
    client->FileList_NewDir();
    client->FileList_NewSubDir();
    client->FileList_Refresh();
    client->FileList_SetDir("/srv/www");
    client->FileList_SetFilter(-1, "*.css;");
    client->FileList_SetViewStyle(3);
    EXPECT_EQ(client->FileList_GetDir(), "/srv/www/");
    EXPECT_EQ(client->FileList_GetFilter(), "*.htm;*.html;");
    EXPECT_EQ(client->FileList_GetSelCount(), 2);
    EXPECT_EQ(client->FileList_GetSelected(), "/srv/www/a.htm\r\n/srv/www/c.htm\r\n");
    // The fake's record is read through server.run, the same route the next test uses to change
    // the model.
    bus->server.run([&](AutomationServer &) {
        EXPECT_EQ(model.files.ran, QStringList({"NewDir", "NewSubDir", "Refresh", "SetDir:/srv/www",
                                                "SetFilter:-1:*.css;", "SetViewStyle:3"}));
    });
}

TEST_F(UiFileListMembers, WithoutTheObjectsTheMembersFail)
{
    // Once this runs on the server, ui() and fileList() return null for every later call.
    bus->server.run([&](AutomationServer &) { model.withObjects = false; });
    EXPECT_THROW(client->FileList_GetDir(), AutomationError);
    QString text = "x";
    EXPECT_THROW(client->UI_GetText("a", text), AutomationError);
    // The failed call leaves the var argument as it was.
    EXPECT_EQ(text, "x");
}
