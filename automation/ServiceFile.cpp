/*
 * Builds, writes and removes the session bus activation file for the editor's service. The path
 * comes from the generic data location. The text names the service and gives an Exec line that
 * starts the given program with -Embedding. Writing first creates the file's folder and then
 * replaces any older file.
 */
#include "automation/ServiceFile.h"
#include "automation/MemberTable.h"
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace zolvi::automation {

namespace {

// One argument of the Exec line, quoted for the bus daemon's shell-like parser.
QString quoted(const QString &arg)
{
    QString out = QStringLiteral("\"");
    for (QChar ch : arg) {
        // These four characters would end the quoted argument or be expanded, so each one gets a
        // backslash; for example, /opt/my $x becomes "/opt/my \$x".
        if (ch == u'"' || ch == u'\\' || ch == u'$' || ch == u'`')
            out += u'\\';
        out += ch;
    }
    return out + u'"';
}

} // namespace

QString serviceFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/dbus-1/services/") + QLatin1String(kServiceName) + QStringLiteral(".service");
}

QString serviceFileText(const QString &program)
{
    return QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 -Embedding\n")
        .arg(QLatin1String(kServiceName), quoted(program));
}

bool writeServiceFile(const QString &program, QString *error)
{
    const QString path = serviceFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder of %1").arg(path);
        return false;
    }
    return tryWriteFile(path, serviceFileText(program).toUtf8(), error);
}

bool removeServiceFile()
{
    QFile file(serviceFilePath());
    return !file.exists() || file.remove();
}

} // namespace zolvi::automation
