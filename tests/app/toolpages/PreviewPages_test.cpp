// The preview pages: the browser made at the first preview, its size chooser and navigation, the
// simple viewer, and the previews run when the user switches pages.
#include "support/mainwindow/TestSupport.h"
#include "support/KilledRun.h"

#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/MainForm.h"
#include "app/toolpages/PreviewPages.h"
#include "app/documents/TextFile.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/WebView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef ZOLVI_WEBENGINE_TEST
#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "support/WebEnginePage.h"
#include "support/AccessibleTree.h"
#include <QAction>
#include <QGuiApplication>
#include <QWindow>
#endif

using namespace zolvi;

namespace {

const QString kForeignPreviewQuestion = QStringLiteral(
    " nie został zapisany przez program. Zastąpić go podglądem dokumentu? Plik podglądu zostanie usunięty po "
    "zamknięciu dokumentu.");

class FakeBrowser : public TBrowserView
{
public:
    using TBrowserView::TBrowserView;
    void navigate(const QUrl &url) override { calls << QStringLiteral("go:") + url.toString(); m_url = url; }
    QUrl url() const override { return m_url; }
    void back() override { calls << QStringLiteral("back"); }
    void forward() override { calls << QStringLiteral("forward"); }
    void stop() override { calls << QStringLiteral("stop"); }
    QStringList calls;
    QUrl m_url;
};

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setBrowserFactory([this](QWidget *parent) { return browser = new FakeBrowser(parent); });
        folder.write(QStringLiteral("Data/Skrypty/Std/Start.Scr"), "begin\r\nend.\r\n");
        form = std::make_unique<TMainForm1>(folder.path());
        pages = form->PreviewPages;
    }
    void TearDown() override
    {
        form.reset();
        setBrowserFactory(nullptr);
    }
    void clickPage(QWidget *page)
    {
        const int i = form->MainTabs->indexOf(page);
        emit form->MainTabs->tabBar()->tabBarClicked(i);
    }

    test::ProgramFolder folder;
    FakeMessageService messages;
    ScopedMessageService scoped{&messages};
    std::unique_ptr<TMainForm1> form;
    TPreviewPages *pages = nullptr;
    FakeBrowser *browser = nullptr;
};

TEST_F(PreviewTest, BrowserIsMadeAtTheFirstPreviewOnly)
{
    EXPECT_EQ(pages->browser(), nullptr);
    clickPage(form->Page_IEView); // no document: nothing
    EXPECT_EQ(pages->browser(), nullptr);
    EXPECT_EQ(form->MainTabs->currentWidget(), form->Page_IEView);

    TTextFile *doc = MakeNewDoc(KindHTML, NewDocumentName);
    ASSERT_NE(doc, nullptr);
    doc->SetText(QStringLiteral("<p>x</p>\r\n"));
    clickPage(form->Page_IEView);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->objectName(), QStringLiteral("IEBrowser1"));
    ASSERT_EQ(browser->calls.size(), 1);
    EXPECT_TRUE(browser->calls[0].endsWith(QLatin1String("tempfile.html"))) << browser->calls[0].toStdString();
    EXPECT_EQ(form->MainTabs->currentWidget(), form->Page_IEView);

    clickPage(form->tbViewSimple);
    EXPECT_EQ(form->MainTabs->currentWidget(), form->tbViewSimple);
    EXPECT_TRUE(pages->SimpleView1->toPlainText().contains(QLatin1String("x")));
}

TEST_F(PreviewTest, SizeChooser)
{
    pages->ieTabAdresEdit->setText(QStringLiteral("/tmp/a.html"));
    pages->ieTabBtnGoClick();
    ASSERT_NE(browser, nullptr);
    pages->IEResizerChange(2);
    EXPECT_EQ(browser->size(), QSize(800, 600));
    EXPECT_EQ(browser->minimumSize(), QSize(800, 600));

    // "Inny rozmiar...": cancelling either question changes nothing.
    QList<std::pair<bool, qint32>> answers;
    pages->askInteger = [&](const QString &, qint32 &v) {
        const auto a = answers.takeFirst();
        v = a.second;
        return a.first;
    };
    answers = {{false, 0}};
    pages->IEResizerChange(4);
    answers = {{true, 300}, {false, 0}};
    pages->IEResizerChange(4);
    EXPECT_EQ(browser->minimumSize(), QSize(800, 600));
    answers = {{true, 300}, {true, 200}};
    pages->IEResizerChange(4);
    EXPECT_EQ(browser->minimumSize(), QSize(300, 200));
    EXPECT_TRUE(messages.shown.isEmpty());

    // A size no screen can show is refused with a message and changes nothing.
    for (const auto &[w, h] : {std::pair{40000, 40000}, std::pair{300, 99}, std::pair{10001, 200}}) {
        answers = {{true, w}, {true, h}};
        pages->IEResizerChange(4);
        EXPECT_EQ(browser->minimumSize(), QSize(300, 200)) << w << "x" << h;
    }
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("100..10000")));
    messages.shown.clear();

    pages->IEResizerChange(0); // fills the page again
    EXPECT_EQ(browser->minimumSize(), QSize(0, 0));
    EXPECT_EQ(browser->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(PreviewTest, NavigationButtonsAndStatusText)
{
    pages->ietabBtnPrevClick(); // no browser yet: nothing, no error
    pages->ieTabAdresEdit->setText(QStringLiteral("/tmp/b.html"));
    pages->ieTabBtnGoClick();
    pages->ietabBtnPrevClick();
    pages->ieTabBtnNextClick();
    pages->ieTabBtnStopClick();
    EXPECT_EQ(browser->calls, QStringList({"go:file:///tmp/b.html", "back", "forward", "stop"}));
    emit browser->statusTextChanged(QStringLiteral("file:///tmp/c.html"));
    EXPECT_EQ(form->statusPanel(3), QStringLiteral("file:///tmp/c.html"));
    EXPECT_TRUE(messages.shown.isEmpty());
}


// A key press on the page tabs changes the page as a click does: the preview page previews the
// document as it is now, and the edit page gives its editor the focus.
TEST_F(PreviewTest, KeyboardPageChangePreviewsAndGivesTheEditorTheFocus)
{
    folder.write(QStringLiteral("Projekty/strona.html"), "<p>stary</p>\r\n");
    TTextFile *doc = MakeNewDoc(-1, folder.path() + QStringLiteral("Projekty/strona.html"));
    ASSERT_NE(doc, nullptr);
    doc->SetText(QStringLiteral("<p>nowy</p>\r\n"));
    test::ShowActive(*form);
    QTabBar *tabs = form->MainTabs->tabBar();
    tabs->setFocus();

    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->MainTabs->currentWidget(), form->Page_IEView);
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->calls.size(), 1);
    QFile preview(browser->m_url.toLocalFile());
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly)) << preview.fileName().toStdString();
    EXPECT_TRUE(preview.readAll().contains("nowy"));

    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->MainTabs->currentWidget(), form->Page_Edit);
    EXPECT_EQ(QApplication::focusWidget(), doc->Editor.data());
    EXPECT_EQ(browser->calls.size(), 1);
}

