// The web engine's view as a library of its own, loaded by platform/WebView at the first view. The
// editor drives the view through its property and slots (url, back, forward, stop), so nothing of the
// editor is linked here.
#include <QMetaObject>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

// A view for `parent`; a hovered link is passed to `status` through its signal statusTextChanged(QString).
extern "C" Q_DECL_EXPORT QWidget *zolvi_browser_create(QWidget *parent, QObject *status)
{
    auto *view = new QWebEngineView(parent);
    // Local pages may not read other local files.
    QWebEngineSettings *s = view->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    QObject::connect(view->page(), &QWebEnginePage::linkHovered, view, [receiver = QPointer<QObject>(status)](const QString &url) {
        if (receiver)
            QMetaObject::invokeMethod(receiver, "statusTextChanged", Qt::DirectConnection, Q_ARG(QString, url));
    });
    return view;
}
