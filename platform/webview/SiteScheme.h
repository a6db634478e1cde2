#pragma once
// The local pages of the preview, served through a URL scheme of the program's own instead of file
// URLs, so that a page's scripts read only its own site, as if a web server served that folder. What an
// address serves is decided by the table of sites (SiteTable); this is its side towards the engine.
#include "platform/webview/SiteTable.h"

#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace zolvi::webview {

// Registers the scheme with the engine: before the engine starts (the first page).
void registerSiteScheme();
// Answers the scheme's requests in `profile` (once per profile).
void installSiteScheme(QWebEngineProfile *profile);

// The address of the local file `file` as a page the program opens in the site `siteFolder` (a folder;
// links resolved). A file outside the site, or with no site folder, gets an origin of its own.
QUrl siteUrl(const QString &file, const QString &siteFolder);
// See SiteTable::outsideFileUrl: the file URL of a resource of another origin than the asking page's.
QUrl outsideFileUrl(const QUrl &url, const QUrl &initiator, bool *refused);
// See SiteTable::shownFileUrl: the file URL a page is given for a local file it links, or none.
QUrl shownFileUrl(const QString &file, const QUrl &initiator);

class SiteSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};

} // namespace zolvi::webview
