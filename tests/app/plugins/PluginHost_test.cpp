// Plug-in entry points, the start and stop scan, registered functions and their registry.
#include "support/plugins/PluginFixture.h"
#include "app/program/PathMacros.h"
#include "app/plugins/PluginHost.h"
#include "platform/errors/Errors.h"

#include <QDir>
#include <QFile>

using namespace zolvi;

namespace {

// Fixture that installs three plug-in stubs into the plug-in folder and keeps the installed paths
// of Alpha and Gamma for the isLoaded checks. The shared registry from pluginFunctions() is
// cleared on both ends, so no test sees another test's registrations.
class PluginHostTest : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        alpha = install("Alpha.zpl", "Wtyczki/Alpha.zpl");
        install("beta.zpl", "Wtyczki/beta.zpl");
        gamma = install("Gamma.zpl", "Wtyczki/Gamma.zpl");
        pluginFunctions().clear();
    }
    void TearDown() override
    {
        pluginFunctions().clear();
        PluginFixture::TearDown();
    }
    QString alpha, gamma;
};

} // namespace

// Every failing entry-point call answers false, shows exactly one message and logs two lines. The
// request is logged at info level with code 7. The failure is logged as a warning (code 4) for a
// missing plug-in, and as an error (code 2) otherwise.
TEST_F(PluginHostTest, EntryPointFailuresAreShownAndLogged)
{
    // A file with text content, so that the load fails as "not a library" rather than "not found".
    QFile bad(programDir + "Wtyczki/Zly.zpl");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no library");
    bad.close();
    struct Case
    {
        const char *dll, *func;
        QString message, log, logType;
    };
    // Four failures in turn: a missing file, a file that is no library, a library without the
    // export, and an export that throws (Gamma answers with its own text).
    const Case cases[] = {
        {"$Wtyczki\\Brak.zpl", "Run", "Nie znalazłem żadanej wtyczki: $Wtyczki\\Brak.zpl",
         "Plugin \"$Wtyczki\\Brak.zpl\" not found", "warning"},
        {"$Wtyczki\\Zly.zpl", "Run",
         "Błąd w obsłudze wtyczek: Wtyczka:$Wtyczki\\Zly.zpl Funkcja:Run Błąd: Nie mogę wykorzystać biblioteki: "
             + FormatPath("$Wtyczki\\Zly.zpl") + QString::fromUtf8(" (plik nie jest biblioteką)"),
         "Error in plugin: \"$Wtyczki\\Zly.zpl\" Function:\"Run\" Nie mogę wykorzystać biblioteki: ", "error"},
        {"$Wtyczki\\beta.zpl", "Info", "Błąd w obsłudze wtyczek: Wtyczka:$Wtyczki\\beta.zpl Brakuje funkcji:Info",
         "Error in plugin: \"$Wtyczki\\beta.zpl\" Function:\"Info\" not found", "error"},
        {"$Wtyczki\\Gamma.zpl", "Run",
         "Błąd w obsłudze wtyczek: Wtyczka:$Wtyczki\\Gamma.zpl Funkcja:Run Błąd: awaria wtyczki Gamma",
         "Error in plugin: \"$Wtyczki\\Gamma.zpl\" Function:\"Run\" awaria wtyczki Gamma", "error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dll);
        // Only the messages from this case are compared.
        messages.shown.clear();
        EXPECT_FALSE(CallPluginFunction(c.dll, c.func));
        // The expected text has its backslashes turned into slashes before comparing.
        EXPECT_EQ(messages.texts(), QStringList{QString(c.message).replace('\\', '/')}); // shown natively
        // The request line must carry the info type and its code 7.
        const QString request = logLine(QString("Plugin request\"%1\" Function: \"%2\"").arg(c.dll, c.func));
        EXPECT_TRUE(request.contains("\"info\"") && request.contains("\"7\"")) << request.toStdString();
        const QString line = logLine(c.log);
        EXPECT_TRUE(line.contains("\"" + c.logType + "\"")) << line.toStdString();
        // The severity code follows the type: "4" for warning, "2" for error.
        EXPECT_TRUE(line.contains(c.logType == "warning" ? "\"4\"" : "\"2\"")) << line.toStdString();
    }
    // The exception's text was copied before the library went away.
    EXPECT_FALSE(isLoaded(gamma));
}

// Hollow.zpl does not define Run itself, although a library it depends on does. The lookup must
// see only the library's own symbols, so the call reports the function as missing.
TEST_F(PluginHostTest, AnExportOfADependencyIsNotTheLibrarysOwn)
{
    install("Hollow.zpl", "Wtyczki/Hollow.zpl"); // its dependency exports Run
    EXPECT_FALSE(CallPluginFunction("$Wtyczki\\Hollow.zpl", "Run"));
    EXPECT_EQ(messages.texts(),
              QStringList{"Błąd w obsłudze wtyczek: Wtyczka:$Wtyczki/Hollow.zpl Brakuje funkcji:Run"});
}

// A non-zero entry-point answer (Alpha's Run answers 2) is read as true, and 0 as false. Each call
// receives the program id and records the plug-in's name, and the library is unloaded again
// afterwards.
TEST_F(PluginHostTest, EntryPointAnswerAndProgId)
{
    EXPECT_TRUE(CallPluginFunction("$Wtyczki\\Alpha.zpl", "Run")); // answers 2
    EXPECT_FALSE(CallPluginFunction("$Wtyczki\\Alpha.zpl", "Info")); // answers 0
    EXPECT_TRUE(messages.shown.isEmpty());
    const auto calls = recorded();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], QStringList({"Run", "Zolvi.Edytor", "Alpha"}));
    EXPECT_EQ(calls[1], QStringList({"Info", "Zolvi.Edytor", "Alpha"}));
    EXPECT_FALSE(isLoaded(alpha));
}

