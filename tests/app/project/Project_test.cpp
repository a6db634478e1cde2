// The project object over real files: the project file written and read back, the template of a
// new project, the result codes, the reader's rules and the "{$PRJ}" macro.
#include "support/project/ProjectFixture.h"
#include "support/FilePermissions.h"

#include "app/program/PathMacros.h"
#include "platform/errors/Errors.h"
#include "platform/text/UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

using namespace zolvi;
using zolvi::test::ProjectFixture;

namespace {

using ProjectFile = ProjectFixture;

// A project with Polish letters, a comment of two lines and both file lists.
void fillSample(TProject &p)
{
    p.SetName(QStringLiteral("Strona główna"));
    p.SetVersion(QStringLiteral("2.1"));
    p.SetDir(QStringLiteral("$Projekty\\strona\\"));
    p.SetAutor(QStringLiteral("Łucja Ząb"));
    p.SetWebAdress(QStringLiteral("http://example.org/"));
    p.SetCreationDate(QStringLiteral("2024.01.02"));
    p.SetLastModified(QStringLiteral("2024.03.04"));
    p.SetComment(QStringLiteral("Pierwsza linia\r\nDruga się"));
    p.AddAutoOpenedFile(QStringLiteral("{$PRJ}index.html"));
    p.AddAutoOpenedFile(QStringLiteral("{$PRJ}img\\styl.css"));
    p.AddExternalFile(QStringLiteral("C:\\zewn\\plik.txt"));
}

// The same project as windows-1250 bytes, lines ending in CR LF.
const QByteArray kSampleBytes =
    "<!-- Projekt utworzony programem ZOLVI -->\r\n"
    "<PROJECT name=\"Strona g\xb3\xf3wna\" version=\"2.1\" directory=\"$Projekty\\strona\\\" "
    "autor=\"\xa3ucja Z\xb9" "b\" webadress=\"http://example.org/\" creationdate=\"2024.01.02\" "
    "lastmodified=\"2024.03.04\">\r\n"
    "<COMMENT>Pierwsza linia\r\nDruga si\xea</COMMENT>\r\n"
    "<AUTOOPEN filename=\"{$PRJ}index.html\">\r\n"
    "<AUTOOPEN filename=\"{$PRJ}img\\styl.css\">\r\n"
    "<EXTERNALFILE filename=\"C:\\zewn\\plik.txt\">\r\n"
    "</PROJECT>\r\n";

TEST_F(ProjectFile, NewWritesTheTemplateAndShowsIt)
{
    // New answers 0 once it has written the template. The "$Projekty" macro resolves to a folder
    // under the fixture's temporary directory, so the file is read back as "Projekty/a.zpr".
    ASSERT_EQ(project->New(QStringLiteral("$Projekty\\a.zpr")), 0);
    // Both date fields of the template carry the current date, so the expected bytes are assembled
    // around today() rather than fixed.
    const QByteArray t = today().toLatin1();
    // The template is compared byte for byte, including the CR LF endings and the empty line
    // before the closing tag.
    EXPECT_EQ(readBytes(QStringLiteral("Projekty/a.zpr")),
              "<!-- Projekt utworzony programem ZOLVI -->\r\n"
              "<PROJECT name=\"nazwa projektu\" version=\"1.0\" directory=\"\"autor=\"\" webadress=\"\" creationdate=\"" +
                  t + "\" lastmodified=\"" + t + "\"><COMMENT>Komentarz</COMMENT>\r\n\r\n</PROJECT>\r\n");
    // FileName holds the path as FormatPath resolves it, not the macro form that was passed to
    // New.
    EXPECT_EQ(project->FileName, FormatPath(QStringLiteral("$Projekty\\a.zpr")));
    EXPECT_TRUE(project->Enabled);
    // A freshly written template counts as saved: Modified is false although no Save was called.
    EXPECT_FALSE(project->Modified);
    EXPECT_TRUE(project->page().optionsEnabled);
    EXPECT_EQ(project->GetName(), QStringLiteral("nazwa projektu"));
    EXPECT_EQ(project->GetVersion(), QStringLiteral("1.0"));
    // The glued directory=""autor="" still gives two empty attributes.
    EXPECT_EQ(project->GetDir(), QString());
    EXPECT_EQ(project->GetAutor(), QString());
    EXPECT_EQ(project->GetWebAdress(), QString());
    EXPECT_EQ(project->GetCreationDate(), today());
    EXPECT_EQ(project->GetLastModified(), today());
    EXPECT_EQ(project->Getcomment(), QStringLiteral("Komentarz"));
    EXPECT_EQ(project->AutoOpenedFiles()->Count(), 0);
    EXPECT_EQ(project->ExternalFiles()->Count(), 0);
    // New asks the host to refill its project list exactly once; listRefills counts those calls,
    // and Remove adds a second one later.
    EXPECT_EQ(host->listRefills, 1);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// A full round trip: the sample is set on a new project, saved, closed, loaded and saved again,
// and the file must match kSampleBytes both times.
TEST_F(ProjectFile, SavedProjectIsExactAndReadsBack)
{
    ASSERT_EQ(project->New(QStringLiteral("$Projekty\\s.zpr")), 0);
    fillSample(*project);
    // The setters called by fillSample mark the open project as modified, and Save relies on that
    // state to have something to write.
    ASSERT_TRUE(project->Modified);
    // Save answers 0 and clears Modified. The byte comparison then fixes the encoding, the
    // attribute order, the line endings and the trailing newline all at once.
    ASSERT_EQ(project->Save(), 0);
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(readBytes(QStringLiteral("Projekty/s.zpr")), kSampleBytes);

    ASSERT_EQ(project->Close(), 0);
    EXPECT_FALSE(project->Enabled);
    EXPECT_EQ(project->page().creationDate, QStringLiteral("0000.00.00"));
    // The two auto-open targets are created only now, under the folder named by the directory
    // attribute. The coming Load expands "{$PRJ}" to that folder and finds both files.
    QDir(dir.path()).mkpath(QStringLiteral("Projekty/strona/img"));
    writeBytes(QStringLiteral("Projekty/strona/index.html"), "i");
    writeBytes(QStringLiteral("Projekty/strona/img/styl.css"), "s");
    EXPECT_EQ(project->page().comment, QStringLiteral("Komentarz"));
    host->opened.clear();
    // Load answers 0 and leaves Modified false, so reading a file does not count as a change.
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\s.zpr")), 0);
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(project->GetName(), QStringLiteral("Strona główna"));
    EXPECT_EQ(project->GetAutor(), QStringLiteral("Łucja Ząb"));
    EXPECT_EQ(project->GetDir(), QStringLiteral("$Projekty\\strona\\"));
    EXPECT_EQ(project->Getcomment(), QStringLiteral("Pierwsza linia\r\nDruga się"));
    EXPECT_EQ(project->GetLastModified(), QStringLiteral("2024.03.04"));
    // Both auto-open files are opened as they are read.
    EXPECT_EQ(host->opened, QStringList({QStringLiteral("{$PRJ}index.html"), QStringLiteral("{$PRJ}img\\styl.css")}));
    // Text() puts CR LF after every entry, the last one included.
    EXPECT_EQ(project->ExternalFiles()->Text(), QStringLiteral("C:\\zewn\\plik.txt\r\n"));

    // Written again unchanged: the same bytes.
    ASSERT_EQ(project->Save(), 0);
    // Writing an unchanged loaded project must give back the first file exactly, so nothing is
    // lost or altered between reading and writing.
    EXPECT_EQ(readBytes(QStringLiteral("Projekty/s.zpr")), kSampleBytes);
}

// Each case starts from a fresh fixture, runs one call, and checks the return code and at most one
// shown message.
TEST_F(ProjectFile, ResultCodes)
{
    // An existing file that holds only an opening tag is enough for New to refuse it with -2 and
    // leave it untouched.
    const QByteArray existing = "<PROJECT name=\"stary\">\r\n";
    struct Case
    {
        const char *name;
        std::function<void(ProjectFile &)> setUp;
        std::function<int(TProject &)> run;
        int result;
        const char *message; // expected message start, "" for none
    };
    // The codes in these cases are 0 for success or nothing to do, -1 when a file cannot be
    // created, read, written or deleted, and -2 when New meets an existing file.
    const QList<Case> cases{
        {"new over an existing file", [&](ProjectFile &f) { f.writeBytes(QStringLiteral("Projekty/x.zpr"), existing); },
         [](TProject &p) { return p.New(QStringLiteral("$Projekty\\x.zpr")); }, -2, ""},
        {"new in a missing folder", {}, [](TProject &p) { return p.New(QStringLiteral("$Brak\\x.zpr")); }, -1,
         "Nie mogę utworzyć pliku projektu:"},
        {"load of a missing file", {}, [](TProject &p) { return p.Load(QStringLiteral("$Projekty\\brak.zpr")); }, -1, ""},
        {"save without a project", {}, [](TProject &p) { return p.Save(); }, 0, ""},
        {"save to a missing folder", {},
         [](TProject &p) {
             // Enabled and FileName are set by hand, which gives Save an open project whose folder
             // does not exist without going through New.
             p.Enabled = true;
             p.FileName = FormatPath(QStringLiteral("$Brak\\x.zpr"));
             return p.Save();
         },
         -1, "Nie mogę zapisać projektu do pliku:"},
        {"remove of a missing file", {},
         [](TProject &p) {
             p.Enabled = true;
             p.FileName = FormatPath(QStringLiteral("$Projekty\\brak.zpr"));
             // Remove on a file that is not there answers -1, and its message begins by quoting
             // the path.
             return p.Remove();
         },
         -1, "Nie mogę usunąć pliku projektu „"},
        {"close without a project", {}, [](TProject &p) { return p.Close(); }, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown followed by SetUp rebuilds the temporary folder, the project and the message
        // list, so no case sees what an earlier one left behind.
        TearDown();
        SetUp();
        if (c.setUp)
            c.setUp(*this);
        EXPECT_EQ(c.run(*project), c.result);
        // An empty expected text means no message at all. A non-empty one must be the start of the
        // only message shown.
        if (*c.message) {
            ASSERT_EQ(messages.shown.size(), 1);
            EXPECT_TRUE(messages.shown.front().text.startsWith(QString::fromUtf8(c.message)))
                << messages.shown.front().text.toStdString();
        } else {
            EXPECT_TRUE(messages.shown.isEmpty());
        }
    }
    // The refused New changed nothing, on disk or in the object.
    TearDown();
    SetUp();
    // The last check is run again outside the table so the file's bytes and the object's state can
    // also be inspected after the refusal.
    writeBytes(QStringLiteral("Projekty/x.zpr"), existing);
    ASSERT_EQ(project->New(QStringLiteral("$Projekty\\x.zpr")), -2);
    EXPECT_EQ(readBytes(QStringLiteral("Projekty/x.zpr")), existing);
    EXPECT_FALSE(project->Enabled);
    EXPECT_TRUE(project->FileName.isEmpty());
}

// A load of a file that is missing or cannot be read answers -1 and leaves the open project as it was:
// Save writes the open project's own file and Remove deletes that one, never the file asked for.
TEST_F(ProjectFile, AFailedLoadLeavesTheOpenProjectAndItsFile)
{
    struct Case
    {
        const char *what;
        const char *file;
        bool present; // there, but not readable for the user
    } cases[] = {
        {"a missing file", "Projekty/brak.zpr", false},
        {"a file that cannot be read", "Projekty/zamkniety.zpr", true},
    };
    const QByteArray locked = "<PROJECT name=\"obcy\">\r\n</PROJECT>\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(QStringLiteral("Projekty/a.zpr"), "<PROJECT name=\"pierwszy\">\r\n</PROJECT>\r\n");
        ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\a.zpr")), 0);
        const QString open = project->FileName;
        const QString other = path(QString::fromLatin1(c.file));
        if (c.present) {
            writeBytes(QString::fromLatin1(c.file), locked);
            // Only the owner's write bit is left, so the file exists but cannot be opened for
            // reading.
            ASSERT_TRUE(QFile::setPermissions(other, QFile::WriteOwner));
        }
        // Session() is read before the failed load. An equal value afterwards shows that Load did
        // not start a new session.
        const int session = project->Session();
        int result = 0;
        {
            // The failing Load is the only call made while this object is alive; the Save and
            // Remove that follow run after its scope ends.
            zolvi::test::FilePermissions asUser(dir.path());
            result = project->Load(other);
        }
        EXPECT_EQ(result, -1);
        EXPECT_EQ(project->FileName, open);
        EXPECT_EQ(project->Session(), session);
        EXPECT_TRUE(project->Enabled);
        EXPECT_EQ(project->GetName(), QStringLiteral("pierwszy"));
        project->SetName(QStringLiteral("zmieniony"));
        EXPECT_EQ(project->Save(), 0);
        EXPECT_TRUE(readBytes(QStringLiteral("Projekty/a.zpr")).contains("name=\"zmieniony\""));
        EXPECT_EQ(project->Remove(), 0);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Projekty/a.zpr"))));
        EXPECT_EQ(QFile::exists(other), c.present);
        if (c.present) {
            EXPECT_EQ(readBytes(QString::fromLatin1(c.file)), locked);
        }
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ProjectFile, WriteFailuresAreLoggedAndLeaveTheProjectOpen)
{
    // A New into a missing folder answers -1. Unlike the -2 refusal, it leaves the project open
    // with the template values.
    ASSERT_EQ(project->New(QStringLiteral("$Brak\\n.zpr")), -1);
    EXPECT_TRUE(project->Enabled);
    // The message is the fixed text followed directly by the shown form of the resolved path, with
    // no space between them.
    EXPECT_EQ(messages.texts(), QStringList(QStringLiteral("Nie mogę utworzyć pliku projektu:") +
                                            shownPath(FormatPath(QStringLiteral("$Brak\\n.zpr")))));
    // What could not be written stays to be saved.
    project->Modified = false;
    // The Save fails for the same folder and sets Modified back to true, although the test had
    // cleared it, so the unsaved state is not lost.
    EXPECT_EQ(project->Save(), -1);
    EXPECT_TRUE(project->Modified);
    EXPECT_TRUE(project->Enabled);
    const QByteArray log = readBytes(QStringLiteral("Data/Log/CurrentLog.xml"));
    // After the failed New and the failed Save, the English text must appear twice in the log.
    EXPECT_EQ(log.count("Cannot create project file:"), 2) << log.constData();
    EXPECT_TRUE(log.contains("msgtype=\"warning\" priority=\"6\"")) << log.constData();
}

TEST_F(ProjectFile, RemoveDeletesTheFileAndClosesTheProject)
{
    ASSERT_EQ(project->New(QStringLiteral("$Projekty\\r.zpr")), 0);
    project->SetName(QStringLiteral("r"));
    // Remove deletes the file and also closes the project, which is why the page options are
    // turned off and the name is empty afterwards.
    ASSERT_EQ(project->Remove(), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Projekty/r.zpr"))));
    EXPECT_FALSE(project->Enabled);
    EXPECT_FALSE(project->page().optionsEnabled);
    EXPECT_EQ(project->page().name, QString());
    // There are two refills: one from New and one from Remove.
    EXPECT_EQ(host->listRefills, 2);
    // Once the only project file is gone, the static ProjectFileNames answers an empty list.
    EXPECT_EQ(TProject::ProjectFileNames(), QStringList());
}

TEST_F(ProjectFile, ReaderAppendsAndKeepsWhatTheFileLacks)
{
    // The file has no name attribute, an EXTERNALFILE whose only key is not "filename", and an
    // unknown INNY tag, which is passed over without a message being checked.
    writeBytes(QStringLiteral("Projekty/l.zpr"), "<PROJECT version=\"3\">\r\n<AUTOOPEN filename=\"a.txt\">\r\n"
                                                 "<EXTERNALFILE plik=\"b.txt\">\r\n<INNY x=\"1\">\r\n</PROJECT>\r\n");
    // The name set before loading survives, because Load only overwrites the fields the file
    // provides.
    project->SetName(QStringLiteral("zostaje"));
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\l.zpr")), 0);
    // The second Load follows without a Close in between. The lists are appended to, not replaced.
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\l.zpr")), 0);
    EXPECT_EQ(project->GetName(), QStringLiteral("zostaje"));
    EXPECT_EQ(project->GetVersion(), QStringLiteral("3"));
    // The first attribute's value, whatever its key; a second load doubles both lists.
    EXPECT_EQ(project->AutoOpenedFiles()->Text(), QStringLiteral("a.txt\r\na.txt\r\n"));
    EXPECT_EQ(project->ExternalFiles()->Text(), QStringLiteral("b.txt\r\nb.txt\r\n"));
}

// What a load leaves out is said in one message that names the project file, and each entry or file
// with its reason; what a delete cannot do is said too.
TEST_F(ProjectFile, FailureTextsNameWhatFailedAndWhy)
{
    // projectFile is the shown path of the project file, and skipped is the heading that opens the
    // one message each load gives.
    const QString projectFile = shownPath(path(QStringLiteral("Projekty/t.zpr")));
    const QString skipped = QStringLiteral("Z projektu „%1” pominięto:\n").arg(projectFile);
    struct Case
    {
        const char *what;
        QByteArray file;
        std::function<int(ProjectFile &)> run;
        int result;
        QString message;
        QStringList autoOpened; // the list afterwards
    };
    // The first two cases only load; the others wrap the load or the remove in their own setup.
    const auto load = [](ProjectFile &f) { return f.project->Load(QStringLiteral("$Projekty\\t.zpr")); };
    const QList<Case> cases{
        {"entries without their attribute",
         "<PROJECT name=\"z\">\r\n<EXTERNALFILE filename=\"e.txt\">\r\n<AUTOOPEN>\r\n<EXTERNALFILE>\r\n"
         "<AUTOOPEN filename=\"/brak/p.txt\">\r\n</PROJECT>\r\n",
         load, 0,
         skipped + QStringLiteral("wiersz 3: pozycja <AUTOOPEN> nie ma atrybutu z nazwą pliku\n"
                                  "wiersz 4: pozycja <EXTERNALFILE> nie ma atrybutu z nazwą pliku\n"
                                  "„/brak/p.txt”: plik lub katalog nie istnieje"),
         {QStringLiteral("/brak/p.txt")}},
        {"a project whose folder has moved",
         "<PROJECT name=\"m\" directory=\"/stary/folder/\">\r\n<COMMENT>a\r\nb</COMMENT>\r\n"
         "<AUTOOPEN filename=\"{$PRJ}index.html\">\r\n<AUTOOPEN filename=\"{$PRJ}css\\styl.css\">\r\n</PROJECT>\r\n",
         load, 0,
         skipped + QStringLiteral("„/stary/folder/index.html”: plik lub katalog nie istnieje\n"
                                  "„/stary/folder/css/styl.css”: plik lub katalog nie istnieje"),
         {QStringLiteral("{$PRJ}index.html"), QStringLiteral("{$PRJ}css\\styl.css")}},
        {"a file that cannot be opened",
         "<PROJECT name=\"d\" directory=\"$Projekty\\\">\r\n<AUTOOPEN filename=\"{$PRJ}duzy.txt\">\r\n"
         "<AUTOOPEN filename=\"{$PRJ}a.txt\">\r\n</PROJECT>\r\n",
         [](ProjectFile &f) {
             // host->failing names the one entry the host refuses to open. Its reason is added
             // under the heading, while a.txt still opens and both entries stay listed.
             f.writeBytes(QStringLiteral("Projekty/duzy.txt"), "d");
             f.writeBytes(QStringLiteral("Projekty/a.txt"), "a");
             f.host->failing = QStringLiteral("{$PRJ}duzy.txt");
             return f.project->Load(QStringLiteral("$Projekty\\t.zpr"));
         },
         0,
         skipped + QStringLiteral("Plik \"%1\" jest za duży.").arg(shownPath(path(QStringLiteral("Projekty/duzy.txt")))),
         {QStringLiteral("{$PRJ}duzy.txt"), QStringLiteral("{$PRJ}a.txt")}},
        {"a project file that cannot be deleted", "<PROJECT name=\"r\">\r\n</PROJECT>\r\n",
         [](ProjectFile &f) {
             // The load comes first so the project is open. Putting a folder in place of the file
             // then makes Remove answer -1 with the "to jest katalog" reason.
             f.project->Load(QStringLiteral("$Projekty\\t.zpr"));
             QFile::remove(f.path(QStringLiteral("Projekty/t.zpr")));
             QDir(f.dir.path()).mkpath(QStringLiteral("Projekty/t.zpr")); // in its place, a folder
             return f.project->Remove();
         },
         -1, QStringLiteral("Nie mogę usunąć pliku projektu „%1”: to jest katalog.").arg(projectFile), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // removeRecursively clears the folder that the last case leaves at this path, so
        // writeBytes can create the file again.
        QDir(path(QStringLiteral("Projekty/t.zpr"))).removeRecursively();
        writeBytes(QStringLiteral("Projekty/t.zpr"), c.file);
        // Closing, clearing the messages and clearing host->failing give every case a closed
        // project and a clean host.
        project->Close();
        messages.shown.clear();
        host->failing.clear();
        EXPECT_EQ(c.run(*this), c.result);
        // Each case ends with exactly one message, whether the load succeeded or Remove failed.
        EXPECT_EQ(messages.texts(), QStringList(c.message));
        // The rest of the project loads; a project that could not be deleted stays open.
        EXPECT_TRUE(project->Enabled);
        // The list is compared only after a successful load; the failed Remove case expects no
        // entries.
        if (c.result == 0) {
            EXPECT_EQ(project->autoOpenedFiles().toStringList(), c.autoOpened);
        }
    }
    // The project named "r" from the last case is still open after its failed Remove.
    EXPECT_EQ(project->GetName(), QStringLiteral("r"));
    QDir(path(QStringLiteral("Projekty/t.zpr"))).removeRecursively();
}

TEST_F(ProjectFile, AutoOpenFilesOpenFromTheFolderBeingRead)
{
    QDir(dir.path()).mkpath(QStringLiteral("strona/img"));
    writeBytes(QStringLiteral("strona/img/a.png"), "a");
    // The directory attribute holds the absolute folder in the file system's encoding, written raw
    // into the project file.
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("strona/")));
    writeBytes(QStringLiteral("Projekty/o.zpr"), "<PROJECT name=\"o\" directory=\"" + folder + "\">\r\n"
                                                 "<AUTOOPEN filename=\"{$PRJ}img\\a.png\">\r\n</PROJECT>\r\n");
    ASSERT_EQ(project->Close(), 0);
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\o.zpr")), 0);
    // host->opened records the entry as it is stored, and host->expanded records it after "{$PRJ}"
    // has been replaced by the folder, with the entry's backslash kept.
    EXPECT_EQ(host->opened, QStringList(QStringLiteral("{$PRJ}img\\a.png")));
    EXPECT_EQ(host->expanded, QStringList(path(QStringLiteral("strona/")) + QStringLiteral("img\\a.png")));
    // A closed project leaves "{$PRJ}" empty again.
    writeBytes(QStringLiteral("Projekty/p.zpr"), "<PROJECT directory=\"/inny/\">\r\n<AUTOOPEN>\r\n");
    // p.zpr has a bare AUTOOPEN and no closing tag, yet it loads with 0 and sets the folder that
    // the macro uses.
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\p.zpr")), 0);
    EXPECT_EQ(FormatPath(QStringLiteral("{$PRJ}x")), QStringLiteral("/inny/x"));
    project->Close();
    // After Close, "{$PRJ}" expands to nothing, so only the rest of the path remains.
    EXPECT_EQ(FormatPath(QStringLiteral("{$PRJ}x")), QStringLiteral("x"));
    // A folder given with path macros stands for the folder they name.
    project->SetDir(QStringLiteral("$Projekty\\strona\\"));
    // Setting Enabled directly makes the macro answer without loading a file. Its expansion passes
    // through FormatPath again, so the folder's own macro is resolved too.
    project->Enabled = true;
    EXPECT_EQ(FormatPath(QStringLiteral("{$PRJ}x")), FormatPath(QStringLiteral("$Projekty\\strona\\x")));
}

TEST_F(ProjectFile, QuotesAndBracketsAreWrittenAsEntities)
{
    ASSERT_EQ(project->New(QStringLiteral("$Projekty\\q.zpr")), 0);
    project->SetName(QStringLiteral("a\"b<c>"));
    ASSERT_EQ(project->Save(), 0);
    // Save writes the quote and the angle brackets as entities inside the attribute, and Load
    // decodes them back to the typed name.
    EXPECT_TRUE(readBytes(QStringLiteral("Projekty/q.zpr")).contains("<PROJECT name=\"a&quot;b&lt;c&gt;\" version=\"1.0\""));
    project->Close();
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\q.zpr")), 0);
    EXPECT_EQ(project->GetName(), QStringLiteral("a\"b<c>"));
}

// Every value of the file, whatever it holds, reads back as it was typed.
TEST_F(ProjectFile, EveryValueReadsBackAsTyped)
{
    // The values cover quotes, key-like text, ready-made entities, backslashes, CR LF pairs,
    // characters the file encoding cannot hold, a lone ">" and the empty string.
    const QList<QString> values{
        QStringLiteral("Moje \"strony\" <a>"),
        QStringLiteral("http://x.pl/?name=zly&version=9"),
        QStringLiteral("it's & 'that' &amp; &#65;"),
        QStringLiteral("C:\\a\\b/c=d\\"),
        QStringLiteral("raz\r\ndwa\r\n"),
        QStringLiteral("\tzażółć gęślą jaźń ŻÓŁW"),
        QStringLiteral("Ω € 日本 😀 end"),
        QStringLiteral(">"),
        QString(),
    };
    // A value's place in the file: every attribute of "PROJECT", the comment and both lists.
    struct Field
    {
        const char *name;
        void (TProject::*set)(const QString &);
        QString (TProject::*get)() const;
    };
    // Member-function pointers let a single loop set and read every PROJECT attribute and the
    // comment.
    const Field fields[] = {
        {"name", &TProject::SetName, &TProject::GetName},
        {"version", &TProject::SetVersion, &TProject::GetVersion},
        {"autor", &TProject::SetAutor, &TProject::GetAutor},
        {"webadress", &TProject::SetWebAdress, &TProject::GetWebAdress},
        {"creationdate", &TProject::SetCreationDate, &TProject::GetCreationDate},
        {"lastmodified", &TProject::SetLastModified, &TProject::GetLastModified},
        {"comment", &TProject::SetComment, &TProject::Getcomment},
    };
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        // The old file is deleted before New, because New refuses an existing file with -2.
        QFile::remove(path(QStringLiteral("Projekty/v.zpr")));
        project->Close();
        ASSERT_EQ(project->New(QStringLiteral("$Projekty\\v.zpr")), 0);
        for (const Field &f : fields)
            (project.get()->*f.set)(value);
        // The folder is built from the value, so the directory attribute carries the value as
        // well. Its trailing slash means SetDir keeps the text exactly as given.
        const QString folder = QStringLiteral("/nie ma/") + value + QLatin1Char('/');
        project->SetDir(folder);
        project->AddAutoOpenedFile(value);
        project->AddExternalFile(value);
        // The extra "po" after the value checks that reading the value does not swallow the entry
        // that follows it.
        project->AddExternalFile(QStringLiteral("po"));
        ASSERT_EQ(project->Save(), 0);
        EXPECT_TRUE(messages.shown.isEmpty());

        project->Close();
        ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\v.zpr")), 0);
        messages.shown.clear(); // the auto-open file is none: the load said so
        for (const Field &f : fields)
            EXPECT_EQ((project.get()->*f.get)(), value) << f.name;
        EXPECT_EQ(project->GetDir(), folder);
        EXPECT_EQ(project->autoOpenedFiles().toStringList(), QStringList(value));
        EXPECT_EQ(project->externalFiles().toStringList(), QStringList({value, QStringLiteral("po")}));
    }
    // What windows-1250 cannot hold is written as a character reference.
    project->SetName(QStringLiteral("Ω😀"));
    ASSERT_EQ(project->Save(), 0);
    // Each character outside the encoding becomes one decimal reference, the emoji included as a
    // single reference rather than two for its UTF-16 halves.
    EXPECT_TRUE(readBytes(QStringLiteral("Projekty/v.zpr")).contains("name=\"&#937;&#128512;\""));
}

// Files written without entities, as every earlier version wrote them, read as before; a key inside
// a value is part of the value.
TEST_F(ProjectFile, FilesWithoutEntitiesReadAsBefore)
{
    // The sample file, written without entities, must load and then save back identical.
    writeBytes(QStringLiteral("Projekty/s.zpr"), kSampleBytes);
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\s.zpr")), 0);
    EXPECT_EQ(project->GetName(), QStringLiteral("Strona główna"));
    EXPECT_EQ(project->GetDir(), QStringLiteral("$Projekty\\strona\\"));
    ASSERT_EQ(project->Save(), 0);
    EXPECT_EQ(readBytes(QStringLiteral("Projekty/s.zpr")), kSampleBytes);

    // The "name=" and "version=" inside webadress are part of that value and do not replace the
    // real name and version attributes.
    writeBytes(QStringLiteral("Projekty/w.zpr"),
               "<PROJECT name=\"dobry\" version=\"1\" webadress=\"http://x.pl/?name=zly&version=9\" autor=\"A & B\">\r\n"
               "<COMMENT>x & y &nieznane; &#;</COMMENT>\r\n<EXTERNALFILE filename=\"a&b.txt\">\r\n</PROJECT>\r\n");
    project->Close();
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\w.zpr")), 0);
    EXPECT_EQ(project->GetName(), QStringLiteral("dobry"));
    EXPECT_EQ(project->GetVersion(), QStringLiteral("1"));
    EXPECT_EQ(project->GetWebAdress(), QStringLiteral("http://x.pl/?name=zly&version=9"));
    EXPECT_EQ(project->GetAutor(), QStringLiteral("A & B"));
    // An unknown entity and an empty "&#;" are kept literally, and so is a bare "&".
    EXPECT_EQ(project->Getcomment(), QStringLiteral("x & y &nieznane; &#;"));
    EXPECT_EQ(project->externalFiles().toStringList(), QStringList(QStringLiteral("a&b.txt")));
}

// A comment of a file written without entities reads whole, as written, whatever it holds; "Zapisz"
// then writes it back whole.
TEST_F(ProjectFile, CommentsWrittenWithoutEntitiesReadWhole)
{
    const struct
    {
        const char *written; // between <COMMENT> and </COMMENT>
        QString read;
    } cases[] = {
        {"Cena < 5 z\xb3", QStringLiteral("Cena < 5 zł")},
        {"Komentarz & <b>stary</b>", QStringLiteral("Komentarz & <b>stary</b>")},
        {"a > b <", QStringLiteral("a > b <")},
        {"<p>\r\nwiersz <i>drugi</i>\r\n", QStringLiteral("<p>\r\nwiersz <i>drugi</i>\r\n")},
        {"&lt;b&gt; &amp;", QStringLiteral("<b> &")},
        {"a&#0;b &#x0; &#65;", QStringLiteral("a&#0;b &#x0; A")}, // no NUL in a value
        {"", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        writeBytes(QStringLiteral("Projekty/c.zpr"),
                   QByteArray("<PROJECT name=\"c\">\r\n<COMMENT>") + c.written +
                       "</COMMENT>\r\n<AUTOOPEN filename=\"/brak.txt\">\r\n<EXTERNALFILE filename=\"e.txt\">\r\n"
                       "</PROJECT>\r\n");
        project->Close();
        ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\c.zpr")), 0);
        EXPECT_EQ(project->Getcomment(), c.read);
        EXPECT_EQ(project->GetName(), QStringLiteral("c"));
        EXPECT_EQ(project->autoOpenedFiles().toStringList(), QStringList(QStringLiteral("/brak.txt")));
        EXPECT_EQ(project->externalFiles().toStringList(), QStringList(QStringLiteral("e.txt")));
        // The comment is saved in the current form and loaded again, and it must match the text
        // read from the older form.
        ASSERT_EQ(project->Save(), 0);
        project->Close();
        ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\c.zpr")), 0);
        EXPECT_EQ(project->Getcomment(), c.read);
    }
}

TEST_F(ProjectFile, CommentAndAuthorReadBackExactly)
{
    struct Case
    {
        const char *name;
        QString comment, autor;
        QString commentBack; // the comment as read back
        const char *written;  // a piece of the written file
    };
    // In the memo case a lone LF and a lone CR are both written as CR LF, so commentBack differs
    // from comment. A line break in the author is written as character references, which keeps the
    // attribute on one line.
    const QList<Case> cases{
        {"brackets in the comment", QStringLiteral("a <b> c"), QStringLiteral("x"), QStringLiteral("a <b> c"),
         "<COMMENT>a &lt;b&gt; c</COMMENT>"},
        {"quote and key in the author", QStringLiteral("k"), QStringLiteral("Jan \"Kowal\" name=x <j@k.pl>"),
         QStringLiteral("k"), "autor=\"Jan &quot;Kowal&quot; name=x &lt;j@k.pl&gt;\""},
        {"a typed entity", QStringLiteral("&lt; &amp;"), QStringLiteral("A & B"), QStringLiteral("&lt; &amp;"),
         "<COMMENT>&amp;lt; &amp;amp;</COMMENT>"},
        {"line feeds of the memo", QStringLiteral("raz\ndwa\rtrzy\r\n"), QStringLiteral("x"),
         QStringLiteral("raz\r\ndwa\r\ntrzy\r\n"), "<COMMENT>raz\r\ndwa\r\ntrzy\r\n</COMMENT>\r\n"},
        {"a line break in the author", QStringLiteral("k"), QStringLiteral("a\r\nb"), QStringLiteral("k"),
         "autor=\"a&#13;&#10;b\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(QStringLiteral("Projekty/h.zpr")));
        project->Close();
        ASSERT_EQ(project->New(QStringLiteral("$Projekty\\h.zpr")), 0);
        project->SetName(QStringLiteral("n"));
        project->SetComment(c.comment);
        project->SetAutor(c.autor);
        ASSERT_EQ(project->Save(), 0);
        const QByteArray bytes = readBytes(QStringLiteral("Projekty/h.zpr"));
        EXPECT_TRUE(bytes.contains(c.written)) << bytes.constData();
        project->Close();
        ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\h.zpr")), 0);
        EXPECT_EQ(project->GetName(), QStringLiteral("n"));
        EXPECT_EQ(project->Getcomment(), c.commentBack);
        EXPECT_EQ(project->GetAutor(), c.autor);
    }
    // A file of an older version with a bare "&" reads as before.
    writeBytes(QStringLiteral("Projekty/o.zpr"), "<PROJECT autor=\"A & B\">\r\n<COMMENT>x & y</COMMENT>\r\n");
    project->Close();
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\o.zpr")), 0);
    // The file has a bare "&" in both places and no closing PROJECT tag; both values still read
    // literally.
    EXPECT_EQ(project->GetAutor(), QStringLiteral("A & B"));
    EXPECT_EQ(project->Getcomment(), QStringLiteral("x & y"));
}

TEST_F(ProjectFile, DeletingStaysInsideTheProjectFolder)
{
    QDir(dir.path()).mkpath(QStringLiteral("Projekty/p/img/male"));
    QDir(dir.path()).mkpath(QStringLiteral("obcy"));
    writeBytes(QStringLiteral("Projekty/p/img/a.png"), "a");
    writeBytes(QStringLiteral("Projekty/p/img/male/b.png"), "b");
    writeBytes(QStringLiteral("Projekty/p/index.html"), "i");
    writeBytes(QStringLiteral("obcy/cel.txt"), "c");
    // The ".." places poza.txt in Projekty, outside the project folder.
    writeBytes(QStringLiteral("Projekty/p/../poza.txt"), "p");
    // The link sits inside the project folder but points to "obcy", which lies outside it.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("obcy")), path(QStringLiteral("Projekty/p/link"))));

    // With no project open there is no folder, so DeleteFromFolder answers false.
    EXPECT_FALSE(project->DeleteFromFolder(QStringLiteral("index.html"))); // no project open
    ASSERT_EQ(project->New(QStringLiteral("$Projekty\\d.zpr")), 0);
    project->SetDir(QStringLiteral("$Projekty\\p")); // no trailing separator
    project->Modified = false;
    // A path that climbs out with ".." or passes through the link is refused with false, and
    // Modified stays unchanged.
    EXPECT_FALSE(project->DeleteFromFolder(QStringLiteral("..\\poza.txt")));
    EXPECT_FALSE(project->DeleteFromFolder(QStringLiteral("link\\cel.txt")));
    EXPECT_FALSE(project->Modified);
    EXPECT_TRUE(project->DeleteFromFolder(QStringLiteral("link")));
    EXPECT_TRUE(project->DeleteFromFolder(QStringLiteral("img")));
    // Only successful deletions set Modified.
    EXPECT_TRUE(project->Modified);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Projekty/p/img"))));
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("Projekty/p/link"))).isSymLink());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("obcy/cel.txt"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Projekty/poza.txt"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Projekty/p/index.html"))));
    EXPECT_EQ(project->PathInFolder(QStringLiteral("img\\a.png")), FormatPath(QStringLiteral("$Projekty\\p\\img\\a.png")));
}

