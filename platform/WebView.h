#pragma once
// The embedded web browser: the web engine's view (local pages may not read other local files) from
// the library libzolvi-browser.so beside the program, loaded at the first view, so that a run that
// shows no web page never loads the engine or the OpenGL libraries it needs.
#include <QUrl>

class QObject;
class QWidget;

namespace zolvi {

// A new view on `parent`, or nullptr when the library is missing or cannot be loaded. A hovered link
// is passed to `status` (when given) through its signal statusTextChanged(QString).
QWidget *CreateWebView(QWidget *parent, QObject *status = nullptr);

// The view's page and history.
void WebViewNavigate(QWidget *view, const QUrl &url);
QUrl WebViewUrl(const QWidget *view);
void WebViewBack(QWidget *view);
void WebViewForward(QWidget *view);
void WebViewStop(QWidget *view);

} // namespace zolvi
