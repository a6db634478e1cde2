// The page "Projekt" of the real main window: its handlers with their questions (answered by the
// stub user-dialog and files-dialog libraries), the folder tree and its files, the layout, and a
// project made, edited, saved, closed and opened again through the page's own controls.
#include "support/mainwindow/TestSupport.h"

#include "app/documents/Documents.h"
#include "app/documents/TextFile.h"
#include "app/plugins/DialogLibraries.h"
#include "app/program/PathMacros.h"
#include "app/project/Project.h"
#include "app/project/ProjectPage.h"
#include "app/config/DirListing.h"
#include "platform/text/Cp1250.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace zolvi;

namespace {

// The base window is built first, then the stub libraries replace the user-dialog and files-dialog
// libraries; the stubs take their answers from the queue file and record their questions in the
// record file named by the environment.
class ProjectPageTest : public test::MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(stubFiles.isValid());
        qputenv("ZOLVI_STUB_QUEUE", queuePath().toLocal8Bit());
        qputenv("ZOLVI_STUB_RECORD", recordPath().toLocal8Bit());
        savedUi = UILibPath;
        savedFiles = FilesLibPath;
        UILibPath = QStringLiteral(ZOLVI_STUB_DIR "/UiStub.so");
        FilesLibPath = QStringLiteral(ZOLVI_STUB_DIR "/FilesStub.so");
        page = form->ProjectPage;
        ASSERT_TRUE(page);
    }
    void TearDown() override
    {
        // Paths and variables are restored before the base teardown so the next test, or
        // restart(), begins from the saved libraries.
        UILibPath = savedUi;
        FilesLibPath = savedFiles;
        qunsetenv("ZOLVI_STUB_QUEUE");
        qunsetenv("ZOLVI_STUB_RECORD");
        MainWindowTest::TearDown();
    }
    QString queuePath() const { return stubFiles.path() + QStringLiteral("/queue.txt"); }
    QString recordPath() const { return stubFiles.path() + QStringLiteral("/record.txt"); }
    // The stubs' answers in order, one line per call (fields TAB-separated, "\r\n" written as \r\n).
    void answer(const QStringList &lines)
    {
        QFile f(queuePath());
        // Truncate drops answers left from earlier calls; each line is one call's answer, taken in
        // order.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    }
    // What the stubs were asked since the last call, one line per call.
    QStringList asked()
    {
        QFile f(recordPath());
        // No record file means the stubs were asked nothing.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        // Removing the record makes each call report only what was asked since the previous one.
        QFile::remove(recordPath());
        return lines;
    }
    TProject &project() { return *form->Project; }
    // An open project "name" made through the object, unmodified.
    void openNew(const QString &name)
    {
        // The "$Projekty\\" prefix is expanded by the project; the new project must start
        // unmodified.
        ASSERT_EQ(project().New(QStringLiteral("$Projekty\\") + name + QStringLiteral(".zpr")), 0);
        ASSERT_FALSE(project().Modified);
    }
    void selectProject(const QString &fileName)
    {
        // Exact, case-sensitive match, and exactly one line must carry the name.
        const auto found = page->lbProjekty->findItems(fileName, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << fileName.toStdString();
        page->lbProjekty->setCurrentItem(found.first());
    }
    // The node of `path` ("IMG/a.png", by displayed texts) in tvProject, opening its folders on the way.
    QTreeWidgetItem *node(const QString &path)
    {
        QTreeWidgetItem *at = nullptr;
        // Each parent is expanded before its children are searched, because a folder's children
        // are only read when it is opened.
        for (const QString &name : path.split(QLatin1Char('/'))) {
            if (at)
                at->setExpanded(true);
            QTreeWidgetItem *next = nullptr;
            const int n = at ? at->childCount() : page->tvProject->topLevelItemCount();
            for (int i = 0; i < n && !next; ++i) {
                QTreeWidgetItem *c = at ? at->child(i) : page->tvProject->topLevelItem(i);
                // Texts are compared exactly, so a path must use the names as the tree displays
                // them, such as "IMG" for the folder img.
                if (c->text(0) == name)
                    next = c;
            }
            if (!next)
                return nullptr;
            at = next;
        }
        return at;
    }
    void clickNode(const QString &path)
    {
        QTreeWidgetItem *item = node(path);
        ASSERT_TRUE(item) << path.toStdString();
        page->tvProject->setCurrentItem(item);
        // setCurrentItem does not emit itemClicked, so the signal is emitted by hand to run the
        // page's click handler.
        emit page->tvProject->itemClicked(item, 0);
    }
    static QStringList lines(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Keys typed into a field as a user types them.
    static void type(QWidget *field, const QString &text)
    {
        for (const QChar c : text) {
            // A newline is sent as the Return key with text "\r"; every other character is sent
            // with key 0 and the character as text.
            const int key = c == QLatin1Char('\n') ? int(Qt::Key_Return) : 0;
            const QString t = c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
            QApplication::sendEvent(field, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
            QApplication::sendEvent(field, &release);
        }
    }
    // A new window over an empty projects folder.
    void restart()
    {
        // The window is rebuilt over an emptied Projekty folder, so every case begins with an
        // empty project list and no messages.
        TearDown();
        QDir(folder.path() + QStringLiteral("Projekty")).removeRecursively();
        QDir().mkpath(folder.path() + QStringLiteral("Projekty"));
        messages.shown.clear();
        SetUp();
    }

    QTemporaryDir stubFiles;
    QString savedUi, savedFiles;
    TProjectPage *page = nullptr;
};

// A recorded question is the stub function's name and its arguments, separated by tabs.
const QString kSaveQuestion = QStringLiteral("UIGetBoolean\tCzy zapisać otwarty projekt?\tTak\tNie");
const QString kNameQuestion = QStringLiteral("UIGetText\tPodaj nazwę projektu\tnowy projekt");
// The question of "Usuń" in " Projekty: ", naming the project file it deletes.
QString deleteQuestion(const char *file)
{
    return QString::fromUtf8("UIGetBoolean\tCzy na pewno usunąć ten projekt „%1”?\tTak\tNie").arg(QString::fromUtf8(file));
}

TEST_F(ProjectPageTest, ProjectButtonsAskAsTheyShould)
{
    struct Case
    {
        const char *name;
        std::function<void()> setUp;
        QStringList answers;
        QPushButton *TProjectPage::*button;
        QStringList asked;
        std::function<void()> check;
    };
    // In the answers, a second field of 1 accepts and 0 declines or cancels; for the name question
    // a third field carries the typed name.
    const QList<Case> cases{
        {"new with an unmodified project asks only for the name; cancelled, no project is open",
         [this] { openNew(QStringLiteral("stary")); }, {QStringLiteral("0\t0")},
         &TProjectPage::RxSpeedButton3, {kNameQuestion},
         [this] {
             // The old project was closed before the name was asked, so cancelling leaves none
             // open.
             EXPECT_FALSE(project().Enabled);
             EXPECT_FALSE(page->Prj_options->isEnabled());
             EXPECT_FALSE(page->Prj_Files->isEnabled());
         }},
        {"new with a modified project asks to save it first, then makes the named project",
         [this] {
             openNew(QStringLiteral("stary"));
             project().SetName(QStringLiteral("zmieniony"));
         },
         {QStringLiteral("0\t1"), QStringLiteral("0\t1\tnowa strona")}, &TProjectPage::RxSpeedButton3,
         {kSaveQuestion, kNameQuestion},
         [this] {
             EXPECT_TRUE(folder.read(QStringLiteral("Projekty/stary.zpr")).contains("name=\"zmieniony\""));
             EXPECT_TRUE(project().Enabled);
             EXPECT_EQ(project().FileName, FormatPath(QStringLiteral("$Projekty\\nowa strona.zpr")));
             // The new project's name field shows the default name, not the file name.
             EXPECT_EQ(page->Prj_Name->text(), QStringLiteral("nazwa projektu"));
             EXPECT_TRUE(page->Prj_options->isEnabled());
             // The list is re-read after the project is made, and both files appear in it.
             EXPECT_EQ(lines(page->lbProjekty),
                       QStringList({QStringLiteral("nowa strona.zpr"), QStringLiteral("stary.zpr")}));
         }},
        {"new with a name holding a separator is refused with a message",
         {}, {QStringLiteral("0\t1\ta/b")}, &TProjectPage::RxSpeedButton3, {kNameQuestion},
         [this] {
             EXPECT_FALSE(project().Enabled);
             EXPECT_EQ(messages.texts().size(), 1);
             EXPECT_TRUE(QDir(folder.path() + QStringLiteral("Projekty")).isEmpty());
         }},
        {"new over an existing project says so and leaves it",
         [this] { folder.write(QStringLiteral("Projekty/jest.zpr"), "<PROJECT name=\"j\">\r\n"); },
         {QStringLiteral("0\t1\tjest")}, &TProjectPage::RxSpeedButton3, {kNameQuestion},
         [this] {
             EXPECT_FALSE(project().Enabled);
             EXPECT_EQ(messages.texts(), QStringList(QString::fromUtf8("Projekt o nazwie \"jest\" już istnieje.")));
             EXPECT_EQ(folder.read(QStringLiteral("Projekty/jest.zpr")), "<PROJECT name=\"j\">\r\n");
         }},
        {"open with an unmodified project still asks whether to save it",
         [this] {
             openNew(QStringLiteral("a"));
             openNew(QStringLiteral("b"));
             selectProject(QStringLiteral("a.zpr"));
         },
         {QStringLiteral("0\t0")}, &TProjectPage::RxSpeedButton6, {kSaveQuestion},
         [this] {
             EXPECT_TRUE(project().Enabled);
             EXPECT_EQ(project().FileName, FormatPath(QStringLiteral("$Projekty\\a.zpr")));
         }},
        {"open without a selected line does nothing",
         [this] { openNew(QStringLiteral("a")); }, {}, &TProjectPage::RxSpeedButton6, {},
         [this] { EXPECT_EQ(project().FileName, FormatPath(QStringLiteral("$Projekty\\a.zpr"))); }},
        {"close saves a modified project without a question",
         [this] {
             openNew(QStringLiteral("z"));
             project().SetVersion(QStringLiteral("7.5"));
         },
         {}, &TProjectPage::Btn_CloseProject, {},
         [this] {
             EXPECT_TRUE(folder.read(QStringLiteral("Projekty/z.zpr")).contains("version=\"7.5\""));
             EXPECT_FALSE(project().Enabled);
             EXPECT_EQ(page->Prj_version->text(), QString());
             // Closing puts the defaults back in the fields rather than leaving them empty.
             EXPECT_EQ(page->Prj_CrDate->text(), QStringLiteral("0000.00.00"));
             EXPECT_EQ(page->Prj_Comment->toPlainText(), QStringLiteral("Komentarz"));
         }},
        {"close keeps a modified project open when it cannot be saved",
         [this] {
             openNew(QStringLiteral("z"));
             project().SetVersion(QStringLiteral("7.5"));
             // The file name points into a folder that does not exist, so the save fails.
             project().FileName = FormatPath(QStringLiteral("$Brak\\z.zpr"));
         },
         {}, &TProjectPage::Btn_CloseProject, {},
         [this] {
             EXPECT_EQ(messages.texts().size(), 1);
             EXPECT_TRUE(project().Enabled);
             EXPECT_TRUE(project().Modified);
             EXPECT_EQ(page->Prj_version->text(), QStringLiteral("7.5"));
         }},
        {"new keeps the open project when saving it fails",
         [this] {
             openNew(QStringLiteral("z"));
             project().SetVersion(QStringLiteral("7.5"));
             project().FileName = FormatPath(QStringLiteral("$Brak\\z.zpr"));
         },
         {QStringLiteral("0\t1")}, &TProjectPage::RxSpeedButton3, {kSaveQuestion},
         [this] {
             EXPECT_TRUE(project().Enabled);
             EXPECT_TRUE(project().Modified);
             EXPECT_EQ(page->Prj_version->text(), QStringLiteral("7.5"));
         }},
        {"delete without a chosen line asks with the open project's name and removes its file on Tak",
         [this] { openNew(QStringLiteral("u")); }, {QStringLiteral("0\t1")},
         &TProjectPage::RxSpeedButton5, {deleteQuestion("u.zpr")},
         [this] {
             EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("Projekty/u.zpr")));
             EXPECT_FALSE(project().Enabled);
             EXPECT_EQ(page->lbProjekty->count(), 0);
         }},
        {"delete on Nie keeps the project", [this] { openNew(QStringLiteral("u")); },
         {QStringLiteral("0\t0")}, &TProjectPage::RxSpeedButton5, {deleteQuestion("u.zpr")},
         [this] {
             EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("Projekty/u.zpr")));
             EXPECT_TRUE(project().Enabled);
         }},
        {"delete with another project chosen in the list deletes that one; the open one stays open",
         [this] {
             openNew(QStringLiteral("Inny"));
             openNew(QStringLiteral("Drugi"));
             selectProject(QStringLiteral("Inny.zpr"));
         },
         {QStringLiteral("0\t1")}, &TProjectPage::RxSpeedButton5, {deleteQuestion("Inny.zpr")},
         [this] {
             EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("Projekty/Inny.zpr")));
             EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("Projekty/Drugi.zpr")));
             EXPECT_TRUE(project().Enabled);
             EXPECT_EQ(project().FileName, FormatPath(QStringLiteral("$Projekty\\Drugi.zpr")));
             EXPECT_EQ(lines(page->lbProjekty), QStringList(QStringLiteral("Drugi.zpr")));
         }},
        {"delete with the open project chosen in the list closes and deletes it",
         [this] {
             openNew(QStringLiteral("Inny"));
             openNew(QStringLiteral("Drugi"));
             selectProject(QStringLiteral("Drugi.zpr"));
         },
         {QStringLiteral("0\t1")}, &TProjectPage::RxSpeedButton5, {deleteQuestion("Drugi.zpr")},
         [this] {
             EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("Projekty/Drugi.zpr")));
             EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("Projekty/Inny.zpr")));
             EXPECT_FALSE(project().Enabled);
             EXPECT_EQ(lines(page->lbProjekty), QStringList(QStringLiteral("Inny.zpr")));
         }},
        {"delete with a chosen line and no open project deletes that project",
         [this] {
             openNew(QStringLiteral("Inny"));
             project().Close();
             selectProject(QStringLiteral("Inny.zpr"));
         },
         {QStringLiteral("0\t1")}, &TProjectPage::RxSpeedButton5, {deleteQuestion("Inny.zpr")},
         [this] {
             EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("Projekty/Inny.zpr")));
             EXPECT_EQ(page->lbProjekty->count(), 0);
         }},
        {"delete of a line whose file is gone deletes no project named alike in another case",
         [this] {
             openNew(QStringLiteral("Inny"));
             openNew(QStringLiteral("Drugi"));
             // A line whose name differs from Inny.zpr only in case and has no file; deleting it
             // must not reach the other project.
             page->lbProjekty->addItem(QStringLiteral("inny.zpr")); // its file removed since the list was read
             selectProject(QStringLiteral("inny.zpr"));
             messages.shown.clear();
         },
         {QStringLiteral("0\t1")}, &TProjectPage::RxSpeedButton5, {deleteQuestion("inny.zpr")},
         [this] {
             EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("Projekty/Inny.zpr")));
             EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("Projekty/Drugi.zpr")));
             EXPECT_EQ(messages.shown.size(), 1);
             // The list is read again from disk, so the stale line is gone and both real projects
             // remain.
             EXPECT_EQ(lines(page->lbProjekty), QStringList({QStringLiteral("Drugi.zpr"), QStringLiteral("Inny.zpr")}));
         }},
        {"delete of a line whose file is gone keeps the open project named alike in another case",
         [this] {
             openNew(QStringLiteral("Inny"));
             page->lbProjekty->addItem(QStringLiteral("inny.zpr"));
             selectProject(QStringLiteral("inny.zpr"));
         },
         {QStringLiteral("0\t1")}, &TProjectPage::RxSpeedButton5, {deleteQuestion("inny.zpr")},
         [this] {
             EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("Projekty/Inny.zpr")));
             EXPECT_TRUE(project().Enabled);
         }},
        {"delete with neither a chosen line nor an open project asks nothing", {}, {},
         &TProjectPage::RxSpeedButton5, {}, [] {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.setUp)
            c.setUp();
        // Discards what setUp may have made the stubs record, so only the button's questions are
        // compared.
        asked();
        answer(c.answers);
        (page->*c.button)->click();
        EXPECT_EQ(asked(), c.asked);
        c.check();
    }
}

