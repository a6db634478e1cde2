// What an address of the preview's site scheme serves, and to whom, without the web engine: the site's
// own files to the program and the site's own pages; everything else under an origin of its own, or
// nothing.
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/webview/SiteTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zolvi::webview;

namespace {

class SiteTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = QFileInfo(tmp.path()).canonicalFilePath();
        for (const char *file : {"strona/index.html", "strona/css/a.css", "strona/pub/dane.json", "strona/.env",
                                 "strona/.git/config", "strona/pub/.ukryty.json", "strona/a b%.json", "poza/sekret.txt",
                                 "index.html"})
            put(QLatin1String(file));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/poza/sekret.txt"), root + QStringLiteral("/strona/wyjscie.txt")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/strona/.env"), root + QStringLiteral("/strona/env.txt")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/strona/pub/dane.json"), root + QStringLiteral("/strona/.skrot")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/strona"), root + QStringLiteral("/poza/strona")));
        site = table.pageUrl(file("strona/index.html"), file("strona"));
    }
    void put(const QString &relative)
    {
        const QString path = file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("x");
    }
    QString file(const QString &relative) const { return root + QLatin1Char('/') + relative; }
    // The address of the site's host with the path written as a page would write it (encoded or not).
    QUrl at(const QUrl &host, const QString &path) const
    {
        return QUrl(QStringLiteral("zolvi-site://") + host.host() + root + QLatin1Char('/') + path);
    }
    static QUrl originOf(const QUrl &url) { return QUrl(QStringLiteral("zolvi-site://") + url.host()); }

    QTemporaryDir tmp;
    QString root;
    SiteTable table;
    QUrl site; // the page the program opened in the site "strona"
};

// The site's own page asks for files by paths as a page writes them: links are resolved, ".." and encoded
// characters decoded, before the site is checked; a file whose name or folder begins with "." is never
// served to it.
TEST_F(SiteTableTest, PathsAreCheckedAfterLinksAndEncodingsAreResolved)
{
    const struct
    {
        const char *path;
        SiteAnswer::Kind kind;
        const char *file; // served, or the file whose own origin it is redirected to
    } cases[] = {
        {"strona/index.html", SiteAnswer::Serve, "strona/index.html"},
        {"strona/pub/dane.json", SiteAnswer::Serve, "strona/pub/dane.json"},
        {"strona/css/../pub/dane.json", SiteAnswer::Serve, "strona/pub/dane.json"},
        {"strona/%70ub/dane.json", SiteAnswer::Serve, "strona/pub/dane.json"},
        {"strona/a%20b%25.json", SiteAnswer::Serve, "strona/a b%.json"},
        {"strona/../poza/sekret.txt", SiteAnswer::Redirect, "poza/sekret.txt"},
        {"strona/%2e%2e/poza/sekret.txt", SiteAnswer::Redirect, "poza/sekret.txt"},
        {"strona%2F..%2Fpoza%2Fsekret.txt", SiteAnswer::Redirect, "poza/sekret.txt"},
        {"strona/wyjscie.txt", SiteAnswer::Redirect, "poza/sekret.txt"},
        {"poza/strona/pub/dane.json", SiteAnswer::Serve, "strona/pub/dane.json"},
        {"index.html", SiteAnswer::Redirect, "index.html"},
        {"strona/.env", SiteAnswer::Refuse, ""},
        {"strona/%2eenv", SiteAnswer::Refuse, ""},
        {"strona/env.txt", SiteAnswer::Refuse, ""},
        {"strona/.git/config", SiteAnswer::Refuse, ""},
        {"strona/pub/.ukryty.json", SiteAnswer::Refuse, ""},
        {"strona/.skrot", SiteAnswer::Serve, "strona/pub/dane.json"},
        {"strona/brak.html", SiteAnswer::Refuse, ""},
        {"strona/index.html%00.png", SiteAnswer::Refuse, ""},
    };
    const QUrl page = originOf(site);
    for (const auto &c : cases) {
        const QUrl url = at(site, QString::fromUtf8(c.path));
        const SiteAnswer answer = table.answer(url, page);
        EXPECT_EQ(answer.kind, c.kind) << c.path;
        if (c.kind == SiteAnswer::Serve) {
            EXPECT_EQ(answer.file, file(QString::fromUtf8(c.file))) << c.path;
        }
        if (c.kind != SiteAnswer::Redirect)
            continue;
        // Another origin, the file's own, which serves that file alone.
        EXPECT_NE(answer.url.host(), site.host()) << c.path;
        EXPECT_EQ(answer.url.path(), file(QString::fromUtf8(c.file))) << c.path;
        const SiteAnswer own = table.answer(answer.url, page);
        EXPECT_EQ(own.kind, SiteAnswer::Serve) << c.path;
        EXPECT_EQ(own.file, file(QString::fromUtf8(c.file))) << c.path;
        EXPECT_EQ(table.answer(at(answer.url, QStringLiteral("strona/pub/dane.json")), originOf(answer.url)).kind,
                  SiteAnswer::Redirect)
            << c.path;
    }
}

