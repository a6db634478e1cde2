/*
 * Helpers for the adapters' tables: the overload that files a class under "const_classes", and the
 * conversions between scripts and the host's string lists.
 */
#include "automation/scripting/ScriptMemberTable.h"

#include "platform/text/StringList.h"

namespace zolvi {

void RegisterMemberTable(HostRegistry &adapter, ClassRef cls, const QString &className,
                         std::span<const ScriptMemberRow> rows)
{
    RegisterMemberTable(adapter, QStringLiteral("const_classes"), cls, className, rows);
}

StringList &AssignedStringList(const ScriptValue &value)
{
    // A nil value, or a value that gives no StringList, raises the nil error here.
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
