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
    FilePreview,  // what a browser opening the file loads: the local and remote files it links
};

// A new view on `parent`, or nullptr when the library is missing or cannot be loaded, or for root
// while the engine's sandbox is on (the engine would end the whole program). A hovered link is passed
// to `status` (when given) through its signal statusTextChanged(QString).
QWidget *CreateWebView(QWidget *parent, QObject *status = nullptr, WebPageAccess access = WebPageAccess::Closed);

// The folder the library is loaded from (the program's folder unless set before the first view).
void setWebViewLibraryFolder(const QString &folder);

// The view's page and history.
void WebViewNavigate(QWidget *view, const QUrl &url);
QUrl WebViewUrl(const QWidget *view);
void WebViewBack(QWidget *view);
void WebViewForward(QWidget *view);
void WebViewStop(QWidget *view);

} // namespace zolvi
