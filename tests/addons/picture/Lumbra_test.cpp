// The built plug-in loaded like the editor loads it, answering a stand-in automation server;
// its window is driven from a timer.
#include "support/picture/PictureFiles.h"
#include "support/dialogs/DialogDriver.h"
#include "addons/abi/zolvi_abi.h"
#include "app/program/EventLog.h"
#include "app/plugins/PluginHost.h"
#include "platform/files/DynamicLibrary.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "platform/errors/Errors.h"
#include "support/StandInAutomation.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testing_dialogs;
using namespace testing_pictures;

namespace {

// The plug-in is loaded by its full path under the program folder; the same path reappears in
// Start's registration record and at the end of the Info text.
const QString LibraryPath = QStringLiteral(ZOLVI_PROGRAM_DIR "/Wtyczki/Lumbra.zpl");

// The editor's in-process server; registrations reach the editor's registry when one is set.
class FakeServer : public testing_automation::StandInAutomation
{
public:
    // Left null, a registration falls through to the base class's answer, so it is only recorded
    // in asked. GetPictureThroughTheEditorsRegistry sets it, so the registration lands in the
    // editor's function registry.
    zolvi::PluginFunctions *registry = nullptr;

protected:
    // Only Plugins_RegisterFunction is intercepted, and only while a registry is set; its four
    // arguments are forwarded in order as strings. Every other call goes to the base class's
    // answer unchanged.
    QVariant answer(const QString &name, QVariantList &args) override
    {
        if (name == "Plugins_RegisterFunction" && registry)
            return registry->registerFunction(args[0].toString(), args[1].toString(), args[2].toString(),
                                              args[3].toString());
        return StandInAutomation::answer(name, args);
    }
};

class LumbraTest : public ::testing::Test
{
protected:
    // The application object must exist before any widget is made. The editor window is shown
    // before its winId is stored as the server's handle; Run and Info later expect their dialogs
    // to be parented to this window. HOME points at the temporary folder, so Run and an empty
    // GetPicture folder list zdjecie.jpg and ikonka.gif.
    void SetUp() override
    {
        app();
        folder = dir.path() + "/";
        writeJpeg(folder + "zdjecie.jpg", 6, 4, Qt::green);
        writeGif(folder + "ikonka.gif", 2, 2);
        editorWindow = std::make_unique<QWidget>();
        editorWindow->show();
        server.handle = int(editorWindow->winId());
        zolvi::automation::setLocalServer(&server);
        library = std::make_unique<zolvi::DynamicLibrary>(LibraryPath, LibraryPath);
        oldHome = qgetenv("HOME");
        qputenv("HOME", dir.path().toUtf8()); // Run opens at the home folder
    }
    // Steps run in reverse of SetUp: HOME is restored, the library is unloaded, and only then is
    // the server uninstalled.
    void TearDown() override
    {
        qputenv("HOME", oldHome);
        library.reset();
        zolvi::automation::setLocalServer(nullptr);
    }
    // A missing export fails the test without aborting it, and entry returns false. Otherwise the
    // call runs through guarded, and entry returns true only when the export returns nonzero. A
    // zolvi::Error raised inside still propagates, which
    // AutomationFailureLeavesTheExportWithoutAWindow relies on.
    bool entry(const char *name)
    {
        auto fn = library->function<zolvi_entry_fn>(name);
        EXPECT_TRUE(fn) << name;
        return fn && library->guarded([&] { return fn(ZOLVI_PROGID); }) != 0;
    }
    // Clicks a file of the chooser's list (the click the list reports).
    static void clickFile(QWidget *dialog, const QString &name)
    {
        auto *list = dialog->findChild<QListWidget *>("FileList1");
        ASSERT_TRUE(list);
        const auto found = list->findItems(name, Qt::MatchExactly);
        // The name must match exactly one item, so a filter that hides the file, or lists it
        // twice, stops the test here.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
        // setCurrentItem alone does not emit itemClicked, so the signal is emitted by hand, as the
        // list would on a mouse click.
        emit list->itemClicked(found.first());
    }
    QTemporaryDir dir;
    QString folder;
    QByteArray oldHome;
    std::unique_ptr<QWidget> editorWindow;
    FakeServer server;
    std::unique_ptr<zolvi::DynamicLibrary> library;
};

} // namespace

