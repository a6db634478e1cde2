// The built plug-in loaded like the editor loads it, answering a stand-in automation server;
// its window is driven from a timer.
#include "support/dialogs/DialogDriver.h"
#include "addons/abi/zolvi_abi.h"
#include "addons/formgen/FormHtml.h"
#include "app/plugins/PluginHost.h"
#include "platform/files/DynamicLibrary.h"
#include "platform/errors/Errors.h"
#include "support/StandInAutomation.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testing_dialogs;

namespace {

// The same path is passed when loading the library and is expected back in the registration call
// and in the Info text.
const QString LibraryPath = QStringLiteral(ZOLVI_PROGRAM_DIR "/Wtyczki/Tessan.zpl");

// The editor's in-process server, with the answers the generator reads.
class FakeServer : public testing_automation::StandInAutomation
{
protected:
    // Program_SpecialString gets a picture path written into its third argument and the answer 1.
    // Program_GetPath gets a fixed folder. Every other call goes to the base class.
    QVariant answer(const QString &name, QVariantList &args) override
    {
        if (name == "Program_SpecialString") {
            args[2] = QStringLiteral("/obrazy/lato/plaza.jpg");
            return 1;
        }
        if (name == "Program_GetPath")
            return QStringLiteral("/nie/ma/");
        return StandInAutomation::answer(name, args);
    }
};

class TessanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        // The editor window is shown so it has a native handle. The plug-in asks for that handle
        // and uses the window as the owner of its dialogs.
        editorWindow = std::make_unique<QWidget>();
        editorWindow->show();
        server.handle = int(editorWindow->winId());
        // With the local server set, the plug-in's automation calls reach this object in the same
        // process.
        zolvi::automation::setLocalServer(&server);
        library = std::make_unique<zolvi::DynamicLibrary>(LibraryPath, LibraryPath);
    }
    void TearDown() override
    {
        // The library is released before the server is unset, the reverse of SetUp.
        library.reset();
        zolvi::automation::setLocalServer(nullptr);
    }
    // Looks up the named export and calls it with ZOLVI_PROGID inside guarded, which lets a
    // zolvi::Error reach the test. It is true only when the export exists and returns non-zero.
    bool entry(const char *name)
    {
        auto fn = library->function<zolvi_entry_fn>(name);
        EXPECT_TRUE(fn) << name;
        return fn && library->guarded([&] { return fn(ZOLVI_PROGID); }) != 0;
    }
    // HTML_Form with the given text argument; answers the status.
    int htmlForm(const char *text, QString &value)
    {
        auto fn = library->function<zolvi_string_function_fn>("HTML_Form");
        EXPECT_TRUE(fn);
        zolvi::InOutString slot(value);
        int32_t status = ZOLVI_STATUS_PENDING;
        library->guarded([&] { fn(ZOLVI_PROGID, text, slot.slot(), &status); });
        value = slot.text();
        return status;
    }
    static void escape(QWidget *d)
    {
        // Only the press is sent; it is enough to close the dialog.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &press);
    }
    static QString initialForm()
    {
        // The form Wstaw hands back when nothing in the window was changed.
        return zolvi::tessan::GenerateFormHtml(zolvi::tessan::FormProperties(), zolvi::tessan::FormElementList());
    }

    std::unique_ptr<QWidget> editorWindow;
    FakeServer server;
    std::unique_ptr<zolvi::DynamicLibrary> library;
};

} // namespace

TEST_F(TessanTest, StartRegistersHtmlFormAndStopDoesNothing)
{
    EXPECT_TRUE(entry("Start"));
    // Start makes exactly one call, registering HTML_Form as a string function of this library.
    EXPECT_EQ(server.asked, QStringList{"Plugins_RegisterFunction|string|" + LibraryPath + "|HTML_Form|"});
    EXPECT_EQ(server.released, 1);
    EXPECT_TRUE(entry("Stop"));
    EXPECT_EQ(server.asked.size(), 1);
}

