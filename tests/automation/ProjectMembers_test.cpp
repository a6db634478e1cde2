// The Project_* members over a private session bus: the client library calls a server whose
// object model hands out a real project object over real files.
#include "support/project/ProjectFixture.h"
#include "support/BusClient.h"

#include "app/program/PathMacros.h"
#include "app/project/ProjectAutomation.h"
#include "automation/AutomationError.h"
#include "automation/Edytor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <functional>
#include <optional>

using namespace zolvi;
using namespace zolvi::automation;

namespace {

// A dbus-daemon of this test program's own.
class PrivateBus : public ::testing::Environment
{
public:
    // dbus-daemon prints its address on standard output (--print-address=1). Output is read in 100
    // ms steps until a full line arrives or 10 s pass. The address is put in the environment
    // before ensureApplication so the session bus connection reaches this daemon.
    void SetUp() override
    {
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_bus.waitForStarted(10000));
        QByteArray address;
        const QDeadlineTimer deadline(10000);
        while (!address.contains('\n') && !deadline.hasExpired()) {
            m_bus.waitForReadyRead(100);
            address += m_bus.readAllStandardOutput();
        }
        ASSERT_TRUE(address.contains('\n')) << "dbus-daemon gave no address";
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
        test::ensureApplication();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    }
    void TearDown() override
    {
        m_bus.terminate();
        m_bus.waitForFinished(5000);
    }

private:
    QProcess m_bus;
};

// Registered at static initialisation, so the private bus is up before any test runs. Google Test
// takes ownership of the environment.
[[maybe_unused]] ::testing::Environment *const g_bus = ::testing::AddGlobalTestEnvironment(new PrivateBus);

class ProjectModel : public test::FakeModel
{
public:
    TProject *projectObject = nullptr;
    // Null when no project object is set, which makes the file operations fail. Each call rebuilds
    // the adapter over the current project, replacing the previous one.
    AutomationProject *project() override
    {
        if (!projectObject)
            return nullptr;
        m_adapter.emplace(*projectObject);
        return &*m_adapter;
    }

private:
    std::optional<ProjectAutomation> m_adapter;
};

class ProjectBus : public test::ProjectFixture
{
protected:
    // The project must exist before the model points at it and before the bus client starts.
    // TearDown drops the bus first so the project outlives the server.
    void SetUp() override
    {
        ProjectFixture::SetUp();
        model.projectObject = project.get();
        bus = std::make_unique<test::BusClient>(model);
        client = &bus->client;
    }
    void TearDown() override
    {
        bus.reset();
        ProjectFixture::TearDown();
    }

    ProjectModel model;
    std::unique_ptr<test::BusClient> bus;
    Edytor *client = nullptr;
};

