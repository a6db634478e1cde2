#include "platform/desktop/WebView.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QWidget>

#include <unistd.h>

// Qt's own setter of the context every shared OpenGL context shares with (exported by QtGui).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace zolvi {

namespace {

// The web engine composes its pages through an OpenGL context shared with the application's. Asked
// for at start (Qt::AA_ShareOpenGLContexts) it would load the OpenGL libraries into every run, so it is
// made here, before the engine's library is loaded, as the engine itself would make it at start.
void shareOpenGlContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    if (context->create())
        qt_gl_set_global_share_context(context);
    else
        delete context;
}

// The engine's own page texts (file inputs, validation bubbles, error pages) follow its language
// switch, read once when the engine starts: Polish, unless the user gave one.
void pagesInPolish()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--lang="))
        return;
    flags += flags.isEmpty() ? "--lang=pl" : " --lang=pl";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

using Create = QWidget *(*)(QWidget *parent, QObject *status, bool filePreview);

QString &libraryFolder()
{
    static QString folder;
    return folder;
}

Create createFunction()
{
    static const Create create = [] {
        shareOpenGlContexts();
        pagesInPolish();
        const QString folder = libraryFolder().isEmpty() ? QCoreApplication::applicationDirPath() : libraryFolder();
        QLibrary library(folder + QStringLiteral("/libzolvi-browser.so"));
        return reinterpret_cast<Create>(library.resolve("zolvi_browser_create"));
    }();
    return create;
}

// The engine ends the whole process when it starts as root with its sandbox on.
bool engineCanStart()
{
    if (::geteuid() != 0)
        return true;
    return qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0
           || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox");
}

} // namespace

void setWebViewLibraryFolder(const QString &folder)
{
    libraryFolder() = folder;
}

QWidget *CreateWebView(QWidget *parent, QObject *status, WebPageAccess access)
{
    if (!engineCanStart())
        return nullptr;
    const Create create = createFunction();
    return create ? create(parent, status, access == WebPageAccess::FilePreview) : nullptr;
}

// The view is driven through its own property and slots, so nothing here links the engine.
void WebViewNavigate(QWidget *view, const QUrl &url)
{
    view->setProperty("url", url);
}

void WebViewShowFile(QWidget *view, const QString &file, const QString &site)
{
    QMetaObject::invokeMethod(view, "showFile", Q_ARG(QString, file), Q_ARG(QString, site));
}

QUrl WebViewUrl(const QWidget *view)
{
    return view->property("url").toUrl();
}

void WebViewBack(QWidget *view)
{
    QMetaObject::invokeMethod(view, "back");
}

void WebViewForward(QWidget *view)
{
    QMetaObject::invokeMethod(view, "forward");
}

void WebViewStop(QWidget *view)
{
    QMetaObject::invokeMethod(view, "stop");
}

} // namespace zolvi
