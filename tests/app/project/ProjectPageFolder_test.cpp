// The project page's folder button on a program folder as shipped: the folder chooser plug-in
// registers "GetDirDlg" at start, and its choice becomes the project's folder.
#include "support/mainwindow/TestSupport.h"

#include "support/dialogs/DialogDriver.h"
#include "support/mainwindow/EditorAutomation.h"
#include "app/plugins/DialogLibraries.h"
#include "app/plugins/PluginHost.h"
#include "app/program/PathMacros.h"
#include "app/project/Project.h"
#include "app/project/ProjectPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>

using namespace zolvi;

namespace {

// The folder chooser plug-in is copied into the test's program folder before
// MainWindowTest::SetUp, so the window finds it when it starts.
class FolderButtonTest : public test::MainWindowTest
{
protected:
    static void SetUpTestSuite()
    {
        MainWindowTest::SetUpTestSuite();
        // The editor's own automation server, which the plug-in calls back inside this process.
        test::startEditorAutomationOnce();
    }
    void SetUp() override
    {
        QDir().mkpath(folder.path() + QStringLiteral("Wtyczki"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZOLVI_PROGRAM_DIR "/Wtyczki/Katalor.zpl"),
                                folder.path() + QStringLiteral("Wtyczki/Katalor.zpl")));
        MainWindowTest::SetUp();
    }
};

TEST_F(FolderButtonTest, ChosenFolderBecomesTheProjectFolder)
{
    // Precondition: the window's start registered the chooser function; without it the button
    // would never reach the plug-in.
    ASSERT_GE(pluginFunctions().indexOf(QStringLiteral("GetDirDlg")), 0);
    folder.write(QStringLiteral("witryna/index.html"), "<html>");
    // Canonical so the comparison matches what the chooser returns after resolving links.
    const QString chosen = QDir(folder.path() + QStringLiteral("witryna")).canonicalPath();
    ASSERT_EQ(form->Project->New(QStringLiteral("$Projekty\\f.zpr")), 0);
    TProjectPage *page = form->ProjectPage;

    QString title;
    QWidget *owner = nullptr;
    // Runs when the chooser opens: it records the title and parent to check the main form owns the
    // dialog, then cancels.
    testing_dialogs::whenModalShows([&](QWidget *d) {
        title = d->windowTitle();
        owner = d->parentWidget();
        testing_dialogs::click(d, QStringLiteral("Anuluj"));
    });
    page->RxSpeedButton10->click();
    EXPECT_EQ(title, QStringLiteral("Wybierz katalog"));
    EXPECT_EQ(owner, form.get());
    // Cancelling leaves the folder empty and the project unmodified.
    EXPECT_EQ(page->Prj_Dir->text(), QString());
    EXPECT_FALSE(form->Project->Modified);

    // Choosing sets both the field and the project folder with a trailing slash, marks the project
    // modified and fills the tree with the folder's files.
    testing_dialogs::whenModalShows([&](QWidget *d) {
        auto *dialog = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(dialog);
        dialog->setDirectory(chosen);
        testing_dialogs::click(d, QStringLiteral("Wybierz"));
    });
    page->RxSpeedButton10->click();
    EXPECT_EQ(page->Prj_Dir->text(), chosen + QLatin1Char('/'));
    EXPECT_EQ(form->Project->GetDir(), chosen + QLatin1Char('/'));
    EXPECT_TRUE(form->Project->Modified);
    ASSERT_EQ(page->tvProject->topLevelItemCount(), 1);
    EXPECT_EQ(page->tvProject->topLevelItem(0)->text(0), QStringLiteral("index.html"));

    // With a folder set, the chooser starts in it.
    QString start;
    testing_dialogs::whenModalShows([&](QWidget *d) {
        start = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
        testing_dialogs::click(d, QStringLiteral("Anuluj"));
    });
    page->RxSpeedButton10->click();
    EXPECT_EQ(start, chosen);
}