// Without an open project, reads answer empty or 0 and setters are ignored. Close, Load and Remove
// answer -1 while Save answers 0. The values set directly on the project survive.
TEST_F(ProjectBus, WithoutAnOpenProjectNothingChanges)
{
    project->SetAutor(QStringLiteral("na stronie"));
    project->Modified = true;
    EXPECT_EQ(client->Project_Enabled(), 0);
    EXPECT_EQ(client->Project_Close(), -1);
    EXPECT_EQ(client->Project_Autor(), QString());
    EXPECT_EQ(client->Project_FileName(), QString());
    EXPECT_EQ(client->Project_GetAutoOpenedFiles(), QString());
    EXPECT_EQ(client->Project_Modified(), 0);
    client->put_Project_Autor(QStringLiteral("inny"));
    client->put_Project_Modified(0);
    client->Project_AddExternalFile(QStringLiteral("e.txt"));
    client->Project_SetAutoOpenedFiles(QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(project->page().autor, QStringLiteral("na stronie"));
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(project->ExternalFiles()->Count(), 0);
    EXPECT_EQ(project->AutoOpenedFiles()->Count(), 0);
    EXPECT_EQ(client->Project_Save(), 0);
    EXPECT_EQ(client->Project_Load(QStringLiteral("$Projekty\\brak.zpr")), -1);
    EXPECT_EQ(client->Project_Remove(), -1);
    EXPECT_EQ(client->Project_Enabled(), 0);
}

// A second New for the open path answers -2. Save writes a non-empty file, Load restores the saved
// version, and Remove deletes the file and leaves no project open.
TEST_F(ProjectBus, FileOperationsPassTheirResults)
{
    EXPECT_EQ(client->Project_New(QStringLiteral("$Projekty\\b.zpr")), 0);
    EXPECT_EQ(client->Project_Enabled(), 1);
    EXPECT_EQ(client->Project_New(QStringLiteral("$Projekty\\b.zpr")), -2);
    client->put_Project_Version(QStringLiteral("7.0"));
    EXPECT_EQ(client->Project_Save(), 0);
    EXPECT_TRUE(QFile(path(QStringLiteral("Projekty/b.zpr"))).size() > 0);
    EXPECT_EQ(client->Project_Close(), 0);
    EXPECT_EQ(client->Project_Load(QStringLiteral("$Projekty\\b.zpr")), 0);
    EXPECT_EQ(client->Project_Version(), QStringLiteral("7.0"));
    EXPECT_EQ(client->Project_Remove(), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Projekty/b.zpr"))));
    EXPECT_EQ(client->Project_Enabled(), 0);
}

// After Close, FileName is empty and Remove answers -1 with the file kept, whether the project
// came from New or Load.
TEST_F(ProjectBus, RemoveAfterCloseKeepsTheFileClosedLast)
{
    ASSERT_EQ(client->Project_New(QStringLiteral("$Projekty\\p.zpr")), 0);
    ASSERT_EQ(client->Project_Close(), 0);
    EXPECT_EQ(client->Project_FileName(), QString());
    EXPECT_EQ(client->Project_Remove(), -1);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Projekty/p.zpr"))));
    ASSERT_EQ(client->Project_Load(QStringLiteral("$Projekty\\p.zpr")), 0);
    ASSERT_EQ(client->Project_Close(), 0);
    EXPECT_EQ(client->Project_Remove(), -1);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Projekty/p.zpr"))));
}

// Each case pairs a setter and getter with the page field they touch. For Comment the value is
// "zażółć Comment/".
TEST_F(ProjectBus, TextPropertiesOfAnOpenProject)
{
    ASSERT_EQ(client->Project_New(QStringLiteral("$Projekty\\t.zpr")), 0);
    struct Case
    {
        const char *name;
        void (Edytor::*put)(const QString &);
        QString (Edytor::*get)();
        QString TProject::Page::*field;
    };
    const Case cases[] = {
        {"Comment", &Edytor::put_Project_Comment, &Edytor::Project_Comment, &TProject::Page::comment},
        {"Dir", &Edytor::put_Project_Dir, &Edytor::Project_Dir, &TProject::Page::dir},
        {"Autor", &Edytor::put_Project_Autor, &Edytor::Project_Autor, &TProject::Page::autor},
        {"CreationDate", &Edytor::put_Project_CreationDate, &Edytor::Project_CreationDate, &TProject::Page::creationDate},
        {"LastModified", &Edytor::put_Project_LastModified, &Edytor::Project_LastModified, &TProject::Page::lastModified},
        {"Version", &Edytor::put_Project_Version, &Edytor::Project_Version, &TProject::Page::version},
        {"WebAdress", &Edytor::put_Project_WebAdress, &Edytor::Project_WebAdress, &TProject::Page::webAdress},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        project->Modified = false;
        const QString value = QStringLiteral("zażółć ") + QLatin1String(c.name) + QLatin1Char('/');
        // Through std::invoke: GCC 12's vptr check loses the object of an inline member-pointer call.
        std::invoke(c.put, *client, value);
        EXPECT_EQ(project->page().*c.field, value);
        EXPECT_TRUE(project->Modified); // the setters mark the project
        EXPECT_EQ(std::invoke(c.get, *client), value);
    }
    // A folder is kept with its trailing separator.
    client->put_Project_Dir(QStringLiteral("/x/pf"));
    // A folder given without a trailing separator gets one: "/x/pf" becomes "/x/pf/".
    EXPECT_EQ(client->Project_Dir(), QStringLiteral("/x/pf/"));
}

TEST_F(ProjectBus, FileListsTravelAsLines)
{
    ASSERT_EQ(client->Project_New(QStringLiteral("$Projekty\\l.zpr")), 0);
    // Lists travel as CRLF-separated lines. Setting the auto-opened files leaves Modified false,
    // and the getter ends every entry with CRLF, including the last.
    client->Project_SetAutoOpenedFiles(QStringLiteral("{$PRJ}a.html\r\n{$PRJ}b.css"));
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(project->AutoOpenedFiles()->Count(), 2);
    EXPECT_EQ(client->Project_GetAutoOpenedFiles(), QStringLiteral("{$PRJ}a.html\r\n{$PRJ}b.css\r\n"));
    client->Project_SetExternalFiles(QStringLiteral("x.txt\r\n"));
    client->Project_AddExternalFile(QStringLiteral("y.txt"));
    EXPECT_TRUE(project->Modified);
    EXPECT_EQ(client->Project_GetExternalFiles(), QStringLiteral("x.txt\r\ny.txt\r\n"));
    client->Project_AddAutoOpenedFile(QStringLiteral("c.js"));
    EXPECT_EQ(project->AutoOpenedFiles()->Count(), 3);
}

TEST_F(ProjectBus, FileNameAndModifiedFlag)
{
    ASSERT_EQ(client->Project_New(QStringLiteral("$Projekty\\f.zpr")), 0);
    // After New, the file name reads as FormatPath of the given path. A name set through
    // put_Project_FileName reads back as given.
    EXPECT_EQ(client->Project_FileName(), FormatPath(QStringLiteral("$Projekty\\f.zpr")));
    client->put_Project_FileName(QStringLiteral("{$PRD}inny.zpr"));
    EXPECT_EQ(client->Project_FileName(), QStringLiteral("{$PRD}inny.zpr"));
    const struct
    {
        int put;
        int get;
    } flags[] = {{1, 1}, {2, 0}, {1, 1}, {-1, 0}, {0, 0}};
    for (const auto &f : flags) {
        client->put_Project_Modified(f.put);
        EXPECT_EQ(client->Project_Modified(), f.get) << f.put;
    }
}

TEST_F(ProjectBus, WithoutAProjectObjectTheFileOperationsFail)
{
    // With no project object, project() returns null. Project_Enabled still answers 0, but
    // Project_Save fails with kErrorUnexpected.
    model.projectObject = nullptr;
    EXPECT_EQ(client->Project_Enabled(), 0);
    try {
        client->Project_Save();
        ADD_FAILURE() << "no error";
    } catch (const AutomationError &e) {
        EXPECT_EQ(e.name(), QString::fromLatin1(kErrorUnexpected));
    }
}

} // namespace