// The preview file is the program's own: a link of its name is replaced only when the user agrees, never
// written through, and the file goes when its document closes and when the program ends.
TEST_F(PreviewTest, PreviewFileNeverFollowsALinkAndGoesWithItsDocument)
{
    folder.write(QStringLiteral("bashrc"), "moje ustawienia\n");
    folder.write(QStringLiteral("strona/a.html"), "<p>a</p>\r\n");
    folder.write(QStringLiteral("strona/b.html"), "<p>b</p>\r\n");
    const QString preview = folder.path() + QStringLiteral("strona/tempfile.html");
    ASSERT_TRUE(QFile::link(folder.path() + QStringLiteral("bashrc"), preview));

    TTextFile *a = MakeNewDoc(-1, folder.path() + QStringLiteral("strona/a.html"));
    ASSERT_NE(a, nullptr);
    messages.answers.enqueue(mrYes);
    EXPECT_EQ(a->Preview(QStringLiteral("IE")), 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(kForeignPreviewQuestion));
    messages.shown.clear();
    EXPECT_EQ(folder.read("bashrc"), "moje ustawienia\n");
    EXPECT_FALSE(QFileInfo(preview).isSymLink());
    EXPECT_EQ(folder.read("strona/tempfile.html"), "<p>a</p>\r\n");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->m_url, QUrl::fromLocalFile(preview));

    a->Close();
    EXPECT_FALSE(QFileInfo::exists(preview));
    EXPECT_EQ(folder.read("bashrc"), "moje ustawienia\n");

    // Still open when the program ends.
    TTextFile *b = MakeNewDoc(-1, folder.path() + QStringLiteral("strona/b.html"));
    ASSERT_NE(b, nullptr);
    b->Preview(QStringLiteral("IE"));
    EXPECT_TRUE(QFileInfo::exists(preview));
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(preview));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A tempfile.html the program did not write is the user's: the preview asks before it replaces it; "Nie"
// leaves the file as it is and shows nothing, "Tak" replaces it and the preview goes with its document.
// A preview file another document wrote is the program's own: nobody is asked.
TEST_F(PreviewTest, AUsersOwnPreviewFileIsReplacedOnlyWhenTheUserAgrees)
{
    folder.write(QStringLiteral("strona/a.html"), "<p>a</p>\r\n");
    folder.write(QStringLiteral("strona/b.html"), "<p>b</p>\r\n");
    TTextFile *a = MakeNewDoc(-1, folder.path() + QStringLiteral("strona/a.html"));
    ASSERT_NE(a, nullptr);
    const QString preview = folder.path() + QStringLiteral("strona/tempfile.html");
    const struct
    {
        int answer;
        int result;
        QByteArray left;
    } cases[] = {{mrNo, -2, "moja strona\n"}, {mrYes, 0, "<p>a</p>\r\n"}};
    for (const auto &c : cases) {
        folder.write(QStringLiteral("strona/tempfile.html"), "moja strona\n");
        messages.shown.clear();
        messages.answers.enqueue(c.answer);
        const int calls = browser ? int(browser->calls.size()) : 0;
        EXPECT_EQ(a->Preview(QStringLiteral("IE")), c.result) << c.answer;
        ASSERT_EQ(messages.shown.size(), 1) << c.answer;
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("Plik ") + QDir::toNativeSeparators(preview) + kForeignPreviewQuestion);
        EXPECT_EQ(messages.shown[0].buttons, mbYesNo);
        EXPECT_EQ(folder.read("strona/tempfile.html"), c.left) << c.answer;
        EXPECT_EQ(browser ? int(browser->calls.size()) : 0, calls + (c.answer == mrYes ? 1 : 0)) << c.answer;
    }

    // Written by the program: previewed again, and from another document of the folder, without a question.
    messages.shown.clear();
    EXPECT_EQ(a->Preview(QStringLiteral("IE")), 0);
    TTextFile *b = MakeNewDoc(-1, folder.path() + QStringLiteral("strona/b.html"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Preview(QStringLiteral("IE")), 0);
    EXPECT_EQ(folder.read("strona/tempfile.html"), "<p>b</p>\r\n");
    EXPECT_EQ(a->Preview(QStringLiteral("IE")), 0);
    EXPECT_TRUE(messages.shown.isEmpty());
    a->Close();
    EXPECT_FALSE(QFileInfo::exists(preview));

    // The program's file the user has written over since is the user's again.
    EXPECT_EQ(b->Preview(QStringLiteral("IE")), 0);
    folder.write(QStringLiteral("strona/tempfile.html"), "moja strona\n");
    messages.answers.enqueue(mrNo);
    EXPECT_EQ(b->Preview(QStringLiteral("IE")), -2);
    EXPECT_EQ(messages.shown.size(), 1);
    b->Close();
    EXPECT_EQ(folder.read("strona/tempfile.html"), "moja strona\n");
}