// Each asked entry is the call name followed by its arguments, joined by "|". Start registers
// GetPicture as a string function with an empty fourth argument and releases one automation
// object. Stop adds no further call.
TEST_F(LumbraTest, StartRegistersGetPictureAndStopDoesNothing)
{
    EXPECT_TRUE(entry("Start"));
    EXPECT_EQ(server.asked, QStringList{"Plugins_RegisterFunction|string|" + LibraryPath + "|GetPicture|"});
    EXPECT_EQ(server.released, 1);
    EXPECT_TRUE(entry("Stop"));
    EXPECT_EQ(server.asked.size(), 1);
}

TEST_F(LumbraTest, RunInsertsTheChosenPathAlone)
{
    QWidget *owner = nullptr;
    QString caption;
    whenModalShows([&](QWidget *d) {
        // The title is read only after the click, because the click puts the chosen path into it.
        owner = d->parentWidget();
        clickFile(d, "zdjecie.jpg");
        caption = d->windowTitle();
        keyUp(d, Qt::Key_Return);
    });
    server.insertAnswer = -1; // no open document: Run still answers true
    EXPECT_TRUE(entry("Run"));
    EXPECT_EQ(owner, editorWindow.get());
    EXPECT_EQ(caption, "Wybierz grafikę: " + folder + "zdjecie.jpg");
    // Run first asks for application_handle, then inserts the full path as selected text and makes
    // no other call. Two objects are released, one per call.
    EXPECT_EQ(server.asked, QStringList({"Program_SpecialInteger|$|application_handle|0",
                                         "Current_SetSelectedText|" + folder + "zdjecie.jpg"}));
    EXPECT_EQ(server.released, 2);

    // Clearing asked lets the cancelled run show only the handle query: nothing is inserted, and
    // Run returns false.
    server.asked.clear();
    whenModalShows([&](QWidget *d) { click(d, "Anuluj"); });
    EXPECT_FALSE(entry("Run"));
    EXPECT_EQ(server.asked, QStringList{"Program_SpecialInteger|$|application_handle|0"});
}

TEST_F(LumbraTest, GetPictureStartsInTheGivenFolder)
{
    auto getPicture = library->function<zolvi_string_function_fn>("GetPicture");
    ASSERT_TRUE(getPicture);
    // The start folder is passed as UTF-8 text with no trailing slash. Only tlo.gif should be
    // listed there.
    const QByteArray start = (folder + "pod").toUtf8();
    ASSERT_TRUE(QDir().mkpath(folder + "pod"));
    writeGif(folder + "pod/tlo.gif", 3, 3);

    QStringList shown;
    QString info;
    whenModalShows([&](QWidget *d) {
        auto *list = d->findChild<QListWidget *>("FileList1");
        for (int i = 0; list && i < list->count(); ++i)
            shown << list->item(i)->text();
        clickFile(d, "tlo.gif");
        info = d->findChild<QLabel *>("lbInfo")->text();
        click(d, "OK");
    });
    // The old value "stare" and a pending status show whether GetPicture writes anything. OK
    // should write status 1 and the full path.
    zolvi::InOutString value(QStringLiteral("stare"));
    int32_t status = ZOLVI_STATUS_PENDING;
    library->guarded([&] { getPicture(ZOLVI_PROGID, start.constData(), value.slot(), &status); });
    EXPECT_EQ(shown, QStringList{"tlo.gif"});
    EXPECT_EQ(info, "Szer: 3 Wys: 3 Rozmiar: 1 KB");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(value.text(), folder + "pod/tlo.gif");

    // Esc: status 0, the value untouched; an empty folder text opens at the home folder.
    whenModalShows([&](QWidget *d) {
        shown.clear();
        auto *list = d->findChild<QListWidget *>("FileList1");
        for (int i = 0; list && i < list->count(); ++i)
            shown << list->item(i)->text();
        keyUp(d, Qt::Key_Escape);
    });
    zolvi::InOutString kept(QStringLiteral("stare"));
    status = ZOLVI_STATUS_PENDING;
    library->guarded([&] { getPicture(ZOLVI_PROGID, "", kept.slot(), &status); });
    // The listing is sorted by name, so ikonka.gif comes before zdjecie.jpg.
    EXPECT_EQ(shown, QStringList({"ikonka.gif", "zdjecie.jpg"}));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(kept.text(), "stare");
}

