// The web engine's view as a library of its own, loaded by platform/desktop/WebView at the first view. The
// editor drives the view through its property and slots (url, showFile, back, forward, stop), so nothing
// of the editor is linked here.
#include "platform/webview/BrowserPage.h"
#include "platform/webview/EngineTexts.h"
#include "platform/webview/SiteScheme.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>
#include <QTranslator>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

namespace zolvi::webview {

namespace {

// How long a shown page may take to answer before the next page gets a fresh one.
constexpr int kAnswerMs = 2000;

// Once, before the engine starts: the site scheme, and the engine's own texts (its menus and the
// question before leaving a page) in Polish.
void prepareEngine()
{
    static const bool prepared = [] {
        registerSiteScheme();
        QCoreApplication::installTranslator(NewEngineMenuTexts(QCoreApplication::instance()));
        auto *texts = new QTranslator(QCoreApplication::instance());
        if (texts->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtwebengine"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(texts);
        else
            delete texts;
        return true;
    }();
    (void)prepared;
}

} // namespace

// The view. Its address is the shown file's (a file URL) for a page of the site scheme. A page whose
// scripts no longer answer (an endless loop) is not asked to show the next page: a fresh page does.
class BrowserView : public QWebEngineView
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ shownUrl WRITE go)

public:
    BrowserView(QWidget *parent, QObject *status, bool filePreview)
        : QWebEngineView(parent), m_status(status), m_filePreview(filePreview)
    {
        installSiteScheme(QWebEngineProfile::defaultProfile());
        setPage(newPage());
    }

    QUrl shownUrl() const { return fileUrlOf(url()); }

    // A local file in a preview is a page of its own folder. An address of the site scheme names a local
    // file too: never asked for under the host written in it, which would give the page that site's files.
    // A script address would run in the shown page, with what its site may read: it opens nothing.
    void go(const QUrl &url)
    {
        if (url.scheme() == QLatin1String("javascript"))
            return;
        const QUrl asked = fileUrlOf(url);
        navigate(m_filePreview && asked.isLocalFile()
                     ? siteUrl(asked.toLocalFile(), QFileInfo(asked.toLocalFile()).absolutePath())
                     : asked);
    }

protected:
    // The engine draws a page in a hidden window of its own, which a screen reader lists among the
    // program's windows: it is named as the page it draws is.
    void childEvent(QChildEvent *event) override
    {
        QWebEngineView::childEvent(event);
        if (event->added())
            QTimer::singleShot(0, this, [this] {
                for (QQuickWidget *drawing : findChildren<QQuickWidget *>())
                    if (QQuickWindow *hidden = drawing->quickWindow())
                        hidden->setTitle(QString::fromUtf8("Podgląd strony"));
            });
    }

public slots:
    // The local file `file` as a page of the site `site` (a folder); see SiteScheme.
    void showFile(const QString &file, const QString &site) { navigate(m_filePreview ? siteUrl(file, site) : QUrl::fromLocalFile(file)); }

private:
    BrowserPage *newPage() { return new BrowserPage(QWebEngineProfile::defaultProfile(), m_filePreview, m_status, this); }

    void navigate(const QUrl &target)
    {
        auto *shown = static_cast<BrowserPage *>(page());
        // A page's open dialog holds its scripts: it is closed first, then the page is asked.
        if (shown->closeDialog()) {
            QTimer::singleShot(0, this, [this, target] { navigate(target); });
            return;
        }
        const int probe = ++m_probe;
        if (url().isEmpty()) {
            setUrl(target);
            return;
        }
        auto done = std::make_shared<bool>(false);
        const QPointer<BrowserView> self(this);
        shown->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld, [self, probe, done, target](const QVariant &) {
            if (*done || !self || probe != self->m_probe)
                return;
            *done = true;
            self->setUrl(target);
        });
        QTimer::singleShot(kAnswerMs, this, [this, probe, done, target] {
            if (*done || probe != m_probe)
                return;
            *done = true;
            setPage(newPage()); // the old page, a child of the view, goes with its renderer
            setUrl(target);
        });
    }

    QPointer<QObject> m_status;
    bool m_filePreview;
    int m_probe = 0; // the latest navigation; an earlier one's answer is ignored
};

} // namespace zolvi::webview

// A view for `parent`; a hovered link is passed to `status` through its signal statusTextChanged(QString).
// A file preview shows its file as a page of its site (SiteScheme); any other view's local pages load
// no other local file.
extern "C" Q_DECL_EXPORT QWidget *zolvi_browser_create(QWidget *parent, QObject *status, bool filePreview)
{
    zolvi::webview::prepareEngine();
    return new zolvi::webview::BrowserView(parent, status, filePreview);
}

#include "WebEngineModule.moc"