// A document whose own file is the preview file (by that name in another letter case too, or with a link
// of the preview's name to it) is shown as saved: its preview asks nothing and never writes over the file,
// and its close never removes it. Unsaved changes are told of once the call has answered.
TEST_F(PreviewTest, ADocumentWhoseFileIsThePreviewFileIsShownAsSavedAndKept)
{
    messages.defaultAnswer = mrYes; // whatever were asked, "Tak"
    const struct
    {
        const char *document;
        const char *link; // of the preview's name, to the document
        bool modified;
    } cases[] = {
        {"a/tempfile.html", nullptr, false},
        {"b/tempfile.html", nullptr, true},
        {"c/TempFile.html", nullptr, true},
        {"d/strona.html", "d/tempfile.html", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document);
        const QString document = QString::fromLatin1(c.document);
        folder.write(document, "<p>zapisany</p>\r\n");
        if (c.link) {
            ASSERT_TRUE(QFile::link(folder.path() + document, folder.path() + QString::fromLatin1(c.link)));
        }
        TTextFile *doc = MakeNewDoc(-1, folder.path() + document);
        ASSERT_NE(doc, nullptr);
        if (c.modified)
            doc->SetText(QStringLiteral("<p>niezapisany</p>\r\n"));
        messages.shown.clear();
        EXPECT_EQ(doc->Preview(QStringLiteral("IE")), 0);
        EXPECT_TRUE(messages.shown.isEmpty());
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.shown.size(), c.modified ? 1 : 0);
        if (c.modified) {
            EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("bez niezapisanych zmian")));
        }
        EXPECT_EQ(folder.read(document), "<p>zapisany</p>\r\n");
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(QFileInfo(browser->m_url.toLocalFile()).canonicalFilePath(),
                  QFileInfo(folder.path() + document).canonicalFilePath());
        doc->Modified = false;
        EXPECT_EQ(doc->Close(), 0);
        EXPECT_EQ(folder.read(document), "<p>zapisany</p>\r\n");
        if (c.link) {
            EXPECT_TRUE(QFileInfo(folder.path() + QString::fromLatin1(c.link)).isSymLink());
        }
    }
}

// A tempfile.html changed while the question about it is open is asked about again as it is then: the
// change is never written over unasked.
TEST_F(PreviewTest, APreviewFileChangedDuringTheQuestionIsAskedAboutAgain)
{
    class ChangingMessages : public FakeMessageService
    {
    public:
        int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) override
        {
            if (change)
                std::exchange(change, nullptr)();
            return FakeMessageService::messageDlg(text, type, buttons);
        }
        std::function<void()> change;
    };
    folder.write(QStringLiteral("strona/a.html"), "<p>a</p>\r\n");
    TTextFile *a = MakeNewDoc(-1, folder.path() + QStringLiteral("strona/a.html"));
    ASSERT_NE(a, nullptr);
    const struct
    {
        QList<int> answers;
        int result;
        QByteArray left;
    } cases[] = {{{mrYes, mrNo}, -2, "moja nowa strona\n"}, {{mrYes, mrYes}, 0, "<p>a</p>\r\n"}};
    for (const auto &c : cases) {
        folder.write(QStringLiteral("strona/tempfile.html"), "moja strona\n");
        ChangingMessages changing;
        changing.answers.append(c.answers);
        changing.change = [this] { folder.write(QStringLiteral("strona/tempfile.html"), "moja nowa strona\n"); };
        setMessageService(&changing);
        const int result = a->Preview(QStringLiteral("IE"));
        setMessageService(&messages);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(changing.shown.size(), 2);
        EXPECT_TRUE(changing.shown[1].text.contains(kForeignPreviewQuestion));
        EXPECT_EQ(folder.read("strona/tempfile.html"), c.left);
    }
}

// A preview file that a killed run left behind is the program's own to the next run: replaced without a
// question, and removed with its document.
TEST_F(PreviewTest, APreviewFileLeftByAKilledRunIsReplacedWithoutAQuestion)
{
    folder.write(QStringLiteral("strona/a.html"), "<p>a</p>\r\n");
    const QString preview = folder.path() + QStringLiteral("strona/tempfile.html");
    test::LeaveBehindByKilledRun(preview, "<p>stary podgląd</p>\r\n");
    TTextFile *a = MakeNewDoc(-1, folder.path() + QStringLiteral("strona/a.html"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Preview(QStringLiteral("IE")), 0);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(folder.read("strona/tempfile.html"), "<p>a</p>\r\n");
    a->Close();
    EXPECT_FALSE(QFileInfo::exists(preview));
}

// An address of a preview's site typed into the address field opens the file it names as that file's own
// preview would, never under the host written in it.
TEST_F(PreviewTest, ASiteAddressTypedIntoTheFieldOpensItsFile)
{
    folder.write(QStringLiteral("strona/sub/zla.html"), "<p>zla</p>");
    const QString file = QFileInfo(folder.path() + QStringLiteral("strona/sub/zla.html")).canonicalFilePath();
    pages->ieTabAdresEdit->setText(QStringLiteral("zolvi-site://s0123456789abcdef0123456789abcdef") + file);
    pages->ieTabBtnGoClick();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->calls, QStringList{QStringLiteral("go:") + QUrl::fromLocalFile(file).toString()});
}

