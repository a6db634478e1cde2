/*
 * Runs the editor end to end inside a private session. A global gtest environment makes a
 * temporary root holding HOME and the XDG folders, starts its own dbus-daemon there, and records
 * the resulting environment for every editor. ProgramFolder copies the built program into that
 * root, installs the stub dialog libraries and points main.ini at them. Editor starts the program
 * in such a folder with that environment. When an Editor is destroyed, or endAllEditors runs
 * between tests, the editor is stopped and the code waits until the bus shows the name released,
 * so the next test starts with the name free.
 */
#include "support/e2e/Harness.h"

#include "platform/text/Cp1250.h"
#include "platform/files/IniFile.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>

namespace zolvi::e2e {

namespace {

const QString kName = QStringLiteral("Zolvi.Edytor");

// State shared by the environment and the helpers below; `root` is set only in
// PrivateSession::SetUp, so testRoot and everything built on it need that setup to have run first.
struct Session
{
    std::unique_ptr<QTemporaryDir> root;
    QProcessEnvironment env;
    std::unique_ptr<QProcess> bus;
    // Counts program folders made, so each one gets its own name: Zolvi1, Zolvi2, ….
    int folders = 0;
};

Session &session()
{
    static Session s;
    return s;
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The copy keeps the path relative to `from`: with from "/a/b" and src "/a/b/x/y", dst
        // becomes to + "/x/y".
        const QString dst = to + src.mid(from.size());
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            QDir().mkpath(dst);
        else if (!QFile::copy(src, dst))
            ADD_FAILURE() << "cannot copy " << qPrintable(src);
        else
            QFile(dst).setPermissions(info.permissions() | QFile::WriteOwner);
    }
}

void copyFile(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        ADD_FAILURE() << "cannot copy " << qPrintable(from);
}

// A private session bus and private XDG folders for the whole test program.
class PrivateSession : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Session &s = session();
        s.root = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s.root->isValid());
        const QString r = s.root->path();
        const struct { const char *var; const char *dir; } dirs[] = {
            {"HOME", "home"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"},
            {"XDG_CACHE_HOME", "cache"}, {"XDG_RUNTIME_DIR", "runtime"},
        };
        for (const auto &d : dirs) {
            const QString path = r + u'/' + QLatin1String(d.dir);
            QDir().mkpath(path);
            // Each folder is made owner-only; XDG_RUNTIME_DIR in particular is expected to have
            // mode 0700.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv(d.var, QFile::encodeName(path));
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("ZOLVI_STUB_QUEUE", QFile::encodeName(r + QStringLiteral("/stub-queue.txt")));
        qputenv("ZOLVI_STUB_RECORD", QFile::encodeName(r + QStringLiteral("/stub-record.txt")));
        qputenv("ZOLVI_STUB_CALLER", QByteArray(ZOLVI_TEST_PLUGIN_DIR "/zolvi_e2e_caller"));
        // The outer bus address is cleared so nothing started from here reaches the user's real
        // session bus before the private address is set.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        s.bus = std::make_unique<QProcess>();
        s.bus->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        s.bus->start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(s.bus->waitForStarted(10000));
        QByteArray address;
        const QDeadlineTimer deadline(10000);
        // The daemon prints its address on stdout as one line ending in a newline; output is
        // gathered in 100 ms waits until that newline arrives or 10 s pass.
        while (!address.contains('\n') && !deadline.hasExpired()) {
            s.bus->waitForReadyRead(100);
            address += s.bus->readAllStandardOutput();
        }
        ASSERT_TRUE(address.contains('\n')) << "dbus-daemon gave no address";
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
        // Taken only after DBUS_SESSION_BUS_ADDRESS and the XDG variables are set, so every editor
        // started later inherits them.
        s.env = QProcessEnvironment::systemEnvironment();
        static int argc = 1;
        static char name[] = "zolvi-e2e";
        static char *argv[] = {name, nullptr};
        // QDBusConnection needs an application object; one is made only if none exists yet.
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }

    void TearDown() override
    {
        // Editors are ended before the daemon goes, while their bus name can still be looked up.
        endAllEditors();
        Session &s = session();
        if (s.bus) {
            s.bus->terminate();
            s.bus->waitForFinished(5000);
        }
    }
};

[[maybe_unused]] ::testing::Environment *const g_session = ::testing::AddGlobalTestEnvironment(new PrivateSession);

} // namespace

QString testRoot()
{
    return session().root->path();
}

QProcessEnvironment editorEnvironment()
{
    return session().env;
}

QString serviceFilePath()
{
    return testRoot() + QStringLiteral("/data/dbus-1/services/Zolvi.Edytor.service");
}

