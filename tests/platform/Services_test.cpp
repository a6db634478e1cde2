/*
 * Tests the message and desktop services. The fake message service records each call and answers
 * from queues. The production Qt service is checked by a timer that waits for its modal box,
 * records the title and buttons and clicks one. The fake desktop records how each shellExecute is
 * launched, and the real one runs a shell script whose output shows the arguments it received.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/Desktop.h"
#include "platform/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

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
            // With no message box open yet, the callback arms itself again for the next pass of
            // the loop.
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
    // The first messageDlg takes mrNo from the queue; the second finds it empty and gets
    // defaultAnswer, mrCancel.
    FakeMessageService fake;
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
    // With no input queued, inputBox returns the default it was given.
    EXPECT_EQ(messageService().inputBox("T", "P", "domyślny"), QStringLiteral("domyślny"));
    // Seven records: showMessage, two messageDlg, error, two inputQuery and inputBox.
    ASSERT_EQ(fake.shown.size(), 7);
    // shown[4] is the first inputQuery.
    EXPECT_TRUE(fake.shown[4].input);
    EXPECT_EQ(fake.shown[4].caption, QStringLiteral("Tytuł"));
    EXPECT_TRUE(fake.shown[0].plain);
    EXPECT_EQ(fake.shown[1].buttons, mbYesNoCancel);
    EXPECT_EQ(fake.shown[3].type, mtError);
    EXPECT_EQ(fake.texts().mid(0, 5), QStringList({"komunikat", "pytanie?", "drugie?", QStringLiteral("zły"), "Podaj:"}));
}

TEST(MessageService, ProductionDialogUsesPolishButtons)
{
    app();
    // Clearing the service must leave messageService() returning the production Qt service, as the
    // next line asserts.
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
    // The script writes each of its arguments followed by "|" into out.txt in its working folder.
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
    // Six launches, in call order.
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