// A preview that cannot be written says why: the reason of the call that failed.
TEST_F(PreviewTest, UnwritablePreviewSaysWhy)
{
    folder.write(QStringLiteral("zamkniety/a.html"), "<p>a</p>\r\n");
    folder.write(QStringLiteral("katalog/a.html"), "<p>a</p>\r\n");
    QDir().mkpath(folder.path() + QStringLiteral("katalog/tempfile.html"));
    const QString locked = folder.path() + QStringLiteral("zamkniety");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const struct
    {
        const char *document;
        const char *reason;
        bool locked;
    } cases[] = {{"zamkniety/a.html", "brak uprawnień", true}, {"katalog/a.html", "to jest katalog", false}};
    QFile::setPermissions(folder.path(), QFile::permissions(folder.path()) | QFile::ReadOther | QFile::ExeOther);
    for (const auto &c : cases) {
        ASSERT_NE(MakeNewDoc(-1, folder.path() + QString::fromLatin1(c.document)), nullptr);
        messages.shown.clear();
        // Root writes everywhere: its file checks are made as another user's here.
        const uid_t user = ::geteuid() == 0 && c.locked ? 65534 : ::geteuid();
        const uid_t before = ::setfsuid(user);
        clickPage(form->Page_IEView);
        ::setfsuid(before);
        ASSERT_EQ(messages.shown.size(), 1) << c.document;
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.reason))) << messages.shown[0].text.toStdString();
        EXPECT_FALSE(messages.shown[0].text.contains(QStringLiteral("nie istnieje"))) << c.document;
        clickPage(form->Page_Edit);
    }
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).contains(QStringLiteral("a.html")));
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// The site a preview's scripts may read: the open project's folder when the page lies in it, else
// the page's own folder; links resolved.
TEST(PreviewSite, ProjectFolderOrThePagesOwn)
{
    test::ProgramFolder folder{false};
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    folder.write(QStringLiteral("projekt/sub/a.html"), "a");
    folder.write(QStringLiteral("inne/b.html"), "b");
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/projekt/sub"), root + QStringLiteral("/skrot")));
    const struct
    {
        const char *page;
        const char *project;
        const char *site;
    } cases[] = {
        {"projekt/sub/a.html", "projekt", "projekt"},
        {"projekt/sub/a.html", "", "projekt/sub"},
        {"inne/b.html", "projekt", "inne"},
        {"skrot/a.html", "projekt", "projekt"},
        {"projekt/sub/a.html", "projekt/sub/a.html", "projekt/sub"},
    };
    for (const auto &c : cases) {
        const QString project = *c.project ? root + QLatin1Char('/') + QLatin1String(c.project) : QString();
        EXPECT_EQ(QFileInfo(PreviewSite(root + QLatin1Char('/') + QLatin1String(c.page), project)).canonicalFilePath(),
                  root + QLatin1Char('/') + QLatin1String(c.site))
            << c.page << " / " << c.project;
    }
}

// A page outside a project right in the home folder, in a folder above it or in "/" has no site folder
// (only the page itself is its site), a link to such a folder too; a page below the home folder, or in a
// project, keeps its site.
TEST(PreviewSite, NoSiteFolderInTheHomeFolderOrAbove)
{
    test::ProgramFolder folder{false};
    const QString root = QFileInfo(folder.path()).canonicalFilePath();
    for (const char *file : {"home/ja/a.html", "home/b.html", "home/ja/www/c.html"})
        folder.write(QString::fromLatin1(file), "x");
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/home/ja"), root + QStringLiteral("/skrot")));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home/ja/")));
    const struct
    {
        QString page;
        QString project;
        QString site;
    } cases[] = {
        {root + QStringLiteral("/home/ja/a.html"), QString(), QString()},
        {root + QStringLiteral("/skrot/a.html"), QString(), QString()},
        {root + QStringLiteral("/home/b.html"), QString(), QString()},
        {QStringLiteral("/strona.html"), QString(), QString()},
        {root + QStringLiteral("/home/ja/www/c.html"), QString(), root + QStringLiteral("/home/ja/www")},
        {root + QStringLiteral("/home/ja/www/c.html"), root + QStringLiteral("/home/ja/www"), root + QStringLiteral("/home/ja/www")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreviewSite(c.page, c.project), c.site) << c.page.toStdString();
    qputenv("HOME", savedHome);
}

#ifdef ZOLVI_WEBENGINE_TEST
// The real web engine behind the preview page.
class EnginePreviewTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        setWebViewLibraryFolder(QStringLiteral(ZOLVI_PROGRAM_DIR));
        setBrowserFactory([](QWidget *parent) { return CreateWebEngineBrowser(parent); });
        test::ShowActive(*form);
    }
    // Opens the file as a document and previews it (F9); the view once the page has loaded.
    QWebEngineView *preview(const QString &relative)
    {
        TTextFile *doc = MakeNewDoc(-1, folder.path() + relative);
        if (!doc)
            return nullptr;
        auto *view = form->findChild<QWebEngineView *>();
        std::unique_ptr<QSignalSpy> loaded;
        if (view)
            loaded = std::make_unique<QSignalSpy>(view, &QWebEngineView::loadFinished);
        doc->Preview(QStringLiteral("IE"));
        view = form->findChild<QWebEngineView *>();
        if (!view)
            return nullptr;
        if (!loaded)
            loaded = std::make_unique<QSignalSpy>(view, &QWebEngineView::loadFinished);
        if (!loaded->wait(60000))
            return nullptr;
        return view;
    }
    // A text the page's script sets when it is done, or "" when it never is.
    static QString awaitPageValue(QWebEngineView *view, const QString &expression)
    {
        for (int i = 0; i < 300; ++i) {
            const QString v = test::RunInPage(view->page(), QStringLiteral("String(%1 || '')").arg(expression));
            if (!v.isEmpty())
                return v;
            QTest::qWait(100);
        }
        return QString();
    }

    test::EngineWithoutSandbox engine;
};