// A site's address serves the program and the site's own pages only: a page of another site, of a file's
// own origin or of no origin ("null") cannot ask for it, frame or import it, not even when it knows the
// address of a wider folder the program showed before. A site's host tells nothing of its folder.
TEST_F(SiteTableTest, ASitesAddressServesOnlyItsOwnPages)
{
    const QUrl wider = table.pageUrl(file("index.html"), root);
    const QUrl narrower = table.pageUrl(file("strona/pub/dane.json"), file("strona/pub"));
    const QUrl ownOrigin = table.pageUrl(file("poza/sekret.txt"), QString());
    ASSERT_NE(wider.host(), site.host());
    ASSERT_NE(narrower.host(), site.host());
    const QUrl framed = at(wider, QStringLiteral("strona/index.html"));
    const struct
    {
        const char *who;
        QUrl initiator;
        SiteAnswer::Kind kind;
    } cases[] = {
        {"the program", QUrl(), SiteAnswer::Serve},
        {"the wider site's page", originOf(wider), SiteAnswer::Serve},
        {"a page of the site inside it", originOf(site), SiteAnswer::Refuse},
        {"a page of a site inside that", originOf(narrower), SiteAnswer::Refuse},
        {"a file's own origin", originOf(ownOrigin), SiteAnswer::Refuse},
        {"no origin", QUrl(QStringLiteral("null")), SiteAnswer::Refuse},
        {"a web page", QUrl(QStringLiteral("https://example.com")), SiteAnswer::Refuse},
        {"a local file", QUrl(QStringLiteral("file:///")), SiteAnswer::Refuse},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(table.answer(framed, c.initiator).kind, c.kind) << c.who;
        bool refused = false;
        const QUrl outside = table.outsideFileUrl(framed, c.initiator, &refused);
        EXPECT_EQ(refused, c.kind == SiteAnswer::Refuse) << c.who;
        EXPECT_TRUE(outside.isEmpty()) << c.who;
    }

    // The same folder keeps its host for the run; another run's table gives it another.
    EXPECT_EQ(table.pageUrl(file("strona/css/a.css"), file("strona")).host(), site.host());
    SiteTable another;
    EXPECT_NE(another.pageUrl(file("strona/index.html"), file("strona")).host(), site.host());
}

// No site folder (a page right in the home folder), "/" as the site, or a page outside its site: the page
// is an origin of its own, and what it links is served under the linked file's own origin, never its.
TEST_F(SiteTableTest, APageWithoutASiteFolderIsItsOwnSite)
{
    for (const QString &folder : {QString(), QStringLiteral("/"), file("poza")}) {
        const QUrl page = table.pageUrl(file("strona/index.html"), folder);
        EXPECT_EQ(page.path(), file("strona/index.html")) << folder.toStdString();
        EXPECT_NE(page.host(), site.host()) << folder.toStdString();
        EXPECT_EQ(table.answer(page, QUrl()).kind, SiteAnswer::Serve) << folder.toStdString();
        const SiteAnswer linked = table.answer(at(page, QStringLiteral("strona/pub/dane.json")), originOf(page));
        EXPECT_EQ(linked.kind, SiteAnswer::Redirect) << folder.toStdString();
        EXPECT_NE(linked.url.host(), page.host()) << folder.toStdString();
        // A stylesheet or picture it links is shown as a file of another origin.
        bool refused = true;
        EXPECT_EQ(table.outsideFileUrl(at(page, QStringLiteral("strona/css/a.css")), originOf(page), &refused),
                  QUrl::fromLocalFile(file("strona/css/a.css")))
            << folder.toStdString();
        EXPECT_FALSE(refused);
    }
}

