// Scripts' view of the project object: one row per member, in registration order.
#include "automation/scripting/ScriptAdapters.h"
#include "automation/scripting/ScriptMemberTable.h"

#include "app/project/Project.h"
#include "platform/text/StringList.h"
#include "script/HostRegistry.h"

namespace zolvi {

namespace {

using Member = ScriptMemberRow;

TProject *prj(ScriptArgs &a)
{
    return a.object<TProject>();
}

// Only the first argument is read, since each setter and each routine here that takes an argument
// takes exactly one.
QString text(ScriptArgs &a)
{
    return a[0].toString();
}

ScriptValue listValue(StringList *list, const TProject *owner)
{
    // The project's own list is borrowed with the project's aliveToken. Changes made through it
    // change the project, and a script's reference reads as freed once the project is gone.
    return BorrowedStringList(list, owner->aliveToken());
}

constexpr int I = stInteger, T = stText, B = stBoolean, D = stDate, Any = stAny;

const Member kMembers[] = {
    {"ExternalFiles", false, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { v = listValue(prj(a)->ExternalFiles(), prj(a)); }},
    {"ExternalFiles", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { prj(a)->SetExternalFiles(AssignedStringList(v)); }},
    {"AutoOpenedFiles", false, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { v = listValue(prj(a)->AutoOpenedFiles(), prj(a)); }},
    {"AutoOpenedFiles", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { prj(a)->SetAutoOpenedFiles(AssignedStringList(v)); }},
    {"Modified", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->Modified; }},
    {"Modified", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { prj(a)->Modified = v.toBool(); }},
    {"Enabled", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->Enabled; }},
    {"Enabled", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { prj(a)->Enabled = v.toBool(); }},
    {"GetName", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->GetName(); }},
    {"SetName", false, 1, {T}, T, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetName(text(a)); }},
    {"GetDir", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->GetDir(); }},
    {"SetDir", false, 1, {T}, T, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetDir(text(a)); }},
    {"GetAutor", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->GetAutor(); }},
    {"SetAutor", false, 1, {T}, T, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetAutor(text(a)); }},
    {"GetVersion", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->GetVersion(); }},
    {"SetVersion", false, 1, {T}, T, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetVersion(text(a)); }},
    // Declared as dates, kept and given as texts.
    {"GetLastModified", false, 0, {0}, D, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->GetLastModified(); }},
    {"SetLastModified", false, 1, {Any}, D, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetLastModified(text(a)); }},
    {"GetCreationDate", false, 0, {0}, D, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->GetCreationDate(); }},
    {"SetCreationDate", false, 1, {Any}, D, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetCreationDate(text(a)); }},
    {"Getcomment", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->Getcomment(); }},
    {"SetComment", false, 1, {T}, T, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetComment(text(a)); }},
    {"GetWebAdress", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->GetWebAdress(); }},
    {"SetWebAdress", false, 1, {T}, T, [](ScriptValue &, ScriptArgs &a) { prj(a)->SetWebAdress(text(a)); }},
    {"New", false, 1, {T}, I, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->New(text(a)); }},
    {"Save", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->Save(); }},
    {"Close", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->Close(); }},
    {"Load", false, 1, {T}, I, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->Load(text(a)); }},
    {"Remove", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->Remove(); }},
    {"IsCurrent", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = prj(a)->IsCurrent(); }},
};

} // namespace

void RegisterProjectObject(HostRegistry &adapter)
{
    // The class is registered under "const_classes", which is the unit RegisterConstClassesAdapter
    // fills.
    RegisterMemberTable(adapter, ClassRef::of<TProject>(), QStringLiteral("TProject"), kMembers);
}

} // namespace zolvi
