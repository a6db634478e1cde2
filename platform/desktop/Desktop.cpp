/*
 * Routes program launches and document opening through a swappable Desktop. shellExecute resolves
 * the file name, tests whether the file is executable, then calls the virtual startProgram or
 * openDocument. SystemDesktop starts detached processes, using xdg-open for documents. FakeDesktop
 * only records each call in launches and answers succeed. desktop() returns the Desktop given to
 * setDesktop, else the SystemDesktop held here.
 */
#include "platform/desktop/Desktop.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zolvi {

namespace {

SystemDesktop g_system;
Desktop *g_current = nullptr;

} // namespace

bool Desktop::isExecutableFile(const QString &nativeFile)
{
    const QFileInfo fi(nativeFile);
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    QFile f(nativeFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The execute bit alone is not enough: only an ELF header or a leading "#!" counts, so an
    // executable-flagged text document is opened instead of started.
    const QByteArray head = f.read(4);
    return head == QByteArray("\x7f" "ELF", 4) || head.startsWith("#!");
}

QStringList Desktop::splitParameters(const QString &parameters)
{
    return QProcess::splitCommand(parameters);
}

bool Desktop::shellExecute(const QString &operation, const QString &nativeFile, const QString &parameters,
                           const QString &workingDir, QString *error)
{
    Q_UNUSED(operation); // every verb is "open" here
    // A relative name is looked for in the working folder, then (a bare name) on PATH.
    QString file = nativeFile;
    // Example: "run.sh" with workingDir "/opt/x" becomes "/opt/x/run.sh" when that exists; a bare
    // "gedit" missing from the current folder is searched on PATH. A name with a slash is never
    // searched, and a failed search leaves the name unchanged.
    if (QFileInfo(file).isRelative() && !workingDir.isEmpty() && QFileInfo::exists(QDir(workingDir).filePath(file)))
        file = QDir(workingDir).filePath(file);
    else if (!file.contains(QLatin1Char('/')) && !QFileInfo::exists(file))
        if (const QString found = QStandardPaths::findExecutable(file); !found.isEmpty())
            file = found;
    if (isExecutableFile(file))
        return startProgram(file, splitParameters(parameters), workingDir, error);
    // Anything not an executable file, a URL or a name not found included, goes to openDocument
    // and the parameters are dropped.
    return openDocument(file, workingDir, error);
}

bool SystemDesktop::openDocument(const QString &target, const QString &workingDir, QString *error)
{
    // A URL stays as given; a file goes as a path, never through a shell.
    const bool ok = QProcess::startDetached(QStringLiteral("xdg-open"), {target}, workingDir);
    // startDetached reports only whether xdg-open itself started, not whether it could open the
    // target.
    if (!ok && error)
        *error = QStringLiteral("Cannot open \"%1\"").arg(target);
    return ok;
}

bool SystemDesktop::startProgram(const QString &program, const QStringList &arguments, const QString &workingDir,
                                 QString *error)
{
    const bool ok = QProcess::startDetached(program, arguments, workingDir);
    if (!ok && error)
        *error = QStringLiteral("Cannot start \"%1\"").arg(program);
    return ok;
}

bool FakeDesktop::openDocument(const QString &target, const QString &workingDir, QString *error)
{
    // An empty program marks an openDocument call; every call is recorded, even when succeed is
    // false.
    launches.append({QString(), {}, target, workingDir});
    if (!succeed && error)
        *error = QStringLiteral("Cannot open \"%1\"").arg(target);
    return succeed;
}

bool FakeDesktop::startProgram(const QString &program, const QStringList &arguments, const QString &workingDir,
                               QString *error)
{
    launches.append({program, arguments, QString(), workingDir});
    if (!succeed && error)
        *error = QStringLiteral("Cannot start \"%1\"").arg(program);
    return succeed;
}

Desktop &desktop()
{
    // After setDesktop(nullptr) this is g_system again; a set Desktop is kept alive by its caller.
    return g_current ? *g_current : g_system;
}

void setDesktop(Desktop *d)
{
    g_current = d;
}

} // namespace zolvi
