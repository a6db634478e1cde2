// Scripts' view of the project object: one row per member, in registration order.
#include "automation/scripting/ScriptAdapters.h"

#include "app/config/Project.h"
#include "platform/StringList.h"
#include "script/HostRegistry.h"

#include <initializer_list>

namespace zolvi {

namespace {

using Callback = void (*)(ScriptValue &, ScriptArgs &);

struct Member
{
    const char *name;
    bool setter;
    int count;
    std::initializer_list<int> types;
    int declared;
    Callback call;
};

TProject *prj(ScriptArgs &a)
{
    return a.object<TProject>();
}

QString text(ScriptArgs &a)
{
    return a[0].toString();
}

// The string list a script assigns to a list property (it stays the script's).
const StringList &assignedList(const ScriptValue &v)
{
    const StringList *list = v.toObject<StringList>();
    if (!list)
        ScriptArgs::throwNil();
    return *list;
}

ScriptValue listValue(StringList *list, const TProject *owner)
{
    return ScriptValue::fromBorrowed(list, ClassRef::of<StringList>(), owner->aliveToken());
}

constexpr int I = stInteger, T = stText, B = stBoolean, D = stDate, Any = stAny;

const Member kMembers[] = {
    {"ExternalFiles", false, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { v = listValue(prj(a)->ExternalFiles(), prj(a)); }},
    {"ExternalFiles", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { prj(a)->SetExternalFiles(assignedList(v)); }},
    {"AutoOpenedFiles", false, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { v = listValue(prj(a)->AutoOpenedFiles(), prj(a)); }},
    {"AutoOpenedFiles", true, 0, {0}, Any, [](ScriptValue &v, ScriptArgs &a) { prj(a)->SetAutoOpenedFiles(assignedList(v)); }},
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
    const ClassRef cls = ClassRef::of<TProject>();
    adapter.RegisterScriptClass(QStringLiteral("const_classes"), cls, QStringLiteral("TProject"));
    for (const Member &m : kMembers) {
        const QString name = QString::fromLatin1(m.name);
        if (m.setter)
            adapter.RegisterScriptSetter(cls, name, m.call, m.count, m.types);
        else
            adapter.RegisterScriptGetter(cls, name, m.call, m.count, m.types, m.declared);
    }
}

} // namespace zolvi
