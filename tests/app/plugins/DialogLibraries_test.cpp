// The wrappers of the user-dialog and files-dialog libraries, against recording stubs.
#include "support/plugins/PluginFixture.h"
#include "app/plugins/DialogLibraries.h"
#include "app/program/PathMacros.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QFile>

#include <functional>

using namespace zolvi;

namespace {

// Fixture that places the two stub libraries where the program looks for dialog libraries and
// points both global library paths at them. The previous paths are saved first and restored in
// TearDown, so later tests do not inherit the stub paths.
class DialogLibrariesTest : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        // The second argument is the destination relative to the program folder, the same folder
        // that UILibFolder() names (see the path built for the failing libraries below).
        install("UiStub.so", "Data/dll/interface/uilib/UiStub.so");
        install("FilesStub.so", "Data/dll/interface/fileslib/FilesStub.so");
        // Save the paths before overwriting them, because TearDown puts these values back.
        savedUi = UILibPath;
        savedFiles = FilesLibPath;
        // The user-dialog path is given without an extension and the files-dialog path with one,
        // so both spellings that DialogLibraryFile accepts are used by the tests.
        UILibPath = UILibFolder() + "UiStub"; // ".so" is added
        FilesLibPath = FilesLibFolder() + "FilesStub.so";
    }
    void TearDown() override
    {
        UILibPath = savedUi;
        FilesLibPath = savedFiles;
        PluginFixture::TearDown();
    }
    QString savedUi, savedFiles;
};

} // namespace

// DialogLibraryFile expands the path macro and appends ".so" only when it is missing. A path
// ending in a separator, with no name, stays the bare folder.
TEST_F(DialogLibrariesTest, LibraryFileNames)
{
    // The expected base goes through FormatPath too, so the test does not depend on where the
    // program folder lies.
    const QString base = FormatPath("$data\\dll\\interface\\uilib\\");
    EXPECT_EQ(DialogLibraryFile("$data\\dll\\interface\\uilib\\Dravik"), base + "Dravik.so");
    EXPECT_EQ(DialogLibraryFile("$data\\dll\\interface\\uilib\\Dravik.so"), base + "Dravik.so");
    EXPECT_EQ(DialogLibraryFile("$data\\dll\\interface\\uilib\\"), base); // empty key: the folder
}

