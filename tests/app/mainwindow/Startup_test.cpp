// The main window's life: the start-up events, the close request with and without the end script,
// an end script that raises, and a start script that fails.
#include "support/mainwindow/TestSupport.h"

#include "app/program/EventLog.h"
#include "app/mainwindow/MainForm.h"
#include "app/toolpages/PreviewPages.h"
#include "app/mainwindow/Splash.h"
#include "app/documents/Documents.h"
#include "app/config/Highlighters.h"
#include "app/program/Program.h"
#include "platform/text/StringList.h"
#include "platform/desktop/MessageService.h"
#include "platform/text/UserText.h"

#include <QApplication>
#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <string>
#include <gtest/gtest.h>

using namespace zolvi;
using zolvi::test::logLines;
using zolvi::test::logMessages;

namespace {

// The events a start with every step succeeding logs after the start line, in order; the tests
// compare the log with this list exactly, so a new, removed or moved step has to be reflected
// here.
const QStringList kStartEvents = {
    QStringLiteral("Loading configuration"),       QStringLiteral("Configuration loaded"),
    QStringLiteral("Snippets and userscripts loaded"), QStringLiteral("Loading font settings..."),
    QStringLiteral("Font settings loaded"),        QStringLiteral("Icons loaded"),
    QStringLiteral("Splash screen is dead"),       QStringLiteral("Plugins are initialized"),
    QStringLiteral("Starting script is over"),     QStringLiteral("Form.Create is over"),
};

// Messages as the fake shows them, each with whether the splash was in sight at the time.
struct SplashWatchingMessages : FakeMessageService
{
    // The splash's visibility is recorded before the text reaches the fake, so splashShown[i]
    // belongs to shown[i].
    void showMessage(const QString &text) override
    {
        // frmSplash() is tested first because it is null once the splash has been freed; a freed
        // splash counts as not in sight.
        splashShown << (frmSplash() && frmSplash()->isVisible());
        FakeMessageService::showMessage(text);
    }
    QList<bool> splashShown;
};

// Each test builds its own TMainForm1 after preparing the folder, because the constructor already
// runs the whole start sequence and logs its events.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a usable folder every write below would go nowhere, so the test stops here.
        ASSERT_TRUE(folder.ok());
        // A start script that does nothing keeps the test independent of the shipped one.
        folder.write(QStringLiteral("Data/Skrypty/Std/Start.Scr"), "begin\r\nend.\r\n");
        // An end script answering True grants the close; tests that need a refusal or an error
        // overwrite or remove this file.
        folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"), "True\r\n");
    }

    // Messages logged after "Program started(...)".
    static QStringList eventsAfterStart()
    {
        // Everything before the first "Program started(" message is dropped, then that message
        // itself; with no such message the result is empty. Example: ["a", "Program started(p,
        // version:4)", "Loading configuration"] gives ["Loading configuration"].
        QStringList msgs = logMessages();
        while (!msgs.isEmpty() && !msgs.first().startsWith(QLatin1String("Program started(")))
            msgs.removeFirst();
        if (!msgs.isEmpty())
            msgs.removeFirst();
        return msgs;
    }

    test::ProgramFolder folder;
    FakeMessageService messages;
    // Members are destroyed in reverse order, so this scope ends first and restores the message
    // service while messages is still alive; it also needs messages built before it, which the
    // order above ensures.
    ScopedMessageService scoped{&messages};
};

