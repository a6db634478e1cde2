// The web engine's view as a library of its own, loaded by platform/desktop/WebView at the first view. The
// editor drives the view through its property and slots (url, back, forward, stop), so nothing of the
// editor is linked here.
#include <QMetaObject>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <algorithm>
#include <iterator>

namespace {

using Info = QWebEngineUrlRequestInfo;

// What a page opened from a file loads from the disk, as a browser shows such a page: its
// stylesheets, scripts, pictures, fonts and media.
constexpr Info::ResourceType kFileResources[] = {
    Info::ResourceTypeMainFrame, Info::ResourceTypeStylesheet, Info::ResourceTypeScript, Info::ResourceTypeImage,
    Info::ResourceTypeFontResource, Info::ResourceTypeMedia, Info::ResourceTypeFavicon,
};
// Frames and embedded objects of a file page are open to its scripts here, so only other pages may
// fill them: a framed text file would be read through the frame's document.
constexpr Info::ResourceType kFramedResources[] = {Info::ResourceTypeSubFrame, Info::ResourceTypeObject};
constexpr const char *kPageSuffixes[] = {".htm", ".html", ".shtm", ".shtml", ".xhtml"};

template <typename Table, typename Value>
bool inTable(const Table &table, const Value &value)
{
    return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

bool isPageFile(const QUrl &url)
{
    const QString path = url.path();
    return std::any_of(std::begin(kPageSuffixes), std::end(kPageSuffixes), [&](const char *suffix) {
        return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    });
}

// Script requests (XMLHttpRequest, fetch, workers, beacons) never reach a local file, as in a browser.
class FilePageRequests : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if (!url.isLocalFile())
            return;
        const Info::ResourceType type = info.resourceType();
        const bool allowed = inTable(kFileResources, type) || (inTable(kFramedResources, type) && isPageFile(url));
        if (!allowed)
            info.block(true);
    }
};

} // namespace

// A view for `parent`; a hovered link is passed to `status` through its signal statusTextChanged(QString).
// A file preview loads what its page links, local and remote, like a browser opening that file; any
// other view's local pages may not load other local files or remote ones.
extern "C" Q_DECL_EXPORT QWidget *zolvi_browser_create(QWidget *parent, QObject *status, bool filePreview)
{
    auto *view = new QWebEngineView(parent);
    QWebEngineSettings *s = view->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, filePreview);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, filePreview);
    if (filePreview)
        view->page()->setUrlRequestInterceptor(new FilePageRequests(view));
    QObject::connect(view->page(), &QWebEnginePage::linkHovered, view, [receiver = QPointer<QObject>(status)](const QString &url) {
        if (receiver)
            QMetaObject::invokeMethod(receiver, "statusTextChanged", Qt::DirectConnection, Q_ARG(QString, url));
    });
    return view;
}