TEST_F(DialogLibrariesTest, UserDialogsPassArgumentsInOrderAndBringValuesBack)
{
    // One row per user dialog. answer is what the stub returns for the next call, in the order
    // status, result flag, then the new in-out value.
    struct Case
    {
        QStringList answer;
        // Each wrapper is wrapped into one signature. The lambda presets the in-out value and
        // leaves it in out, so the loop compares every dialog the same way.
        std::function<bool(QString &out)> call;
        // The stub records the export's name, then each argument in order; the in-out argument
        // appears with the value it had before the call.
        QStringList expectedRecord;
        bool expected;
        QString expectedOut;
    };
    // Captured by reference by the integer case: the record shows its old value 7, and 42 comes
    // back through it.
    qint32 number = 7;
    // Example: the first row queues "0","1","nowy". Status 0 and result 1 make the wrapper answer
    // true and replace "stary" with "nowy". The second row queues result 0 and no value, so it
    // answers false and "stary" stays.
    const Case cases[] = {
        {{"0", "1", "nowy"}, [](QString &v) { v = "stary"; return CallUIGetText("Podaj", v); },
         {"UIGetText", "Podaj", "stary"}, true, "nowy"},
        {{"0", "0"}, [](QString &v) { v = "stary"; return CallUIGetLongText("Długi", v); },
         {"UIGetLongText", "Długi", "stary"}, false, "stary"},
        {{"0", "1", "Arial"}, [](QString &v) { v = "Courier"; return CallUIGetFontName("Czcionka", v); },
         {"UIGetFontName", "Czcionka", "Courier"}, true, "Arial"},
        {{"0", "1", "42"},
         [&](QString &v) { const bool r = CallUIGetInteger("Liczba", 0, 0, number); v = QString::number(number); return r; },
         {"UIGetInteger", "Liczba", "0", "0", "7"}, true, "42"},
        {{"0", "1"}, [](QString &) { return CallUIGetBoolean("Czy zamknąć program?", "Tak", "Nie"); },
         {"UIGetBoolean", "Czy zamknąć program?", "Tak", "Nie"}, true, ""},
        {{"0", "1", "dwa"},
         [](QString &v) { v = "jeden"; return CallUIGetChoosedValue("Wybierz", 1, "jeden\r\ndwa\r\n", v); },
         {"UIGetChoosedValue", "Wybierz", "1", "jeden\r\ndwa\r\n", "jeden"}, true, "dwa"},
        {{"0", "1", "100000000000000"},
         [](QString &v) { v = "010000000000000"; return CallUIGetBoolTab("Wybierz rodzaj dokumentów", 0, "Wszystkie\r\nTXT\r\n", v); },
         {"UIGetBoolTab", "Wybierz rodzaj dokumentów", "0", "Wszystkie\r\nTXT\r\n", "010000000000000"}, true,
         "100000000000000"},
        {{"0"}, [](QString &) { CallUIShowText("Ważna wiadomość", "Nie znaleziono wyrażenia"); return false; },
         {"UIShowText", "Ważna wiadomość", "Nie znaleziono wyrażenia"}, false, ""},
    };
    // recorded() accumulates across iterations, so after the n-th case exactly n calls must exist
    // and the newest must be this case's.
    int index = 0;
    for (const auto &c : cases) {
        // Labels any failure with the export's name, the first element of the expected record.
        SCOPED_TRACE(c.expectedRecord.value(0).toStdString());
        queue({c.answer});
        QString out;
        EXPECT_EQ(c.call(out), c.expected);
        EXPECT_EQ(out, c.expectedOut);
        const auto calls = recorded();
        // ASSERT stops here when the count is wrong, because calls.last() would then compare
        // another case's record.
        ASSERT_EQ(calls.size(), index + 1);
        EXPECT_EQ(calls.last(), c.expectedRecord);
        ++index;
    }
}

// A question closed without a button comes back as cancelled; callers of the Boolean form read no.
TEST_F(DialogLibrariesTest, QuestionAnswersTellCancelledFromTheSecondButton)
{
    // Each row is queued twice because the loop calls both CallUIGetAnswer and CallUIGetBoolean,
    // and each consumes one answer.
    const struct
    {
        QStringList answer;   // status, result
        UIAnswer expected;
    } cases[] = {
        {{"0", "1"}, UIAnswer::First},
        {{"0", "0"}, UIAnswer::Second},
        {{"1", "0"}, UIAnswer::Cancelled},
    };
    for (const auto &c : cases) {
        queue({c.answer, c.answer});
        EXPECT_EQ(CallUIGetAnswer("Zapisać?", "Tak", "nie"), c.expected) << c.answer.join(',').toStdString();
        // The Boolean form is true only for the first button; Second and Cancelled both read as
        // false.
        EXPECT_EQ(CallUIGetBoolean("Zapisać?", "Tak", "nie"), c.expected == UIAnswer::First);
    }
}

// Here the first queued element decides the answer ("1" true, "0" false) and the second replaces
// the in-out value, even with an empty string on a false answer.
TEST_F(DialogLibrariesTest, FileDialogsExpandTheFolderAndBringTheChoiceBack)
{
    queue({{"1", "/a/x.txt\r\n/a/y.txt\r\n/b/z.txt\r\n"}, {"0", ""}});
    QString files = "stare";
    // The "$Data\\" macro reaches the library expanded to programDir + "Data/", and the flag true
    // is recorded as "1".
    EXPECT_TRUE(CallLoadFile("$Data\\", 0, "", true, "Otwórz", files));
    EXPECT_EQ(files, "/a/x.txt\r\n/a/y.txt\r\n/b/z.txt\r\n");
    QString fname = "nowy plik";
    // An empty folder is passed unchanged, as the second record shows.
    EXPECT_FALSE(CallSaveFile("", 3, "*.scr;", "nowy plik", ".scr", "Zapisz", fname));
    EXPECT_EQ(fname, "");
    const auto calls = recorded();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], QStringList({"LoadFile", programDir + "Data/", "0", "", "1", "Otwórz", "stare"}));
    EXPECT_EQ(calls[1], QStringList({"SaveFile", "", "3", "*.scr;", "nowy plik", ".scr", "Zapisz", "nowy plik"}));
}

