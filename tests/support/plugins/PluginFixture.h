// A fresh program folder with the fixture plug-ins, a fake message service and the stubs' files.
#pragma once
#include "platform/desktop/MessageService.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

class PluginFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies a stub library or fixture plug-in from the build into the program folder.
    QString install(const QString &stubName, const QString &relativePath);
    // Lines the stubs recorded, fields split at TAB and unescaped.
    QList<QStringList> recorded() const;
    // Answers the stubs take, one line per call.
    void queue(const QList<QStringList> &answers);
    // The event log line holding text, or "" when none does.
    QString logLine(const QString &text) const;
    // True while the library at path is loaded in this process.
    static bool isLoaded(const QString &path);

    QTemporaryDir dir;
    QString programDir;
    zolvi::FakeMessageService messages;
    std::unique_ptr<zolvi::ScopedMessageService> scopedMessages;
};