// The start scan offers only .zpl files and adds one tree node per file in case-insensitive name
// order, even for delta.zpl, which cannot be loaded and produces the single message. The problems
// string is cleared from its old value.
TEST_F(PluginHostTest, ScanCallsInNameOrderAndAddsANodePerFile)
{
    // A copy of a real plug-in under a .txt name shows that files are picked by extension, not by
    // content.
    install("Alpha.zpl", "Wtyczki/readme.txt"); // not a plug-in file
    QFile bad(programDir + "Wtyczki/delta.zpl");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // An empty .zpl file, which gives a node but cannot be loaded.
    bad.close();
    QStringList nodes;
    QString problems = "stare";
    CallPluginsProc(PluginFolder(), "Start", problems, [&](const QString &name) { nodes << name; });
    EXPECT_EQ(nodes, QStringList({"Alpha.zpl", "beta.zpl", "delta.zpl", "Gamma.zpl"}));
    EXPECT_TRUE(problems.isEmpty());
    QStringList started;
    // Field 0 of each record is the function called, and field 2 is the plug-in's name.
    for (const auto &call : recorded())
        started << call.value(0) + ":" + call.value(2);
    EXPECT_EQ(started, QStringList({"Start:Alpha", "Start:beta", "Start:Gamma"}));
    EXPECT_EQ(messages.shown.size(), 1); // delta.zpl cannot be loaded

    nodes.clear();
    // The stop scan adds no nodes; each of the three loadable plug-ins records one more call, six
    // in total.
    CallPluginsProc(PluginFolder(), "Stop", problems, [&](const QString &name) { nodes << name; });
    EXPECT_TRUE(nodes.isEmpty());
    EXPECT_EQ(recorded().size(), 6);

    // An empty folder and a folder that does not exist both give no nodes and no problems.
    for (const QString &folder : {programDir + "Pusty/", programDir + "Brak/"}) {
        QDir().mkpath(programDir + "Pusty");
        CallPluginsProc(folder, "Start", problems, [&](const QString &name) { nodes << name; });
        EXPECT_TRUE(nodes.isEmpty());
        EXPECT_TRUE(problems.isEmpty());
    }
}