// A non-zero status (here -5) makes the wrapper throw Error whose message is the fourth queued
// element. The in-out value is still copied back first.
TEST_F(DialogLibrariesTest, FailureStatusRaisesTheLibrarysText)
{
    queue({{"-5", "1", "zmienione", "Okno nie powstało"}});
    QString text = "stary";
    try {
        CallUIGetText("Podaj", text);
        FAIL() << "no exception";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), "Okno nie powstało");
    }
    EXPECT_EQ(text, "zmienione"); // in-out values come back in every case
}

TEST_F(DialogLibrariesTest, MissingExportAnswersFalseAndMissingLibraryThrows)
{
    UILibPath = FilesLibFolder() + "FilesStub"; // a library without the user-dialog exports
    QString text = "stary";
    EXPECT_FALSE(CallUIGetText("Podaj", text));
    EXPECT_EQ(text, "stary");
    // A missing export for the show-only form is a silent no-op too: nothing reaches the stub.
    CallUIShowText("a", "b");
    EXPECT_TRUE(recorded().isEmpty());

    // The message names the library as it is spelt on disk ("Data") and the reason.
    const QString real = programDir + "Data/dll/interface/uilib/";
    // A file that exists but is not a shared library, so that the "not a library" reason can be
    // produced.
    QFile junk(real + "Zly.so");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("to nie jest biblioteka");
    junk.close();
    // Three ways a library path fails: a folder, a missing file and a junk file. shown is the path
    // expected in the message, with ".so" appended to names that lack it.
    const struct
    {
        QString path;
        QString shown;
        const char *reason;
    } libraries[] = {
        {UILibFolder(), real, "to jest katalog, a nie plik"},
        {UILibFolder() + "Brak", real + "Brak.so", "plik nie istnieje"},
        {UILibFolder() + "Zly", real + "Zly.so", "plik nie jest biblioteką"},
    };
    for (const auto &c : libraries) {
        UILibPath = c.path;
        try {
            CallUIGetBoolean("Czy usunąć?", "Tak", "Nie");
            FAIL() << "no exception";
        } catch (const EDLLLoadError &e) {
            EXPECT_EQ(e.message(), "Nie mogę wykorzystać biblioteki: " + c.shown + " (" + QString::fromUtf8(c.reason) + ")");
        }
    }
    // The files-dialog wrapper reports an unusable library the same way, here a folder.
    FilesLibPath = FilesLibFolder();
    QString files;
    EXPECT_THROW(CallLoadFile("", 0, "", false, "", files), EDLLLoadError);
}

namespace {
// Colour chooser for setColorChooser that sets red and reports OK.
bool pickRed(QColor &c)
{
    c = Qt::red;
    return true;
}
bool cancelColor(QColor &c)
{
    c = Qt::green; // what the dialog showed last is not taken
    return false;
}
} // namespace

// SelectColor takes the chooser's colour only when the chooser answers true. cancelColor writes
// green yet reports false, so color must still be blue afterwards.
TEST(SelectColorTest, OkTakesTheColourCancelKeepsIt)
{
    QColor color(Qt::blue);
    setColorChooser(cancelColor);
    EXPECT_FALSE(SelectColor("", color));
    EXPECT_EQ(color, QColor(Qt::blue));
    setColorChooser(pickRed);
    EXPECT_TRUE(SelectColor("", color));
    EXPECT_EQ(color, QColor(Qt::red));
    // Clears the installed chooser so later tests do not get these functions.
    setColorChooser(nullptr);
}
