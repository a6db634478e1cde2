/*
 * Tests the message and desktop services. The fake message service records each call and answers
 * from its queues. Failing file operations must read as Polish sentences naming the file, with no
 * backslashes and no English. The production Qt service is driven by a timer that clicks the modal
 * box, and the desktop launcher is checked through a fake that records launches and then through
 * the real one running a script.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/desktop/Desktop.h"
#include "platform/errors/Errors.h"
#include "platform/files/IniFile.h"
#include "platform/desktop/MessageService.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <functional>

using namespace zolvi;

namespace {

// Never destroyed: tearing Qt down after main() crashes in libraries that keep GL contexts.
QApplication &app()
{
    // These are static because QApplication keeps argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "zolvi-test";
    static char *argv[] = {name, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

// Clicks the button with `text` on the message box that opens next; records the buttons shown.
void clickWhenShown(const QString &text, QStringList *buttons, QString *title)
{
    // A zero timer fires inside the event loop of the modal box's exec, so the callback runs while
    // messageDlg blocks.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // Until a message box is open, the callback arms itself again for the next pass of the
            // loop.
            clickWhenShown(text, buttons, title);
            return;
        }
        *title = box->windowTitle();
        // Every button text is recorded, also those after the one clicked.
        for (QAbstractButton *b : box->buttons()) {
            *buttons << b->text();
            if (b->text() == text)
                b->click();
        }
    });
}

} // namespace

TEST(MessageService, FakeRecordsAndAnswersFromItsQueue)
{
    FakeMessageService fake;
    // The queued mrNo answers the first messageDlg; the second finds the queue empty and gets
    // mrCancel.
    fake.answers.enqueue(mrNo);
    fake.defaultAnswer = mrCancel;
    ScopedMessageService scope(&fake);
    messageService().showMessage("komunikat");
    EXPECT_EQ(messageService().messageDlg("pytanie?", mtConfirmation, mbYesNoCancel), mrNo);
    EXPECT_EQ(messageService().messageDlg("drugie?", mtConfirmation, mbYesNo), mrCancel);
    messageService().error("zły");
    fake.inputs.enqueue("wpisany");
    QString value = "stary";
    EXPECT_TRUE(messageService().inputQuery("Tytuł", "Podaj:", value));
    EXPECT_EQ(value, "wpisany");
    EXPECT_FALSE(messageService().inputQuery("Tytuł", "Jeszcze:", value)); // queue empty: cancelled
    EXPECT_EQ(value, "wpisany");
    // With no input queued, inputBox returns its default.
    EXPECT_EQ(messageService().inputBox("T", "P", "domyślny"), QStringLiteral("domyślny"));
    // Seven records: showMessage, two messageDlg, error, two inputQuery and inputBox.
    ASSERT_EQ(fake.shown.size(), 7);
    EXPECT_TRUE(fake.shown[4].input);
    EXPECT_EQ(fake.shown[4].caption, QStringLiteral("Tytuł"));
    EXPECT_TRUE(fake.shown[0].plain);
    EXPECT_EQ(fake.shown[1].buttons, mbYesNoCancel);
    EXPECT_EQ(fake.shown[3].type, mtError);
    EXPECT_EQ(fake.texts().mid(0, 5), QStringList({"komunikat", "pytanie?", "drugie?", QStringLiteral("zły"), "Podaj:"}));
}

// Failing file operations as the user reads them: a Polish sentence naming the file and the reason,
// the path in native form, no English system message.
TEST(MessageService, FailuresReadAsPolishSentencesWithNativePaths)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // A folder named folder.txt makes a write to that name hit a folder.
    ASSERT_TRUE(QDir().mkpath(root + "/folder.txt"));
    struct Case
    {
        const char *what;
        std::function<void()> fail;
        const char *named;  // the file the sentence names
        const char *reason; // Polish words of the reason ("" when none is given)
    };
    // Several paths use backslashes; the sentence may contain none, so each must come out in
    // native form.
    const Case cases[] = {
        {"read a missing file", [&] { readFileBytes(root + "\\Data\\brak.ini"); }, "brak.ini", "nie istnieje"},
        {"write below a missing folder", [&] { writeFileBytes(root + "\\brak\\x.txt", "x"); }, "x.txt", "nie istnieje"},
        {"write over a folder", [&] { writeFileBytes(root + "/folder.txt", "x"); }, "folder.txt", ""},
        {"write where no file can be made", [] { writeFileBytes("/proc\\zolvi-x.txt", "x"); }, "zolvi-x.txt", ""},
        {"INI file where no file can be made",
         [] {
             // The failure may come from the constructor or from WriteString; either way an Error
             // must reach the catch.
             IniFile ini("/proc\\zolvi-main.ini");
             ini.WriteString("WIDOK", "uilib", "x");
         },
         "zolvi-main.ini", ""},
        {"full disk", [&] { throw EFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(root + "\\Data\\x.txt", failureReason(ENOSPC))); }, "x.txt", "brak miejsca na dysku"},
        {"full disk in Qt's words", [&] { throw EFileError(QStringLiteral("Cannot write file \"%1\". No space left on device").arg(root + "\\x.txt")); }, "x.txt", "brak miejsca na dysku"},
        {"list index", [] { throw listIndexError(0); }, "0", ""},
    };
    FakeMessageService fake;
    ScopedMessageService scope(&fake);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Each case must throw Error; a call that returns is a failure, and continue skips the
            // checks on the text.
            c.fail();
            ADD_FAILURE() << "no failure";
            continue;
        } catch (const Error &e) {
            // The message goes through the fake, so the last record holds the text the user would
            // read.
            messageService().showMessage(e.message());
        }
        const QString text = fake.shown.last().text;
        EXPECT_FALSE(text.contains('\\')) << qPrintable(text);
        // No English words or system messages, and no "Nieznany" for an unknown reason, may
        // remain.
        for (const char *english : {"Cannot", "Unable", "List index", "Unknown error", "Nieznany", "No such", "denied"})
            EXPECT_FALSE(text.contains(QLatin1String(english), Qt::CaseInsensitive)) << qPrintable(text);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Nie mogę")) || text.startsWith(QStringLiteral("Na liście")))
            << qPrintable(text);
        // The file's name must appear even though the path's separators were changed.
        EXPECT_TRUE(text.contains(QLatin1String(c.named))) << qPrintable(text);
        // An empty reason is contained in any text, so only named reasons are really checked.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << qPrintable(text);
    }
}

TEST(MessageService, ProductionDialogUsesPolishButtons)
{
    app();
    // Clearing the service must leave messageService() returning the production Qt service.
    setMessageService(nullptr);
    QtMessageService *production = dynamic_cast<QtMessageService *>(&messageService());
    ASSERT_NE(production, nullptr);
    const struct { TMsgDlgType type; TMsgDlgButtons buttons; QString click; int answer; QStringList shown; QString title; }
        cases[] = {
            {mtConfirmation, mbYesNoCancel, "Nie", mrNo, {"Tak", "Nie", "Anuluj"}, "Potwierdzenie"},
            {mtWarning, mbYesNo, "Tak", mrYes, {"Tak", "Nie"}, QStringLiteral("Ostrzeżenie")},
            {mtError, msgButton(mbOK), "OK", mrOk, {"OK"}, QStringLiteral("Błąd")},
            {mtInformation, mbOKCancel, "Anuluj", mrCancel, {"OK", "Anuluj"}, "Informacja"},
        };
    for (const auto &c : cases) {
        QStringList buttons;
        QString title;
        // The click is armed before messageDlg, because that call does not return until the box
        // closes.
        clickWhenShown(c.click, &buttons, &title);
        EXPECT_EQ(production->messageDlg("tekst", c.type, c.buttons), c.answer) << c.click.toStdString();
        // Both lists are sorted, so only which buttons appear is compared, not their order.
        buttons.sort();
        QStringList expected = c.shown;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(title, c.title);
    }
    QStringList buttons;
    QString title;
    clickWhenShown("OK", &buttons, &title);
    production->showMessage("zwykły");
    EXPECT_EQ(buttons, QStringList({"OK"}));

    // The input box: OK gives the typed text, "Anuluj" keeps the old value.
    for (const bool ok : {true, false}) {
        QString labels;
        // Types "nowy", collects every button label, then accepts or rejects.
        QTimer::singleShot(0, [ok, &labels] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue("nowy");
            for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
                labels += b->text() + ";";
            ok ? dialog->accept() : dialog->reject();
        });
        QString value = "stary";
        EXPECT_EQ(production->inputQuery("Tytuł", "Podaj:", value), ok);
        EXPECT_EQ(value, ok ? "nowy" : "stary");
        EXPECT_TRUE(labels.contains("OK;") && labels.contains("Anuluj;")) << labels.toStdString();
    }
}

TEST(Desktop, ShellExecuteStartsProgramsAndOpensDocuments)
{
    QTemporaryDir tmp;
    const QString script = tmp.filePath("run.sh");
    const QString text = tmp.filePath("notatka.txt");
    const QString plainExec = tmp.filePath("dane.bin");
    // The script writes each argument followed by "|" into out.txt in its working folder.
    for (const QString &f : {script, text, plainExec}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f == script ? "#!/bin/sh\nprintf '%s|' \"$@\" > out.txt\n" : "dane");
    }
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
    // dane.bin gets the executable bit but is not a script.
    QFile::setPermissions(plainExec, QFile::permissions(plainExec) | QFile::ExeOwner);

    // The fake records each launch without starting anything.
    FakeDesktop fake;
    setDesktop(&fake);
    // Double quotes group "b c"; single quotes and the semicolon stay literal text.
    EXPECT_TRUE(desktop().shellExecute("open", script, "a \"b c\" 'd;rm'", tmp.path()));
    EXPECT_TRUE(desktop().shellExecute("open", text, "ignored", tmp.path()));
    EXPECT_TRUE(desktop().shellExecute("open", plainExec, "", tmp.path())); // executable bit alone is not enough
    EXPECT_TRUE(desktop().shellExecute("open", "run.sh", "", tmp.path()));  // in the working folder
    EXPECT_TRUE(desktop().shellExecute("open", "sh", "-c", tmp.path()));     // on PATH
    EXPECT_TRUE(desktop().shellExecute("open", "https://example.org/", "", tmp.path()));
    setDesktop(nullptr);
    ASSERT_EQ(fake.launches.size(), 6);
    // The bare "run.sh" was found in the working folder and launched by its full path.
    EXPECT_EQ(fake.launches[3].program, script);
    EXPECT_TRUE(fake.launches[4].program.endsWith("/sh"));
    EXPECT_EQ(fake.launches[4].arguments, QStringList({"-c"}));
    EXPECT_EQ(fake.launches[5].target, "https://example.org/");
    EXPECT_EQ(fake.launches[0].program, script);
    // a "b c" 'd;rm' splits into a, b c and 'd;rm'.
    EXPECT_EQ(fake.launches[0].arguments, QStringList({"a", "b c", "'d;rm'"}));
    EXPECT_EQ(fake.launches[0].workingDir, tmp.path());
    EXPECT_EQ(fake.launches[1].target, text);
    // A document is opened by target and has no program.
    EXPECT_TRUE(fake.launches[1].program.isEmpty());
    EXPECT_EQ(fake.launches[2].target, plainExec);

    // Only double quotes group; nothing else is special (no shell).
    // The real launcher runs the program with its own argument list in the given folder.
    SystemDesktop real;
    QString error;
    // $HOME and ;ls reach the script as plain text.
    ASSERT_TRUE(real.shellExecute("open", script, "x \"y z\" $HOME;ls", tmp.path(), &error)) << error.toStdString();
    QFile out(tmp.filePath("out.txt"));
    QElapsedTimer timer;
    timer.start();
    // The script may still be running, so the test waits up to 10 seconds for out.txt to have
    // content.
    while (!(out.exists() && out.size() > 0) && timer.elapsed() < 10000)
        QThread::msleep(20);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), "x|y z|$HOME;ls|");
    // A program that does not exist cannot be started.
    EXPECT_FALSE(real.startProgram(tmp.filePath("brak"), {}, tmp.path(), &error));
}
