#pragma once
// The XML event log "$Data\Log\CurrentLog.xml", windows-1250, CR LF.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zolvi {

QString EventLogPath();  // FormatPath("$Data\Log\CurrentLog.xml")

// Recreates the log with its three header lines; throws EInOutError when it cannot be written.
void WriteLogHeader();

// Appends one event line. A missing log file is recreated with its header first. A failure is
// never thrown: the answer is false and the operation that logged goes on.
bool LogEvent(const QString &source, const QString &sourceType, const QString &msg,
              const QString &msgType, int priority);

// Appends the closing "</data>" line after a completed close; false when it cannot be written.
bool WriteLogClosing();

// The bytes of one event line (CR LF included), as LogEvent writes it at `when`.
QByteArray FormatLogEvent(const QDateTime &when, const QString &source, const QString &sourceType,
                          const QString &msg, const QString &msgType, int priority);

} // namespace zolvi
