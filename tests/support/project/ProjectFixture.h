#pragma once
// A program folder of its own with "Projekty\", a message fake and a host that records what the
// project object asked of the window.
#include "app/program/PathMacros.h"
#include "app/project/Project.h"
#include "platform/desktop/MessageService.h"
#include "platform/errors/Errors.h"
#include "platform/text/UserText.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zolvi::test {

struct RecordingHost : ProjectHost
{
    struct Log
    {
        QStringList opened;  // auto-open files handed to the window
        QStringList expanded; // the same through FormatPath at that moment
        QStringList folders; // folder tree requests
        int listRefills = 0;
        int pageShows = 0; // projectChanged calls
        QString failing;   // a file whose opening fails as one over the size bound does
    };
    explicit RecordingHost(std::shared_ptr<Log> log) : log(std::move(log)) {}
    void refillProjectList() override { ++log->listRefills; }
    void openAutoOpened(const QString &file) override
    {
        if (file == log->failing)
            throw EFileError(QStringLiteral("Plik \"%1\" jest za duży.").arg(shownPath(FormatPath(file))));
        log->opened << file;
        log->expanded << FormatPath(file);
    }
    void projectFolderChanged(const QString &folder) override { log->folders << folder; }
    void projectChanged() override { ++log->pageShows; }
    std::shared_ptr<Log> log;
};

class ProjectFixture : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // Path under the program folder ("/" separators).
    QString path(const QString &relative) const;
    QByteArray readBytes(const QString &relative) const;
    void writeBytes(const QString &relative, const QByteArray &bytes) const;
    QString today() const;

    QTemporaryDir dir;
    FakeMessageService messages;
    std::unique_ptr<ScopedMessageService> scopedMessages;
    std::shared_ptr<RecordingHost::Log> host = std::make_shared<RecordingHost::Log>();
    std::unique_ptr<TProject> project;
};

} // namespace zolvi::test