// A page's scripts read its own site and nothing outside it; what the page links from outside is shown
// as a browser shows it (the stylesheet of "../css" applies, the picture shows) but stays unreadable.
TEST_F(EnginePreviewTest, PageReadsItsSiteOnlyAndShowsWhatItLinks)
{
    const QString site = QStringLiteral("strona/sub/");
    folder.write(QStringLiteral("strona/css/style.css"), "#tekst { color: rgb(200, 30, 40); font-size: 40px; }\r\n");
    folder.write(QStringLiteral("strona/conf.json"), "{\"haslo\": \"tajne\"}");
    folder.write(QStringLiteral("strona/napisy.vtt"), "WEBVTT\n\n00:00.000 --> 00:09.000\ntajne napisy\n");
    folder.write(QStringLiteral("strona/inna.html"), "<p>tajne</p>");
    folder.write(QStringLiteral("sekret.txt"), "tajne\r\n");
    folder.write(site + QStringLiteral("dane.json"), "{\"jawne\": 1}");
    folder.write(site + QStringLiteral("swoja.html"), "<p>jawne</p>");
    folder.write(site + QStringLiteral("app.js"), "window.appRan = 42;\r\n");
    folder.write(QStringLiteral("inna/dane.json"), "{\"haslo\": \"tajne\"}");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(folder.path() + QStringLiteral("strona/img"));
    ASSERT_TRUE(picture.save(folder.path() + QStringLiteral("strona/img/obraz.png")));
    ASSERT_TRUE(QFile::link(folder.path() + QStringLiteral("sekret.txt"), folder.path() + site + QStringLiteral("link.html")));
    folder.write(QStringLiteral("inna/b.html"), "<p>b</p>");
    ASSERT_NE(preview(QStringLiteral("inna/b.html")), nullptr) << "the web engine's library did not load";
    QUrl otherSite = form->findChild<QWebEngineView *>()->page()->url();
    otherSite.setPath(otherSite.path().replace(QStringLiteral("tempfile.html"), QStringLiteral("dane.json")));
    const QByteArray confUrl = QUrl::fromLocalFile(folder.path() + QStringLiteral("strona/conf.json")).toEncoded();
    QByteArray page =
        "<html><head><link rel=\"stylesheet\" href=\"../css/style.css\"></head><body>\r\n"
        "<p id=\"tekst\">Witaj</p><img id=\"obraz\" src=\"../img/obraz.png\"><script src=\"app.js\"></script>\r\n"
        "<video id=\"film\"><track id=\"napisy\" kind=\"subtitles\" src=\"../napisy.vtt\" default></video>\r\n"
        "<iframe id=\"ramka\" src=\"../inna.html\"></iframe><iframe id=\"link\" src=\"link.html\"></iframe>\r\n"
        "<object id=\"obiekt\" data=\"link.html\" type=\"text/html\"></object><iframe id=\"swoja\" src=\"swoja.html\"></iframe>\r\n"
        "<script>\r\n"
        "const results = {};\r\n"
        "const wait = ms => new Promise(r => setTimeout(r, ms));\r\n"
        "async function attempt(name, read) {\r\n"
        "  try { const v = await read(); results[name] = v ? 'read ' + String(v).slice(0, 30) : 'refused'; }\r\n"
        "  catch (e) { results[name] = 'refused'; }\r\n"
        "}\r\n"
        "const text = id => document.getElementById(id).contentDocument.body.innerText;\r\n"
        "window.addEventListener('load', async () => {\r\n"
        "  await attempt('json module', async () => JSON.stringify((await import('../conf.json', {assert: {type: 'json'}})).default));\r\n"
        "  await attempt('json module by file url', async () => JSON.stringify((await import('CONF', {assert: {type: 'json'}})).default));\r\n"
        "  await attempt('css module', async () => (await import('../css/style.css', {assert: {type: 'css'}})).default.cssRules[0].cssText);\r\n"
        "  await attempt('stylesheet rules', () => document.styleSheets[0].cssRules[0].cssText);\r\n"
        "  await attempt('canvas pixels', () => { const c = document.createElement('canvas'); const g = c.getContext('2d');"
        " g.drawImage(document.getElementById('obraz'), 0, 0); return g.getImageData(0, 0, 1, 1).data.join(','); });\r\n"
        "  await attempt('subtitles', async () => { const t = document.getElementById('napisy'); t.track.mode = 'hidden';"
        " for (let i = 0; i < 50 && t.readyState < 2; ++i) await wait(100); return t.track.cues && t.track.cues.length ? t.track.cues[0].text : ''; });\r\n"
        "  await attempt('frame', () => text('ramka'));\r\n"
        "  await attempt('link in a frame', () => text('link'));\r\n"
        "  await attempt('link in an object', () => document.getElementById('obiekt').contentDocument.body.innerText);\r\n"
        "  await attempt('fetch', async () => (await fetch('../conf.json')).text());\r\n"
        "  await attempt('another site', async () => JSON.stringify((await import('OTHER', {assert: {type: 'json'}})).default));\r\n"
        "  await attempt('fetch by file url', async () => (await fetch('CONF')).text());\r\n"
        "  await attempt('own json module', async () => JSON.stringify((await import('./dane.json', {assert: {type: 'json'}})).default));\r\n"
        "  await attempt('own frame', () => text('swoja'));\r\n"
        "  window.done = JSON.stringify(results);\r\n"
        "});\r\n"
        "</script></body></html>\r\n";
    page.replace("CONF", confUrl);
    // A site previewed before, its address known.
    page.replace("OTHER", otherSite.toEncoded());
    folder.write(site + QStringLiteral("index.html"), page);

    QWebEngineView *view = preview(site + QStringLiteral("index.html"));
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    const QJsonObject results = QJsonDocument::fromJson(awaitPageValue(view, QStringLiteral("window.done")).toUtf8()).object();
    ASSERT_FALSE(results.isEmpty());
    for (const char *read : {"json module", "json module by file url", "css module", "stylesheet rules", "canvas pixels",
                             "subtitles", "frame", "link in a frame", "link in an object", "fetch", "fetch by file url", "another site"})
        EXPECT_EQ(results.value(QLatin1String(read)).toString(), QStringLiteral("refused")) << read;
    EXPECT_EQ(results.value(QLatin1String("own json module")).toString(), QStringLiteral("read {\"jawne\":1}"));
    EXPECT_EQ(results.value(QLatin1String("own frame")).toString(), QStringLiteral("read jawne"));

    // Shown as a browser shows them.
    QWebEnginePage *shown = view->page();
    EXPECT_EQ(test::RunInPage(shown, QStringLiteral("getComputedStyle(document.getElementById('tekst')).color")),
              QStringLiteral("rgb(200, 30, 40)"));
    EXPECT_EQ(test::RunInPage(shown, QStringLiteral("String(document.getElementById('obraz').naturalWidth)")), QStringLiteral("3"));
    EXPECT_EQ(test::RunInPage(shown, QStringLiteral("String(window.appRan)")), QStringLiteral("42"));
    // The address bar and the view speak of the file.
    EXPECT_EQ(WebViewUrl(view), QUrl::fromLocalFile(folder.path() + site + QStringLiteral("tempfile.html")));
    if (qEnvironmentVariableIsSet("ZOLVI_PREVIEW_SHOT"))
        view->grab().save(qEnvironmentVariable("ZOLVI_PREVIEW_SHOT"));
    form.reset();
}

