#pragma once
// The embedded web browser: the web engine's view from the library libzolvi-browser.so beside the
// program, loaded at the first view, so that a run that shows no web page never loads the engine or
// the OpenGL libraries it needs.
#include <QUrl>

class QObject;
class QWidget;

namespace zolvi {

// What a local page shown in the view may load.
enum class WebPageAccess {
    Closed,       // nothing but the page itself
    FilePreview,  // a page of its site: what a browser shows of the files it links, read by script only in the site
};

// A new view on `parent`, or nullptr when the library is missing or cannot be loaded, or for root
// while the engine's sandbox is on (the engine would end the whole program). A hovered link is passed
// to `status` (when given) through its signal statusTextChanged(QString).
QWidget *CreateWebView(QWidget *parent, QObject *status = nullptr, WebPageAccess access = WebPageAccess::Closed);

// The folder the library is loaded from (the program's folder unless set before the first view).
void setWebViewLibraryFolder(const QString &folder);

// The view's page and history. A local file in a FilePreview view is a page of its own folder.
void WebViewNavigate(QWidget *view, const QUrl &url);
// The local file `file` as a page of the site `site` (a folder; empty: only the page itself): the page's
// scripts read only the site's files (links resolved, none whose name begins with "."); the files it
// links from elsewhere are shown, never read by script.
void WebViewShowFile(QWidget *view, const QString &file, const QString &site);
QUrl WebViewUrl(const QWidget *view);
void WebViewBack(QWidget *view);
void WebViewForward(QWidget *view);
void WebViewStop(QWidget *view);

} // namespace zolvi
