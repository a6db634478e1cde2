// The shipped start and end scripts in a real main window: the end script asks about every modified
// document through the message dialog and decides the close; the start script opens the files named on
// the command line.
#include "support/scripting/ScriptingSupport.h"

#include "app/documents/Documents.h"
#include "app/mainwindow/MainForm.h"
#include "app/documents/TextFile.h"
#include "platform/text/Cp1250.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"
#include "script/Interpreter.h"

#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zolvi;
using namespace zolvi::test;

namespace {

// Runs the shipped scripts inside a real ScriptWindow: FormCloseQuery decides the close through
// the end script, whose questions and error notices are read from w.messages, and Start.Scr is run
// directly after the command-line parameters are set on the form's ScriptCtrl.
// AsksAboutEveryModifiedDocument opens a.txt, b.txt and c.txt, changes a and c, and for each case
// checks the close result, the questions, the visible tab and which files were written. The second
// test checks that a granted close writes Data/LastOpenedFiles.txt in CP1250 and that a new
// TDocuments reads it back.
TEST(ShippedEndScript, AsksAboutEveryModifiedDocument)
{
    struct Case
    {
        const char *what;
        QList<int> answers;  // to the questions, in order
        bool failWrite;      // a.txt cannot be written
        bool closes;
        int questions;
        QStringList saved;   // files written
    };
    // At most two questions arise because b.txt is never changed; "yes, then cancel" saves a.txt
    // and then refuses the close at c.txt.
    const Case cases[] = {
        {"no to both: closes without saving", {mrNo, mrNo}, false, true, 2, {}},
        {"yes to both: both saved", {mrYes, mrYes}, false, true, 2, {"a.txt", "c.txt"}},
        {"yes, then cancel", {mrYes, mrCancel}, false, false, 2, {"a.txt"}},
        {"cancel at the first", {mrCancel}, false, false, 1, {}},
        {"yes, but the write fails", {mrYes}, true, false, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptWindow w;
        TTextFile *a = w.open(QStringLiteral("a.txt"), "a");
        w.open(QStringLiteral("b.txt"), "b");
        TTextFile *cdoc = w.open(QStringLiteral("c.txt"), "c");
        // Only a and c are changed, so b is never asked about.
        a->SetText(QStringLiteral("A2"));
        cdoc->SetText(QStringLiteral("C2"));
        if (c.failWrite) {
            // Replacing a.txt with a folder of the same name makes its write fail.
            w.folder.remove(QStringLiteral("a.txt"));
            QDir().mkpath(w.folder.path() + QStringLiteral("a.txt"));
        }
        for (int answer : c.answers)
            w.messages.answers.enqueue(answer);

        EXPECT_EQ(w.form().FormCloseQuery(), c.closes);

        QStringList questions;
        for (const FakeMessageService::Shown &s : w.messages.shown) {
            // Plain messages, such as the write-failure notice, are not questions and are skipped.
            if (s.plain)
                continue;
            EXPECT_EQ(s.type, mtConfirmation);
            EXPECT_EQ(s.buttons, mbYesNoCancel);
            questions << s.text;
        }
        ASSERT_EQ(questions.size(), c.questions);
        // The first question always names a.txt by its full path.
        EXPECT_EQ(questions[0], QStringLiteral("Dokument ") + w.folder.path() +
                                    QStringLiteral("a.txt został zmieniony. Zapisać zmiany?"));
        if (c.questions > 1) {
            EXPECT_TRUE(questions[1].contains(QStringLiteral("c.txt")));
        }
        // The document asked about last is the visible tab.
        EXPECT_EQ(w.form().EditTabs->currentIndex(), c.questions > 1 ? 2 : 0);
        for (const char *name : {"a.txt", "c.txt"}) {
            const QByteArray bytes = w.folder.read(QString::fromLatin1(name));
            // A file counts as saved when it starts with its changed text, A2 or C2.
            EXPECT_EQ(c.saved.contains(QString::fromLatin1(name)), bytes.startsWith(name[0] == 'a' ? "A2" : "C2")) << name;
        }
        if (c.failWrite) {
            EXPECT_TRUE(w.messages.texts().contains(QStringLiteral("Nie mogę zapisać dokumentu: ") + w.folder.path() +
                                                    QStringLiteral("a.txt")));
        }
    }
}

TEST(ShippedEndScript, AGrantedCloseWritesTheRecentListForTheNextStart)
{
    // A name outside ASCII checks that the list is written in CP1250.
    const QString name = QStringLiteral("żółw.txt");
    QString path;
    QByteArray written;
    {
        ScriptWindow w;
        w.open(name, "a");
        path = w.folder.path() + name;
        EXPECT_TRUE(w.form().FormCloseQuery());
        // With no modified document the close is granted without any message.
        EXPECT_TRUE(w.messages.shown.isEmpty()) << w.messages.texts().join(QLatin1Char('|')).toStdString();
        // A granted close frees the Documents object and leaves the pointer null.
        EXPECT_EQ(w.form().Documents, nullptr);
        written = w.folder.read(QStringLiteral("Data/LastOpenedFiles.txt"));
        EXPECT_EQ(written, Cp1250::encode(path + QStringLiteral("\r\n")));

        // The next start in the same folder reads it back.
        w.form().Documents = new TDocuments(w.form());
        EXPECT_EQ(w.form().Documents->LastOpenedFiles()->toStringList(), QStringList{path});
    }
}

TEST(ShippedStartScript, OpensTheExistingFilesOfTheCommandLine)
{
    ScriptWindow w;
    w.folder.write(QStringLiteral("one.html"), "<p>1</p>");
    w.folder.write(QStringLiteral("two.css"), "p {}");
    const QString dir = w.folder.path();
    // Parameter 0 is the program; of the rest only the two existing files are opened, in order.
    w.form().ScriptCtrl->setParams({QStringLiteral("zolvi"), dir + QStringLiteral("one.html"),
                                    dir + QStringLiteral("missing.txt"), dir + QStringLiteral("two.css")});
    w.run(readTextCp1250(dir + QStringLiteral("Data/Skrypty/Std/Start.Scr")));
    ASSERT_EQ(w.form().documentCount(), 2);
    EXPECT_EQ(w.form().documentAt(0)->FName, dir + QStringLiteral("one.html"));
    // Kind follows the extension: 1 for .html, 2 for .css.
    EXPECT_EQ(w.form().documentAt(0)->Kind, 1);
    EXPECT_EQ(w.form().documentAt(1)->FName, dir + QStringLiteral("two.css"));
    EXPECT_EQ(w.form().documentAt(1)->Kind, 2);
}

} // namespace
