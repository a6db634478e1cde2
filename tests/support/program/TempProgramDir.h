/*
 * Gives each test a fresh "Zolvi/" folder inside a temporary directory and points the platform's
 * program folder at it. SetUp must run before any path helper is used. TearDown clears the
 * program-folder setting, and QTemporaryDir removes the files when the fixture is destroyed.
 */
#pragma once
// A fresh program folder in a temp directory for each test.
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

class TempProgramDir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The trailing "/" lets path() join by plain concatenation, e.g. path("Data/x.ini") gives
        // "<tmp>/Zolvi/Data/x.ini".
        m_dir = m_tmp.path() + QStringLiteral("/Zolvi/");
        ASSERT_TRUE(QDir().mkpath(m_dir));
        zolvi::setProgramDir(m_dir);
    }
    void TearDown() override { zolvi::setProgramDir(QString()); }

    // The program folder, with a trailing "/".
    const QString &dir() const { return m_dir; }
    QString path(const QString &relative) const { return m_dir + relative; }

    void makeDir(const QString &relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    void writeFile(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(path(relative));
        // Parent folders are made first, so a nested path can be written without calling makeDir;
        // a failure here surfaces as the open assertion below.
        QDir().mkpath(QFileInfo(f).absolutePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << relative.toStdString();
        f.write(bytes);
    }
    QByteArray readFile(const QString &relative) const
    {
        QFile f(path(relative));
        // A missing or unreadable file reads as empty bytes, the same result an empty file gives.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_tmp;
    QString m_dir;
};
