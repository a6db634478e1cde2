// Scripts' view of the program object: one row per member, in registration order. Each member calls
// the object's operation of the same name with the script's arguments in order.
#include "automation/scripting/ScriptAdapters.h"

#include "app/Program.h"
#include "script/HostRegistry.h"

#include <initializer_list>

namespace zolvi {

namespace {

using Callback = void (*)(ScriptValue &, ScriptArgs &);

struct Member
{
    const char *name;
    int count;
    std::initializer_list<int> types;
    int declared;
    Callback call;
};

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
    return int(a[i].toInt());
}

constexpr int I = stInteger, T = stText, B = stBoolean, D = stDouble, V = stVar, Any = stAny;

const Member kMembers[] = {
    {"GetPath", 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetPath(); }},
    {"GetVersion", 0, {0}, D, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetVersion(); }},
    {"GetWebAdress", 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetWebAdress(); }},
    {"SpecialString", 3, {T, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         QString value = text(a, 2);
         v = prog(a)->SpecialString(text(a, 0), text(a, 1), value);
         a[2] = value;
     }},
    {"SpecialInteger", 3, {T, T, I + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         qint32 value = integer(a, 2);
         v = prog(a)->SpecialInteger(text(a, 0), text(a, 1), value);
         a[2] = value;
     }},
    {"SetHintText", 2, {T, T}, I, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->SetHintText(text(a, 0), text(a, 1)); }},
    {"SetElementFocus", 1, {T}, Any, [](ScriptValue &, ScriptArgs &a) { prog(a)->SetElementFocus(text(a, 0)); }},
    {"ExecuteAction", 1, {T}, B, [](ScriptValue &, ScriptArgs &a) { prog(a)->ExecuteAction(text(a, 0)); }},
    {"GetClipboardCount", 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetClipboardCount(); }},
    {"SetClipBoardCount", 1, {I}, Any, [](ScriptValue &, ScriptArgs &a) { prog(a)->SetClipBoardCount(integer(a, 0)); }},
    {"SetClipText", 2, {I, T}, I, [](ScriptValue &, ScriptArgs &a) { prog(a)->SetClipText(integer(a, 0), text(a, 1)); }},
    {"GetClipText", 1, {I}, T, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->GetClipText(integer(a, 0)); }},
    {"ExecuteProgram", 5, {T, T, T, T, B}, T, [](ScriptValue &, ScriptArgs &a) {
         prog(a)->ExecuteProgram(text(a, 0), text(a, 1), text(a, 2), text(a, 3), a[4].toBool());
     }},
    // An integer, not a Boolean: 1 when the export answered true.
    {"CallDLL", 2, {T, T}, I, [](ScriptValue &v, ScriptArgs &a) { v = prog(a)->CallDLL(text(a, 0), text(a, 1)) ? 1 : 0; }},
    {"LogEvent", 5, {T, T, T, T, I}, Any, [](ScriptValue &, ScriptArgs &a) {
         prog(a)->LogEvent(text(a, 0), text(a, 1), text(a, 2), text(a, 3), integer(a, 4));
     }},
};

} // namespace

void RegisterProgramObject(HostRegistry &adapter)
{
    const ClassRef cls = ClassRef::of<TProgram>();
    adapter.RegisterScriptClass(QStringLiteral("const_classes"), cls, QStringLiteral("TProgram"));
    for (const Member &m : kMembers)
        adapter.RegisterScriptGetter(cls, QString::fromLatin1(m.name), m.call, m.count, m.types, m.declared);
}

} // namespace zolvi
