#include "platform/webview/SiteScheme.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi::webview {

namespace {

// The largest file a page is given (a film included).
constexpr qint64 kServedSizeLimit = qint64(1) << 30;

// Site host -> the site's folder (links resolved).
QHash<QString, QString> &sites()
{
    static QHash<QString, QString> map;
    return map;
}

QString hostOf(char kind, const QString &path)
{
    return QLatin1Char(kind)
           + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

bool inside(const QString &file, const QString &folder)
{
    return !folder.isEmpty() && file.startsWith(folder) && file.size() > folder.size() && file[folder.size()] == u'/';
}

QUrl addressOf(const QString &host, const QString &path)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kSiteScheme));
    url.setHost(host);
    url.setPath(path);
    return url;
}

// A file outside every site: an origin of its own.
QUrl ownOriginUrl(const QString &file)
{
    return addressOf(hostOf('f', file), file);
}

// The regular file `file` (links resolved) opened for reading, or nullptr.
QFile *openServed(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kServedSizeLimit) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto *device = new QFile;
    if (!device->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        delete device;
        return nullptr;
    }
    return device;
}

} // namespace

void registerSiteScheme()
{
    QWebEngineUrlScheme scheme(kSiteScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Not a local scheme, whose pages would have no origin of their own; its pages may load local
    // files (the engine gives them as of another origin), and CORS lets a site's module imports read
    // its own files.
    scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void installSiteScheme(QWebEngineProfile *profile)
{
    if (!profile->urlSchemeHandler(kSiteScheme))
        profile->installUrlSchemeHandler(kSiteScheme, new SiteSchemeHandler(profile));
}

QUrl siteUrl(const QString &file, const QString &siteFolder)
{
    QString path = QFileInfo(file).canonicalFilePath();
    if (path.isEmpty())
        path = QFileInfo(file).absoluteFilePath();
    const QString root = QFileInfo(siteFolder).canonicalFilePath();
    if (!inside(path, root) || root == QLatin1String("/"))
        return ownOriginUrl(path);
    const QString host = hostOf('s', root);
    sites().insert(host, root);
    return addressOf(host, path);
}

QUrl outsideFileUrl(const QUrl &url, const QUrl &initiator, bool *refused)
{
    *refused = false;
    if (url.scheme() != QLatin1String(kSiteScheme))
        return QUrl();
    const QString file = QFileInfo(url.path(QUrl::FullyDecoded)).canonicalFilePath();
    const bool sameOrigin = initiator.scheme() == url.scheme() && initiator.host() == url.host();
    if (sameOrigin && inside(file, sites().value(url.host())))
        return QUrl();
    const QUrl served = servedFileUrl(file);
    *refused = served.isEmpty();
    return served;
}

QUrl servedFileUrl(const QString &file)
{
    const QString path = QFileInfo(file).canonicalFilePath();
    const std::unique_ptr<QFile> device(path.isEmpty() ? nullptr : openServed(path));
    return device ? QUrl::fromLocalFile(path) : QUrl();
}

QUrl fileUrlOf(const QUrl &url)
{
    if (url.scheme() != QLatin1String(kSiteScheme))
        return url;
    QUrl file = QUrl::fromLocalFile(url.path(QUrl::FullyDecoded));
    file.setQuery(url.query());
    file.setFragment(url.fragment());
    return file;
}

void SiteSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = url.path(QUrl::FullyDecoded);
    const QString file = QFileInfo(path).canonicalFilePath();
    if (file.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QString host = url.host();
    const bool ofSite = inside(file, sites().value(host));
    const bool ownOrigin = host == hostOf('f', file) && path == file;
    if (!ofSite && !ownOrigin) {
        // Served only under an origin the asking page does not share.
        job->redirect(ownOriginUrl(file));
        return;
    }
    QFile *device = openServed(file);
    if (!device) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QObject::connect(job, &QObject::destroyed, device, &QObject::deleteLater);
    static const QMimeDatabase mimeTypes;
    job->reply(mimeTypes.mimeTypeForFile(file, QMimeDatabase::MatchExtension).name().toLatin1(), device);
}

} // namespace zolvi::webview