TEST_F(ProjectPageTest, FilesOfTheProjectFolder)
{
    // 1500 bytes is 1 KB and 1023 bytes is 0 KB when divided by 1024 and rounded down.
    folder.write(QStringLiteral("Projekty/strona/img/logo.png"), QByteArray(1500, 'x'));
    folder.write(QStringLiteral("Projekty/strona/img/male/m.png"), "m");
    folder.write(QStringLiteral("Projekty/strona/index.html"), QByteArray(1023, 'y'));
    openNew(QStringLiteral("s"));
    project().SetDir(QStringLiteral("$Projekty\\strona\\"));
    // The field shows the folder as set, with its "$" macro not expanded.
    EXPECT_EQ(page->Prj_Dir->text(), QStringLiteral("$Projekty\\strona\\"));
    // A folder is read when it is opened.
    ASSERT_TRUE(node(QStringLiteral("IMG")));
    // The folder has not been opened yet, so it holds no children but still shows an expand
    // indicator.
    EXPECT_EQ(node(QStringLiteral("IMG"))->childCount(), 0);
    EXPECT_EQ(node(QStringLiteral("IMG"))->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    // Walking to m.png opens IMG and MALE on the way; IMG then holds logo.png and MALE.
    ASSERT_TRUE(node(QStringLiteral("IMG/MALE/m.png")));
    EXPECT_EQ(node(QStringLiteral("IMG"))->childCount(), 2);
    node(QStringLiteral("IMG"))->setExpanded(false);
    // Collapsing and opening again must not read the folder twice, which would duplicate its
    // children.
    node(QStringLiteral("IMG"))->setExpanded(true); // read once
    EXPECT_EQ(node(QStringLiteral("IMG"))->childCount(), 2);
    EXPECT_EQ(TreeNodeStateIndex(node(QStringLiteral("IMG"))), int(FolderNode));
    EXPECT_EQ(TreeNodeStateIndex(node(QStringLiteral("index.html"))), int(FileNode));

    // Size in whole KB, rounded down; nothing for a folder.
    struct SizeCase
    {
        const char *node;
        const char *label;
    };
    for (const SizeCase &c : {SizeCase{"IMG/logo.png", "Rozmiar: 1 KB"}, SizeCase{"index.html", "Rozmiar: 0 KB"},
                              SizeCase{"IMG", ""}}) {
        clickNode(QString::fromLatin1(c.node));
        EXPECT_EQ(page->lb_prSize->text(), QString::fromLatin1(c.label)) << c.node;
    }
    // The label follows the node the arrow keys choose.
    node(QStringLiteral("IMG"))->setExpanded(false);
    clickNode(QStringLiteral("IMG"));
    for (const SizeCase &c : {SizeCase{"index.html", "Rozmiar: 0 KB"}, SizeCase{"IMG", ""}}) {
        // A case with a label moves down; the IMG case, with an empty label, moves back up.
        QTest::keyClick(page->tvProject, c.label[0] ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(page->tvProject->currentItem(), node(QString::fromLatin1(c.node))) << c.node;
        EXPECT_EQ(page->lb_prSize->text(), QString::fromLatin1(c.label)) << c.node;
    }

    // Opening with the project: "{$PRJ}" and the path below the folder, as on disk.
    project().Modified = false;
    clickNode(QStringLiteral("IMG/logo.png"));
    page->RxSpeedButton7->click();
    // The entry is "{$PRJ}" followed by the path below the folder with backslashes and the
    // lower-case names found on disk.
    EXPECT_EQ(lines(page->Prj_open), QStringList(QStringLiteral("{$PRJ}img\\logo.png")));
    EXPECT_TRUE(project().Modified);
    clickNode(QStringLiteral("IMG"));
    page->RxSpeedButton7->click(); // a folder is not a file to open
    EXPECT_EQ(page->Prj_open->count(), 1);
    page->Prj_open->setCurrentRow(0);
    // AutoOpen_Buton removes the selected line from the list.
    page->AutoOpen_Buton->click();
    EXPECT_EQ(page->Prj_open->count(), 0);

    clickNode(QStringLiteral("index.html"));
    page->RxSpeedButton9->click();
    ASSERT_TRUE(form->Current);
    // Compared as canonical paths, since the document's name may be written differently from the
    // folder's path.
    EXPECT_EQ(QFileInfo(nativePath(form->Current->GetFName())).canonicalFilePath(),
              QFileInfo(folder.path() + QStringLiteral("Projekty/strona/index.html")).canonicalFilePath());

    // External files through the file dialog library, in the order chosen.
    answer({QStringLiteral("1\t/zewn/a.txt\\r\\n/zewn/b.txt\\r\\n")});
    asked();
    page->RxSpeedButton13->click();
    // The files dialog is asked to start in the expanded project folder.
    EXPECT_EQ(asked(), QStringList(QStringLiteral("LoadFile\t") + folder.path() + QStringLiteral("Projekty/strona/") +
                                   QStringLiteral("\t-1\t*.*;\t1\tWybierz plik\t")));
    EXPECT_EQ(lines(page->Prj_append), QStringList({QStringLiteral("/zewn/a.txt"), QStringLiteral("/zewn/b.txt")}));
    page->Prj_append->setCurrentRow(0);
    page->RxSpeedButton12->click();
    EXPECT_EQ(lines(page->Prj_append), QStringList(QStringLiteral("/zewn/b.txt")));

    // Deleting from disk: asked each time; "Nie" keeps the folder, "Tak" removes it and its node.
    const QString question = QString::fromUtf8("UIGetBoolean\tCzy na pewno usunąć katalog „%1” razem z całą jego "
                                               "zawartością? Liczba usuwanych plików: 2.\tTak\tNie")
                                 .arg(folder.path() + QStringLiteral("Projekty/strona/img"));
    clickNode(QStringLiteral("IMG"));
    project().Modified = false;
    answer({QStringLiteral("0\t0")});
    page->RxSpeedButton8->click();
    EXPECT_EQ(asked(), QStringList(question));
    EXPECT_TRUE(QFileInfo(folder.path() + QStringLiteral("Projekty/strona/img")).isDir());
    // Declining changes nothing, not even the modified flag.
    EXPECT_FALSE(project().Modified);
    answer({QStringLiteral("0\t1")});
    page->RxSpeedButton8->click();
    EXPECT_EQ(asked(), QStringList(question));
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("Projekty/strona/img")));
    EXPECT_FALSE(node(QStringLiteral("IMG")));
    EXPECT_TRUE(node(QStringLiteral("index.html")));
    // Only the deleted folder's node is removed, and the deletion marks the project modified.
    EXPECT_TRUE(project().Modified);

    // Closing empties the tree.
    page->Btn_CloseProject->click();
    EXPECT_EQ(page->tvProject->topLevelItemCount(), 0);
}

