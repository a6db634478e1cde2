#pragma once
// Shared by the tests that build the real main window: the application object, a fresh program folder
// (the repository's default data, the folders the program writes to, the two file lists).
#include "support/QStringPrinter.h"

#include "app/mainwindow/ErrorHandler.h"
#include "platform/files/PathLayer.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zolvi::test {

// The application object for the whole test program; `ready` runs once it exists.
class AppEnvironment : public ::testing::Environment
{
public:
    explicit AppEnvironment(std::string name, std::function<void()> ready = {})
        : m_name(std::move(name)), m_ready(std::move(ready))
    {
    }
    void SetUp() override
    {
        static int argc = 1;
        static char *argv[] = {m_name.data(), nullptr};
        if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen:")) // a test may give the screen's size
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = new TApplication(argc, argv);
        if (m_ready)
            m_ready();
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    std::string m_name;
    std::function<void()> m_ready;
    TApplication *m_app = nullptr;
};

// A fresh program folder, made the program folder for its lifetime.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withDefaultData = true)
    {
        const QString root = path();
        if (withDefaultData)
            copyTree(QStringLiteral(ZOLVI_SOURCE_DIR "/data/"), root);
        for (const char *d : {"Data/Log", "Data/Temp", "Projekty", "Zasoby", "Pascript", "Listy", "szablony",
                              "Wtyczki", "Data/Skrypty/Units", "Data/Skrypty/Std"})
            QDir().mkpath(root + QString::fromLatin1(d));
        // The two list files, as a program folder holds them.
        for (const char *list : {"Data/LastOpenedFiles.txt", "Data/MostLikedFiles.txt"})
            if (!QFile::exists(root + QString::fromLatin1(list)))
                write(QString::fromLatin1(list), QByteArray());
        setProgramDir(root);
    }
    ~ProgramFolder() { setProgramDir(QString()); }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    bool ok() const { return m_dir.isValid(); }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path() + relative;
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    QByteArray read(const QString &relative) const
    {
        QFile f(path() + relative);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void remove(const QString &relative) const { QFile::remove(path() + relative); }

private:
    // The data folder as shipped: its build file and generator tools stay behind.
    static void copyTree(const QString &from, const QString &to)
    {
        QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            const QString rel = QDir(from).relativeFilePath(src);
            if (rel == QLatin1String("CMakeLists.txt") || rel.startsWith(QLatin1String("tools/")))
                continue;
            const QString dst = to + rel;
            QDir().mkpath(QFileInfo(dst).absolutePath());
            QFile::copy(src, dst);
        }
    }

    QTemporaryDir m_dir;
};

} // namespace zolvi::test
