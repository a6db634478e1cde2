#pragma once
// The sites of the preview and what an address of the site scheme serves, decided apart from the web
// engine (SiteScheme answers the engine with it).
//
// A file's address is "zolvi-site://HOST/absolute/path": the path is the file's own, so relative links
// ("../css/style.css") resolve as on the disk; the host is the origin. A site gets a host of its own,
// random for the run, when the program opens a page in it; only the program and the site's own pages
// may ask for that host's addresses. A file outside the site is served under a host of its own (the
// file's), so a page may show it but its scripts cannot read it. A file with a part of its path beginning
// with "." below the asking page's site folder (outside the site: below the home folder; elsewhere: in its
// whole path) is given to no page at all, not even as a stylesheet, whose values its scripts could read.
// Links are resolved before the site is checked.
#include <QHash>
#include <QString>
#include <QUrl>

class QFile;

namespace zolvi::webview {

inline constexpr char kSiteScheme[] = "zolvi-site";

// What an address of the scheme gives the page (or the program) asking for it.
struct SiteAnswer
{
    enum Kind { Serve, Redirect, Refuse };
    Kind kind = Refuse;
    QString file; // Serve: the file, links resolved
    QUrl url;     // Redirect: the address to ask instead
};

class SiteTable
{
public:
    // The address of the local file `file` as a page the program opens in the site `siteFolder` (links
    // resolved). No site folder (empty, or "/"), or a file outside it: the page is an origin of its own.
    QUrl pageUrl(const QString &file, const QString &siteFolder);
    // The answer to a request for `url` made by content of the origin `initiator`; an empty initiator is
    // the program itself (a page it opens, the history it keeps).
    SiteAnswer answer(const QUrl &url, const QUrl &initiator) const;
    // For a resource that is not a document (a stylesheet, picture, script, film, font) asked for by a
    // page of the origin `initiator`: the file URL of the file the address names when that file is not of
    // the asking page's own site, so the engine loads it as a file of another origin (shown, never read
    // by script); an empty URL when it is of that site or the address is not of the scheme. `refused` is
    // set when the request is refused or the file is not a regular one of bounded size.
    QUrl outsideFileUrl(const QUrl &url, const QUrl &initiator, bool *refused) const;
    // The file URL a page of the origin `initiator` is given for the local file `file` it links (a
    // stylesheet, picture, font, film): the file's, links resolved, when it is a regular file of bounded
    // size that is not hidden from the page; else an empty URL.
    QUrl shownFileUrl(const QString &file, const QUrl &initiator) const;

private:
    // The file (links resolved) has a part beginning with "." where the page of `initiator` may not see one.
    bool hiddenFrom(const QString &file, const QUrl &initiator) const;

    QHash<QString, QString> m_folders; // host -> site folder
    QHash<QString, QString> m_hosts;   // site folder -> host
};

// The regular file `file` (no link) of bounded size opened for reading, or nullptr.
QFile *openServedFile(const QString &file);
// The file URL of the local file `file` (links resolved) when it is a regular file of bounded size,
// else an empty URL.
QUrl servedFileUrl(const QString &file);
// The local file an address of the scheme names, as a file URL (for the address bar and the status
// text); any other address unchanged.
QUrl fileUrlOf(const QUrl &url);

} // namespace zolvi::webview
