#pragma once
// The program's error types: every failure that travels as an exception is one of these.
#include <QString>
#include <exception>

namespace zolvi {

class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    virtual const char *className() const { return "Exception"; }

private:
    QString m_message;
    QByteArray m_utf8;
};

#define ZOLVI_ERROR_CLASS(Name, Base)                                   \
    class Name : public Base                                            \
    {                                                                   \
    public:                                                             \
        using Base::Base;                                               \
        const char *className() const override { return #Name; }        \
    };

ZOLVI_ERROR_CLASS(EInOutError, Error)
ZOLVI_ERROR_CLASS(EFileError, Error)
ZOLVI_ERROR_CLASS(EListError, Error)
ZOLVI_ERROR_CLASS(EStringListError, EListError) // a string list's own errors
ZOLVI_ERROR_CLASS(EDLLLoadError, Error)
ZOLVI_ERROR_CLASS(EIniFileException, Error)
ZOLVI_ERROR_CLASS(EConvertError, Error)

// "List index out of bounds (%d)"
EListError listIndexError(long long index);

} // namespace zolvi
