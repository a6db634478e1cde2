#include "platform/webview/SiteScheme.h"

#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace zolvi::webview {

namespace {

// The sites of the run.
SiteTable &sites()
{
    static SiteTable table;
    return table;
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
    return sites().pageUrl(file, siteFolder);
}

QUrl outsideFileUrl(const QUrl &url, const QUrl &initiator, bool *refused)
{
    return sites().outsideFileUrl(url, initiator, refused);
}

QUrl shownFileUrl(const QString &file, const QUrl &initiator)
{
    return sites().shownFileUrl(file, initiator);
}

void SiteSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const SiteAnswer answer = sites().answer(job->requestUrl(), job->initiator());
    if (answer.kind == SiteAnswer::Redirect) {
        job->redirect(answer.url);
        return;
    }
    QFile *device = answer.kind == SiteAnswer::Serve ? openServedFile(answer.file) : nullptr;
    if (!device) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QObject::connect(job, &QObject::destroyed, device, &QObject::deleteLater);
    static const QMimeDatabase mimeTypes;
    job->reply(mimeTypes.mimeTypeForFile(answer.file, QMimeDatabase::MatchExtension).name().toLatin1(), device);
}

} // namespace zolvi::webview
