// The preview pages: the browser made at the first preview, its size chooser and navigation, the
// simple viewer, and the previews run when the user switches pages.
#include "support/mainwindow/TestSupport.h"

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

#ifdef ZOLVI_WEBENGINE_TEST
#include <QWebEnginePage>
#include <QWebEngineView>

#include "support/WebEnginePage.h"
#endif

using namespace zolvi;

namespace {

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

#ifdef ZOLVI_WEBENGINE_TEST
// The browser preview as the web engine shows it: the page's linked stylesheet, script and picture
// load, while its scripts still read no other local file.
TEST_F(PreviewTest, WebEngineShowsThePageWithItsLinkedFiles)
{
    test::EngineWithoutSandbox engine;
    setWebViewLibraryFolder(QStringLiteral(ZOLVI_PROGRAM_DIR));
    setBrowserFactory([](QWidget *parent) { return CreateWebEngineBrowser(parent); });

    const QString site = QStringLiteral("Projekty/strona/");
    folder.write(site + QStringLiteral("css/style.css"), "#tekst { color: rgb(1, 2, 3); }\r\n");
    folder.write(site + QStringLiteral("js/app.js"), "window.appRan = 42;\r\n");
    folder.write(site + QStringLiteral("sekret.txt"), "tajne\r\n");
    folder.write(site + QStringLiteral("index.html"),
                 "<html><head><link rel=\"stylesheet\" href=\"css/style.css\">"
                 "<script src=\"js/app.js\"></script></head>\r\n"
                 "<body><p id=\"tekst\">Witaj</p><img id=\"logo\" src=\"img/logo.png\">"
                 "<iframe id=\"ramka\" src=\"sekret.txt\"></iframe></body></html>\r\n");
    QImage logo(3, 2, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QDir().mkpath(folder.path() + site + QStringLiteral("img"));
    ASSERT_TRUE(logo.save(folder.path() + site + QStringLiteral("img/logo.png")));

    ASSERT_NE(MakeNewDoc(-1, folder.path() + site + QStringLiteral("index.html")), nullptr);
    test::ShowActive(*form);
    form->MainTabs->tabBar()->setFocus();
    QTest::keyClick(form->MainTabs->tabBar(), Qt::Key_Tab, Qt::ControlModifier);
    auto *view = form->findChild<QWebEngineView *>();
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(60000));
    EXPECT_TRUE(loaded.first().first().toBool());

    QWebEnginePage *page = view->page();
    EXPECT_EQ(test::RunInPage(page, QStringLiteral("getComputedStyle(document.getElementById('tekst')).color")),
              QStringLiteral("rgb(1, 2, 3)"));
    EXPECT_EQ(test::RunInPage(page, QStringLiteral("String(window.appRan)")), QStringLiteral("42"));
    EXPECT_EQ(test::RunInPage(page, QStringLiteral("String(document.getElementById('logo').naturalWidth)")),
              QStringLiteral("3"));
    // No script reads a local file: not by a request, not through a frame.
    EXPECT_EQ(test::RunInPage(page, QStringLiteral("var r = 'read'; try { var x = new XMLHttpRequest();"
                                                   " x.open('GET', 'sekret.txt', false); x.send(); r = x.responseText; }"
                                                   " catch (e) { r = 'refused'; } r")),
              QStringLiteral("refused"));
    EXPECT_FALSE(test::RunInPage(page, QStringLiteral("var d = ''; try { d = document.getElementById('ramka')"
                                                      ".contentDocument.body.innerText; } catch (e) {} String(d)"))
                     .contains(QLatin1String("tajne")));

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
