/*
 * Appends event lines in windows-1250 to the XML log, opening and closing the file for each write.
 * A missing file is first given the three header lines. WriteLogHeader truncates the file back to
 * those lines. The closing "</data>" line is written as one more append.
 */
#include "app/program/EventLog.h"
#include "app/program/PathMacros.h"
#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QFile>

namespace zolvi {

namespace {

const QByteArray kHeader =
    "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\"?>\r\n"
    "<?xml-stylesheet alternate=\"yes\" type=\"text/xsl\" href=\"log.xsl\"?>\r\n"
    "<data>\r\n";

bool writeHeader(QString *error)
{
    // The file is truncated before writing. A failure reported only at close counts as failure
    // too, because buffered bytes are written then.
    QFile file(nativePath(EventLogPath()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(kHeader) != kHeader.size()) {
        *error = file.errorString();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// Opens, appends and closes: the file on disk is complete after every line.
bool appendToLog(const QByteArray &bytes)
{
    const QString path = nativePath(EventLogPath());
    QString error;
    // The header's error text is dropped here, so appendToLog only answers false.
    if (!QFile::exists(path) && !writeHeader(&error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // A short write or an error at close both make the answer false.
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

QString EventLogPath()
{
    return FormatPath(QStringLiteral("$Data\\Log\\CurrentLog.xml"));
}

void WriteLogHeader()
{
    QString error;
    if (!writeHeader(&error))
        throw EInOutError(error);
}

QByteArray FormatLogEvent(const QDateTime &when, const QString &source, const QString &sourceType,
                          const QString &msg, const QString &msgType, int priority)
{
    // The time uses dots both in the date and between hours, minutes and seconds. The priority is
    // written as a decimal number.
    const QString line = QLatin1String("<event time=\"") + when.toString(QStringLiteral("dd.MM.yyyy HH.mm.ss"))
                         + QLatin1String("\" source=\"") + source + QLatin1String("\" sourcetype=\"") + sourceType
                         + QLatin1String("\" msgtype=\"") + msgType + QLatin1String("\" priority=\"")
                         + QString::number(priority) + QLatin1String("\">") + msg + QLatin1String("</event>\r\n");
    return Cp1250::encode(line);
}

bool LogEvent(const QString &source, const QString &sourceType, const QString &msg, const QString &msgType,
              int priority)
{
    return appendToLog(FormatLogEvent(QDateTime::currentDateTime(), source, sourceType, msg, msgType, priority));
}

bool WriteLogClosing()
{
    return appendToLog(QByteArrayLiteral("</data>\r\n"));
}

} // namespace zolvi
