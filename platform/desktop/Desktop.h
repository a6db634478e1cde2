#pragma once
// Program launch and opening files with the desktop's default application. Arguments are always a
// list handed to the program itself, never a shell command line.
#include <QList>
#include <QString>
#include <QStringList>

namespace zolvi {

class Desktop
{
public:
    virtual ~Desktop() = default;
    // Opens a file, folder or URL with its default application (xdg-open).
    virtual bool openDocument(const QString &target, const QString &workingDir, QString *error = nullptr) = 0;
    // Starts a program detached.
    virtual bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDir,
                              QString *error = nullptr) = 0;

    // The shell's verb on a file: an executable (ELF, or "#!" with the execute bit) is started with
    // the parameters split into a list (double quotes group, no shell); anything else is opened with
    // openDocument (the parameters are then not used). Every verb acts as "open". A relative name
    // is looked for in the working folder, a bare name also on PATH.
    bool shellExecute(const QString &operation, const QString &nativeFile, const QString &parameters,
                      const QString &workingDir, QString *error = nullptr);
    static bool isExecutableFile(const QString &nativeFile);
    static QStringList splitParameters(const QString &parameters);
};

class SystemDesktop : public Desktop
{
public:
    bool openDocument(const QString &target, const QString &workingDir, QString *error = nullptr) override;
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDir,
                      QString *error = nullptr) override;
};

class FakeDesktop : public Desktop
{
public:
    struct Launch
    {
        QString program; // "" for openDocument
        QStringList arguments;
        QString target; // openDocument only
        QString workingDir;
    };
    bool openDocument(const QString &target, const QString &workingDir, QString *error = nullptr) override;
    bool startProgram(const QString &program, const QStringList &arguments, const QString &workingDir,
                      QString *error = nullptr) override;

    QList<Launch> launches;
    bool succeed = true;
};

Desktop &desktop();
void setDesktop(Desktop *desktop); // not owned; nullptr restores SystemDesktop

} // namespace zolvi
