#pragma once
// Errors of a script run: every one has a message, a line and the unit it happened in.
#include "platform/errors/Errors.h"

namespace zolvi {

class ScriptError : public Error
{
public:
    ScriptError(QString message, int line = 0, QString unit = {}, QString exceptionClass = QStringLiteral("Exception"))
        : Error(std::move(message)), m_line(line), m_unit(std::move(unit)), m_class(exceptionClass.toUtf8()) {}
    int line() const { return m_line; }
    const QString &unit() const { return m_unit; }
    const char *className() const override { return m_class.constData(); }
    void setPlace(int line, const QString &unit)
    {
        m_line = line;
        m_unit = unit;
    }

private:
    int m_line;
    QString m_unit;
    QByteArray m_class;
};

// The message of an error as a run reports it: at most kMaxReportedMessage characters, a long middle (an
// identifier or a value it quotes) left out.
constexpr qsizetype kMaxReportedMessage = 400;
QString reportedMessage(const QString &message);

// Raised inside the run (lexer, parser, run-time library); the run adds the place when it is missing.
[[noreturn]] void scriptError(const QString &message, const char *exceptionClass = "Exception");

} // namespace zolvi
