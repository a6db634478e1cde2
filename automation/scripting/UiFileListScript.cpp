// Scripts' view of the user-dialog object (UI) and the file-list object (FileList): one row per member,
// in registration order. Each member calls the object's operation of the same name with the script's
// arguments in order; var arguments get back what the operation left in them.
#include "automation/scripting/ScriptAdapters.h"

#include "app/DialogLibraries.h"
#include "app/FileListObject.h"
#include "script/HostRegistry.h"

#include <initializer_list>
#include <span>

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

TUI *ui(ScriptArgs &a)
{
    return a.object<TUI>();
}

TMyFileList *files(ScriptArgs &a)
{
    return a.object<TMyFileList>();
}

QString text(ScriptArgs &a, int i)
{
    return a[i].toString();
}

qint32 integer(ScriptArgs &a, int i)
{
    return qint32(a[i].toInt());
}

// A Boolean flag passed on as 1 or 0.
qint32 flag(ScriptArgs &a, int i)
{
    return a[i].toBool() ? 1 : 0;
}

// Calls `op` with the text of var argument `k`, writes the text back, gives the Boolean answer.
template <typename Op>
void withVarText(ScriptValue &v, ScriptArgs &a, int k, Op op)
{
    QString value = text(a, k);
    v = op(value);
    a[k] = value;
}

constexpr int I = stInteger, T = stText, B = stBoolean, V = stVar;

const Member kUiMembers[] = {
    {"UIShowText", 2, {T, T}, I, [](ScriptValue &, ScriptArgs &a) { ui(a)->UIShowText(text(a, 0), text(a, 1)); }},
    {"UIGetLongText", 2, {T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 1, [&](QString &s) { return ui(a)->UIGetLongText(text(a, 0), s); });
     }},
    {"UIGetText", 2, {T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 1, [&](QString &s) { return ui(a)->UIGetText(text(a, 0), s); });
     }},
    {"UIGetInteger", 4, {T, I, I, I + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         qint32 value = integer(a, 3);
         v = ui(a)->UIGetInteger(text(a, 0), integer(a, 1), integer(a, 2), value);
         a[3] = value;
     }},
    {"UIGetFontName", 2, {T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 1, [&](QString &s) { return ui(a)->UIGetFontName(text(a, 0), s); });
     }},
    {"UIGetBoolean", 3, {T, T, T}, B, [](ScriptValue &v, ScriptArgs &a) {
         v = ui(a)->UIGetBoolean(text(a, 0), text(a, 1), text(a, 2));
     }},
    {"UIGetChoosedValue", 4, {T, B, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 3, [&](QString &s) { return ui(a)->UIGetChoosedValue(text(a, 0), flag(a, 1), text(a, 2), s); });
     }},
    {"UIGetBoolTab", 4, {T, B, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 3, [&](QString &s) { return ui(a)->UIGetBoolTab(text(a, 0), flag(a, 1), text(a, 2), s); });
     }},
    {"UILoadFile", 6, {T, I, T, B, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 5, [&](QString &s) {
             return ui(a)->UILoadFile(text(a, 0), integer(a, 1), text(a, 2), a[3].toBool(), text(a, 4), s);
         });
     }},
    {"UISaveFile", 7, {T, I, T, T, T, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 6, [&](QString &s) {
             return ui(a)->UISaveFile(text(a, 0), integer(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5), s);
         });
     }},
};

const Member kFileListMembers[] = {
    {"NewDir", 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->NewDir(); }},
    {"NewSubDir", 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->NewSubDir(); }},
    {"Refresh", 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->Refresh(); }},
    {"SetDir", 1, {T}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->SetDir(text(a, 0)); }},
    {"GetDir", 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = files(a)->GetDir(); }},
    {"SetFilter", 2, {I, T}, T, [](ScriptValue &, ScriptArgs &a) { files(a)->SetFilter(integer(a, 0), text(a, 1)); }},
    {"GetFilter", 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = files(a)->GetFilter(); }},
    {"SetViewStyle", 1, {I}, T, [](ScriptValue &, ScriptArgs &a) { files(a)->SetViewStyle(integer(a, 0)); }},
    {"GetSelCount", 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = qint64(files(a)->GetSelCount()); }},
    {"GetSelected", 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = files(a)->GetSelected(); }},
};

void registerClass(HostRegistry &adapter, const char *name, ClassRef cls, std::span<const Member> members)
{
    adapter.RegisterScriptClass(QStringLiteral("const_classes"), cls, QString::fromLatin1(name));
    for (const Member &m : members)
        adapter.RegisterScriptGetter(cls, QString::fromLatin1(m.name), m.call, m.count, m.types, m.declared);
}

} // namespace

void RegisterUiFileListObjects(HostRegistry &adapter)
{
    registerClass(adapter, "TUI", ClassRef::of<TUI>(), kUiMembers);
    registerClass(adapter, "TMyFileList", ClassRef::of<TMyFileList>(), kFileListMembers);
}

} // namespace zolvi
