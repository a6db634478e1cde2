/*
 * Tests how console programs are run and how their output becomes lines. SplitConsoleOutput and
 * ConsoleLineSplitter decide how CR, CRLF and LF end or overwrite a line, and the splitter must
 * give the same lines however its input is cut. ExecConsoleApp starts a program or script from the
 * temporary program folder, appends its merged output to a StringList and returns its exit code.
 * After each run, the tests check that no child process is left to reap. DeleteDirectory and
 * DeleteDirContents are checked against links, protected folders and a file that cannot be
 * removed.
 */
#include "support/program/TempProgramDir.h"
#include "support/FilePermissions.h"
#include "app/program/ConsoleRunner.h"
#include "platform/errors/Errors.h"
#include "platform/text/StringList.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace zolvi;

namespace {

TEST(ConsoleLineSplitter, CutsOutputIntoLines)
{
    struct Case { QByteArray output; QStringList lines; };
    // A lone CR restarts the current line, so only the last progress text stays. Empty input and a
    // trailing line end each yield a final empty line. Bytes that are not valid UTF-8 still decode
    // to the same text, and a 300-character line shows there is no line-length cut.
    const Case cases[] = {
        {"", {""}},
        {"x\r\ny", {"x", "y"}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\nb\n", {"a", "b", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"10%\r20%\r30%\r\ndone", {"30%", "done"}},
        {"5%\r50%\n", {"50%", ""}},
        {"\r\n", {"", ""}},
        {"za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n", {QString::fromUtf8("zażółć"), ""}},
        {"za\xbf\xf3\xb3\xe6", {QString::fromUtf8("zażółć")}},
        {QByteArray(300, 'a') + "\r\nb", {QString(300, 'a'), "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitConsoleOutput(c.output), c.lines) << c.output.toStdString();
}

TEST(ConsoleLineSplitter, PiecesSplitAnywhereGiveTheSameLines)
{
    const QByteArray output = "first\r\nsecond\r\n1%\r2%\rthird\nlast";
    // Every cut point from 0 to the full size is tried, including one inside a CRLF and one just
    // after a CR.
    for (qsizetype cut = 0; cut <= output.size(); ++cut) {
        QStringList lines;
        // newLine true starts a new entry and false replaces the last one, as a progress redraw
        // after a CR does; the first call appends even when false.
        ConsoleLineSplitter splitter([&](const QString &line, bool newLine) {
            if (newLine || lines.isEmpty())
                lines.append(line);
            else
                lines.last() = line;
        });
        splitter.feed(output.constData(), cut);
        splitter.feed(output.constData() + cut, output.size() - cut);
        // flush hands over the unterminated tail, "last" here, which no line end has emitted yet.
        splitter.flush();
        EXPECT_EQ(lines, SplitConsoleOutput(output)) << cut;
    }
}

class ConsoleRunnerTest : public TempProgramDir
{
protected:
    // Writes the body into the temporary folder, optionally adds owner execute permission, and
    // returns the full path.
    QString script(const QString &name, const QByteArray &body, bool executable = false)
    {
        writeFile(name, body);
        if (executable)
            QFile::setPermissions(path(name), QFile::permissions(path(name)) | QFile::ExeOwner);
        return path(name);
    }
    // True when this process has no child left, running or ended.
    static bool noChildren()
    {
        int status = 0;
        // With WNOHANG, a finished but unreaped child would be returned rather than fail, so
        // ECHILD proves the runner reaped everything it started.
        return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
    }
};

TEST_F(ConsoleRunnerTest, ScriptOutputAndExitCode)
{
    // stderr is merged into the same stream: " err" continues the unterminated "y" line, and exit
    // 3 becomes the return value.
    const QString sh = script("run.sh", "printf 'x\\r\\ny'\necho ' err' >&2\nexit 3\n");
    StringList output;
    output.Add("earlier");
    int calls = 0;
    // Lines already in the list are kept and new output is appended; the callback ran three times,
    // matching the three lines added.
    EXPECT_EQ(ExecConsoleApp(sh, QString(), output, [&](StringList &) { ++calls; }, QString()), 3);
    EXPECT_EQ(output.toStringList(), QStringList({"earlier", "x", "y err", ""}));
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(noChildren());
}

TEST_F(ConsoleRunnerTest, BatchFilesRunThroughTheShellWithSplitArguments)
{
    // The upper-case .BAT extension is still run through the shell; the script prints each
    // argument in brackets, then the working folder.
    const QString bat = script("args.BAT", "for a in \"$@\"; do printf '[%s]\\r\\n' \"$a\"; done\npwd\n");
    makeDir("work");
    StringList output;
    // The parameters are split like a command line, so ";touch …" arrives as one plain argument
    // and is never run; no "hacked" file may appear.
    const QString params = QStringLiteral("\"a b\" c \";touch %1\"").arg(path("hacked"));
    EXPECT_EQ(ExecConsoleApp(bat, params, output, nullptr, path("work")), 0);
    EXPECT_EQ(output.toStringList(),
              QStringList({"[a b]", "[c]", QStringLiteral("[;touch %1]").arg(path("hacked")),
                           QDir(path("work")).canonicalPath(), ""}));
    EXPECT_FALSE(QFile::exists(path("hacked")));
}

TEST_F(ConsoleRunnerTest, ProgramsAreFoundAlongThePath)
{
    StringList output;
    // A bare name is looked up along PATH; the runs of spaces vanish because the words become
    // separate arguments.
    EXPECT_EQ(ExecConsoleApp("echo", "hello   world", output, nullptr, QString()), 0);
    EXPECT_EQ(output.toStringList(), QStringList({"hello world", ""}));
    StringList more;
    EXPECT_EQ(ExecConsoleApp("false", QString(), more, nullptr, QString()), 1);
    // An executable file with a #! line is started directly, with its parameter passed on.
    const QString own = script("tool", "#!/bin/sh\necho own $1\n", true);
    StringList own1;
    EXPECT_EQ(ExecConsoleApp(own, "x", own1, nullptr, QString()), 0);
    EXPECT_EQ(own1.toStringList(), QStringList({"own x", ""}));
}

TEST_F(ConsoleRunnerTest, RefusedProgramsStartNothing)
{
    // The .txt file would create "started" if it ran, but its extension is refused before anything
    // starts.
    script("notes.txt", "touch started\n");
    // Executable but with no interpreter line, so it is refused as an unsupported image.
    script("plain", "echo no interpreter line\n", true);
    struct Case { QString app; QString message; };
    const Case cases[] = {
        {path("notes.txt"), path("notes.txt") + " has invalid file extension"},
        {"no-such-program-zolvi", "Could not find file no-such-program-zolvi"},
        {path("missing.sh"), "Could not find file " + path("missing.sh")},
        {path("plain"), "Executable image is not a supported type"},
    };
    for (const Case &c : cases) {
        StringList output;
        try {
            // Each refusal throws EInOutError with the listed message and adds no output.
            ExecConsoleApp(c.app, QString(), output, nullptr, dir());
            ADD_FAILURE() << "no error for " << c.app.toStdString();
        } catch (const EInOutError &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(output.Count(), 0);
    }
    EXPECT_FALSE(QFile::exists(path("started")));
}

TEST_F(ConsoleRunnerTest, MissingWorkingFolderIsAnError)
{
    const QString sh = script("ok.sh", "echo ok\n");
    StringList output;
    // A missing working folder throws before any output and leaves no child behind.
    EXPECT_THROW(ExecConsoleApp(sh, QString(), output, nullptr, path("nowhere")), EInOutError);
    EXPECT_EQ(output.Count(), 0);
    EXPECT_TRUE(noChildren());
}

TEST_F(ConsoleRunnerTest, ProgramStillRunningAfterTheWaitAnswersStillActive)
{
    // The script closes stdout and stderr and then sleeps past the 200 ms wait, so its output has
    // ended while the process still runs.
    const QString sh = script("stay.sh", "echo before\nexec >&- 2>&-\nsleep 2\n");
    StringList output;
    // The wait runs out and kStillActive is returned; noChildren then shows the running script is
    // no longer this process's child.
    EXPECT_EQ(ExecConsoleApp(sh, QString(), output, nullptr, QString(), 200), kStillActive);
    EXPECT_EQ(output.toStringList(), QStringList({"before", ""}));
    EXPECT_TRUE(noChildren());
}

TEST_F(ConsoleRunnerTest, DeleteDirectoryRemovesTheFolderPartWithoutFollowingLinks)
{
    makeDir("tree/sub/deeper");
    writeFile("tree/a.txt", "a");
    writeFile("tree/.hidden", "h");
    writeFile("tree/sub/deeper/b.txt", "b");
    makeDir("outside");
    writeFile("outside/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(path("outside"), path("tree/sub/link")));
    ASSERT_TRUE(QFile::link(path("outside/keep.txt"), path("tree/filelink")));

    // The backslash path is cut at its last separator; the folder part "tree" is removed and the
    // file name after it is ignored.
    DeleteDirectory(path("tree\\ignored-name.txt"));
    EXPECT_FALSE(QFile::exists(path("tree")));
    // Both links inside the tree are removed as links; what they point to outside is left intact.
    EXPECT_EQ(readFile("outside/keep.txt"), "keep");
}

TEST_F(ConsoleRunnerTest, DeleteDirContentsKeepsTheFolderAndRefusesDangerousOnes)
{
    makeDir("snip/x");
    writeFile("snip/x/y.txt", "y");
    writeFile("snip/z.txt", "z");
    DeleteDirContents(path("snip"));
    EXPECT_TRUE(QDir(path("snip")).isEmpty());

    writeFile("precious.txt", "p");
    // The program folder itself, the home folder, the root and an empty string are all refused.
    for (const QString &d : {dir(), QDir::homePath() + "/", QStringLiteral("/"), QString()})
        EXPECT_THROW(DeleteDirContents(d), EInOutError) << d.toStdString();
    EXPECT_THROW(DeleteDirectory("no-folder-part"), EInOutError);
    // The folder part of this path is the program folder, which is refused, so precious.txt
    // survives.
    EXPECT_THROW(DeleteDirectory(path("precious.txt")), EInOutError);
    EXPECT_EQ(readFile("precious.txt"), "p");
}

// The folder that stays is named with the reason of its own removal.
TEST_F(ConsoleRunnerTest, UndeletableFileStopsTheRemovalOfItsFolder)
{
    makeDir("t/locked");
    writeFile("t/locked/f.txt", "f");
    writeFile("t/other.txt", "o");
    const auto open = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    // "t" stays writable, but "t/locked" loses write permission, so f.txt cannot be unlinked from
    // it.
    QFile::setPermissions(path("t"), open | QFile::WriteOwner | QFile::WriteOther);
    QFile::setPermissions(path("t/locked"), open);
    const QString message = test::failureAsUser(path("t"), [&] { DeleteDirectory(path("t/")); });
    // Write permission is restored so the fixture can remove the temporary folder afterwards.
    QFile::setPermissions(path("t/locked"), open | QFile::WriteOwner);
    // The message names the inner folder that stayed, not "t"; other.txt is gone, so removal went
    // on past the failure.
    EXPECT_EQ(message, QStringLiteral("Nie mogę usunąć folderu „%1”: katalog nie jest pusty.").arg(path("t/locked")));
    EXPECT_FALSE(QFile::exists(path("t/other.txt")));
    EXPECT_TRUE(QFile::exists(path("t/locked/f.txt")));
}

} // namespace
