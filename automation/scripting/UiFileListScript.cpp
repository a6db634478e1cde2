// Scripts' view of the user-dialog object (UI) and the file-list object (FileList): one row per member,
// in registration order. Each member calls the object's operation of the same name with the script's
// arguments in order; var arguments get back what the operation left in them.
#include "automation/scripting/ScriptAdapters.h"
#include "automation/scripting/ScriptMemberTable.h"

#include "app/plugins/DialogLibraries.h"
#include "app/program/FileListObject.h"
#include "script/HostRegistry.h"

namespace zolvi {

namespace {

// Every UI row reaches its dialog operation through this, reading the object the member was called
// on from the script arguments as a TUI.
TUI *ui(ScriptArgs &a)
{
    return a.object<TUI>();
}

// Every FileList row reaches its operation through this, reading the object the member was called
// on as a TMyFileList.
TMyFileList *files(ScriptArgs &a)
{
    return a.object<TMyFileList>();
}

QString text(ScriptArgs &a, int i)
{
    return a[i].toString();
}

// Narrows the script value's toInt() result to qint32. UIGetInteger reads its var argument in this
// type and writes it back in the same type.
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
    // The var's current text is read first, so the operation starts from the value the script
    // passed in.
    QString value = text(a, k);
    v = op(value);
    // The text is written back whatever the operation answers, so the var holds the operation's
    // text even when the answer is false.
    a[k] = value;
}

// These are short codes for the argument and result types in the rows. T + V marks a text argument
// passed as var.
constexpr int I = stInteger, T = stText, B = stBoolean, V = stVar;

// In every UI row that has a var argument, the var comes last: its index is the count minus one.
// For example, UIGetText has 2 arguments and its var is at index 1; UISaveFile has 7 and its var
// is at index 6.
const ScriptMemberRow kUiMembers[] = {
    {"UIShowText", false, 2, {T, T}, I, [](ScriptValue &, ScriptArgs &a) { ui(a)->UIShowText(text(a, 0), text(a, 1)); }},
    {"UIGetLongText", false, 2, {T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 1, [&](QString &s) { return ui(a)->UIGetLongText(text(a, 0), s); });
     }},
    {"UIGetText", false, 2, {T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 1, [&](QString &s) { return ui(a)->UIGetText(text(a, 0), s); });
     }},
    {"UIGetInteger", false, 4, {T, I, I, I + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         // This row is written out by hand, not through withVarText, because its var is an
         // integer. It is read as qint32, passed in, and then stored back into argument 3.
         qint32 value = integer(a, 3);
         v = ui(a)->UIGetInteger(text(a, 0), integer(a, 1), integer(a, 2), value);
         a[3] = value;
     }},
    {"UIGetFontName", false, 2, {T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 1, [&](QString &s) { return ui(a)->UIGetFontName(text(a, 0), s); });
     }},
    {"UIGetBoolean", false, 3, {T, T, T}, B, [](ScriptValue &v, ScriptArgs &a) {
         v = ui(a)->UIGetBoolean(text(a, 0), text(a, 1), text(a, 2));
     }},
    {"UIGetChoosedValue", false, 4, {T, B, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         // Argument 1 is a script Boolean that flag turns into 1 or 0 before it is passed on.
         withVarText(v, a, 3, [&](QString &s) { return ui(a)->UIGetChoosedValue(text(a, 0), flag(a, 1), text(a, 2), s); });
     }},
    {"UIGetBoolTab", false, 4, {T, B, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 3, [&](QString &s) { return ui(a)->UIGetBoolTab(text(a, 0), flag(a, 1), text(a, 2), s); });
     }},
    {"UILoadFile", false, 6, {T, I, T, B, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 5, [&](QString &s) {
             // Unlike the rows above, this row passes its Boolean, argument 3, as toBool() and not
             // through flag.
             return ui(a)->UILoadFile(text(a, 0), integer(a, 1), text(a, 2), a[3].toBool(), text(a, 4), s);
         });
     }},
    {"UISaveFile", false, 7, {T, I, T, T, T, T, T + V}, B, [](ScriptValue &v, ScriptArgs &a) {
         withVarText(v, a, 6, [&](QString &s) {
             return ui(a)->UISaveFile(text(a, 0), integer(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5), s);
         });
     }},
};

// Rows for operations without an answer (NewDir, SetDir, SetFilter and others) never assign v.
// Getters assign the operation's return value, and GetSelCount's count is widened to qint64 first.
const ScriptMemberRow kFileListMembers[] = {
    {"NewDir", false, 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->NewDir(); }},
    {"NewSubDir", false, 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->NewSubDir(); }},
    {"Refresh", false, 0, {0}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->Refresh(); }},
    {"SetDir", false, 1, {T}, B, [](ScriptValue &, ScriptArgs &a) { files(a)->SetDir(text(a, 0)); }},
    {"GetDir", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = files(a)->GetDir(); }},
    {"SetFilter", false, 2, {I, T}, T, [](ScriptValue &, ScriptArgs &a) { files(a)->SetFilter(integer(a, 0), text(a, 1)); }},
    {"GetFilter", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = files(a)->GetFilter(); }},
    {"SetViewStyle", false, 1, {I}, T, [](ScriptValue &, ScriptArgs &a) { files(a)->SetViewStyle(integer(a, 0)); }},
    {"GetSelCount", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = qint64(files(a)->GetSelCount()); }},
    {"GetSelected", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = files(a)->GetSelected(); }},
};

} // namespace

// Each table is registered under the class name scripts see, paired with the same C++ type its
// rows fetch through object<>().
void RegisterUiFileListObjects(HostRegistry &adapter)
{
    RegisterMemberTable(adapter, ClassRef::of<TUI>(), QStringLiteral("TUI"), kUiMembers);
    RegisterMemberTable(adapter, ClassRef::of<TMyFileList>(), QStringLiteral("TMyFileList"), kFileListMembers);
}

} // namespace zolvi
