#pragma once
// The end-to-end harness: a private session bus for the test program, a fresh program folder in a
// temporary directory (stub dialog libraries configured in its main.ini), the real editor started
// in it offscreen, and its event log.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <utility>

// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace zolvi::e2e {

// The temporary root of this test program: HOME and the XDG folders point into it.
QString testRoot();
// The environment of every editor started here (offscreen, the private bus, the XDG folders).
QProcessEnvironment editorEnvironment();
// The activation file the editor registers in the private XDG_DATA_HOME.
QString serviceFilePath();
// True when some process owns the name "Zolvi.Edytor" on the private bus.
bool editorOnBus();
// Waits until the name is owned (or released, with `owned` false); false on timeout.
bool waitForBusName(bool owned, int timeoutMs = 60000);

class ProgramFolder
{
public:
    // A copy of the built program folder; `withPlugin` adds the test plug-in to "Wtyczki".
    explicit ProgramFolder(bool withPlugin = false);
    QString dir() const { return m_dir; }
    QString program() const { return m_dir + QStringLiteral("/zolvi"); }
    QString logPath() const;
    QString logText() const; // the event log, decoded
    // The queue file the stub dialog libraries answer from (one line per call).
    QString stubQueue() const { return m_dir + QStringLiteral("/stub-queue.txt"); }

private:
    QString m_dir;
};

// Arguments handed to the editor byte for byte: names that are not UTF-8, which no QString carries.
struct RawArguments
{
    explicit RawArguments(QList<QByteArray> arguments) : bytes(std::move(arguments)) {}
    QList<QByteArray> bytes;
};

// One process of the editor.
class Editor
{
public:
    Editor(const ProgramFolder &folder, const QStringList &args = {}, const QString &workDir = QString());
    Editor(const ProgramFolder &folder, const RawArguments &args, const QString &workDir = QString());
    ~Editor(); // ends the process if it still runs
    QProcess &process() { return m_process; }
    // Runs to its end; false on timeout.
    bool waitForExit(int timeoutMs = 60000);
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    QString output() const;

private:
    void start(const ProgramFolder &folder, const QString &program, const QStringList &args, const QString &workDir);

    QProcess m_process;
    mutable QString m_output;
};

// Ends every editor on the private bus (between tests).
void endAllEditors();

// Writes a file (a failure when it cannot be opened); reads one ("" when it is missing).
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

} // namespace zolvi::e2e
