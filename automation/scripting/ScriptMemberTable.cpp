#include "automation/scripting/ScriptMemberTable.h"

#include "platform/StringList.h"

namespace zolvi {

void RegisterMemberTable(HostRegistry &adapter, ClassRef cls, const QString &className,
                         std::span<const ScriptMemberRow> rows)
{
    RegisterMemberTable(adapter, QStringLiteral("const_classes"), cls, className, rows);
}

void RegisterMemberTable(HostRegistry &adapter, const QString &unit, ClassRef cls, const QString &className,
                         std::span<const ScriptMemberRow> rows)
{
    adapter.RegisterScriptClass(unit, cls, className);
    for (const ScriptMemberRow &m : rows) {
        const QString name = QString::fromLatin1(m.name);
        if (m.setter)
            adapter.RegisterScriptSetter(cls, name, m.call, m.count, m.types);
        else
            adapter.RegisterScriptGetter(cls, name, m.call, m.count, m.types, m.declared);
    }
}

StringList &AssignedStringList(const ScriptValue &value)
{
    StringList *list = value.toObject<StringList>();
    if (!list)
        ScriptArgs::throwNil();
    return *list;
}

ScriptValue BorrowedStringList(StringList *list, std::weak_ptr<void> alive)
{
    return ScriptValue::fromBorrowed(list, ClassRef::of<StringList>(), std::move(alive));
}

} // namespace zolvi
