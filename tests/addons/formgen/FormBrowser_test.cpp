// The form preview in the real web engine: the engine's own page texts follow the Polish locale.
#include "support/dialogs/DialogDriver.h"
#include "addons/formgen/FormBrowser.h"
#include "platform/desktop/WebView.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <QTextBrowser>
#include <unistd.h>

// As root with its sandbox on the engine would end the whole program: the preview is the simple viewer.
TEST(FormBrowser, RootWithTheEnginesSandboxOnGetsTheSimpleViewer)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root";
    testing_dialogs::app();
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"));
    zolvi::setWebViewLibraryFolder(QStringLiteral(ZOLVI_PROGRAM_DIR));
    QWidget page;
    new QVBoxLayout(&page);
    auto browser = zolvi::tessan::webBrowserFactory()(&page);
    auto *shown = page.findChild<QWidget *>(QStringLiteral("WebBrowser2"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(qobject_cast<QTextBrowser *>(shown));
}

#ifdef ZOLVI_WEBENGINE_TEST
#include <QWebEnginePage>
#include <QWebEngineView>

#include "support/WebEnginePage.h"

namespace {

// The engine's language and the texts it writes itself into a form (the same locale pack holds the
// file input's "Wybierz plik" / "Nie wybrano pliku").
TEST(FormBrowser, EngineTextsOfThePreviewArePolish)
{
    testing_dialogs::app();
    zolvi::test::EngineWithoutSandbox engine;
    zolvi::setWebViewLibraryFolder(QStringLiteral(ZOLVI_PROGRAM_DIR));

    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/form.html");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><form><input type=\"file\" id=\"plik\" required>"
            "<input type=\"text\" id=\"tekst\" required></form></body></html>\r\n");
    f.close();

    QWidget page;
    new QVBoxLayout(&page);
    auto browser = zolvi::tessan::webBrowserFactory()(&page);
    auto *view = page.findChild<QWebEngineView *>();
    ASSERT_NE(view, nullptr) << "the web engine's library did not load";
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    browser->navigate(QDir::toNativeSeparators(file));
    ASSERT_TRUE(loaded.wait(60000));
    ASSERT_TRUE(loaded.first().first().toBool());

    const struct
    {
        const char *script;
        const char *answer;
    } cases[] = {
        {"navigator.language", "pl"},
        {"document.getElementById('plik').validationMessage", "Wybierz plik."},
        {"document.getElementById('tekst').validationMessage", "Wypełnij to pole."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zolvi::test::RunInPage(view->page(), QString::fromLatin1(c.script)), QString::fromUtf8(c.answer)) << c.script;

    browser.reset();
}

} // namespace
#endif
