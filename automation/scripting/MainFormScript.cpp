// Scripts' view of the main window MainForm1: a TControl (caption, size, position, FindComponent by the
// controls' names) with its window state.
#include "automation/scripting/ScriptAdapters.h"
#include "automation/scripting/ScriptMemberTable.h"

#include "app/mainwindow/MainForm.h"

namespace zolvi {

namespace {

constexpr int I = stInteger;

// wsNormal 0, wsMinimized 1, wsMaximized 2.
int windowState(const QWidget &w)
{
    // Minimized is tested first, so a window that Qt reports as both minimized and maximized reads
    // as 1.
    if (w.isMinimized())
        return 1;
    return w.isMaximized() ? 2 : 0;
}

const ScriptMemberRow kMainFormMembers[] = {
    {"WindowState", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = windowState(*a.object<TMainForm1>()); }},
    {"WindowState", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         TMainForm1 *f = a.object<TMainForm1>();
         // Any value other than 1 or 2, for example 5 or -1, restores the normal state instead of
         // failing.
         switch (v.toInt()) {
         case 1: f->showMinimized(); break;
         case 2: f->showMaximized(); break;
         default: f->showNormal(); break;
         }
     }},
};

// These constants give the same numbers windowState() returns, so a script can compare WindowState
// with them or assign them by name.
const ScriptFunctionRow kWindowStates[] = {
    {"wsNormal", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 0; }},
    {"wsMinimized", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 1; }},
    {"wsMaximized", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = 2; }},
};

} // namespace

void RegisterMainFormClass(HostRegistry &adapter)
{
    // The class and the constants are both registered in the unit "Forms", the class first.
    RegisterMemberTable(adapter, QStringLiteral("Forms"), ClassRef::of<TMainForm1>(), QStringLiteral("TMainForm1"),
                        kMainFormMembers);
    RegisterFunctionTable(adapter, QStringLiteral("Forms"), kWindowStates);
}

} // namespace zolvi
