/*
 * Runs a console program or shell script as a grandchild of this process, with its standard output
 * and error merged into one pipe. The bytes go through ConsoleLineSplitter, which decodes each
 * finished line and hands it to a sink that either appends a line or overwrites the last one.
 * ExecConsoleApp picks what to run: scripts go to /bin/sh, and any other name must be an existing
 * ELF image or "#!" file. runProgram then forks, reads output until the pipe closes and waits on a
 * status pipe for the exit code. One RunWatch pointer, set by setConsoleRunWatch and read by every
 * run, lets a stop request kill the program's process group. The folder functions delete
 * bottom-up: files and links first, then each real subfolder's contents, then the subfolder
 * itself.
 */
#include "app/program/ConsoleRunner.h"
#include "script/RunWatch.h"
#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"
#include "platform/text/UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zolvi {

namespace {

// Linux programs write UTF-8; batch files saved by the editor write windows-1250.
QString decodeLine(const QByteArray &bytes)
{
    // The decoder is stateless, so the check covers this line alone. A single byte sequence that
    // is not valid UTF-8 makes the whole line be decoded as windows-1250 instead.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? Cp1250::decode(bytes) : text;
}

QString extensionOf(const QString &name)
{
    // The extension counts only if its dot comes after the last separator of either kind. For
    // "dir.v2/run", sep is 6 and dot is 3, so the answer is empty. For "a/b.sh" it is ".SH". A
    // name with no dot also gives an empty string.
    const qsizetype sep = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > sep ? name.mid(dot).toUpper() : QString();
}

bool hasSeparator(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

QString absoluteNative(const QString &path)
{
    return QDir::current().absoluteFilePath(nativePath(path));
}

QString findProgram(const QString &appName)
{
    // A name with a separator is a path relative to the current folder and must be a file. A bare
    // name is searched along PATH, and an empty answer means it was not found.
    if (hasSeparator(appName)) {
        const QString path = absoluteNative(appName);
        return QFileInfo(path).isFile() ? path : QString();
    }
    return QStandardPaths::findExecutable(appName);
}

// An ELF image or a script with a "#!" line: what execve runs.
bool isRunnableImage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(file.errorString());
    // Only the first four bytes are compared, so a file shorter than that never matches. A file
    // that cannot be opened throws instead of answering false.
    const QByteArray head = file.read(4);
    return head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!");
}

void closeFd(int &fd)
{
    // Setting fd to -1 makes a second call, such as Pipe's destructor after an explicit close, do
    // nothing.
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Closes every descriptor from 3 up except those in keep (forked child: async-signal-safe only).
void closeAllBut(const int *keep, int count)
{
    // Sorting makes the kept descriptors split the range into gaps, each closed with one
    // close_range. Example: keep {7,4,5} gives sorted 4,5,7. From 3 it closes 3..3, then from
    // becomes 5. It skips 5, so from becomes 6. It closes 6..6, then from becomes 8, and the final
    // call closes 8 upward. The copy holds three entries, so count must not exceed 3.
    int sorted[3] = {keep[0], keep[1], keep[2]};
    std::sort(sorted, sorted + count);
    unsigned from = 3;
    for (int i = 0; i < count; ++i) {
        if (unsigned(sorted[i]) > from)
            ::syscall(SYS_close_range, from, unsigned(sorted[i]) - 1, 0u);
        from = std::max(from, unsigned(sorted[i]) + 1);
    }
    ::syscall(SYS_close_range, from, ~0u, 0u);
}

void writeAll(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    // The loop retries interrupted and short writes. Any other error, or a write of zero bytes,
    // ends it silently, and the caller is told nothing.
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        size -= size_t(n);
    }
}

ssize_t readRetry(int fd, void *buffer, size_t size)
{
    ssize_t n;
    // Only interrupted reads are retried. An answer of 0 means end of file and a negative one
    // means another error. The callers compare the answer against the full size they asked for.
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

struct Pipe {
    int read = -1;
    int write = -1;
    bool open()
    {
        int fds[2];
        // Both ends are close-on-exec, so the started program keeps only the copies that dup2
        // makes onto its standard streams, because those copies lose the flag. The destructor
        // closes whatever ends are still open, also when a throw leaves runProgram.
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    ~Pipe()
    {
        closeFd(read);
        closeFd(write);
    }
};

[[noreturn]] void throwSystemError(int error)
{
    throw EInOutError(QString::fromLocal8Bit(std::strerror(error)));
}

RunWatch *&consoleWatch()
{
    // A single watch serves every run. setConsoleRunWatch replaces it, and runProgram reads the
    // pointer once before its loops start.
    static RunWatch *watch = nullptr;
    return watch;
}

// Starts program with args in workDir through an orphaned watcher process, so the program never
// becomes our zombie: the watcher hands its pid, then its exit code through statusPipe. The program
// leads a process group of its own, so a stop reaches what it started too.
// Feeds the merged output to splitter until the program closes it, then waits up to waitMs for its end;
// a stop the watch asks for meanwhile kills it.
int runProgram(const QString &program, const QStringList &args, const QString &workDir, int waitMs,
               ConsoleLineSplitter &splitter)
{
    // argv points into argBytes, so argBytes must stay alive until execv. Building both before
    // fork keeps allocation out of the children. The program path is encoded by QFile::encodeName
    // and the arguments by the local 8-bit codec.
    QList<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString &a : args)
        argBytes.append(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // An empty workDir leaves the child in the current folder.
    const QByteArray dir = workDir.isEmpty() ? QByteArray() : QFile::encodeName(nativePath(workDir));

    Pipe out, err, status;
    if (!out.open() || !err.open() || !status.open())
        throwSystemError(errno);

    // This is a double fork. The intermediate process exits at once and is reaped below, and the
    // watcher it leaves behind is the parent of the program. That way it is the watcher, not this
    // process, that waits for the program.
    const pid_t intermediate = ::fork();
    if (intermediate < 0)
        throwSystemError(errno);
    if (intermediate == 0) {
        closeFd(out.read);
        closeFd(err.read);
        closeFd(status.read);
        // If the watcher cannot be forked, the intermediate process exits with 1, which the parent
        // reports as EAGAIN. Otherwise it exits with 0.
        const pid_t watcher = ::fork();
        if (watcher != 0)
            ::_exit(watcher < 0 ? 1 : 0);
        // status.write is kept too, because the watcher reports the pid and the exit code through
        // it.
        const int keep[3] = {out.write, err.write, status.write};
        closeAllBut(keep, 3);
        // Nor does it hold on to our standard streams while the program runs.
        const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        // Standard streams 0..2 that are not pipe ends are pointed at /dev/null. Skipping the pipe
        // ends avoids overwriting one that landed on a low number. If /dev/null cannot be opened,
        // the streams stay as they were inherited.
        for (int fd = 0; fd <= 2 && devNull >= 0; ++fd) {
            if (fd != out.write && fd != err.write && fd != status.write)
                ::dup2(devNull, fd);
        }
        // With SIGPIPE ignored, writing to a status pipe whose reader has gone fails with an error
        // instead of killing the watcher before it exits.
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            // The program restores SIGPIPE to its default, because ignored dispositions survive
            // execv. It also clears the signal mask it inherited. setpgid(0, 0) makes its process
            // group id equal its pid, which is what kill(-child) targets.
            struct sigaction deflt = {};
            deflt.sa_handler = SIG_DFL;
            ::sigaction(SIGPIPE, &deflt, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::setpgid(0, 0);
            ::dup2(out.write, 1);
            ::dup2(out.write, 2);
            // If chdir or execv fails, errno goes onto the err pipe as raw int bytes and the exit
            // code is 127. A successful execv closes err.write, because it is close-on-exec, so
            // the parent then reads end of file there.
            if (!dir.isEmpty() && ::chdir(dir.constData()) != 0) {
                const int e = errno;
                writeAll(err.write, &e, sizeof e);
                ::_exit(127);
            }
            ::execv(argv[0], argv.data());
            const int e = errno;
            writeAll(err.write, &e, sizeof e);
            ::_exit(127);
        }
        if (child < 0) {
            const int e = errno;
            writeAll(err.write, &e, sizeof e);
            ::_exit(1);
        }
        // The pid is written first and the exit code later, both as raw ints, and the parent reads
        // them in that same order.
        writeAll(status.write, &child, sizeof child);
        ::close(out.write);
        ::close(err.write);
        int st = 0;
        while (::waitpid(child, &st, 0) < 0 && errno == EINTR) {
        }
        // Example: a program ended by SIGKILL (9) gives 137.
        const int code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        writeAll(status.write, &code, sizeof code);
        ::_exit(0);
    }

    // Until the parent drops its own write ends, out.read could never reach end of file.
    closeFd(out.write);
    closeFd(err.write);
    closeFd(status.write);
    int st = 0;
    // The intermediate process is reaped here. Any result other than a clean exit with 0 means the
    // watcher was never forked.
    while (::waitpid(intermediate, &st, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0)
        throwSystemError(EAGAIN);

    int execError = 0;
    // This read blocks until execv either succeeds (end of file) or reports an error (a full int
    // holding errno). Anything shorter than an int counts as success.
    if (readRetry(err.read, &execError, sizeof execError) == ssize_t(sizeof execError))
        throwSystemError(execError);

    pid_t child = 0;
    // If the pid never arrives, child stays 0, and a stop request then skips the kill.
    if (readRetry(status.read, &child, sizeof child) != ssize_t(sizeof child))
        child = 0;

    RunWatch *watch = consoleWatch();
    if (watch)
        watch->started();
    // The scope guard pairs ended() with started() even when the splitter's sink throws out of the
    // read loop.
    const auto done = qScopeGuard([watch] {
        if (watch)
            watch->ended();
    });
    bool killed = false;
    // The group is killed at most once. killed stays true from then on, even when no pid was
    // known, so both loops stop asking.
    const auto stopAsked = [&] {
        if (!killed && watch && watch->stopRequested()) {
            if (child > 0)
                ::kill(-child, SIGKILL);
            killed = true;
        }
        return killed;
    };
    char buffer[4096];
    for (;;) {
        // With a watch, the read waits in slices of kAskMs so stop requests are checked while
        // output is idle. Without one, it blocks in read. The loop ends at end of file, on a read
        // error, or after a kill.
        if (watch) {
            pollfd ready{out.read, POLLIN, 0};
            const int r = ::poll(&ready, 1, RunWatch::kAskMs);
            if (stopAsked())
                break;
            if (r == 0 || (r < 0 && errno == EINTR))
                continue;
        }
        const ssize_t n = readRetry(out.read, buffer, sizeof buffer);
        if (n <= 0)
            break;
        splitter.feed(buffer, n);
    }

    // The answer stays kStillActive unless the status pipe delivers a code before the deadline. A
    // negative waitMs counts as 0.
    int code = kStillActive;
    pollfd pfd{status.read, POLLIN, 0};
    QDeadlineTimer deadline(std::max(0, waitMs));
    for (;;) {
        const qint64 left = deadline.remainingTime();
        // While a watch can still ask for a stop, each poll lasts at most kAskMs. After a kill, or
        // with no watch, a single poll covers the rest of the deadline.
        const int r = ::poll(&pfd, 1, int(watch && !killed ? std::min<qint64>(left, RunWatch::kAskMs) : left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r > 0) {
            int value = 0;
            // The status pipe becomes readable either with the code or at end of file if the
            // watcher ended without writing one. In the second case the answer stays kStillActive.
            if (readRetry(status.read, &value, sizeof value) == ssize_t(sizeof value))
                code = value;
            break;
        }
        // When the deadline passes, the program is left running and kStillActive is answered.
        if (r < 0 || deadline.hasExpired())
            break;
        stopAsked();
    }
    return code;
}

} // namespace

void ConsoleLineSplitter::feed(const char *data, qsizetype size)
{
    // m_afterCr carries over between calls, so a CR LF pair split across two chunks still ends
    // only one line. Trace of "a\rb\r\nc": "a" is flushed as new. Then "b" is flushed not new and
    // replaces it. The LF after CR flushes nothing but marks the next line as new. The final flush
    // emits "c" as new, giving ["b", "c"].
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            if (!m_afterCr)
                flush(); // a bare line feed ends the line, as Linux programs write it
            m_newLine = true;
        } else if (c == '\r') {
            flush();
        } else {
            m_buffer.append(c);
        }
        m_afterCr = c == '\r';
    }
}

void ConsoleLineSplitter::flush()
{
    // The flags are reset before the sink runs, so a sink that throws still leaves the splitter
    // ready for the next line. An empty buffer is flushed too. For example, "x\n" followed by a
    // final flush gives ["x", ""].
    const bool newLine = m_newLine;
    const QString line = decodeLine(m_buffer);
    m_newLine = false;
    m_buffer.clear();
    m_sink(line, newLine);
}

QStringList SplitConsoleOutput(const QByteArray &output)
{
    QStringList lines;
    ConsoleLineSplitter splitter([&lines](const QString &line, bool newLine) {
        // A replacement that arrives before any line exists is appended, so the first line is
        // never lost.
        if (newLine || lines.isEmpty())
            lines.append(line);
        else
            lines.last() = line;
    });
    splitter.feed(output.constData(), output.size());
    splitter.flush();
    return lines;
}

void setConsoleRunWatch(RunWatch *watch) { consoleWatch() = watch; }

int ExecConsoleApp(const QString &appName, const QString &appParams, StringList &output,
                   const std::function<void(StringList &)> &onNewLine, const QString &workDir, int waitMs)
{
    // Extensions are compared in upper case. The null string in kProgramExtensions admits names
    // with no extension. ".EXE" and ".COM" are admitted by name but must still be ELF images or
    // "#!" files.
    static const QStringList kScriptExtensions{QStringLiteral(".BAT"), QStringLiteral(".CMD"),
                                               QStringLiteral(".SH")};
    static const QStringList kProgramExtensions{QString(), QStringLiteral(".EXE"), QStringLiteral(".COM")};

    const QString ext = extensionOf(appName);
    QString program;
    // QProcess::splitCommand honours double quotes. For a script, its absolute path becomes sh's
    // first argument, ahead of the user's arguments.
    QStringList args = QProcess::splitCommand(appParams);
    if (kScriptExtensions.contains(ext)) {
        // A script is resolved against the current folder even without a separator, never along
        // PATH.
        const QString script = absoluteNative(appName);
        if (!QFileInfo(script).isFile())
            throw EInOutError(QStringLiteral("Could not find file %1").arg(appName));
        program = QStringLiteral("/bin/sh");
        args.prepend(script);
    } else {
        if (!kProgramExtensions.contains(ext))
            throw EInOutError(QStringLiteral("%1 has invalid file extension").arg(appName));
        program = findProgram(appName);
        if (program.isEmpty())
            throw EInOutError(QStringLiteral("Could not find file %1").arg(appName));
        if (!isRunnableImage(program))
            throw EInOutError(QStringLiteral("Executable image is not a supported type"));
    }

    // onNewLine runs after every flush, including flushes that only replaced the last line.
    ConsoleLineSplitter splitter([&](const QString &line, bool newLine) {
        if (newLine || output.Count() == 0)
            output.Add(line);
        else
            output.SetStrings(output.Count() - 1, line);
        if (onNewLine)
            onNewLine(output);
    });
    const int code = runProgram(program, args, workDir, waitMs, splitter);
    // This final flush emits the trailing unterminated line, or an empty line when the output
    // ended with a line break.
    splitter.flush();
    return code;
}

void RemoveFolder(const QString &folder)
{
    if (isDeleteRefused(folder))
        throw EInOutError(QStringLiteral("Nie mogę usunąć folderu: %1").arg(folder));
    // rmdir removes only empty folders. failureReason turns errno into the text of the message.
    const QString native = QDir::cleanPath(nativePath(folder));
    if (::rmdir(QFile::encodeName(native).constData()) != 0)
        throw EInOutError(QStringLiteral("Nie mogę usunąć folderu „%1”: %2.").arg(native, failureReason(errno)));
}

void DeleteDirContents(const QString &dir)
{
    // An empty dir is refused just like a protected folder.
    if (dir.isEmpty() || isDeleteRefused(dir))
        throw EInOutError(QStringLiteral("Nie mogę usunąć folderu: %1").arg(dir));
    // base always ends with a separator, so each subfolder path becomes base + name + "\".
    const bool hasSep = dir.endsWith(QLatin1Char('\\')) || dir.endsWith(QLatin1Char('/'));
    const QString base = hasSep ? dir : dir + QLatin1Char('\\');
    const QList<QFileInfo> entries =
        listEntries(dir, ListFileEntries | ListDirs | ListHidden | ListDanglingLinks);
    // There are two passes. The first removes files and symbolic links, ignoring whether removal
    // succeeds. The second recurses into real subfolders only, emptying each one and then removing
    // it. Recursion depth equals the folder depth.
    for (const QFileInfo &fi : entries) {
        if (!fi.isDir() || fi.isSymLink())
            QFile::remove(fi.absoluteFilePath()); // a link goes, never its target
    }
    for (const QFileInfo &fi : entries) {
        if (fi.isDir() && !fi.isSymLink()) {
            const QString sub = base + fi.fileName() + QLatin1Char('\\');
            DeleteDirContents(sub);
            RemoveFolder(sub);
        }
    }
}

void DeleteDirectory(const QString &path)
{
    // Example: "/tmp/x/y.txt" gives sep 6 and dir "/tmp/x/", which is emptied and then removed. A
    // path with no separator gives an empty dir, which DeleteDirContents refuses. A path ending in
    // a separator deletes that folder itself.
    const qsizetype sep = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString dir = path.left(sep + 1);
    DeleteDirContents(dir);
    RemoveFolder(dir);
}

} // namespace zolvi
