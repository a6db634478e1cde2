#pragma once
// Shared by the main-window tests: the application object, a temporary program folder and the
// event log's lines.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zolvi::test {

// A fresh program folder: the repository's default data plus the folders the program writes to.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDefaultData = true);
    ~ProgramFolder();
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    void write(const QString &relative, const QByteArray &bytes) const;
    void remove(const QString &relative) const;
    bool ok() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// Lines of the event log of the current program folder (CR LF split, last empty line dropped).
QStringList logLines();
// The message texts of the event lines, in order.
QStringList logMessages();

} // namespace zolvi::test

#include <ostream>
// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