// A resource of the page's own site is left to the scheme; one outside it is a file URL (shown, not read),
// only for a regular file.
TEST_F(SiteTableTest, ResourcesOutsideTheSiteAreFilesOfAnotherOrigin)
{
    const QUrl page = originOf(site);
    const struct
    {
        const char *path;
        QUrl expected;
        bool refused;
    } cases[] = {
        {"strona/css/a.css", QUrl(), false},
        {"poza/sekret.txt", QUrl::fromLocalFile(file("poza/sekret.txt")), false},
        {"strona/wyjscie.txt", QUrl::fromLocalFile(file("poza/sekret.txt")), false},
        {"strona/.git/config", QUrl(), true},
        {"poza", QUrl(), true},
        {"strona/brak.css", QUrl(), true},
    };
    for (const auto &c : cases) {
        bool refused = !c.refused;
        EXPECT_EQ(table.outsideFileUrl(at(site, QString::fromUtf8(c.path)), page, &refused), c.expected) << c.path;
        EXPECT_EQ(refused, c.refused) << c.path;
    }
    bool refused = true;
    EXPECT_EQ(table.outsideFileUrl(QUrl(QStringLiteral("https://example.com/a.css")), page, &refused), QUrl());
    EXPECT_FALSE(refused);
}

// A file with a part of its path beginning with "." below the asking page's site folder (outside it: below
// the home folder; elsewhere: anywhere in its path) is given to no page, by the site's scheme or as a file
// URL, whatever the page; the program itself still opens it, as a page of its own.
TEST_F(SiteTableTest, AFileWithADotPartIsGivenToNoPage)
{
    for (const char *name : {"dom/index.html", "dom/css/a.css", "dom/.config/app/theme.css", "dom/www/index.html",
                             "dom/www/css/b.css", "dom/www/.git/styl.css", "poza/.ukryty/c.css"})
        put(QLatin1String(name));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(file("dom")));
    const QUrl homeSite = table.pageUrl(file("dom/www/index.html"), file("dom/www"));
    const QUrl homePage = table.pageUrl(file("dom/index.html"), QString());
    const struct
    {
        const char *who;
        QUrl page;
        const char *file;
        bool given;
    } cases[] = {
        {"a site outside the home folder", site, "strona/css/a.css", true},
        {"a site outside the home folder", site, "strona/.git/config", false},
        {"a site outside the home folder", site, "poza/sekret.txt", true},
        {"a site outside the home folder", site, "poza/.ukryty/c.css", false},
        {"a site outside the home folder", site, "dom/css/a.css", true},
        {"a site outside the home folder", site, "dom/.config/app/theme.css", false},
        {"a site in the home folder", homeSite, "dom/www/css/b.css", true},
        {"a site in the home folder", homeSite, "dom/www/.git/styl.css", false},
        {"a site in the home folder", homeSite, "dom/css/a.css", true},
        {"a site in the home folder", homeSite, "dom/.config/app/theme.css", false},
        {"a page right in the home folder", homePage, "dom/css/a.css", true},
        {"a page right in the home folder", homePage, "dom/.config/app/theme.css", false},
        {"a local file", QUrl(QStringLiteral("file:///")), "dom/css/a.css", true},
        {"a local file", QUrl(QStringLiteral("file:///")), "dom/.config/app/theme.css", false},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.file);
        const QUrl origin = c.page.scheme() == QLatin1String(kSiteScheme) ? originOf(c.page) : c.page;
        EXPECT_EQ(table.shownFileUrl(file(name), origin), c.given ? QUrl::fromLocalFile(file(name)) : QUrl())
            << c.who << ": " << c.file;
        if (c.page.scheme() != QLatin1String(kSiteScheme))
            continue;
        EXPECT_EQ(table.answer(at(c.page, name), origin).kind != SiteAnswer::Refuse, c.given) << c.who << ": " << c.file;
        bool refused = c.given;
        table.outsideFileUrl(at(c.page, name), origin, &refused);
        EXPECT_EQ(refused, !c.given) << c.who << ": " << c.file;
    }
    // The program opens what it is asked for.
    EXPECT_EQ(table.answer(at(site, QStringLiteral("strona/.git/config")), QUrl()).kind, SiteAnswer::Redirect);
    qputenv("HOME", savedHome);
}

} // namespace
