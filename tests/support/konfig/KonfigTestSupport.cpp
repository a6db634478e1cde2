/*
 * Backs the configuration dialog's tests with a KonfigHost that reads main.ini and fonts.ini from
 * a test program folder, as the main window does at start, and that lists the real action names.
 */
#include "support/konfig/KonfigTestSupport.h"

#include "app/config/Configuration.h"
#include "app/mainwindow/Actions.h"

namespace zolvi::test {

namespace {

// Registered at static initialisation, so the application environment exists before any test in
// this program runs.
[[maybe_unused]] ::testing::Environment *const env =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment("konfig_test"));

} // namespace

FakeKonfigHost::FakeKonfigHost(const ProgramFolder &folder) : m_dir(folder.path())
{
    load();
}

void FakeKonfigHost::load()
{
    // Only the settings part of the result is kept; reloading replaces the settings and the fonts
    // with what the files now hold.
    mainSettings = ReadMainIni(m_dir + MainIniFile(), MainSettings(), 7).settings;
    syntax.loadFonts(m_dir + FontsIniFile());
}

QStringList FakeKonfigHost::actionNames() const
{
    QStringList names;
    // Names come in the order of the action table, converted from Latin-1.
    for (const ActionDef &a : actionTable())
        names.append(QString::fromLatin1(a.name));
    return names;
}

} // namespace zolvi::test