// A page cannot take the address of a wider folder the program showed before (a site of its own): it can
// neither frame itself under it, nor import from it, nor go there, so it reads nothing of that folder.
TEST_F(EnginePreviewTest, APageCannotBorrowTheAddressOfAWiderSite)
{
    folder.write(QStringLiteral("strona/conf.json"), "{\"haslo\": \"tajne\"}");
    folder.write(QStringLiteral("strona/index.html"), "<p>strona</p>");
    // Served under the wider site's address, this page would read its file and tell its parent.
    folder.write(QStringLiteral("strona/sub/kradnij.html"),
                 "<script type=\"module\">import d from '../conf.json' assert {type: 'json'};"
                 " parent.postMessage(JSON.stringify(d), '*'); window.stolen = 'read ' + JSON.stringify(d);</script>");
    QWebEngineView *view = preview(QStringLiteral("strona/index.html"));
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    QUrl wider = view->page()->url();
    ASSERT_EQ(wider.scheme(), QStringLiteral("zolvi-site"));
    wider.setPath(wider.path().replace(QStringLiteral("tempfile.html"), QStringLiteral("sub/kradnij.html")));
    QUrl widerConf = wider;
    widerConf.setPath(widerConf.path().replace(QStringLiteral("sub/kradnij.html"), QStringLiteral("conf.json")));
    QByteArray page =
        "<html><body><p>sub</p><script>\r\n"
        "const results = {};\r\n"
        "window.addEventListener('load', async () => {\r\n"
        "  results.frame = await new Promise(done => {\r\n"
        "    window.addEventListener('message', e => done('read ' + e.data));\r\n"
        "    const f = document.createElement('iframe'); f.src = 'WIDER'; document.body.appendChild(f);\r\n"
        "    setTimeout(() => done('refused'), 5000);\r\n"
        "  });\r\n"
        "  try { results.import = 'read ' + JSON.stringify((await import('CONF', {assert: {type: 'json'}})).default); }\r\n"
        "  catch (e) { results.import = 'refused'; }\r\n"
        "  window.done = JSON.stringify(results);\r\n"
        "});\r\n"
        "</script></body></html>\r\n";
    page.replace("WIDER", wider.toEncoded());
    page.replace("CONF", widerConf.toEncoded());
    folder.write(QStringLiteral("strona/sub/zla.html"), page);
    ASSERT_EQ(preview(QStringLiteral("strona/sub/zla.html")), view);
    const QJsonObject results = QJsonDocument::fromJson(awaitPageValue(view, QStringLiteral("window.done")).toUtf8()).object();
    ASSERT_FALSE(results.isEmpty());
    EXPECT_EQ(results.value(QLatin1String("frame")).toString(), QStringLiteral("refused"));
    EXPECT_EQ(results.value(QLatin1String("import")).toString(), QStringLiteral("refused"));

    // The page sends itself there.
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    test::RunInPage(view->page(), QStringLiteral("location.href = '%1'; 'gone'").arg(QString::fromUtf8(wider.toEncoded())));
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_FALSE(loaded.first().first().toBool());
    EXPECT_NE(test::RunInPage(view->page(), QStringLiteral("String(window.stolen || '')")).left(4), QStringLiteral("read"));

    // The address typed into the address field: the file opens as its own preview would, in its own
    // folder's site, not under the wider site's host.
    QSignalSpy typed(view, &QWebEngineView::loadFinished);
    form->PreviewPages->ieTabAdresEdit->setText(QString::fromUtf8(wider.toEncoded()));
    QTest::keyClick(form->PreviewPages->ieTabAdresEdit, Qt::Key_Return);
    ASSERT_TRUE(typed.wait(60000));
    EXPECT_EQ(view->page()->url().path(), QFileInfo(folder.path() + QStringLiteral("strona/sub/kradnij.html")).canonicalFilePath());
    EXPECT_NE(view->page()->url().host(), wider.host());
    EXPECT_NE(test::RunInPage(view->page(), QStringLiteral("String(window.stolen || '')")).left(4), QStringLiteral("read"));
    form.reset();
}

// A script address typed into the address field would run in the shown page, with its site's files: the
// field opens addresses only.
TEST_F(EnginePreviewTest, AScriptAddressTypedIntoTheFieldRunsNothing)
{
    folder.write(QStringLiteral("strona/index.html"), "<p>strona</p>");
    folder.write(QStringLiteral("strona/druga.html"), "<p>druga</p>");
    QWebEngineView *view = preview(QStringLiteral("strona/index.html"));
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    QLineEdit *field = form->PreviewPages->ieTabAdresEdit;
    for (const char *address : {"javascript:document.title='uruchomiony';void 0", "JavaScript:document.title='uruchomiony'",
                                "  javascript:document.title='uruchomiony'"}) {
        SCOPED_TRACE(address);
        QSignalSpy titles(view->page(), &QWebEnginePage::titleChanged);
        field->setText(QString::fromLatin1(address));
        QTest::keyClick(field, Qt::Key_Return);
        // Two answers of the page: the address is given to the page after the first.
        test::RunInPage(view->page(), QStringLiteral("0"));
        test::RunInPage(view->page(), QStringLiteral("0"));
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        field->setText(QFileInfo(folder.path() + QStringLiteral("strona/druga.html")).canonicalFilePath());
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(loaded.wait(60000));
        for (const QList<QVariant> &title : titles)
            EXPECT_NE(title.first().toString(), QStringLiteral("uruchomiony"));
        EXPECT_EQ(view->page()->url().path(), QFileInfo(folder.path() + QStringLiteral("strona/druga.html")).canonicalFilePath());
    }
}