// The page hands on paths as the disk names them: "Edytuj" and the files opened with the project name
// their document with "/" only, and "Usuń" asks about the file or folder it names, a folder with the
// number of files that go with it.
TEST_F(ProjectPageTest, EditAndDeleteNameTheFileItActsOn)
{
    // The disk path of the project folder, ending in a slash; the page's paths are built on it.
    const QString site = folder.path() + QStringLiteral("Projekty/strona/");
    folder.write(QStringLiteral("Projekty/strona/css/style.css"), "a { }\n");
    folder.write(QStringLiteral("Projekty/strona/css/druk/p.css"), "b { }\n");
    // A hidden file and an empty folder test which entries the folder question counts.
    folder.write(QStringLiteral("Projekty/strona/css/.ukryty"), "c");
    folder.write(QStringLiteral("Projekty/strona/index.html"), "<p>\n");
    QDir(site + QStringLiteral("css/pusty")).mkpath(QStringLiteral("."));
    openNew(QStringLiteral("s"));
    project().SetDir(QStringLiteral("$Projekty\\strona\\"));

    // The document must be named by the disk path with "/" only and be the only open document, its
    // tab showing the file name; it is closed so the next check again sees a single document.
    const auto expectDocumentNamed = [this](const QString &file) {
        ASSERT_TRUE(form->Current);
        EXPECT_EQ(form->Current->GetFName(), file);
        EXPECT_EQ(form->Documents->Names(), file + QStringLiteral("\r\n"));
        EXPECT_EQ(form->EditTabs->tabText(form->EditTabs->currentIndex()), QFileInfo(file).fileName());
        form->Current->Close();
    };
    for (const char *n : {"CSS/style.css", "CSS/DRUK/p.css", "index.html"}) {
        SCOPED_TRACE(n);
        clickNode(QString::fromLatin1(n));
        page->RxSpeedButton9->click();
        // Displayed names differ in case from the disk; lower-casing the whole displayed path
        // gives the name on disk here, since every name on disk is lower case.
        expectDocumentNamed(site + QString::fromLatin1(n).toLower());
    }
    clickNode(QStringLiteral("CSS/style.css"));
    // style.css is added to the files opened with the project, saved, closed and opened again, so
    // the document opened with the project is checked as well.
    page->RxSpeedButton7->click();
    ASSERT_EQ(project().Save(), 0);
    page->Btn_CloseProject->click();
    selectProject(QStringLiteral("s.zpr"));
    page->RxSpeedButton6->click();
    expectDocumentNamed(site + QStringLiteral("css/style.css"));

    const QString fileQuestion = QString::fromUtf8("UIGetBoolean\tCzy na pewno usunąć plik „%1”?\tTak\tNie");
    const QString folderQuestion = QString::fromUtf8(
        "UIGetBoolean\tCzy na pewno usunąć katalog „%1” razem z całą jego zawartością? Liczba usuwanych plików: "
        "%2.\tTak\tNie");
    struct Case
    {
        const char *node;
        QString asked;
        bool yes;
        QStringList kept, gone;   // below the project folder
    };
    const QStringList all{QStringLiteral("css/style.css"), QStringLiteral("css/druk/p.css"),
                          QStringLiteral("css/.ukryty"), QStringLiteral("css/pusty"), QStringLiteral("index.html")};
    // The cases share one disk in order: the Nie answers keep everything; css counts 3 files
    // because the hidden file and the file in druk count and the empty folder adds none; Tak on
    // css removes its four entries, then Tak on index.html removes it.
    const Case cases[] = {
        {"index.html", fileQuestion.arg(site + QStringLiteral("index.html")), false, all, {}},
        {"CSS/PUSTY", folderQuestion.arg(site + QStringLiteral("css/pusty")).arg(0), false, all, {}},
        {"CSS", folderQuestion.arg(site + QStringLiteral("css")).arg(3), false, all, {}},
        {"CSS", folderQuestion.arg(site + QStringLiteral("css")).arg(3), true, {QStringLiteral("index.html")},
         all.mid(0, 4)},
        {"index.html", fileQuestion.arg(site + QStringLiteral("index.html")), true, {}, {QStringLiteral("index.html")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.node) + (c.yes ? ", Tak" : ", Nie"));
        clickNode(QString::fromLatin1(c.node));
        asked();
        answer({c.yes ? QStringLiteral("0\t1") : QStringLiteral("0\t0")});
        page->RxSpeedButton8->click();
        EXPECT_EQ(asked(), QStringList(c.asked));
        for (const QString &f : c.kept)
            EXPECT_TRUE(QFileInfo::exists(site + f)) << f.toStdString();
        for (const QString &f : c.gone)
            EXPECT_FALSE(QFileInfo::exists(site + f)) << f.toStdString();
        // The node disappears exactly when the answer was Tak.
        EXPECT_EQ(node(QString::fromLatin1(c.node)) == nullptr, c.yes);
    }
}

