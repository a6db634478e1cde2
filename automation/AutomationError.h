#pragma once
// A failed automation call: the error name of the reply and the server's message.
#include <QByteArray>
#include <QString>
#include <exception>

namespace zolvi::automation {

class AutomationError : public std::exception
{
public:
    AutomationError(QString name, QString message)
        : m_name(std::move(name)), m_message(std::move(message)), m_utf8(m_message.toUtf8())
    {
    }
    // D-Bus error name, e.g. "Zolvi.IEdytor.Error.Unexpected".
    const QString &name() const { return m_name; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_name;
    QString m_message;
    QByteArray m_utf8;
};

} // namespace zolvi::automation
