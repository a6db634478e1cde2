// Scripts' view of the program object: one row per member, in registration order. Each member calls
// the object's operation of the same name with the script's arguments in order.
#include "automation/scripting/ScriptAdapters.h"
#include "automation/scripting/ScriptMemberTable.h"

#include "app/program/Program.h"
#include "script/HostRegistry.h"

namespace zolvi {

namespace {

using Member = ScriptMemberRow;

TProgram *prog(ScriptArgs &a)
{
    return a.object<TProgram>();
}

QString text(ScriptArgs &a, int i)
{
    return a[i].toString();
}

int integer(ScriptArgs &a, int i)
{
    // The script's integer is narrowed to int, so values beyond the int range do not keep their
    // value.
    return int(a[i].toInt());
}

// A type plus V marks a var parameter. The row writes that parameter's new value back into the
// script's argument.
constexpr int I = stInteger, T = stText, B = stBoolean, D = stDouble, V = stVar, Any = stAny;

const Member kMembers[] = {
    {"GetPath", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetPath(); }},
    {"GetVersion", false, 0, {0}, D, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetVersion(); }},
    {"GetWebAdress", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetWebAdress(); }},
    {"SpecialString", false, 3, {T, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         // The third argument is copied in, passed by reference to SpecialString, and then stored
         // back in a[2], so the script's variable sees any change. For example, a variable holding
         // "x" that the call sets to "y" holds "y" afterwards.
         QString value = text(a, 2);
         v = prog(a)->SpecialString(text(a, 0), text(a, 1), value);
         a[2] = value;
     }},
    {"SpecialInteger", false, 3, {T, T, I + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         // This works the same way as SpecialString, with the value narrowed to qint32 on the way
         // in and written back after the call.
         qint32 value = integer(a, 2);
         v = prog(a)->SpecialInteger(text(a, 0), text(a, 1), value);
         a[2] = value;
     }},
    {"SetHintText", false, 2, {T, T}, I, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->SetHintText(text(a, 0), text(a, 1)); }},
    {"SetElementFocus", false, 1, {T}, Any, [](ScriptValue &, ScriptArgs &a) { prog(a)->SetElementFocus(text(a, 0)); }},
    {"ExecuteAction", false, 1, {T}, B, [](ScriptValue &, ScriptArgs &a) { prog(a)->ExecuteAction(text(a, 0)); }},
    {"GetClipboardCount", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetClipboardCount(); }},
    {"SetClipBoardCount", false, 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { prog(a)->SetClipBoardCount(integer(a, 0)); }},
    {"SetClipText", false, 2, {I, T}, I, [](ScriptValue &, ScriptArgs &a) { prog(a)->SetClipText(integer(a, 0), text(a, 1)); }},
    {"GetClipText", false, 1, {I}, T, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetClipText(integer(a, 0)); }},
    {"ExecuteProgram", false, 5, {T, T, T, T, B}, T, [](ScriptValue &, ScriptArgs &a) {
         // The fifth argument is read as a Boolean, while the first four are passed as texts in
         // script order.
         prog(a)->ExecuteProgram(text(a, 0), text(a, 1), text(a, 2), text(a, 3), a[4].toBool());
     }},
    // An integer, not a Boolean: 1 when the export answered true.
    {"CallDLL", false, 2, {T, T}, I, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->CallDLL(text(a, 0), text(a, 1)) ? 1 : 0; }},
    {"LogEvent", false, 5, {T, T, T, T, I}, Any, [](ScriptValue &, ScriptArgs &a) {
         prog(a)->LogEvent(text(a, 0), text(a, 1), text(a, 2), text(a, 3), integer(a, 4));
     }},
};

} // namespace

void RegisterProgramObject(HostRegistry &adapter)
{
    // The three-argument overload registers the class under the unit "const_classes".
    RegisterMemberTable(adapter, ClassRef::of<TProgram>(), QStringLiteral("TProgram"), kMembers);
}

} // namespace zolvi