// An entry that names no regular file opens nothing and is logged; the rest of the project loads.
TEST_F(ProjectFile, AutoOpenEntriesThatAreNoFilesAreSkipped)
{
    QDir(dir.path()).mkpath(QStringLiteral("Projekty/p/sub"));
    writeBytes(QStringLiteral("Projekty/p/a.txt"), "a");
    writeBytes(QStringLiteral("Projekty/p/b.txt"), "b");
    const QString fifo = path(QStringLiteral("Projekty/p/fifo"));
    // mkfifo makes a named pipe. Together with /dev/null, a missing file and a folder, it forms
    // the four entries that are not regular files.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeBytes(QStringLiteral("Projekty/f.zpr"),
               "<PROJECT name=\"f\" directory=\"$Projekty\\p\\\">\r\n"
               "<AUTOOPEN filename=\"{$PRJ}a.txt\">\r\n<AUTOOPEN filename=\"{$PRJ}fifo\">\r\n"
               "<AUTOOPEN filename=\"/dev/null\">\r\n<AUTOOPEN filename=\"{$PRJ}brak.txt\">\r\n"
               "<AUTOOPEN filename=\"{$PRJ}sub\">\r\n<AUTOOPEN filename=\"{$PRJ}b.txt\">\r\n"
               "<EXTERNALFILE filename=\"e.txt\">\r\n</PROJECT>\r\n");
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\f.zpr")), 0);
    EXPECT_TRUE(project->Enabled);
    // Only the two regular files are opened, in the order of their entries.
    EXPECT_EQ(host->opened, QStringList({QStringLiteral("{$PRJ}a.txt"), QStringLiteral("{$PRJ}b.txt")}));
    // The entries stay the project's, to be saved with it.
    EXPECT_EQ(project->AutoOpenedFiles()->Count(), 6);
    EXPECT_EQ(project->ExternalFiles()->Text(), QStringLiteral("e.txt\r\n"));
    const QByteArray log = readBytes(QStringLiteral("Data/Log/CurrentLog.xml"));
    // Each skipped entry appears in the log under its expanded path.
    for (const char *skipped : {"p/fifo", "/dev/null", "p/brak.txt", "p/sub"})
        EXPECT_TRUE(log.contains(skipped)) << skipped;
    EXPECT_EQ(project->Close(), 0);
    // Close empties the entry lists.
    EXPECT_EQ(project->AutoOpenedFiles()->Count(), 0);
}

