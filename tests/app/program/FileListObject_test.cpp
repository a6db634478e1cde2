// The file-list object against a real file panel on a temporary folder; names are asked through the
// recording stub user-dialog library.
#include "support/filelist/StubDialogFixture.h"

#include "app/plugins/DialogLibraries.h"
#include "app/documents/DocumentKinds.h"
#include "app/program/FileListObject.h"
#include "app/mainwindow/FilePanel.h"
#include "platform/errors/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zolvi;

namespace {

// Builds a www folder with a sub folder and four empty files, shown in a file panel that the
// file-list object wraps.
class FileListObjectTest : public StubDialogFixture
{
protected:
    void SetUp() override
    {
        StubDialogFixture::SetUp();
        www = programDir + "www";
        ASSERT_TRUE(QDir().mkpath(www + "/sub"));
        for (const char *name : {"b.txt", "c.htm", "a.htm", "D.html"}) {
            QFile f(www + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // The list object is built on the panel, so TearDown destroys it before the panel.
        panel = std::make_unique<TFilePanel>();
        files = std::make_unique<TMyFileList>(*panel);
        files->SetDir(www);
    }
    void TearDown() override
    {
        files.reset();
        panel.reset();
        // ExtensionLists is shared and one test changes entry 1, so it is reset for the next test.
        ResetExtensionLists();
        StubDialogFixture::TearDown();
    }
    // The names as the panel's list shows them.
    QStringList listed() const { return panel->FileList->fileNames(); }

    QString www;
    std::unique_ptr<TFilePanel> panel;
    std::unique_ptr<TMyFileList> files;
};

} // namespace

TEST_F(FileListObjectTest, FolderComesBackWithOneTrailingSeparator)
{
    EXPECT_EQ(files->GetDir(), www + "/");
    // Names are sorted without regard to case, so D.html comes last, and the sub folder is not
    // listed.
    EXPECT_EQ(listed(), QStringList({"a.htm", "b.txt", "c.htm", "D.html"}));
    files->SetDir(www + "/sub/");
    EXPECT_EQ(files->GetDir(), www + "/sub/");
    EXPECT_TRUE(listed().isEmpty());
    files->SetDir(www + "\\SUB"); // either separator, names matched without regard to case
    EXPECT_EQ(files->GetDir(), www + "/sub/");
    // The root keeps its single slash and gets no second one.
    files->SetDir("/");
    EXPECT_EQ(files->GetDir(), "/");
}

TEST_F(FileListObjectTest, MissingFolderIsRefusedAndNothingChanges)
{
    // A refused folder leaves both the stored folder and the listing as they were.
    EXPECT_THROW(files->SetDir(www + "/nie-ma"), EInOutError);
    EXPECT_EQ(files->GetDir(), www + "/");
    EXPECT_EQ(listed().size(), 4);
}

TEST_F(FileListObjectTest, FilterOfAKindACallersMaskOrNothing)
{
    // Kind 1 takes its mask from this entry and ignores the caller's filter.
    ExtensionLists[1] = "*.htm;*.html;";
    struct Case { int type; QString filter; QString mask; QStringList shown; };
    // Type -1 uses the caller's filter. Types 20, 15 and -2 keep the mask from the case before,
    // "*.txt;", and the last case shows "*.*" lists every file.
    const Case cases[] = {
        {1, "*.txt;", "*.htm;*.html;", {"a.htm", "c.htm", "D.html"}},
        {-1, "*.txt;", "*.txt;", {"b.txt"}},
        {20, "*.htm;", "*.txt;", {"b.txt"}},   // any other type: nothing
        {15, "*.htm;", "*.txt;", {"b.txt"}},
        {-2, "*.htm;", "*.txt;", {"b.txt"}},
        {-1, "*.*", "*.*", {"a.htm", "b.txt", "c.htm", "D.html"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        files->SetFilter(c.type, c.filter);
        EXPECT_EQ(files->GetFilter(), c.mask);
        EXPECT_EQ(listed(), c.shown);
    }
}

TEST_F(FileListObjectTest, ViewStylesInTheirOrderAndOthersIgnored)
{
    // Styles 0 to 3 are applied; 4 and -1 leave the style it had before.
    for (const int style : {1, 2, 0, 3, 4, -1}) {
        const int before = panel->FileList->viewStyle();
        files->SetViewStyle(style);
        EXPECT_EQ(panel->FileList->viewStyle(), style >= 0 && style <= 3 ? style : before) << style;
    }
    // Style 1 is the list view and 2 the small-icon view.
    files->SetViewStyle(1);
    EXPECT_EQ(panel->FileList->viewStyle(), TFileListView::vsList);
    files->SetViewStyle(2);
    EXPECT_EQ(panel->FileList->viewStyle(), TFileListView::vsSmallIcon);
}

TEST_F(FileListObjectTest, SelectionInListOrderAsFullPaths)
{
    EXPECT_EQ(files->GetSelCount(), 0);
    EXPECT_EQ(files->GetSelected(), "");
    // The files are picked in reverse order but come back in list order, each as a full path
    // followed by CRLF.
    panel->FileList->selectFile("c.htm");
    panel->FileList->selectFile("a.htm");
    EXPECT_EQ(files->GetSelCount(), 2);
    EXPECT_EQ(files->GetSelected(), www + "/a.htm\r\n" + www + "/c.htm\r\n");
}

TEST_F(FileListObjectTest, NewFoldersBesideOrInsideTheSelectedOne)
{
    // Starting in sub, NewDir makes a sibling of the current folder and NewSubDir makes a child of
    // it. Each then moves into the folder it made.
    files->SetDir(www + "/sub");
    struct Case { bool inside; QList<QStringList> answer; QString made; QString caption; };
    // The queued answers are what the stub dialog returns. The last case gives no name, so the
    // preset name, the caption, is used.
    const Case cases[] = {
        {false, {{"0", "1", "Obok"}}, www + "/Obok", "Nowy katalog"},
        {true, {{"0", "1", "Wewnątrz"}}, www + "/Obok/Wewnątrz", "Nowy podkatalog"},
        {true, {{"0", "1"}}, www + "/Obok/Wewnątrz/Nowy podkatalog", "Nowy podkatalog"}, // preset name taken
    };
    int calls = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.made.toStdString());
        queue(c.answer);
        c.inside ? files->NewSubDir() : files->NewDir();
        EXPECT_TRUE(QFileInfo(c.made).isDir());
        EXPECT_EQ(files->GetDir(), c.made + "/");
        EXPECT_EQ(panel->directory(), c.made + "/");
        const auto rec = recorded();
        ASSERT_EQ(rec.size(), ++calls);
        // Each call asks exactly once, with the caption as both title and preset text.
        EXPECT_EQ(rec.last(), QStringList({"UIGetText", c.caption, c.caption}));
    }
}

TEST_F(FileListObjectTest, CancelledRefusedOrExistingNamesMakeNothing)
{
    files->SetDir(www + "/sub");
    const QStringList before = QDir(www).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QList<QStringList> answers[] = {
        {{"0", "0", "Anulowany"}},   // cancelled
        {{"0", "1", "sub"}},         // exists
        {{"0", "1", "../ucieczka"}}, // not a single name
        {{"0", "1", ""}},
    };
    for (const auto &a : answers) {
        queue(a);
        EXPECT_NO_THROW(files->NewDir());
        // No answer throws or moves the object out of sub.
        EXPECT_EQ(files->GetDir(), www + "/sub/");
    }
    EXPECT_EQ(QDir(www).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_FALSE(QFileInfo(programDir + "ucieczka").exists());
    // The two names that are no single name are refused with a message.
    EXPECT_EQ(messages.texts().filter(QString::fromUtf8("Niedozwolona nazwa")).size(), 2);
}

TEST_F(FileListObjectTest, NoFolderBesideTheTopOfTheTree)
{
    // The root has no parent to make a sibling folder in, so NewDir throws.
    files->SetDir("/");
    queue({{"0", "1", "x"}});
    EXPECT_THROW(files->NewDir(), Error);
}

TEST_F(FileListObjectTest, MissingDialogLibraryFailsBeforeAnythingIsMade)
{
    // The dialog library path points to no file; the load error comes before the preset folder is
    // made.
    UILibPath = programDir + "nie-ma.so";
    files->SetDir(www + "/sub");
    EXPECT_THROW(files->NewSubDir(), EDLLLoadError);
    EXPECT_FALSE(QFileInfo(www + "/sub/Nowy podkatalog").exists());
}