// registerFunction answers 0 for a new name and 1 when the name is taken, keeping the first
// library. The kind is matched in any case, and an unknown kind throws Error whose text lists the
// accepted kinds.
TEST_F(PluginHostTest, RegistryTable)
{
    PluginFunctions &reg = pluginFunctions();
    // The same file name in another folder, so the duplicate is detected by function name and not
    // by library file.
    const QString other = install("beta.zpl", "Inne/beta.zpl");
    EXPECT_EQ(reg.registerFunction("string", alpha, "ChangeValue", ""), 0);
    EXPECT_EQ(reg.registerFunction("string", other, "ChangeValue", ""), 1); // first one stays
    EXPECT_EQ(reg.registerFunction("INTEGER", alpha, "Double", ""), 0);   // the kind in any case
    try {
        reg.registerFunction("tekst", alpha, "Other", "");
        ADD_FAILURE() << "an unknown kind was registered";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("\"string\"") && e.message().contains("\"integer\"")) << e.what();
    }
    EXPECT_EQ(reg.functionNames(), QStringList({"ChangeValue", "Double"}));
    EXPECT_EQ(reg.functionLibraries(), QStringList({alpha, alpha}));
    qint32 number = 3;
    EXPECT_TRUE(reg.callInteger("Double", "", number)); // kept as an integer function
    EXPECT_EQ(number, 6);

    QString value = "v";
    // The registry finds the name in any case, but the library's export is looked up with the name
    // as given. The call answers false, leaves the value alone and shows no message.
    EXPECT_TRUE(reg.callString("changevalue", "t", value) == false); // registry finds it, the export not
    EXPECT_EQ(value, "v");
    EXPECT_TRUE(reg.callString("ChangeValue", "t", value));
    EXPECT_EQ(value, "Alpha:t:v");
    EXPECT_TRUE(messages.shown.isEmpty());

    // The test expects -3 for the kind "String", 0 for "integer" against a string function, and -2
    // once the name is no longer registered.
    EXPECT_EQ(reg.removeFunction("ChangeValue", "String"), -3);
    EXPECT_EQ(reg.removeFunction("changevalue", "integer"), 0); // any kind removes
    EXPECT_EQ(reg.removeFunction("ChangeValue", "string"), -2);
    EXPECT_EQ(reg.functionNames(), QStringList{"Double"});
}

// String functions get a status in-out slot that starts at 23, as the recorded call shows. Only a
// success status makes the call answer true. Status 2 or an untouched 23 answers false, yet the
// returned value is still taken, and a missing export answers false without a message.
TEST_F(PluginHostTest, StatusProtocol)
{
    struct Case
    {
        const char *func;
        bool expected;
        const char *value;
    };
    const Case cases[] = {
        {"ChangeValue", true, "Alpha:tekst:stara"},
        {"AnswerTwo", false, "two"},     // status 2 is not success; the value comes back anyway
        {"LeaveStatus", false, "stara"}, // status stays 23
        {"Missing", false, "stara"},     // no export: no report
    };
    for (const auto &c : cases) {
        QString value = "stara";
        EXPECT_EQ(CallPluginStrFunction(alpha, c.func, "tekst", value), c.expected) << c.func;
        EXPECT_EQ(value, c.value) << c.func;
    }
    qint32 number = 21;
    EXPECT_TRUE(CallPluginIntFunction(alpha, "Double", "", number));
    EXPECT_EQ(number, 42);
    // The fifth recorded field is the status as it was passed in, before the function changed it.
    EXPECT_EQ(recorded().value(0), QStringList({"ChangeValue", "Zolvi.Edytor", "tekst", "stara", "23"}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// An exception raised inside a registered function reaches the caller as a plain Error with its
// own text, leaves the value unchanged and still unloads the library. A missing library raises
// EDLLLoadError naming the absolute path and the reason.
TEST_F(PluginHostTest, RegisteredFunctionErrorsReachTheCaller)
{
    QString value = "stara";
    try {
        CallPluginStrFunction(alpha, "Throw", "", value);
        FAIL() << "no exception";
    } catch (const EDLLLoadError &) {
        // Caught before Error, so that a load error is told apart from the plug-in's own error.
        FAIL() << "wrong class";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), "awaria wtyczki Alpha");
    }
    EXPECT_EQ(value, "stara");
    EXPECT_FALSE(isLoaded(alpha));
    const QString missing = programDir + "Brak.zpl";
    try {
        CallPluginStrFunction(missing, "ChangeValue", "", value);
        FAIL() << "no exception";
    } catch (const EDLLLoadError &e) {
        EXPECT_EQ(e.message(), "Nie mogę wykorzystać biblioteki: " + missing + " (plik nie istnieje)");
    }
}

// A registered library is a file of the program folder or an absolute path, never a name the system
// loader would look up on its own search path.
TEST_F(PluginHostTest, RegisteredLibrariesAreFilesNotSearchPathNames)
{
    PluginFunctions &reg = pluginFunctions();
    // A copy in the program folder itself, so the bare name "Alpha.zpl" resolves there.
    install("Alpha.zpl", "Alpha.zpl");
    const struct
    {
        const char *library;
        bool loads;
    } cases[] = {
        {"libc.so.6", false},        // a bare system name: only the program folder is looked in
        {"Alpha.zpl", true},         // a bare name found in the program folder
        {"Wtyczki\\Alpha.zpl", true}, // relative to the program folder
        {"Wtyczki", false},          // a folder
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.library);
        // Each case starts from an empty registry, so registerFunction answers 0 every time.
        reg.clear();
        ASSERT_EQ(reg.registerFunction("integer", QString::fromUtf8(c.library), "Double", ""), 0);
        qint32 number = 4;
        if (c.loads) {
            EXPECT_TRUE(reg.callInteger("Double", "", number));
            EXPECT_EQ(number, 8);
        } else {
            EXPECT_THROW(reg.callInteger("Double", "", number), EDLLLoadError);
            EXPECT_EQ(number, 4);
        }
    }
    reg.clear();
    // A system library registered by bare name is not loaded from the search path, so its export
    // is never reached and the call throws instead.
    ASSERT_EQ(reg.registerFunction("integer", "libc.so.6", "abort", ""), 0);
    qint32 number = 1;
    EXPECT_THROW(reg.callInteger("abort", "", number), EDLLLoadError);
}

