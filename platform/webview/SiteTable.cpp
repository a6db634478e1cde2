#include "platform/webview/SiteTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi::webview {

namespace {

// The largest file a page is given (a film included).
constexpr qint64 kServedSizeLimit = qint64(1) << 30;

QUrl addressOf(const QString &host, const QString &path)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kSiteScheme));
    url.setHost(host);
    url.setPath(path);
    return url;
}

// The host of a file outside every site: the file's own origin.
QString ownHostOf(const QString &file)
{
    return QLatin1Char('f')
           + QString::fromLatin1(QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QUrl ownOriginUrl(const QString &file)
{
    return addressOf(ownHostOf(file), file);
}

// A host no page can work out.
QString newSiteHost()
{
    quint64 bits[2];
    QRandomGenerator::system()->fillRange(bits);
    return QLatin1Char('s') + QString::number(bits[0], 16).rightJustified(16, u'0')
           + QString::number(bits[1], 16).rightJustified(16, u'0');
}

// The file lies within the folder.
bool under(const QString &file, const QString &folder)
{
    return !folder.isEmpty() && file.startsWith(folder) && file.size() > folder.size() + 1 && file[folder.size()] == u'/';
}

// A part of the file's path below the folder ("": below "/") begins with ".".
bool dotPartBelow(const QString &file, const QString &folder)
{
    const QList<QStringView> parts = QStringView(file).mid(folder.size() + 1).split(u'/');
    return std::any_of(parts.begin(), parts.end(), [](QStringView part) { return part.startsWith(u'.'); });
}

// The file lies within the folder, and neither its name nor a folder between them begins with ".".
bool inSite(const QString &file, const QString &folder)
{
    return under(file, folder) && !dotPartBelow(file, folder);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

// A local file's path with links resolved, or "" when there is no such file.
QString canonical(const QString &file)
{
    return QFileInfo(file).canonicalFilePath();
}

// The home folder, links resolved; "" when it is "/" or missing.
QString homeFolder()
{
    const QString home = canonical(QDir::homePath());
    return home == QLatin1String("/") ? QString() : home;
}

} // namespace

bool SiteTable::hiddenFrom(const QString &file, const QUrl &initiator) const
{
    const QString site = initiator.scheme() == QLatin1String(kSiteScheme) ? m_folders.value(initiator.host()) : QString();
    if (under(file, site))
        return dotPartBelow(file, site);
    const QString home = homeFolder();
    return dotPartBelow(file, under(file, home) ? home : QString());
}

QUrl SiteTable::pageUrl(const QString &file, const QString &siteFolder)
{
    QString path = canonical(file);
    if (path.isEmpty())
        path = QFileInfo(file).absoluteFilePath();
    const QString root = siteFolder.isEmpty() ? QString() : canonical(siteFolder);
    if (root == QLatin1String("/") || !inSite(path, root))
        return ownOriginUrl(path);
    QString &host = m_hosts[root];
    if (host.isEmpty()) {
        host = newSiteHost();
        m_folders.insert(host, root);
    }
    return addressOf(host, path);
}

SiteAnswer SiteTable::answer(const QUrl &url, const QUrl &initiator) const
{
    if (url.scheme() != QLatin1String(kSiteScheme))
        return {};
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(u'/') || path.contains(QChar(0)))
        return {};
    const QString file = canonical(path);
    if (file.isEmpty())
        return {};
    // A page's request; the program opens what the user asks for.
    if (!initiator.isEmpty() && hiddenFrom(file, initiator))
        return {};
    const auto site = m_folders.constFind(url.host());
    if (site != m_folders.constEnd()) {
        // A site's addresses are for the program and the site's own pages only.
        if (!initiator.isEmpty() && !sameOrigin(initiator, url))
            return {};
        if (inSite(file, *site))
            return {SiteAnswer::Serve, file, QUrl()};
    } else if (url.host() == ownHostOf(file) && path == file) {
        return {SiteAnswer::Serve, file, QUrl()};
    }
    // Served only under an origin the asking page does not share.
    return {SiteAnswer::Redirect, QString(), ownOriginUrl(file)};
}

QUrl SiteTable::outsideFileUrl(const QUrl &url, const QUrl &initiator, bool *refused) const
{
    *refused = false;
    if (url.scheme() != QLatin1String(kSiteScheme))
        return QUrl();
    const SiteAnswer given = answer(url, initiator);
    if (given.kind == SiteAnswer::Serve && m_folders.contains(url.host()))
        return QUrl();
    const QUrl served = given.kind == SiteAnswer::Refuse ? QUrl()
                        : servedFileUrl(given.kind == SiteAnswer::Serve ? given.file : given.url.path(QUrl::FullyDecoded));
    *refused = served.isEmpty();
    return served;
}

QUrl SiteTable::shownFileUrl(const QString &file, const QUrl &initiator) const
{
    const QString path = canonical(file);
    return path.isEmpty() || hiddenFrom(path, initiator) ? QUrl() : servedFileUrl(path);
}

QFile *openServedFile(const QString &file)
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

QUrl servedFileUrl(const QString &file)
{
    const QString path = canonical(file);
    const std::unique_ptr<QFile> device(path.isEmpty() ? nullptr : openServedFile(path));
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

} // namespace zolvi::webview