// The page shows a loaded project once, not once for every entry; the same for many files added at once.
TEST_F(ProjectFile, PageShowsALoadOnce)
{
    // Fifty external entries give the load many chances to refresh the page, yet it must do so
    // only once.
    QByteArray file = "<PROJECT name=\"d\" version=\"2\">\r\n<COMMENT>k</COMMENT>\r\n";
    for (int i = 0; i < 50; ++i)
        file += "<EXTERNALFILE filename=\"plik" + QByteArray::number(i) + ".txt\">\r\n";
    writeBytes(QStringLiteral("Projekty/d.zpr"), file + "</PROJECT>\r\n");
    host->pageShows = 0;
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\d.zpr")), 0);
    EXPECT_EQ(host->pageShows, 1);
    EXPECT_EQ(project->ExternalFiles()->Count(), 50);
    host->pageShows = 0;
    // Three files added in one call cause one refresh and mark the project as modified.
    project->AddExternalFiles({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    EXPECT_EQ(host->pageShows, 1);
    EXPECT_EQ(project->ExternalFiles()->Count(), 53);
    EXPECT_TRUE(project->Modified);
    // A load that skips an entry shows the page once too, before it says what it skipped.
    writeBytes(QStringLiteral("Projekty/z.zpr"), "<PROJECT name=\"z\">\r\n<EXTERNALFILE>\r\n");
    host->pageShows = 0;
    messages.shown.clear();
    // The file has a bare EXTERNALFILE and no closing tag. It still refreshes the page once and
    // gives one message.
    EXPECT_EQ(project->Load(QStringLiteral("$Projekty\\z.zpr")), 0);
    EXPECT_EQ(host->pageShows, 1);
    EXPECT_EQ(messages.shown.size(), 1);
}

// The folder ends in a separator whatever gives it, so "{$PRJ}" + a name is a file inside it.
TEST_F(ProjectFile, FolderKeepsItsTrailingSeparator)
{
    // In these cases the added separator is a backslash when the given text contains one anywhere,
    // as "C:\\strony/a" shows, and a slash otherwise. A lone "$" and the empty string stay
    // unchanged.
    const struct
    {
        const char *given, *kept;
    } cases[] = {
        {"/x/pf", "/x/pf/"},
        {"/x/pf/", "/x/pf/"},
        {"$Projekty\\p", "$Projekty\\p\\"},
        {"$Projekty\\p\\", "$Projekty\\p\\"},
        {"C:\\strony/a", "C:\\strony/a\\"},
        {"$", "$"},
        {"", ""},
    };
    // GetDir answers only for an open project, so Enabled is set before the loop.
    project->Enabled = true;
    for (const auto &c : cases) {
        project->SetDir(QString::fromUtf8(c.given));
        EXPECT_EQ(project->GetDir(), QString::fromUtf8(c.kept)) << c.given;
    }
    writeBytes(QStringLiteral("Projekty/t.zpr"), "<PROJECT name=\"t\" directory=\"/x/pf\">\r\n"
                                                 "<AUTOOPEN filename=\"{$PRJ}index.html\">\r\n</PROJECT>\r\n");
    project->Close();
    ASSERT_EQ(project->Load(QStringLiteral("$Projekty\\t.zpr")), 0);
    // The folder read from a file gets its separator too, so the macro joins it with the name
    // without a gap.
    EXPECT_EQ(project->GetDir(), QStringLiteral("/x/pf/"));
    EXPECT_EQ(FormatPath(QStringLiteral("{$PRJ}index.html")), QStringLiteral("/x/pf/index.html"));
}

TEST_F(ProjectFile, GettersAnswerOnlyForAnOpenProject)
{
    // Setters also work on a closed project: they set Modified and the page, but the getters
    // answer empty strings until Enabled is true.
    project->SetDir(QStringLiteral("/gdzies/"));
    project->SetName(QStringLiteral("n"));
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(project->page().dir, QStringLiteral("/gdzies/"));
    EXPECT_EQ(project->GetDir(), QString());
    EXPECT_EQ(project->GetName(), QString());
    EXPECT_EQ(FormatPath(QStringLiteral("{$PRJ}index.html")), QStringLiteral("index.html"));
    project->Enabled = true;
    EXPECT_EQ(project->GetDir(), QStringLiteral("/gdzies/"));
    // The macro is matched without regard to case, and the folder is joined to the rest of the
    // path unchanged.
    EXPECT_EQ(FormatPath(QStringLiteral("{$prj}img\\a.png")), QStringLiteral("/gdzies/img\\a.png"));
    project.reset();
    // Once the project object has been destroyed, the macro expands to nothing again.
    EXPECT_EQ(FormatPath(QStringLiteral("{$PRJ}index.html")), QStringLiteral("index.html"));
}

TEST_F(ProjectFile, FolderTreeFollowsTheFolder)
{
    QDir(dir.path()).mkpath(QStringLiteral("Projekty/strona"));
    project->SetDir(QStringLiteral("$Projekty\\strona\\"));
    project->SetDir(QStringLiteral("$Projekty\\brak\\"));
    project->SetDir(QString());
    // The host receives the resolved path for a folder that exists, and an empty string for a
    // missing folder and for an empty one.
    EXPECT_EQ(host->folders, QStringList({FormatPath(QStringLiteral("$Projekty\\strona\\")), QString(), QString()}));
}

TEST_F(ProjectFile, RemovingListEntries)
{
    project->AddAutoOpenedFile(QStringLiteral("A.txt"));
    project->AddAutoOpenedFile(QStringLiteral("a.TXT"));
    project->AddExternalFile(QStringLiteral("e.txt"));
    project->Modified = false;
    // Removing a name that is not in the list still answers true but leaves Modified false.
    EXPECT_TRUE(project->RemoveExternalFile(QStringLiteral("inny.txt")));
    EXPECT_FALSE(project->Modified);
    // Names are compared without regard to case, so "E.TXT" removes "e.txt".
    EXPECT_TRUE(project->RemoveExternalFile(QStringLiteral("E.TXT")));
    EXPECT_TRUE(project->Modified);
    project->Modified = false;
    // Only one entry goes. The earlier "A.txt" matches first and is removed, while "a.TXT" stays.
    EXPECT_TRUE(project->RemoveAutoOpenedFile(QStringLiteral("a.txt")));
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(project->AutoOpenedFiles()->Text(), QStringLiteral("a.TXT\r\n"));
    EXPECT_EQ(project->ExternalFiles()->Count(), 0);
}

} // namespace
