#pragma once
// Running a console program or batch file without a window, its output gathered as lines;
// deleting a folder with everything in it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace zolvi {

class RunWatch;
class StringList;

// The exit code ExecConsoleApp answers when the program still runs after the wait.
constexpr int kStillActive = 259;

// Cuts console output into lines: a carriage return ends a line and a line feed marks the next line
// as new (a bare line feed ends the line too); a line not marked new replaces the last one (progress
// counters rewritten with bare carriage returns). Lines are kept whole, however long.
class ConsoleLineSplitter
{
public:
    // Called at every flush: the line's text, and whether it is a new line or replaces the last one.
    using Sink = std::function<void(const QString &line, bool newLine)>;

    explicit ConsoleLineSplitter(Sink sink) : m_sink(std::move(sink)) {}
    void feed(const char *data, qsizetype size);
    void flush();

private:
    Sink m_sink;
    QByteArray m_buffer;
    bool m_newLine = true;
    bool m_afterCr = false;
};

// The lines a program's whole output gives, the final flush included (so "" gives one empty line).
QStringList SplitConsoleOutput(const QByteArray &output);

// Runs appName (".sh", ".bat", ".cmd" through /bin/sh; otherwise an executable found along PATH)
// with appParams split into arguments, in workDir, its standard output and error merged and appended
// to output line by line (onNewLine after each). Answers the exit code (128 + the signal for a program a
// signal ended), kStillActive when the program has not ended 5 s after closing its output. Throws
// EInOutError.
int ExecConsoleApp(const QString &appName, const QString &appParams, StringList &output,
                   const std::function<void(StringList &)> &onNewLine, const QString &workDir,
                   int waitMs = 5000);

// The watch over console runs (the host's stop window; nullptr: none). A stop it asks for kills the
// program and what it started; ExecConsoleApp then answers the killed program's exit code.
void setConsoleRunWatch(RunWatch *watch);

// Removes an empty folder; throws EInOutError when it cannot (or must not: "/", home, program folder).
void RemoveFolder(const QString &folder);
// Deletes the folder part of path (up to its last separator) with all it holds.
void DeleteDirectory(const QString &path);
// Deletes the files and subfolders of dir, leaving dir. Links are removed, never followed. A file
// that cannot be deleted is skipped; a folder that cannot be removed throws EInOutError.
void DeleteDirContents(const QString &dir);

} // namespace zolvi