// The form lives in an inner scope so it is closed and destroyed before the log file is read back.
TEST_F(StartupTest, NormalStartAndCloseWriteTheWholeLog)
{
    {
        TMainForm1 form(folder.path());
        EXPECT_TRUE(form.formCreateCompleted()) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(form.objectName(), QStringLiteral("MainForm1"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zolvi 4.0"));
        form.show();
        EXPECT_TRUE(form.close());
    }
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 4);
    // The log is an XML file declared as windows-1250: declaration, stylesheet line and the
    // opening <data> come first, and the closing tag is written only by a granted close.
    EXPECT_EQ(lines[0], QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\"?>"));
    EXPECT_EQ(lines[1], QStringLiteral("<?xml-stylesheet alternate=\"yes\" type=\"text/xsl\" href=\"log.xsl\"?>"));
    EXPECT_EQ(lines[2], QStringLiteral("<data>"));
    EXPECT_EQ(lines.last(), QStringLiteral("</data>"));

    const QStringList msgs = logMessages();
    ASSERT_FALSE(msgs.isEmpty());
    EXPECT_EQ(msgs.first(), QStringLiteral("Program started(") + folder.path() + QStringLiteral(", version:4)"));
    QStringList expected = kStartEvents;
    // A normal close adds just the query and its granted answer after the start events.
    expected << QStringLiteral("CloseQuery") << QStringLiteral("CloseQuery:Yes");
    EXPECT_EQ(eventsAfterStart(), expected);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(StartupTest, WithoutEndScriptTheWindowStaysOpen)
{
    // With End.Scr gone the close is refused: the window stays visible and the log is not closed.
    folder.remove(QStringLiteral("Data/Skrypty/Std/End.Scr"));
    TMainForm1 form(folder.path());
    form.show();
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    const QStringList msgs = logMessages();
    ASSERT_GE(msgs.size(), 2);
    EXPECT_EQ(msgs.mid(msgs.size() - 2), QStringList({QStringLiteral("CloseQuery"), QStringLiteral("CloseQuery:No")}));
    EXPECT_NE(logLines().last(), QStringLiteral("</data>"));

    // A refused close leaves everything running; a later granted close ends the log.
    folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"), "True\r\n");
    EXPECT_TRUE(form.close());
    EXPECT_EQ(logMessages().last(), QStringLiteral("CloseQuery:Yes"));
    EXPECT_EQ(logLines().last(), QStringLiteral("</data>"));
}

// A program folder that takes no writes (here the recent-files list cannot be replaced): the close
// is granted, the other list is still written, and the user reads which list was not.
TEST_F(StartupTest, AListThatCannotBeWrittenDoesNotStopTheClose)
{
    const QString recent = folder.path() + QStringLiteral("Data/LastOpenedFiles.txt");
    {
        TMainForm1 form(folder.path());
        form.show();
        form.Documents->MostLikedFiles()->Add(QStringLiteral("ulubiony.txt"));
        // A folder put where the recent-files list lives makes its writing fail without touching
        // permissions; the favourites list beside it is still written.
        folder.remove(QStringLiteral("Data/LastOpenedFiles.txt"));
        ASSERT_TRUE(QDir().mkpath(recent));
        EXPECT_TRUE(form.close());
        EXPECT_FALSE(form.isVisible());
        // The close goes through despite the failed list, and the form has released its Program.
        EXPECT_EQ(form.Program, nullptr);
    }
    // Exactly one message: it names the recent list, while the favourites file holds its single
    // entry ending in CRLF.
    ASSERT_EQ(messages.shown.size(), 1);
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Program zostanie zamknięty bez zapisania listy plików:\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(shownPath(recent))) << text.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Data/MostLikedFiles.txt")), QByteArray("ulubiony.txt\r\n"));
    EXPECT_EQ(logMessages().last(), QStringLiteral("CloseQuery:Yes"));
    EXPECT_EQ(logLines().last(), QStringLiteral("</data>"));
}