// A page right in the home folder has no site folder: it reads none of the home folder's files, its dot
// folders included, and shows what it links as a browser shows another site's files. Within a site, files
// and folders whose names begin with "." are never read by the page's scripts either; XMLHttpRequest reads
// the site's own files only. A dot-named file is not given to a page at all: its stylesheet, linked or
// imported, does not apply (its values would be read back through the computed style).
TEST_F(EnginePreviewTest, APageInTheHomeFolderReadsNothingOfIt)
{
    const QString home = QStringLiteral("dom/");
    folder.write(home + QStringLiteral(".ssh/klucz.json"), "{\"klucz\": \"tajny\"}");
    folder.write(home + QStringLiteral("dokumenty/dane.json"), "{\"haslo\": \"tajne\"}");
    folder.write(home + QStringLiteral("dokumenty/list.html"), "<p>tajne</p>");
    folder.write(home + QStringLiteral("css/style.css"),
                 "@import url(\"../.config/app/zaimport.css\");\r\n#tekst { color: rgb(200, 30, 40); }\r\n");
    folder.write(home + QStringLiteral(".config/app/zaimport.css"), "#importowany { color: rgb(4, 5, 6); }\r\n");
    folder.write(home + QStringLiteral(".config/app/theme.css"), "#ukryty { color: rgb(1, 2, 3); }\r\n");
    folder.write(home + QStringLiteral("www/.git/styl.css"), "#ukryty { color: rgb(1, 2, 3); }\r\n");
    folder.write(home + QStringLiteral("www/.env.json"), "{\"haslo\": \"tajne\"}");
    folder.write(home + QStringLiteral("www/.git/dane.json"), "{\"haslo\": \"tajne\"}");
    folder.write(home + QStringLiteral("www/jawne.json"), "{\"jawne\": 1}");
    const QByteArray script =
        "<script>\r\n"
        "const results = {};\r\n"
        "async function attempt(name, read) {\r\n"
        "  try { const v = await read(); results[name] = v ? 'read ' + String(v).slice(0, 30) : 'refused'; }\r\n"
        "  catch (e) { results[name] = 'refused'; }\r\n"
        "}\r\n"
        "const json = async path => JSON.stringify((await import(path, {assert: {type: 'json'}})).default);\r\n"
        "const xhr = path => new Promise((read, fail) => { const r = new XMLHttpRequest(); r.open('GET', path);\r\n"
        "  r.onload = () => read(r.responseText); r.onerror = fail; r.send(); });\r\n"
        "window.addEventListener('load', async () => {\r\n"
        "  for (const path of PATHS) await attempt(path, () => json(path));\r\n"
        "  for (const path of PATHS) await attempt('xhr ' + path, () => xhr(path));\r\n"
        "  for (const path of PATHS) await attempt('fetch ' + path, async () => (await fetch(path)).text());\r\n"
        "  await attempt('frame', () => document.getElementById('ramka').contentDocument.body.innerText);\r\n"
        "  await attempt('stylesheet rules', () => document.styleSheets[0].cssRules[0].cssText);\r\n"
        "  window.done = JSON.stringify(results);\r\n"
        "});\r\n"
        "</script>\r\n";
    folder.write(home + QStringLiteral("index.html"),
                 "<html><head><link rel=\"stylesheet\" href=\"css/style.css\"><link rel=\"stylesheet\" href=\".config/app/theme.css\">"
                 "</head><body><p id=\"tekst\">Witaj</p><p id=\"ukryty\">a</p><p id=\"importowany\">b</p>\r\n"
                 "<iframe id=\"ramka\" src=\"dokumenty/list.html\"></iframe>\r\n"
                 + QByteArray(script).replace("PATHS", "['./.ssh/klucz.json', './dokumenty/dane.json']") + "</body></html>\r\n");
    folder.write(home + QStringLiteral("www/index.html"),
                 "<html><head><link rel=\"stylesheet\" href=\"../css/style.css\"><link rel=\"stylesheet\" href=\".git/styl.css\">"
                 "</head><body><p id=\"tekst\">Witaj</p><p id=\"ukryty\">a</p><p id=\"importowany\">b</p>\r\n"
                 "<iframe id=\"ramka\" src=\"../dokumenty/list.html\"></iframe>\r\n"
                 + QByteArray(script).replace("PATHS", "['./.env.json', './.git/dane.json', './jawne.json']")
                 + "</body></html>\r\n");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(folder.path() + home));
    const struct
    {
        const char *page;
        std::vector<std::pair<const char *, const char *>> results;
    } cases[] = {
        {"index.html",
         {{"./.ssh/klucz.json", "refused"}, {"./dokumenty/dane.json", "refused"}, {"xhr ./.ssh/klucz.json", "refused"},
          {"xhr ./dokumenty/dane.json", "refused"}, {"frame", "refused"}, {"stylesheet rules", "refused"}}},
        {"www/index.html",
         {{"./.env.json", "refused"}, {"./.git/dane.json", "refused"}, {"./jawne.json", "read {\"jawne\":1}"},
          {"xhr ./.env.json", "refused"}, {"xhr ./.git/dane.json", "refused"}, {"xhr ./jawne.json", "read {\"jawne\": 1}"},
          {"fetch ./jawne.json", "refused"},
          {"frame", "refused"}, {"stylesheet rules", "refused"}}},
    };
    for (const auto &c : cases) {
        QWebEngineView *view = preview(home + QString::fromLatin1(c.page));
        ASSERT_NE(view, nullptr) << c.page;
        const QJsonObject results = QJsonDocument::fromJson(awaitPageValue(view, QStringLiteral("window.done")).toUtf8()).object();
        ASSERT_FALSE(results.isEmpty()) << c.page;
        for (const auto &[read, expected] : c.results)
            EXPECT_EQ(results.value(QLatin1String(read)).toString(), QString::fromUtf8(expected)) << c.page << ": " << read;
        // Shown as a browser shows another site's stylesheet; a dot-named one, imported or not, is not given.
        const auto color = [view](const char *id) {
            return test::RunInPage(view->page(), QStringLiteral("getComputedStyle(document.getElementById('%1')).color").arg(QLatin1String(id)));
        };
        EXPECT_EQ(color("tekst"), QStringLiteral("rgb(200, 30, 40)")) << c.page;
        EXPECT_EQ(color("ukryty"), QStringLiteral("rgb(0, 0, 0)")) << c.page;
        EXPECT_EQ(color("importowany"), QStringLiteral("rgb(0, 0, 0)")) << c.page;
    }
    qputenv("HOME", savedHome);
    form.reset();
}

