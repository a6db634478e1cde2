// The open-with verb on the desktop: the desktop entry and our own MIME types in a temporary
// XDG_DATA_HOME, added and removed for literal extensions only.
#include "support/FilePermissions.h"
#include "support/konfig/KonfigTestSupport.h"

#include "app/config/filetypes/IntegracjaPage.h"
#include "app/config/dialog/KonfigModel.h"
#include "app/config/filetypes/OpenWithVerb.h"
#include "platform/text/UserText.h"

#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>

namespace zolvi::test {

namespace {

// Returns an empty string when the file cannot be opened, so a file that was never written or was
// removed compares as empty instead of failing the read.
QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each test gets a fresh temporary folder as the data home and a verb for a program path with a
// space in it, so nothing touches the real desktop.
class OpenWithVerbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The tests read the written files directly; the one test that needs the desktop's
        // database runs update-mime-database itself.
        verb.runUpdaters = false;
    }
    QTemporaryDir home;
    // Because of the space, the desktop entry must quote the path, which the test of the Exec line
    // checks.
    OpenWithVerb verb{home.path(), QStringLiteral("/opt/My Apps/zolvi")};
};

// Lists are split at ';' and empty parts are skipped. The text before the dot is dropped, so
// "x*.a" gives ".a". Order is kept across lists, and an empty list gives no extensions.
TEST(VerbExtensions, TakeTheExtensionsOfTheListsInOrder)
{
    const struct
    {
        QStringList lists;
        QStringList extensions;
    } cases[] = {
        {{"*.htm;*.html;"}, {".htm", ".html"}},
        {{"*.php;", "*.htm;*.html;"}, {".php", ".htm", ".html"}},
        {{"*.???"}, {".???"}},
        {{"x*.a;;*.b"}, {".a", ".b"}},
        {{""}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VerbExtensions(c.lists), c.extensions) << c.lists.join(QLatin1Char('|')).toStdString();
}

// Letters of any script, digits, inner dots and "+_-~" pass. A wildcard, bracket, space, slash, a
// missing leading dot, or nothing after the dot fails, as do "." and "..".
TEST(VerbExtensions, OnlyLiteralExtensionsAreRegistered)
{
    for (const char *ok : {".htm", ".tar.gz", ".c++", ".x_y-z~", ".żółw", ".ŹDŹBŁO1"})
        EXPECT_TRUE(isLiteralExtension(QString::fromUtf8(ok))) << ok;
    for (const char *no : {".???", ".*", ".h?m", "htm", ".", "..", ".a b", ".a/b", ".[ch]", ""})
        EXPECT_FALSE(isLiteralExtension(QString::fromLatin1(no))) << no;
}

TEST_F(OpenWithVerbTest, AddsAnEntryListingTheTypesAndOwnTypesForUnknownExtensions)
{
    verb.add({".htm", ".???", ".zolvitestxyz", ".html"});
    const QString entry = fileText(verb.desktopFile());
    EXPECT_TRUE(entry.contains(QStringLiteral("Exec=\"/opt/My Apps/zolvi\" %f\n"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("NoDisplay=true\n")));
    EXPECT_TRUE(entry.contains(QStringLiteral("Name=Otwórz w Zolvy\n")));
    EXPECT_EQ(verb.registeredTypes(), QStringList({verb.mimeTypeFor(".htm"), "application/x-zolvi-zolvitestxyz"}));
    EXPECT_EQ(verb.mimeTypeFor(".html"), verb.mimeTypeFor(".htm"));
    EXPECT_EQ(verb.ownExtensions(), QStringList({".zolvitestxyz"}));
    const QString package = fileText(verb.mimePackageFile());
    EXPECT_TRUE(package.contains(QStringLiteral("pattern=\"*.zolvitestxyz\""))) << package.toStdString();
    EXPECT_FALSE(entry.contains(QStringLiteral("???")) || package.contains(QStringLiteral("???")));
}

TEST_F(OpenWithVerbTest, OwnTypesStayPlainTextInTheDesktopsDatabase)
{
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    ASSERT_FALSE(updater.isEmpty()) << "shared-mime-info is installed by tools/install-deps.sh";
    // add returns the extensions it skipped, here the two that are not literal.
    EXPECT_EQ(verb.add({".ini", ".zolvitestini", QStringLiteral(".żółw"), ".*", ".a b"}), QStringList({".*", ".a b"}));
    // Builds the database under home/mime so that its subclasses and globs2 files can be read
    // back.
    ASSERT_EQ(QProcess::execute(updater, {home.path() + QStringLiteral("/mime")}), 0);
    const QString subclasses = fileText(home.path() + QStringLiteral("/mime/subclasses"));
    const QString globs = fileText(home.path() + QStringLiteral("/mime/globs2"));
    for (const QString &e : verb.ownExtensions()) {
        const QString type = verb.mimeTypeFor(e);
        EXPECT_TRUE(type.startsWith(QStringLiteral("application/x-zolvi-"))) << type.toStdString();
        EXPECT_TRUE(subclasses.contains(type + QStringLiteral(" text/plain\n"))) << subclasses.toStdString();
        EXPECT_TRUE(globs.contains(type + QStringLiteral(":*") + e)) << globs.toStdString();
    }
    EXPECT_TRUE(verb.ownExtensions().contains(QStringLiteral(".zolvitestini")));
    EXPECT_TRUE(verb.ownExtensions().contains(QStringLiteral(".żółw")));
    // Non-ASCII letters become "u" plus the four hex digits of their code: ż U+017C gives u017c, ó
    // gives u00f3, ł gives u0142, and w stays as it is.
    EXPECT_EQ(verb.mimeTypeFor(QStringLiteral(".żółw")), QStringLiteral("application/x-zolvi-u017cu00f3u0142w"));
    EXPECT_TRUE(OpenWithVerb::skippedMessage({".*"}).startsWith(QStringLiteral("Pominięto rozszerzenia: .*.")));
    EXPECT_TRUE(OpenWithVerb::skippedMessage({}).isEmpty());
}

TEST_F(OpenWithVerbTest, RemovingDropsTypesAndTheFilesWhenNothingIsLeft)
{
    verb.add({".htm", ".zolvitestxyz"});
    // Removing an extension that was never added leaves both types in place.
    verb.remove({".css"}); // never added: nothing changes
    EXPECT_EQ(verb.registeredTypes().size(), 2);
    verb.remove({".zolvitestxyz"});
    EXPECT_EQ(verb.registeredTypes(), QStringList({verb.mimeTypeFor(".htm")}));
    // The package file goes as soon as no extension of its own is left, while the desktop entry
    // stays for .htm.
    EXPECT_FALSE(QFileInfo::exists(verb.mimePackageFile()));
    verb.remove({".htm"});
    EXPECT_FALSE(QFileInfo::exists(verb.desktopFile()));
}

TEST_F(OpenWithVerbTest, AllFilesUseTheTypeEveryFileBelongsTo)
{
    // "*" stands for all files and maps to the type every file belongs to.
    verb.add({"*"});
    EXPECT_EQ(verb.registeredTypes(), QStringList({"application/octet-stream"}));
    verb.remove({"*"});
    EXPECT_FALSE(QFileInfo::exists(verb.desktopFile()));
}

TEST_F(OpenWithVerbTest, AFolderThatCannotBeMadeStopsWithAnError)
{
    // A plain file where the applications folder should be stops the folder from being made.
    QFile blocker(home.path() + QStringLiteral("/applications"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(verb.add({".htm"}), Error);
}

// A folder the user may not write: the message says so, whichever of the verb's writes meets it.
TEST_F(OpenWithVerbTest, AFolderThatTakesNoFileSaysWhy)
{
    // Read and execute for owner and others, without write.
    const auto open = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const QString applications = home.path() + QStringLiteral("/applications");
    ASSERT_TRUE(QDir().mkpath(applications));
    // With home locked, applications already exists and is writable, so the failure comes when
    // mime/packages is made. With applications locked, home is writable, so the failure comes at
    // the desktop file.
    QFile::setPermissions(applications, open | QFile::WriteOwner | QFile::WriteOther);
    const struct
    {
        QString locked;
        QString message;
    } cases[] = {
        {home.path(), "Nie mogę utworzyć katalogu „" + home.path() + "/mime/packages”: brak uprawnień."},
        {applications, "Nie mogę utworzyć pliku „" + verb.desktopFile() + "”: brak uprawnień."},
    };
    for (const auto &c : cases) {
        // Removes the entry left by the previous case, so that add has to write it again.
        QFile::remove(verb.desktopFile());
        QFile::setPermissions(c.locked, open);
        const QString message = failureAsUser(home.path(), [&] { verb.add({".zolvitestxyz"}); });
        // Gives the owner write access back so that the next case and the removal of the temporary
        // folder can go ahead.
        QFile::setPermissions(c.locked, open | QFile::WriteOwner);
        EXPECT_EQ(userText(message), c.message) << c.locked.toStdString();
    }
}

// The page: the ticked types' extensions as edited on "Rozszerzenia", into the user's data folder.
class IntegracjaPageTest : public KonfigTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The page writes into XDG_DATA_HOME, so it is pointed at the temporary folder and
        // restored in TearDown.
        saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        // Three types in section order, so the list rows are TXT, HTML and CSS.
        folder.write(QStringLiteral("Data/config/INI/filetypes.ini"),
                     "[TXT]\r\n[HTML]\r\nexts=*.htm;*.html;\r\n[CSS]\r\nexts=*.css;\r\n");
        model = std::make_unique<KonfigModel>(host);
        page = std::make_unique<TIntegracjaPage>(*model);
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", saved); }

    QStringList registered() const
    {
        // A fresh verb with no program path is enough to list what is registered on disk.
        return OpenWithVerb(home.path(), QString()).registeredTypes();
    }
    void tick(int row) { page->KFSystem_assocs->item(row)->setCheckState(Qt::Checked); }

    QTemporaryDir home;
    QByteArray saved;
    std::unique_ptr<KonfigModel> model;
    std::unique_ptr<TIntegracjaPage> page;
};

TEST_F(IntegracjaPageTest, AddAndRemoveForTheTickedTypesWithTheirEditedExtensions)
{
    ASSERT_EQ(page->KFSystem_assocs->count(), 3);
    page->RxSpeedButton15->click(); // nothing ticked
    EXPECT_TRUE(registered().isEmpty());

    // The page takes the extensions from the model as edited in memory, not from filetypes.ini.
    model->fileTypes[2].exts = QStringLiteral("*.css;*.zolvitestscss;"); // edited, not saved
    tick(0); // "*.???": skipped
    tick(2);
    page->RxSpeedButton15->click();
    // A single message names every skipped pattern.
    ASSERT_EQ(messages.texts().size(), 1); // the skipped pattern is named
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("Pominięto rozszerzenia: .???.")));
    const OpenWithVerb verb(home.path(), QString());
    EXPECT_EQ(registered(), QStringList({verb.mimeTypeFor(".css"), verb.mimeTypeFor(".zolvitestscss")}));
    EXPECT_EQ(verb.ownExtensions(), QStringList({".zolvitestscss"}));

    // This button removes what the ticked types registered.
    page->RxSpeedButton17->click();
    EXPECT_TRUE(registered().isEmpty());
}

TEST_F(IntegracjaPageTest, TickAllAndTheAllFilesButtons)
{
    // Button 18 ticks every row. Button 19 registers all files, and button 20 removes that
    // registration.
    page->RxSpeedButton18->click();
    for (int i = 0; i < page->KFSystem_assocs->count(); ++i)
        EXPECT_EQ(page->KFSystem_assocs->item(i)->checkState(), Qt::Checked);
    page->RxSpeedButton19->click();
    EXPECT_EQ(registered(), QStringList({"application/octet-stream"}));
    page->RxSpeedButton20->click();
    EXPECT_TRUE(registered().isEmpty());
}

} // namespace

} // namespace zolvi::test
