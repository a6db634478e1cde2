#pragma once
// The unit Classes beyond the interpreter's TStrings: the rest of TStringList (Delimiter, DelimitedText,
// QuoteChar, Objects, streams), TList, and the streams TMemoryStream and TFileStream.
#include "script/ScriptValue.h"

#include <QByteArray>
#include <QFile>
#include <vector>

namespace zolvi {

class HostRegistry;

// TList: a list of any values (objects, numbers), compared by identity for objects.
struct TList
{
    std::vector<ScriptValue> items;
};

// A stream of bytes with a position.
class TStream
{
public:
    virtual ~TStream() = default;
    virtual qint64 size() const = 0;
    virtual void setSize(qint64 size) = 0;
    virtual QByteArray read(qint64 count) = 0;
    virtual qint64 write(const QByteArray &bytes) = 0;
    qint64 position = 0;

protected:
    qint64 endOfWrite(qint64 count) const;
};

class TMemoryStream : public TStream
{
public:
    qint64 size() const override { return bytes.size(); }
    void setSize(qint64 size) override;
    QByteArray read(qint64 count) override;
    qint64 write(const QByteArray &data) override;
    QByteArray bytes;
};

class TFileStream : public TStream
{
public:
    TFileStream(const QString &systemPath, int mode); // EFCreateError / EFOpenError
    qint64 size() const override { return m_file.size(); }
    void setSize(qint64 size) override;
    QByteArray read(qint64 count) override;
    qint64 write(const QByteArray &data) override;

private:
    QFile m_file;
};

// File modes of TFileStream.Create.
enum FileMode : int { fmOpenRead = 0, fmOpenWrite = 1, fmOpenReadWrite = 2, fmCreate = 0xFFFF };

void RegisterClassesUnit(HostRegistry &adapter);

} // namespace zolvi
