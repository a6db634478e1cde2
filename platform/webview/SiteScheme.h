#pragma once
// The local pages of the preview, served through a URL scheme of the program's own instead of file
// URLs, so that a page's scripts read only its own site, as if a web server served that folder.
//
// A file's address is "zolvi-site://HOST/absolute/path": the path is the file's own, so relative links
// ("../css/style.css") resolve as on the disk; the host is the origin. The files of a site share
// the site's host; every other file is served under a host of its own (the file's), so a page may
// show it (a stylesheet applies, a picture or a frame shows) but its scripts cannot read it (no
// rules, a tainted canvas, no frame document, no module import). Links are resolved before the site
// is checked; only regular files of bounded size are answered.
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace zolvi::webview {

inline constexpr char kSiteScheme[] = "zolvi-site";

// Registers the scheme with the engine: before the engine starts (the first page).
void registerSiteScheme();
// Answers the scheme's requests in `profile` (once per profile).
void installSiteScheme(QWebEngineProfile *profile);

// The address of the local file `file` shown as a page of the site `siteFolder` (a folder; links
// resolved). A file outside the site gets an origin of its own.
QUrl siteUrl(const QString &file, const QString &siteFolder);
// For a resource that is not a document (a stylesheet, picture, script, film, font) asked for by a page
// of the origin `initiator`: the file URL of the file an address of the scheme names when that file is
// not of the asking page's own site, so the engine loads it as a file of another origin (shown, never
// read by script); an empty URL when it is of that site or the address is not of the scheme. Such a
// file must be a regular one of bounded size: else `refused` is set.
QUrl outsideFileUrl(const QUrl &url, const QUrl &initiator, bool *refused);
// The file URL of the local file `file` (links resolved) when it is a regular file of bounded size,
// else an empty URL.
QUrl servedFileUrl(const QString &file);
// The local file an address of the scheme names, as a file URL (for the address bar and the status
// text); any other address unchanged.
QUrl fileUrlOf(const QUrl &url);

class SiteSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};

} // namespace zolvi::webview