// Missing list files are empty lists: the sequence runs to its end and the close writes them.
TEST_F(StartupTest, MissingListsStartEmptyAndAreWrittenAtTheClose)
{
    const QStringList lists = {QStringLiteral("Data/LastOpenedFiles.txt"), QStringLiteral("Data/MostLikedFiles.txt")};
    for (const QString &list : lists)
        folder.remove(list);
    {
        TMainForm1 form(folder.path());
        EXPECT_TRUE(form.formCreateCompleted()) << messages.texts().join(QLatin1Char('|')).toStdString();
        // A filled menu bar shows the sequence ran past the list loading to its later steps.
        EXPECT_FALSE(form.menuBar()->actions().isEmpty());
        EXPECT_EQ(form.Documents->LastOpenedFiles()->Count(), 0);
        EXPECT_EQ(form.Documents->MostLikedFiles()->Count(), 0);
        form.show();
        EXPECT_TRUE(form.close());
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    // Both list files exist again after the close, even though both started empty.
    for (const QString &list : lists)
        EXPECT_TRUE(QFileInfo(folder.path() + list).isFile()) << list.toStdString();
}

// A list that is there but cannot be read: the user reads why, in Polish and above the splash, and the
// program starts with the list empty.
TEST_F(StartupTest, AListThatCannotBeReadIsReportedAboveTheSplash)
{
    // Messages during this test go to watching, which records with each one whether the splash was
    // in sight.
    SplashWatchingMessages watching;
    ScopedMessageService scoped{&watching};
    folder.write(QStringLiteral("Data/MostLikedFiles.txt"), "ulubiony.txt\r\n");
    folder.remove(QStringLiteral("Data/LastOpenedFiles.txt"));
    // A folder named like the recent list makes that list unreadable; the favourites file stays
    // readable.
    ASSERT_TRUE(QDir().mkpath(folder.path() + QStringLiteral("Data/LastOpenedFiles.txt")));
    showSplash();
    TMainForm1 form(folder.path());
    EXPECT_TRUE(form.formCreateCompleted());
    ASSERT_EQ(watching.shown.size(), 1) << watching.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(watching.shown[0].text.startsWith(QString::fromUtf8("Nie udało się odczytać listy plików")))
        << watching.shown[0].text.toStdString();
    // One message and one recorded flag, false: the read error was shown with the splash not in
    // sight.
    EXPECT_EQ(watching.splashShown, QList<bool>{false});
    EXPECT_EQ(form.Documents->LastOpenedFiles()->Count(), 0);
    // The unreadable list starts empty while the readable one keeps its entry.
    EXPECT_EQ(form.Documents->MostLikedFiles()->toStringList(), QStringList{QStringLiteral("ulubiony.txt")});
}

// A list whose file could not be read at the start is never written: the file holds a list the program
// never saw, also when it can be read by the close. Entries the user added meanwhile are not dropped
// unsaid: the close names the file and them.
TEST_F(StartupTest, AListThatCouldNotBeReadIsNotWrittenAndItsNewEntriesAreNamed)
{
    const QString list = QStringLiteral("Data/LastOpenedFiles.txt");
    const QString path = folder.path() + list;
    const struct
    {
        const char *what;
        const char *added;       // a recent file added in the session; null: none
        QByteArray laterContent; // what the file holds by the close; null: still a folder
    } cases[] = {
        {"entries added, the file still a folder", "/dom/nowy.txt", QByteArray()},
        {"entries added, the file readable by the close", "/dom/nowy.txt", "/dom/stary.txt\r\n"},
        {"nothing added", nullptr, "/dom/stary.txt\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with the list path as a folder; the two removals clear whatever the
        // previous case left there, folder or file.
        QDir(path).removeRecursively();
        folder.remove(list);
        ASSERT_TRUE(QDir().mkpath(path));
        {
            TMainForm1 form(folder.path());
            ASSERT_TRUE(form.formCreateCompleted());
            // The start's own read-error message is dropped, so the checks below count only what
            // the close shows.
            messages.shown.clear();
            if (c.added)
                form.Documents->AddRecentFile(QString::fromUtf8(c.added));
            // Between start and close the folder may be replaced by a readable file; the close
            // must leave that file as written, since the program never saw its content.
            if (!c.laterContent.isNull()) {
                ASSERT_TRUE(QDir(path).removeRecursively());
                folder.write(list, c.laterContent);
            }
            form.show();
            EXPECT_TRUE(form.close());
        }
        if (c.laterContent.isNull())
            EXPECT_TRUE(QFileInfo(path).isDir());
        else
            EXPECT_EQ(folder.read(list), c.laterContent);
        // With nothing added there is nothing to lose, so the close says nothing.
        if (!c.added) {
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
        // The message quotes the list's path and then the session's entries; in the first two
        // cases %2 is "/dom/nowy.txt".
        EXPECT_EQ(messages.shown[0].text,
                  QString::fromUtf8("Program zostanie zamknięty bez zapisania listy plików:\n"
                                    "„%1”: nie udało się go odczytać przy starcie, a zapis zastąpiłby zapisaną w nim "
                                    "listę; pozycje z tej sesji, których nie zapisano:\n%2")
                      .arg(shownPath(path), QString::fromUtf8(c.added)));
    }
}

// Names are kept as written through a close and the next start: windows-1250 while every name fits it,
// UTF-8 with its byte order mark otherwise.
TEST_F(StartupTest, ListNamesSurviveARestart)
{
    struct Case
    {
        const char *name;
        bool utf8;
    };
    // The first name fits windows-1250; the arrow and the Japanese characters do not, so those two
    // cases expect UTF-8.
    const Case cases[] = {
        {"zwykły plik.txt", false},
        {"→ strzałka.txt", true},
        {"日本.txt", true},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        {
            TMainForm1 form(folder.path());
            form.Documents->MostLikedFiles()->Add(name);
            form.Documents->AddRecentFile(name);
            form.show();
            ASSERT_TRUE(form.close());
        }
        for (const char *list : {"Data/LastOpenedFiles.txt", "Data/MostLikedFiles.txt"})
            EXPECT_EQ(folder.read(QString::fromLatin1(list)).startsWith("\xEF\xBB\xBF"), c.utf8) << list;
        // A second form reads the lists back, which checks the encoding was understood and not
        // only written.
        TMainForm1 again(folder.path());
        EXPECT_TRUE(again.Documents->MostLikedFiles()->toStringList().contains(name));
        EXPECT_TRUE(again.Documents->LastOpenedFiles()->toStringList().contains(name));
        // Both lists are cleared and written empty, so no name carries over into the next case.
        again.Documents->MostLikedFiles()->Clear();
        again.Documents->LastOpenedFiles()->Clear();
        again.show();
        ASSERT_TRUE(again.close());
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(StartupTest, EndScriptAnsweringFalseRefusesTheClose)
{
    // An end script answering False refuses the close, and the log's last message records the
    // refusal.
    folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"), "False\r\n");
    TMainForm1 form(folder.path());
    form.show();
    EXPECT_FALSE(form.close());
    EXPECT_EQ(logMessages().last(), QStringLiteral("CloseQuery:No"));
}

// An end script that raises: the error is shown, then the user decides.
TEST_F(StartupTest, EndScriptErrorAsksWhetherToClose)
{
    struct Case
    {
        bool answer; // "Tak" = true
        const char *last;
    };
    for (const Case c : {Case{true, "CloseQuery:Yes"}, Case{false, "CloseQuery:No"}}) {
        SCOPED_TRACE(c.last);
        messages.shown.clear();
        folder.write(QStringLiteral("Data/Skrypty/Std/End.Scr"),
                     "begin\r\n  raise Exception.Create('koniec');\r\nend.\r\n");
        TMainForm1 form(folder.path());
        QString asked;
        // The question is answered here instead of in a dialog; the lambda records the question
        // and both button texts joined by "|" and returns this case's answer.
        form.askBoolean = [&](const QString &q, const QString &yes, const QString &no) {
            asked = q + QLatin1Char('|') + yes + QLatin1Char('|') + no;
            return c.answer;
        };
        form.show();
        // The close's result follows the user's answer, not the script's failure alone.
        EXPECT_EQ(form.close(), c.answer);
        EXPECT_EQ(asked, QStringLiteral("Błąd w skrypcie końcowym. Czy zamknąć program?|Tak|Nie"));
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.contains(QLatin1String("koniec")))
            << messages.shown[0].text.toStdString();

        const QStringList msgs = eventsAfterStart();
        // The error entry must come directly after the CloseQuery message: the error is logged
        // before the question is asked.
        const int error = msgs.indexOf(QRegularExpression(QStringLiteral("^CloseQuery:Ending script error:.*koniec.*")));
        ASSERT_GE(error, 0) << msgs.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(msgs[error - 1], QStringLiteral("CloseQuery"));
        EXPECT_EQ(msgs.last(), QString::fromLatin1(c.last));
        // The log's closing tag appears only when the answer granted the close.
        EXPECT_EQ(logLines().last() == QStringLiteral("</data>"), c.answer);
    }
}

TEST_F(StartupTest, StartScriptErrorIsReportedAndTheSequenceGoesOn)
{
    // "x := ;" fails to compile, so the start script reports an error before it runs.
    folder.write(QStringLiteral("Data/Skrypty/Std/Start.Scr"), "begin\r\n  x := ;\r\nend.\r\n");
    TMainForm1 form(folder.path());
    EXPECT_TRUE(form.formCreateCompleted());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Błąd w skrypcie startowym:")));
    const QStringList lines = logLines();
    // The raw log line is searched, because the attributes marking the entry as a script error sit
    // in the XML, not in the message text.
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [](const QString &l) { return l.contains(QLatin1String("Starting script error:")); });
    ASSERT_NE(it, lines.end());
    EXPECT_TRUE(it->contains(QLatin1String("sourcetype=\"script\" msgtype=\"error\" priority=\"1\"")));
    // The sequence still reaches its final event after the start script's error.
    EXPECT_EQ(logMessages().last(), QStringLiteral("Form.Create is over"));
}

// A failing step ends the sequence; its message is shown and the window still opens.
TEST_F(StartupTest, FailingStepEndsTheSequence)
{
    // An icon gallery claiming two images makes the icon step fail.
    folder.write(QStringLiteral("Data/galerie/icons/info.ini"), "[IMAGES]\r\ncount=2\r\n");
    TMainForm1 form(folder.path());
    EXPECT_FALSE(form.formCreateCompleted());
    EXPECT_EQ(messages.shown.size(), 1);
    // The log stops at the step before icons: "Icons loaded" and every later event are missing,
    // though the window still opens.
    EXPECT_EQ(logMessages().last(), QStringLiteral("Font settings loaded"));
    form.show();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(StartupTest, GalleryIconsReplaceTheBuiltInOnesOnConfiguredItems)
{
    // One gallery image, a red 16×16 icon saved as 0.ico, and a menu file of one item whose bitmap
    // is 0.
    folder.write(QStringLiteral("Data/galerie/icons/info.ini"), "[IMAGES]\r\ncount=1\r\n");
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.path() + QStringLiteral("Data/galerie/icons/0.ico"), "ICO"));
    folder.write(QStringLiteral("Data/config/XML/mainmenu.xml"),
                 "<ITEM caption=\"Nowy\" bitmap=\"0\" typ=\"action\" data=\"Plik_Nowy\">\r\n");
    TMainForm1 form(folder.path());
    ASSERT_TRUE(form.formCreateCompleted()) << messages.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(form.MenuIcons.size(), 1);
    ASSERT_EQ(form.MainMenu->actions().size(), 1);
    const QImage shown = form.MainMenu->actions()[0]->icon().pixmap(16, 16).toImage();
    // The centre pixel of the menu item's icon is red, so the gallery image replaced the built-in
    // one.
    EXPECT_EQ(QColor(shown.pixel(8, 8)), QColor(Qt::red));
}

// A menu file that cannot be read at start-up: a Polish message, the shipped menu, and the start goes on.
TEST_F(StartupTest, AMenuFileThatCannotBeReadGivesTheShippedMenu)
{
    QStringList shippedGroups;
    {
        // The shipped menu's groups are captured first from the untouched folder, to compare each
        // fallback with.
        TMainForm1 form(folder.path());
        for (const QAction *a : form.MainMenu->actions())
            shippedGroups << a->text();
    }
    ASSERT_GT(shippedGroups.size(), 3);
    const QString menuFile = QStringLiteral("Data/config/XML/mainmenu.xml");
    // The whole shipped menu file is kept so two cases can cut it at chosen points.
    const QByteArray whole = folder.read(menuFile);
    const struct
    {
        const char *what;
        QByteArray content; // null: no file
        const char *reason; // a piece of the message
    } cases[] = {
        {"missing", QByteArray(), "nie istnieje"},
        {"a bad value", "<GROUP caption=\"Moje\" bitmap=\"x\">\r\n</GROUP>\r\n",
         "pozycja „Moje”: wartość „bitmap” musi być liczbą całkowitą, a jest „x”."},
        {"cut inside the \"&Edycja\" group tag", whole.left(whole.indexOf("&amp;Edycja") + 11),
         "jest niepełny: znacznik „<GROUP caption=\"&amp;Edycja” nie ma zamykającego „>”."},
        {"empty", QByteArray(""), "jest pusty: nie ma w nim żadnej pozycji menu."},
        {"blank lines only", QByteArray("\r\n\r\n"), "jest pusty: nie ma w nim żadnej pozycji menu."},
        {"cut right after the top-level \"</GROUP>\" of \"&Plik\"",
         whole.left(whole.lastIndexOf("</GROUP>", whole.indexOf("&amp;Edycja")) + 8),
         "jest niepełny: plik urywa się za znacznikiem „</GROUP>”, przed końcem wiersza. "
         "Jeśli w pliku jest wszystko, wystarczy zakończyć jego ostatni wiersz znakiem nowego wiersza (Enter)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        if (c.content.isNull())
            folder.remove(menuFile);
        else
            folder.write(menuFile, c.content);
        TMainForm1 form(folder.path());
        EXPECT_TRUE(form.formCreateCompleted());
        ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
        const QString text = messages.shown[0].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Nie mogę wczytać menu, więc program używa menu domyślnego:\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
        // The message quotes the menu file's path as shownPath gives it.
        EXPECT_TRUE(text.contains(QString::fromUtf8("„%1”").arg(shownPath(folder.path() + menuFile)))) << text.toStdString();
        QStringList groups;
        for (const QAction *a : form.MainMenu->actions())
            groups << a->text();
        // Whatever went wrong, the fallback menu has the same groups as the shipped one.
        EXPECT_EQ(groups, shippedGroups);
    }
}

// A value of main.ini that is not what its key needs: one Polish message names the file, the section and
// the key; the key's default is used and the start goes on to its end.
TEST_F(StartupTest, BadValuesInMainIniGiveTheirDefaults)
{
    // The path as it appears in messages, computed once for every case.
    const QString mainIni = shownPath(folder.path() + QStringLiteral("Data/config/INI/main.ini"));
    const struct
    {
        std::string ini;
        QStringList faults;
        std::function<bool(const MainSettings &)> defaulted;
    } cases[] = {
        {"[GUTTER]\r\ncolor=zly\r\n",
         {QString::fromUtf8("sekcja [GUTTER], klucz „color”: „zly” nie jest nazwą koloru (np. clGray) ani liczbą "
                            "(użyto „clGray”)")},
         [](const MainSettings &s) { return s.GutterColor == QStringLiteral("clGray"); }},
        {"[EDYTOR]\r\nfontsize=duzy\r\n",
         {QString::fromUtf8("sekcja [EDYTOR], klucz „fontsize”: „duzy” nie jest liczbą całkowitą (użyto „10”)")},
         [](const MainSettings &s) { return s.EditorFontSize == 10; }},
        {"[GUTTER]\r\nshow=tak\r\n",
         {QString::fromUtf8("sekcja [GUTTER], klucz „show”: „tak” nie jest liczbą (1 włącza, 0 wyłącza) (użyto „1”)")},
         [](const MainSettings &s) { return s.GutterVisible; }},
        // A value of any length is quoted short: the message fits on the screen.
        {"[EDYTOR]\r\nfontsize=" + std::string(100000, 'x') + "\r\n",
         {QString::fromUtf8("sekcja [EDYTOR], klucz „fontsize”: „%1…” nie jest liczbą całkowitą (użyto „10”)")
              .arg(QString(60, QLatin1Char('x')))},
         [](const MainSettings &s) { return s.EditorFontSize == 10; }},
        {"[WIDOK]\r\nhints=0\r\nrighttabs=prawo\r\n[TABS]\r\ntv2=nie\r\n",
         {QString::fromUtf8("sekcja [WIDOK], klucz „righttabs”: „prawo” nie jest liczbą (1 włącza, 0 wyłącza) "
                            "(użyto „0”)"),
          QString::fromUtf8("sekcja [TABS], klucz „tv2”: „nie” nie jest liczbą (1 włącza, 0 wyłącza) (użyto „1”)")},
         [](const MainSettings &s) { return !s.Hints && !s.RightTabs && s.ToolTabVisible.value(2); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ini.substr(0, 80));
        folder.write(QStringLiteral("Data/config/INI/main.ini"), QByteArray::fromStdString(c.ini));
        messages.shown.clear();
        TMainForm1 form(folder.path());
        EXPECT_TRUE(form.formCreateCompleted());
        // Bad values never shorten the start: the full list of start events is logged.
        EXPECT_EQ(eventsAfterStart(), kStartEvents);
        EXPECT_TRUE(c.defaulted(form.Settings));
        // One message per file: a header naming it, then each fault on its own line, in the order
        // the file holds them; the [WIDOK]/[TABS] case gives two.
        EXPECT_EQ(messages.texts(),
                  QStringList(QString::fromUtf8("W pliku „%1” są wartości, których program nie może użyć, więc użył "
                                                "domyślnych:\n")
                                  .arg(mainIni) +
                              c.faults.join(QLatin1Char('\n'))));
    }
}

// A value of fonts.ini that is not what its key needs: one Polish message names the file, the section and
// the key; the attribute takes plain black on white there, the other values are read, and the start goes
// on to its end.
TEST_F(StartupTest, BadValuesInFontsIniGiveTheirDefaults)
{
    // Each section mixes good and bad values: italic, the yellow background and the red foreground
    // must still be read.
    folder.write(QStringLiteral("Data/config/INI/fonts.ini"),
                 "[HTML DocumentComment]\r\nItalic=1\r\nFColor=zielony\r\nBGColor=clYellow\r\n\r\n"
                 "[HTML DocumentIdentifier]\r\nBold=gruby\r\nFColor=clRed\r\nBGColor=$00GG\r\n");
    TMainForm1 form(folder.path());
    EXPECT_TRUE(form.formCreateCompleted());
    EXPECT_EQ(eventsAfterStart(), kStartEvents);
    const QString fontsIni = shownPath(folder.path() + QStringLiteral("Data/config/INI/fonts.ini"));
    EXPECT_EQ(messages.texts(),
              QStringList(QString::fromUtf8("W pliku „%1” są wartości, których program nie może użyć, więc użył "
                                            "domyślnych:\n"
                                            "sekcja [HTML DocumentComment], klucz „FColor”: „zielony” nie jest nazwą "
                                            "koloru (np. clGray) ani liczbą (użyto „clBlack”)\n"
                                            "sekcja [HTML DocumentIdentifier], klucz „Bold”: „gruby” nie jest liczbą "
                                            "(1 włącza, 0 wyłącza) (użyto „0”)\n"
                                            "sekcja [HTML DocumentIdentifier], klucz „BGColor”: „$00GG” nie jest "
                                            "nazwą koloru (np. clGray) ani liczbą (użyto „clWhite”)")
                              .arg(fontsIni)));
    ASSERT_NE(form.Highlighters, nullptr);
    const THighlighter *html = form.Highlighters->byName(QStringLiteral("Stx_HTML"));
    ASSERT_NE(html, nullptr);
    // Finds an attribute by name; a missing one fails the test and yields a default attribute, so
    // the checks below still run.
    const auto attribute = [&](const QString &name) {
        for (const HighlighterAttribute &a : html->attributes())
            if (a.name == name)
                return a;
        ADD_FAILURE() << name.toStdString();
        return HighlighterAttribute{};
    };
    const HighlighterAttribute comment = attribute(QStringLiteral("Comment"));
    EXPECT_TRUE(comment.italic);
    // The bad foreground became black while the same section's good background stayed yellow.
    EXPECT_EQ(comment.foreground, clBlack);
    EXPECT_EQ(comment.background, clYellow);
    const HighlighterAttribute identifier = attribute(QStringLiteral("Identifier"));
    // "gruby" is not 0 or 1, so bold is off; the unreadable background fell back to white.
    EXPECT_FALSE(identifier.bold);
    EXPECT_EQ(identifier.foreground, clRed);
    EXPECT_EQ(identifier.background, clWhite);
}

// Every message of the start shows with the splash gone (it stays on top of every window and would hide
// the message), and no start leaves the splash behind.
TEST_F(StartupTest, EveryStartMessageShowsAboveTheSplash)
{
    // Each case changes one file so the start shows a message, from three kinds of bad
    // configuration and one failing step.
    const struct
    {
        const char *what;
        const char *file;
        QByteArray content;
    } cases[] = {
        {"an empty main menu", "Data/config/XML/mainmenu.xml", ""},
        {"a toolbar file with a bad value", "Data/config/XML/toolbars.xml", "<GROUP row=\"x\">\r\n"},
        {"a bad value in main.ini", "Data/config/INI/main.ini", "[GUTTER]\r\ncolor=zly\r\n"},
        {"a step that fails", "Data/galerie/icons/info.ini", "[IMAGES]\r\ncount=2\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The file's previous content is restored at the end of the case, so the cases do not
        // affect each other.
        const QByteArray before = folder.read(QString::fromLatin1(c.file));
        folder.write(QString::fromLatin1(c.file), c.content);
        SplashWatchingMessages watching;
        {
            ScopedMessageService scoped{&watching};
            showSplash();
            TMainForm1 form(folder.path());
            // Whichever way the start went, the splash is freed by the time the constructor
            // returns.
            EXPECT_EQ(frmSplash(), nullptr);
        }
        EXPECT_FALSE(watching.shown.isEmpty());
        // No message was shown while the splash was in sight.
        EXPECT_FALSE(watching.splashShown.contains(true)) << watching.texts().join(QLatin1Char('|')).toStdString();
        folder.write(QString::fromLatin1(c.file), before);
    }
}

TEST_F(StartupTest, LogThatCannotBeRecreatedIsReported)
{
    // Removing the log folder leaves the log with nowhere to be created.
    QDir(folder.path() + QStringLiteral("Data/Log")).removeRecursively();
    TMainForm1 form(folder.path());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Problem logowania:")));
    // The message ends with a colon and the log's path as shownPath gives it.
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(":") + shownPath(EventLogPath())));
}

TEST_F(StartupTest, ProjectListHoldsTheProjectFiles)
{
    // Only .zpr files are listed: notatki.txt is left out, and "A.zpr" comes before "b.zpr".
    folder.write(QStringLiteral("Projekty/b.zpr"), "");
    folder.write(QStringLiteral("Projekty/A.zpr"), "");
    folder.write(QStringLiteral("Projekty/notatki.txt"), "");
    TMainForm1 form(folder.path());
    QStringList names;
    for (int i = 0; i < form.lbProjekty->count(); ++i)
        names << form.lbProjekty->item(i)->text();
    EXPECT_EQ(names, QStringList({QStringLiteral("A.zpr"), QStringLiteral("b.zpr")}));
}

TEST_F(StartupTest, SplashWindowIsFreedDuringTheSequence)
{
    showSplash();
    ASSERT_NE(frmSplash(), nullptr);
    // The splash window is 301 by 201 pixels when shown.
    EXPECT_EQ(frmSplash()->size(), QSize(301, 201));
    TMainForm1 form(folder.path());
    // The start sequence frees the splash before the constructor returns.
    EXPECT_EQ(frmSplash(), nullptr);
}

TEST_F(StartupTest, BrowserIsNotCreatedAtStart)
{
    TMainForm1 form(folder.path());
    // No browser exists after the start, and no widget of a WebEngine class is among the form's
    // children.
    EXPECT_EQ(form.PreviewPages->browser(), nullptr);
    for (QWidget *w : form.findChildren<QWidget *>())
        EXPECT_FALSE(QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("WebEngine")));
}

} // namespace
