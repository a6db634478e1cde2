// The start mode from the raw command line, and the activation file the bus starts the editor by.
#include "automation/ServiceFile.h"
#include "automation/StartMode.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace zolvi::automation;

// Each case lists the arguments after the program name and the mode they must give. A switch
// counts only with a single leading dash or slash and an exact name, in any case, so
// "--regserver", "-regserver2" and a bare "regserver" stay Normal. With several switches the last
// two cases show Automation beating RegServer and RegServer beating UnregServer, whatever order
// they appear in.
TEST(StartMode, SwitchesInAnyCaseWithDashOrSlash)
{
    struct Case { std::vector<const char *> args; StartMode mode; };
    const Case cases[] = {
        {{}, StartMode::Normal},
        {{"a.html"}, StartMode::Normal},
        {{"-regserver"}, StartMode::RegServer},
        {{"/REGSERVER"}, StartMode::RegServer},
        {{"-RegServer"}, StartMode::RegServer},
        {{"--regserver"}, StartMode::Normal},
        {{"-regserver2"}, StartMode::Normal},
        {{"regserver"}, StartMode::Normal},
        {{"/UnRegServer"}, StartMode::UnregServer},
        {{"-Embedding"}, StartMode::Automation},
        {{"/automation"}, StartMode::Automation},
        // The tests run in a fixed order: automation first, then register, then unregister.
        {{"-unregserver", "-regserver"}, StartMode::RegServer},
        {{"-regserver", "-embedding"}, StartMode::Automation},
    };
    for (const Case &c : cases) {
        // argv[0] holds the program name, so each case's own arguments start at index 1, as on a
        // real command line.
        std::vector<const char *> argv{"zolvi"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // The streamed text names the first argument, so a failing case can be picked out of the
        // table.
        EXPECT_EQ(startModeFromCommandLine(int(argv.size()), argv.data()), c.mode)
            << (c.args.empty() ? "(none)" : c.args.front());
    }
}

TEST(ServiceFile, WrittenToTheUsersDataFolderAndRemoved)
{
    QTemporaryDir dir;
    // With XDG_DATA_HOME pointing at the temporary folder, serviceFilePath resolves beneath it, so
    // the test never writes into the real data folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const QString path = dir.path() + QStringLiteral("/dbus-1/services/Zolvi.Edytor.service");
    EXPECT_EQ(serviceFilePath(), path);
    QString error;
    ASSERT_TRUE(writeServiceFile(QStringLiteral("/opt/Mój \"Zolvi\"/zolvi"), &error)) << qPrintable(error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The Exec line puts the program path in double quotes and escapes the quotes inside it with
    // backslashes, so a path with spaces and quotes survives. It then adds -Embedding, which the
    // table above maps to Automation.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("[D-BUS Service]\nName=Zolvi.Edytor\nExec=\"/opt/Mój \\\"Zolvi\\\"/zolvi\" -Embedding\n"));
    EXPECT_TRUE(removeServiceFile());
    EXPECT_FALSE(QFile::exists(path));
    // Removing a file that is already gone still reports success.
    EXPECT_TRUE(removeServiceFile());
    // A folder that cannot be made is a failure with a reason.
    QFile blocker(dir.path() + QStringLiteral("/blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // An ordinary file used as XDG_DATA_HOME means the dbus-1/services folder cannot be created
    // beneath it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName()));
    EXPECT_FALSE(writeServiceFile(QStringLiteral("/x/zolvi"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Unsetting the variable keeps it from leaking into later tests.
    qunsetenv("XDG_DATA_HOME");
}