TEST_F(LumbraTest, InfoShowsTheBoxOverTheEditor)
{
    QString title, text;
    QWidget *owner = nullptr;
    whenModalShows([&](QWidget *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        owner = box->parentWidget();
        click(d, "OK");
    });
    EXPECT_TRUE(entry("Info"));
    EXPECT_EQ(title, "Wtyczka: Standardowy dialog wyboru grafiki");
    EXPECT_TRUE(text.endsWith("wersja: 1.0\r\nPlik: " + LibraryPath + "\r\n")) << text.toStdString();
    EXPECT_EQ(owner, editorWindow.get());
    EXPECT_EQ(server.asked, QStringList{"Program_SpecialInteger|$|application_handle|0"});
}

// When the handle query fails, Run throws a zolvi::Error naming "brak edytora" before any window
// appears, yet the one object is still released. GetPicture also throws, leaving the status
// pending and the value unchanged.
TEST_F(LumbraTest, AutomationFailureLeavesTheExportWithoutAWindow)
{
    server.failing = "Program_SpecialInteger";
    bool shown = false;
    QTimer guard; // would close a window shown against the rule, so the test ends
    // Every 20 ms the timer checks for an active modal widget. If it finds one, it records the
    // fact and clicks "Anuluj", so a wrongly shown window cannot block the test.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            shown = true;
            click(d, "Anuluj");
        }
    });
    guard.start(20);
    try {
        entry("Run");
        ADD_FAILURE() << "Run answered instead of failing";
    } catch (const zolvi::Error &e) {
        EXPECT_TRUE(e.message().contains("brak edytora")) << e.message().toStdString();
    }
    // Pending timer events are processed first, so a window shown just before the throw would
    // still be caught.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(server.released, 1);

    auto getPicture = library->function<zolvi_string_function_fn>("GetPicture");
    zolvi::InOutString value(QStringLiteral("stare"));
    int32_t status = ZOLVI_STATUS_PENDING;
    EXPECT_THROW(library->guarded([&] { getPicture(ZOLVI_PROGID, "", value.slot(), &status); }), zolvi::Error);
    EXPECT_EQ(status, ZOLVI_STATUS_PENDING);
    EXPECT_EQ(value.text(), "stare");
    EXPECT_FALSE(shown);
}

TEST_F(LumbraTest, GetPictureThroughTheEditorsRegistry)
{
    // The editor's side: plug-in calls and the registry of functions, logging into a program folder.
    QTemporaryDir programDir;
    // Logging needs the program folder with a trailing slash and its Data/Log folder to exist
    // before the header is written.
    zolvi::setProgramDir(programDir.path() + "/");
    ASSERT_TRUE(QDir().mkpath(programDir.path() + "/Data/Log"));
    zolvi::WriteLogHeader();
    zolvi::FakeMessageService messages;
    zolvi::ScopedMessageService scoped(&messages);
    // The global registry is emptied before and after the test, so no GetPicture entry leaks
    // between tests.
    zolvi::pluginFunctions().clear();
    server.registry = &zolvi::pluginFunctions();

    // This goes through the editor's own plug-in call path, not through the library opened in
    // SetUp.
    ASSERT_TRUE(zolvi::CallPluginFunction(LibraryPath, "Start"));
    ASSERT_TRUE(zolvi::pluginFunctions().contains("GetPicture", zolvi::PluginFunctionKind::String));
    EXPECT_FALSE(zolvi::pluginFunctions().contains("GetPicture", zolvi::PluginFunctionKind::Integer));

    whenModalShows([&](QWidget *d) {
        clickFile(d, "ikonka.gif");
        click(d, "OK");
    });
    QString value = "stare";
    // callString passes the folder and returns the plug-in's status as a bool. It writes value
    // only on OK; "Anuluj" leaves "stare" in place and shows no message.
    EXPECT_TRUE(zolvi::pluginFunctions().callString("GetPicture", folder, value));
    EXPECT_EQ(value, folder + "ikonka.gif");

    whenModalShows([&](QWidget *d) { click(d, "Anuluj"); });
    value = "stare";
    EXPECT_FALSE(zolvi::pluginFunctions().callString("GetPicture", folder, value));
    EXPECT_EQ(value, "stare");
    EXPECT_TRUE(messages.shown.isEmpty());
    zolvi::pluginFunctions().clear();
}