// A function keeps the kind it was registered with. Calling it through the other form answers
// false, leaves the value as it was and never touches the library.
TEST_F(PluginHostTest, KindIsKeptAndTheOtherFormRefused)
{
    PluginFunctions &reg = pluginFunctions();
    ASSERT_EQ(reg.registerFunction("integer", alpha, "Double", ""), 0);
    ASSERT_EQ(reg.registerFunction("string", alpha, "ChangeValue", ""), 0);
    QString text = "x";
    EXPECT_FALSE(reg.callString("Double", "", text));
    EXPECT_EQ(text, "x");
    qint32 number = 5;
    EXPECT_FALSE(reg.callInteger("ChangeValue", "", number));
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(recorded().isEmpty()); // neither library was called
    EXPECT_TRUE(reg.callInteger("Double", "", number));
    EXPECT_EQ(number, 10);
}

// A registered function that calls back into the editor, which calls another registered
// function of the same library while the first call is still running.
QString g_reenterWith = "ChangeValue";

// Exported C entry point that the Nested function of the stub calls back into. It calls the
// registered string function named by g_reenterWith with the value "w" and returns its result as
// UTF-8.
extern "C" __attribute__((visibility("default"))) const char *zolvi_test_reenter(const char *text)
{
    // Static so that the returned pointer stays valid after the function returns; each call
    // overwrites it.
    static QByteArray answer;
    QString value = "w";
    pluginFunctions().callString(g_reenterWith, QString::fromUtf8(text), value);
    answer = value.toUtf8();
    return answer.constData();
}

// Trace: Nested receives "x" and calls back, ChangeValue turns "w" into "Alpha:x:w", and Nested
// wraps that as "Alpha(...)". After both calls Alpha is no longer loaded, because the inner call
// released only its own handle.
TEST_F(PluginHostTest, NestedCallsEachFreeTheirOwnHandle)
{
    PluginFunctions &reg = pluginFunctions();
    ASSERT_EQ(reg.registerFunction("string", alpha, "ChangeValue", ""), 0);
    ASSERT_EQ(reg.registerFunction("string", alpha, "Nested", ""), 0);
    QString value = "";
    EXPECT_TRUE(reg.callString("Nested", "x", value));
    EXPECT_EQ(value, "Alpha(Alpha:x:w)");
    EXPECT_FALSE(isLoaded(alpha));
}

// A function that calls itself through the host stops with an error at the bound of nested library
// calls, long before the stack would overflow; every library is closed again.
TEST_F(PluginHostTest, NestedLibraryCallsStopAtTheirBound)
{
    PluginFunctions &reg = pluginFunctions();
    ASSERT_EQ(reg.registerFunction("string", alpha, "Nested", ""), 0);
    // Makes the callback call Nested again, so every call nests one level deeper until the host's
    // bound, 64 per the expected message.
    g_reenterWith = "Nested";
    QString value;
    try {
        reg.callString("Nested", "x", value);
        ADD_FAILURE() << "no bound";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("najwyżej 64")) << e.what();
    }
    // Restores the default so the later call and other tests re-enter ChangeValue.
    g_reenterWith = "ChangeValue";
    EXPECT_FALSE(isLoaded(alpha));
    // Only Nested was registered in this test, so ChangeValue is added before checking that calls
    // work again after the bound was hit.
    ASSERT_EQ(reg.registerFunction("string", alpha, "ChangeValue", ""), 0);
    EXPECT_TRUE(reg.callString("ChangeValue", "t", value)); // the next call runs
}