TEST_F(TessanTest, RunInsertsOnlyWhatWstawGenerated)
{
    QWidget *owner = nullptr;
    QString caption;
    whenModalShows([&](QWidget *d) {
        owner = d->parentWidget();
        caption = d->windowTitle();
        click(d, "Wstaw");
    });
    // An answer of -1 to the insertion means no open document. Run still returns true.
    server.insertAnswer = -1; // no open document: nothing inserted, still true
    EXPECT_TRUE(entry("Run"));
    EXPECT_EQ(owner, editorWindow.get());
    EXPECT_EQ(caption, "Ekspert formularzy");
    // The owner's handle is asked for first. The generated form then becomes the selected text.
    EXPECT_EQ(server.asked, QStringList({"Program_SpecialInteger|$|application_handle|0",
                                         "Current_SetSelectedText|" + initialForm()}));
    EXPECT_EQ(server.released, 2);

    server.asked.clear();
    whenModalShows([&](QWidget *d) { escape(d); });
    EXPECT_TRUE(entry("Run"));
    // After Esc, only the handle is asked for and nothing is inserted. Cofnij behaves the same, so
    // the list grows to two.
    EXPECT_EQ(server.asked, QStringList{"Program_SpecialInteger|$|application_handle|0"});
    whenModalShows([&](QWidget *d) { click(d, "Cofnij"); });
    EXPECT_TRUE(entry("Run"));
    EXPECT_EQ(server.asked.size(), 2);
}

TEST_F(TessanTest, HtmlFormHandsTheFormBack)
{
    // Cancelled: an empty value and status 0, whatever the text argument.
    whenModalShows([&](QWidget *d) { click(d, "Cofnij"); });
    QString value = "stare";
    // Cancelling gives status 0 and empties the value, whatever text was passed in.
    EXPECT_EQ(htmlForm("cokolwiek", value), 0);
    EXPECT_TRUE(value.isEmpty());

    // An image whose picture comes from the chooser through the editor.
    whenModalShows([&](QWidget *d) {
        click(d, "Obrazek");
        auto *list = d->findChild<QListWidget *>("ListView1");
        ASSERT_TRUE(list && list->count() == 1);
        list->item(0)->setSelected(true);
        // Only the release is sent after the row is selected, because the element page follows on
        // release.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        // "..." asks the editor for a picture. The server's answer is a full path, and only
        // plaza.jpg reaches SRC.
        click(d, "...");
        click(d, "Wstaw");
    });
    value = "stare";
    EXPECT_EQ(htmlForm("", value), 1);
    EXPECT_TRUE(value.startsWith("<!-- Formularz wstawiony z programu \"ZOLVI\"  -->\r\n"));
    EXPECT_TRUE(value.contains("<INPUT TYPE=\"Image\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\" SRC=\"plaza.jpg\"><BR>\r\n"))
        << value.toStdString();
    EXPECT_TRUE(server.asked.contains("Program_SpecialString|GetPicture||"));
}

TEST_F(TessanTest, InfoShowsTheLibraryPath)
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
    EXPECT_EQ(title, "Wtyczka: Ekspert formularzy");
    // Each line of the text ends in CRLF, including the last.
    EXPECT_EQ(text, "wersja: 1.0\r\nPlik: " + LibraryPath + "\r\n");
    EXPECT_EQ(owner, editorWindow.get());
    EXPECT_EQ(server.released, 1); // released before the box
}

TEST_F(TessanTest, AutomationFailureLeavesTheExportWithoutAWindow)
{
    // The named call fails inside the server, so the export throws before any window is shown.
    server.failing = "Program_SpecialInteger";
    bool shown = false;
    QTimer guard; // would close a window shown against the rule, so the test ends
    // If a modal window does appear, this clicks Cofnij so the test can still end, and records
    // that it was shown.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *d = QApplication::activeModalWidget()) {
            shown = true;
            click(d, "Cofnij");
        }
    });
    guard.start(20);
    EXPECT_THROW(entry("Run"), zolvi::Error);
    QString value = "stare";
    EXPECT_THROW(htmlForm("", value), zolvi::Error);
    // The throw skips the read-back, so the value keeps "stare".
    EXPECT_EQ(value, "stare");
    // Pending timer events run here, so a window shown late would still set shown.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(TessanTest, EditorCallsTheRegisteredFunctionByName)
{
    // The registry is cleared at both ends so no other test sees this registration.
    zolvi::pluginFunctions().clear();
    // A return of 0 means the registration succeeded.
    ASSERT_EQ(zolvi::pluginFunctions().registerFunction("string", LibraryPath, "HTML_Form", ""), 0);
    whenModalShows([&](QWidget *d) { click(d, "Wstaw"); });
    QString value;
    // callString is true with the form when Wstaw is clicked, and false after Esc.
    EXPECT_TRUE(zolvi::pluginFunctions().callString("HTML_Form", "x", value));
    EXPECT_EQ(value, initialForm());
    whenModalShows([&](QWidget *d) { escape(d); });
    EXPECT_FALSE(zolvi::pluginFunctions().callString("HTML_Form", "x", value));
    zolvi::pluginFunctions().clear();
}