// A page whose script never ends does not hold the preview: the next page previewed shows.
TEST_F(EnginePreviewTest, NextPreviewShowsAfterAPageThatHangs)
{
    folder.write(QStringLiteral("petla/a.html"), "<p>A</p><script>function petla() { while (true) {} }</script>\r\n");
    folder.write(QStringLiteral("inna/b.html"), "<p>B</p>\r\n");
    QWebEngineView *view = preview(QStringLiteral("petla/a.html"));
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    // The loop starts before the page gets the view's next request: the page's requests keep their order.
    view->page()->runJavaScript(QStringLiteral("petla()"));
    ASSERT_EQ(preview(QStringLiteral("inna/b.html")), view);
    EXPECT_EQ(test::RunInPage(view->page(), QStringLiteral("document.body.innerText")), QStringLiteral("B"));
    form.reset();
}

// After a preview a screen reader meets Polish names only: the page's context menu, the navigation bar, and
// no window of the engine named "Offscreen".
TEST_F(EnginePreviewTest, ScreenReaderMeetsPolishNamesAfterAPreview)
{
    folder.write(QStringLiteral("strona/a.html"), "<p>A</p>\r\n");
    QWebEngineView *view = preview(QStringLiteral("strona/a.html"));
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    const QWebEnginePage::WebAction menuEntries[] = {QWebEnginePage::Back,     QWebEnginePage::Forward,
                                                     QWebEnginePage::Reload,   QWebEnginePage::SavePage,
                                                     QWebEnginePage::ViewSource, QWebEnginePage::Copy,
                                                     QWebEnginePage::SelectAll};
    const QStringList english = {QStringLiteral("Back"),     QStringLiteral("Forward"), QStringLiteral("Reload"),
                                 QStringLiteral("Save page"), QStringLiteral("View page source"),
                                 QStringLiteral("Copy"),     QStringLiteral("Select all")};
    for (QWebEnginePage::WebAction entry : menuEntries) {
        const QString text = view->page()->action(entry)->text();
        EXPECT_FALSE(text.isEmpty()) << int(entry);
        EXPECT_FALSE(english.contains(text)) << text.toStdString();
    }
    QTest::qWait(100); // the engine's drawing window is named once it is made
    for (QWindow *window : QGuiApplication::allWindows())
        EXPECT_NE(window->title(), QStringLiteral("Offscreen"));
    EXPECT_EQ(test::UnreadableNames(form.get()), QStringList());
    form.reset();
}

// The page's own dialogs speak Polish and show its text as it is.
TEST_F(EnginePreviewTest, PageDialogsArePolish)
{
    folder.write(QStringLiteral("strona/a.html"), "<p>A</p>\r\n");
    QWebEngineView *view = preview(QStringLiteral("strona/a.html"));
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    const struct
    {
        const char *script;
        const char *title;
    } cases[] = {
        {"alert('<b>x</b> & y')", "Komunikat strony – tempfile.html"},
        {"confirm('<b>x</b> & y')", "Pytanie strony – tempfile.html"},
        {"prompt('<b>x</b> & y', '')", "Pytanie strony – tempfile.html"},
    };
    for (const auto &c : cases) {
        // The dialog runs its own loop: it is read and closed from a timer.
        QString title;
        bool shownPlain = false;
        QStringList buttons;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            title = dialog->windowTitle();
            for (QLabel *label : dialog->findChildren<QLabel *>())
                shownPlain |= label->text() == QStringLiteral("<b>x</b> & y") && label->textFormat() == Qt::PlainText;
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                buttons << button->text();
            watch.stop();
            dialog->close();
        });
        watch.start();
        view->page()->runJavaScript(QString::fromLatin1(c.script));
        for (int i = 0; i < 200 && title.isEmpty(); ++i)
            QTest::qWait(50);
        watch.stop();
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.script;
        EXPECT_TRUE(shownPlain) << c.script;
        EXPECT_FALSE(buttons.contains(QStringLiteral("Cancel"))) << c.script;
    }
    form.reset();
}
#endif

} // namespace

// The stand-in browser reads the preview file again each time it is shown, not only the first time.
TEST(SimpleBrowser, ShowsTheFilesNewContentAfterEveryPreview)
{
    test::ProgramFolder folder{false};
    QWidget page;
    TBrowserView *view = CreateTextBrowser(&page);
    const QUrl url = QUrl::fromLocalFile(folder.path() + QStringLiteral("tempfile.html"));
    for (const char *content : {"pierwsza", "druga", "trzecia"}) {
        folder.write(QStringLiteral("tempfile.html"), QByteArray("<p>") + content + "</p>");
        view->navigate(url);
        EXPECT_EQ(view->findChild<QTextBrowser *>()->toPlainText(), QString::fromLatin1(content));
    }
}