bool editorOnBus()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kName).value();
}

// Polls the bus every 50 ms until the name's state matches `owned`, returning false once
// `timeoutMs` has passed.
bool waitForBusName(bool owned, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (editorOnBus() != owned) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

ProgramFolder::ProgramFolder(bool withPlugin)
{
    m_dir = testRoot() + QStringLiteral("/Zolvi%1").arg(++session().folders);
    copyTree(QStringLiteral(ZOLVI_PROGRAM_DIR), m_dir);
    copyFile(QStringLiteral(ZOLVI_STUB_DIR "/UiStub.so"), m_dir + QStringLiteral("/Data/dll/interface/uilib/UiStub.so"));
    copyFile(QStringLiteral(ZOLVI_STUB_DIR "/FilesStub.so"),
             m_dir + QStringLiteral("/Data/dll/interface/fileslib/FilesStub.so"));
    // Both WIDOK entries name the stub libraries copied just above, so the editor loads them
    // instead of the real dialogs.
    IniFile ini(m_dir + QStringLiteral("/Data/config/INI/main.ini"));
    ini.WriteString(QStringLiteral("WIDOK"), QStringLiteral("uilib"), QStringLiteral("UiStub"));
    ini.WriteString(QStringLiteral("WIDOK"), QStringLiteral("filedlg"), QStringLiteral("FilesStub"));
    if (withPlugin)
        copyFile(QStringLiteral(ZOLVI_TEST_PLUGIN_DIR "/InsertPlugin.zpl"), m_dir + QStringLiteral("/Wtyczki/InsertPlugin.zpl"));
}

QString ProgramFolder::logPath() const
{
    return m_dir + QStringLiteral("/Data/Log/CurrentLog.xml");
}

QString ProgramFolder::logText() const
{
    QFile f(logPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The log is stored in Windows-1250 and decoded here; a missing log gives an empty string.
    return Cp1250::decode(f.readAll());
}

Editor::Editor(const ProgramFolder &folder, const QStringList &args, const QString &workDir)
{
    start(folder, folder.program(), args, workDir);
}

Editor::Editor(const ProgramFolder &folder, const RawArguments &args, const QString &workDir)
{
    // The shell makes each argument from its bytes written as octal escapes and becomes the editor.
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray &arg : args.bytes) {
        script += QStringLiteral(" \"$(printf '");
        for (const char c : arg)
            script += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
        script += QStringLiteral("')\"");
    }
    // The program path follows the script as the shell's $0, so `exec "$0"` replaces the shell
    // with the editor.
    start(folder, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, folder.program()}, workDir);
}

void Editor::start(const ProgramFolder &folder, const QString &program, const QStringList &args,
                   const QString &workDir)
{
    m_process.setProcessEnvironment(editorEnvironment());
    // stderr is merged into stdout, so output() also holds the editor's error messages.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setWorkingDirectory(workDir.isEmpty() ? folder.dir() : workDir);
    m_process.start(program, args);
    if (!m_process.waitForStarted(30000))
        ADD_FAILURE() << "cannot start " << qPrintable(program);
}

Editor::~Editor()
{
    if (!running())
        return;
    // The bus owner is read before the process ends, because once it exits the name can no longer
    // tell which process held it.
    const QDBusReply<uint> owner = QDBusConnection::sessionBus().interface()->servicePid(kName);
    m_process.terminate();
    // The editor gets 5 s to exit after terminate; if it has not, it is killed and given another 5
    // s.
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // A copy that held the name is gone only when the bus says so.
    if (owner.isValid() && qint64(owner.value()) == m_process.processId())
        waitForBusName(false, 10000);
}

bool Editor::waitForExit(int timeoutMs)
{
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
}

QString Editor::output() const
{
    // readAll drains the process buffer, so the text is added to m_output and earlier output stays
    // available on later calls; the const_cast is needed only because readAll is not const.
    m_output += QString::fromLocal8Bit(const_cast<QProcess &>(m_process).readAll());
    return m_output;
}

void endAllEditors()
{
    // An editor the bus started is nobody's child here: end it through its process id.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (bus->isServiceRegistered(kName).value()) {
        const QDBusReply<uint> pid = bus->servicePid(kName);
        // A pid of 0 or an invalid reply means there is no process to signal; the code still waits
        // for the name to be released.
        if (pid.isValid() && pid.value() > 0)
            ::kill(pid_t(pid.value()), SIGKILL);
        waitForBusName(false, 10000);
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE in a void function returns early, so nothing is written when the file cannot be
    // opened.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zolvi::e2e