// A folder typed into the chooser is taken as typed, a '"' in its name included.
TEST_F(FolderButtonTest, TypedFolderIsTakenAsTyped)
{
    folder.write(QStringLiteral("witryna \"nowa\"/index.html"), "<html>");
    const QString chosen = QDir(folder.path() + QStringLiteral("witryna \"nowa\"")).canonicalPath();
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_EQ(form->Project->New(QStringLiteral("$Projekty\\f.zpr")), 0);
    TProjectPage *page = form->ProjectPage;
    struct Case
    {
        const char *what;
        QString typed;
        QString dir; // what the project's folder becomes
    };
    // A full path and a bare name relative to the folder shown must both end in the same project
    // folder.
    const Case cases[] = {
        {"a full path", chosen, chosen + QLatin1Char('/')},
        {"a name in the shown folder", QStringLiteral("witryna \"nowa\""), chosen + QLatin1Char('/')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied each case so a value left from the previous case cannot satisfy
        // the check.
        form->Project->SetDir(QString());
        bool stayed = true;
        testing_dialogs::whenModalShows([&](QWidget *d) {
            auto *dialog = qobject_cast<QFileDialog *>(d);
            ASSERT_TRUE(dialog);
            // The chooser is shown in the parent folder so the bare name resolves to the same
            // folder as the full path.
            dialog->setDirectory(QDir(chosen + QStringLiteral("/..")).canonicalPath());
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(edit);
            // Without an active window the key clicks would not reach the focused name box.
            QApplication::setActiveWindow(dialog); // typing goes to the focused name box, as a user's does
            edit->setFocus();
            QTest::keyClicks(edit, c.typed);
            QTest::keyClick(edit, Qt::Key_Return);
            // If Return did not accept, the chooser is still up; it is cancelled so the modal loop
            // ends, and the check on stayed then fails.
            stayed = dialog->isVisible();
            if (stayed)
                testing_dialogs::click(d, QStringLiteral("Anuluj"));
        });
        page->RxSpeedButton10->click();
        EXPECT_FALSE(stayed);
        EXPECT_EQ(form->Project->GetDir(), c.dir);
    }
}

// What a chooser answers belongs to the project it was opened for: when a client replaced that project
// while the chooser was open, neither project takes it.
TEST_F(FolderButtonTest, ChoiceForAReplacedProjectIsDropped)
{
    QTemporaryDir stubFiles;
    const QString queue = stubFiles.path() + QStringLiteral("/queue.txt");
    // The guard restores the library path and clears both variables even when an ASSERT returns
    // from the test early.
    const QString savedFiles = FilesLibPath;
    const auto restore = qScopeGuard([&] {
        FilesLibPath = savedFiles;
        qunsetenv("ZOLVI_STUB_QUEUE");
        qunsetenv("ZOLVI_STUB_CALLER");
    });
    qputenv("ZOLVI_STUB_QUEUE", QFile::encodeName(queue));
    qputenv("ZOLVI_STUB_CALLER", ZOLVI_CALLER);
    folder.write(QStringLiteral("witryna/index.html"), "<html>");
    folder.write(QStringLiteral("inny/a.txt"), "a");
    // site ends in a slash, the form in which the project stores its folder.
    const QString site = QDir(folder.path() + QStringLiteral("witryna")).canonicalPath() + QLatin1Char('/');
    const QString other = QDir(folder.path() + QStringLiteral("inny")).canonicalPath();
    const QString p2 = folder.path() + QStringLiteral("Projekty/p2.zpr");
    TProject &project = *form->Project;
    ASSERT_EQ(project.New(p2), 0);
    TProjectPage *page = form->ProjectPage;

    struct Case
    {
        const char *name;
        QPushButton *TProjectPage::*button;
        std::function<void()> arrange; // replaces the project while the chooser is open, then chooses
    };
    // In both cases the project is closed and p2 loaded while the dialog is open, and only then
    // does the dialog answer.
    const QList<Case> cases{
        {"folder", &TProjectPage::RxSpeedButton10,
         [&] {
             testing_dialogs::whenModalShows([&](QWidget *d) {
                 // Close then Load inside the modal callback imitates a second client replacing
                 // the project while the chooser waits.
                 project.Close();
                 project.Load(p2);
                 qobject_cast<QFileDialog *>(d)->setDirectory(other);
                 testing_dialogs::click(d, QStringLiteral("Wybierz"));
             });
         }},
        // The stub files dialog lets a second client in, as an open dialog does, then answers a file.
        {"external files", &TProjectPage::RxSpeedButton13,
         [&] {
             FilesLibPath = QStringLiteral(ZOLVI_STUB_DIR "/FilesStub.so");
             QFile f(queue);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The lines marked "!" are the second client's calls, closing the project and loading
             // p2; the last line is the dialog's answer of one file.
             f.write("!\tProject_Close\n!\tProject_Load\t" + QFile::encodeName(p2) + "\n1\t/zewn/a.txt\n");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        project.Close();
        // The old file is removed so New creates p1 again in each case.
        QFile::remove(folder.path() + QStringLiteral("Projekty/p1.zpr"));
        ASSERT_EQ(project.New(QStringLiteral("$Projekty\\p1.zpr")), 0);
        project.SetDir(site);
        ASSERT_EQ(project.Save(), 0);
        // Both files' bytes are kept to prove that neither project file is written by the dropped
        // answer.
        const QByteArray p1Bytes = folder.read(QStringLiteral("Projekty/p1.zpr"));
        const QByteArray p2Bytes = folder.read(QStringLiteral("Projekty/p2.zpr"));

        c.arrange();
        (page->*c.button)->click();
        // If the replacement did not happen, the checks below would prove nothing, so the case
        // stops here.
        ASSERT_EQ(project.FileName, p2) << "the project was not replaced";
        // p2 was saved without a folder or external files, so any value here would mean the answer
        // reached it.
        EXPECT_EQ(project.GetDir(), QString());
        EXPECT_EQ(project.ExternalFiles()->Count(), 0);
        EXPECT_FALSE(project.Modified);
        EXPECT_EQ(folder.read(QStringLiteral("Projekty/p1.zpr")), p1Bytes);
        EXPECT_EQ(folder.read(QStringLiteral("Projekty/p2.zpr")), p2Bytes);
    }
}

} // namespace