// "Nowy" takes a name as every typed name is taken: no project file is made for a name that is no plain name.
TEST_F(ProjectPageTest, NewRefusesNamesThatAreNoPlainNames)
{
    // Each name is tried on a fresh window; each must be refused with a message and leave no
    // project file.
    for (const char *name : {".", "..", "   "}) {
        SCOPED_TRACE(name);
        restart();
        answer({QStringLiteral("0\t1\t") + QString::fromUtf8(name)});
        page->RxSpeedButton3->click();
        EXPECT_FALSE(project().Enabled);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().front().startsWith(QStringLiteral("Niedozwolona nazwa")))
            << messages.texts().front().toStdString();
        EXPECT_TRUE(QDir(folder.path() + QStringLiteral("Projekty")).isEmpty());
    }
}

// The size of the file last clicked goes with the project: closed, new or opened, the label shows no size.
TEST_F(ProjectPageTest, SizeLabelIsClearedWithTheProject)
{
    struct Case
    {
        const char *name;
        QStringList answers;
        std::function<void()> run;
    };
    const QList<Case> cases{
        {"Zamknij", {}, [this] { page->Btn_CloseProject->click(); }},
        {"Nowy", {QStringLiteral("0\t1\tinny")}, [this] { page->RxSpeedButton3->click(); }},
        {"Otwórz",
         {QStringLiteral("0\t0")},
         [this] {
             selectProject(QStringLiteral("s.zpr"));
             page->RxSpeedButton6->click();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // 2048 bytes shows as 2 KB.
        folder.write(QStringLiteral("Projekty/strona/index.html"), QByteArray(2048, 'y'));
        openNew(QStringLiteral("s"));
        project().SetDir(QStringLiteral("$Projekty\\strona\\"));
        ASSERT_EQ(project().Save(), 0);
        clickNode(QStringLiteral("index.html"));
        ASSERT_EQ(page->lb_prSize->text(), QStringLiteral("Rozmiar: 2 KB"));
        answer(c.answers);
        c.run();
        // A cleared label keeps its caption without a size, unlike a clicked folder, which leaves
        // it empty.
        EXPECT_EQ(page->lb_prSize->text(), QStringLiteral("Rozmiar:"));
    }
}

TEST_F(ProjectPageTest, EveryFieldIsNamedByItsLabelAndThePageFits)
{
    // Every field must be the buddy of some label on the page.
    const QList<QWidget *> fields{page->Prj_Name,   page->Prj_version,  page->Prj_Dir,
                                  page->Prj_Autor,  page->Prj_CrDate,   page->Prj_LmDate,
                                  page->Prj_WebAdress, page->Prj_Comment, page->Prj_open,
                                  page->Prj_append};
    const QList<QLabel *> labels = page->findChildren<QLabel *>();
    for (QWidget *field : fields) {
        const bool labelled =
            std::any_of(labels.begin(), labels.end(), [field](QLabel *l) { return l->buddy() == field; });
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
    // The list and the tree have no label, so they must carry an accessible name instead.
    for (QWidget *unlabelled : {static_cast<QWidget *>(page->lbProjekty), static_cast<QWidget *>(page->tvProject)})
        EXPECT_FALSE(unlabelled->accessibleName().isEmpty()) << unlabelled->objectName().toStdString();

    // At the window's default size the page gets at least the room its layout needs.
    form->show();
    form->MainTabs->setCurrentWidget(form->tbProjekt);
    QApplication::processEvents();
    const QSize need = page->minimumSizeHint();
    EXPECT_LE(need.width(), page->width()) << need.width() << " > " << page->width();
    EXPECT_LE(need.height(), page->height()) << need.height() << " > " << page->height();
}

// On a small screen (1024x768 at scale 1.5 leaves a window of 675x480) the project's fields keep room
// for their text: a long caption takes two lines rather than the fields' width.
TEST_F(ProjectPageTest, FieldsKeepTheirWidthOnASmallScreen)
{
    // At 675x480 every field must get at least its size hint, and every visible wrapping caption
    // must be as tall as its text needs at its width.
    form->resize(675, 480);
    form->show();
    form->MainTabs->setCurrentWidget(form->tbProjekt);
    QApplication::processEvents();
    for (QWidget *field : {static_cast<QWidget *>(page->Prj_Name), static_cast<QWidget *>(page->Prj_LmDate),
                           static_cast<QWidget *>(page->Prj_WebAdress)})
        EXPECT_GE(field->width(), field->sizeHint().width()) << field->objectName().toStdString();
    for (QLabel *label : page->Prj_options->findChildren<QLabel *>()) {
        if (label->isVisible() && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
    }
    // With room to spare every caption stands on one line.
    form->resize(1400, 900);
    QApplication::processEvents();
    for (QLabel *label : page->Prj_options->findChildren<QLabel *>())
        EXPECT_LT(label->heightForWidth(label->width()), 2 * label->fontMetrics().lineSpacing())
            << label->text().toStdString();
}

// Nowy, a name, the fields typed, Zapisz, Zamknij, Otwórz: the page shows what was typed.
TEST_F(ProjectPageTest, ProjectMadeSavedClosedAndOpenedAgain)
{
    // The accepted name makes and opens the project, and it starts unmodified.
    answer({QStringLiteral("0\t1\tmoja strona")});
    page->RxSpeedButton3->click();
    ASSERT_TRUE(project().Enabled);
    ASSERT_TRUE(page->Prj_options->isEnabled());
    EXPECT_FALSE(project().Modified);

    // Quotes, angle brackets and an "=" in the author, and markup and an ampersand in the comment,
    // test escaping through save and reload.
    const QString autor = QStringLiteral("Łucja \"Ząb\" <lz@example.org> name=x");
    const QString comment = QStringLiteral("Strona <b>firmy</b> & sklep\nDruga linia");
    page->Prj_Name->selectAll();
    type(page->Prj_Name, QStringLiteral("Sklep Żaba"));
    EXPECT_TRUE(project().Modified);
    page->Prj_version->selectAll();
    type(page->Prj_version, QStringLiteral("2.0"));
    type(page->Prj_Autor, autor);
    type(page->Prj_WebAdress, QStringLiteral("http://example.org/"));
    // The cursor is put at the start and all text selected so the typed digits replace the whole
    // date; the eight digits come out as "2023.01.05".
    page->Prj_CrDate->setFocus();
    page->Prj_CrDate->setCursorPosition(0);
    page->Prj_CrDate->selectAll();
    type(page->Prj_CrDate, QStringLiteral("20230105"));
    page->Prj_Comment->selectAll();
    type(page->Prj_Comment, comment);
    EXPECT_EQ(project().GetAutor(), autor);
    EXPECT_EQ(project().GetCreationDate(), QStringLiteral("2023.01.05"));
    // The newline typed as Return is stored as "\r\n" in the comment.
    EXPECT_EQ(project().Getcomment(), QStringLiteral("Strona <b>firmy</b> & sklep\r\nDruga linia"));

    page->RxSpeedButton4->click();
    // RxSpeedButton4 saves the project, which clears the modified flag.
    EXPECT_FALSE(project().Modified);
    page->Btn_CloseProject->click();
    EXPECT_FALSE(project().Enabled);
    EXPECT_EQ(page->Prj_Name->text(), QString());
    const QByteArray file = folder.read(QStringLiteral("Projekty/moja strona.zpr"));
    // The comment is written with its markup and ampersand escaped as entities and its line break
    // kept as "\r\n".
    EXPECT_TRUE(file.contains("<COMMENT>Strona &lt;b&gt;firmy&lt;/b&gt; &amp; sklep\r\nDruga linia</COMMENT>\r\n"))
        << file.constData();

    selectProject(QStringLiteral("moja strona.zpr"));
    asked();
    page->RxSpeedButton6->click();
    EXPECT_EQ(asked(), QStringList()); // nothing open, nothing to ask
    ASSERT_TRUE(project().Enabled);
    EXPECT_EQ(page->Prj_Name->text(), QStringLiteral("Sklep Żaba"));
    EXPECT_EQ(page->Prj_version->text(), QStringLiteral("2.0"));
    EXPECT_EQ(page->Prj_Autor->text(), autor);
    EXPECT_EQ(page->Prj_WebAdress->text(), QStringLiteral("http://example.org/"));
    EXPECT_EQ(page->Prj_CrDate->text(), QStringLiteral("2023.01.05"));
    // The last-modified field shows the project's own value after the project is read back.
    EXPECT_EQ(page->Prj_LmDate->text(), project().GetLastModified());
    EXPECT_EQ(page->Prj_Comment->toPlainText(), comment);
    EXPECT_FALSE(project().Modified);
    EXPECT_TRUE(page->Prj_Files->isEnabled());
}

} // namespace
