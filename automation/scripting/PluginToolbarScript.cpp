// Scripts' plug-in toolbar routines (unit "plugins"): each passes its arguments in script order to
// the routine of the same name on the main window and gives its result code.
#include "automation/scripting/ScriptAdapters.h"

#include "app/mainwindow/MainForm.h"
#include "app/plugins/PluginToolbars.h"
#include "platform/errors/Errors.h"
#include "script/HostRegistry.h"

namespace zolvi {

namespace {

TMainForm1 &mainForm()
{
    // The window is looked up at each call, not at registration, because the routines are
    // registered before the main window exists. A call with no window raises a script error
    // instead of dereferencing null.
    TMainForm1 *form = TMainForm1::instance();
    if (!form)
        throw Error(QStringLiteral("The main window does not exist"));
    return *form;
}

QString s(ScriptArgs &a, int i)
{
    return a[i].toString();
}

int n(ScriptArgs &a, int i)
{
    // The script's integer is narrowed to int for the routine's parameters.
    return int(a[i].toInt());
}

// A routine's name, its argument count, the declared type of each argument in script order, and
// the call. In every row, count equals the number of entries in types.
struct PluginFunctionRow
{
    const char *name;
    int count;
    std::initializer_list<int> types;
    void (*call)(ScriptValue &value, ScriptArgs &args);
};

// Each call widens the routine's result code to qint64, the script's integer.
const PluginFunctionRow kRows[] = {
    {"Plugins_CreateToolbar", 7, {stText, stText, stInteger, stInteger, stInteger, stInteger, stText},
     [](ScriptValue &v, ScriptArgs &a) {
         v = qint64(Plugins_CreateToolbar(mainForm(), s(a, 0), s(a, 1), n(a, 2), n(a, 3), n(a, 4), n(a, 5), s(a, 6)));
     }},
    {"Plugins_CreateButton", 7, {stText, stText, stText, stText, stText, stText, stText},
     [](ScriptValue &v, ScriptArgs &a) {
         v = qint64(Plugins_CreateButton(mainForm(), s(a, 0), s(a, 1), s(a, 2), s(a, 3), s(a, 4), s(a, 5), s(a, 6)));
     }},
    {"Plugins_ChangeButtonProperties", 5, {stText, stText, stText, stText, stInteger},
     [](ScriptValue &v, ScriptArgs &a) {
         v = qint64(Plugins_ChangeButtonProperties(mainForm(), s(a, 0), s(a, 1), s(a, 2), s(a, 3), n(a, 4)));
     }},
    {"Plugins_ChangeToolBarProperties", 4, {stText, stText, stText, stInteger},
     [](ScriptValue &v, ScriptArgs &a) {
         v = qint64(Plugins_ChangeToolBarProperties(mainForm(), s(a, 0), s(a, 1), s(a, 2), n(a, 3)));
     }},
    {"Plugins_RemoveToolBar", 1, {stText},
     [](ScriptValue &v, ScriptArgs &a) { v = qint64(Plugins_RemoveToolBar(mainForm(), s(a, 0))); }},
    {"Plugins_RemoveButton", 2, {stText, stText},
     [](ScriptValue &v, ScriptArgs &a) { v = qint64(Plugins_RemoveButton(mainForm(), s(a, 0), s(a, 1))); }},
};

} // namespace

void RegisterPluginToolbarFunctions(HostRegistry &adapter)
{
    const QString unit = QStringLiteral("plugins");
    // All six rows go into the unit "plugins" in table order, each with an integer result.
    for (const PluginFunctionRow &row : kRows)
        adapter.RegisterScriptFunction(unit, QString::fromLatin1(row.name), row.call, row.count, row.types,
                                       stInteger);
}

} // namespace zolvi
