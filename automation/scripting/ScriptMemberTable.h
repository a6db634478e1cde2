#pragma once
// The shape shared by the registration tables of the script adapters: one row per member, registered in
// table order, and the helpers of list-valued properties.
#include "script/lib/MemberTable.h"

#include <initializer_list>
#include <memory>
#include <span>

namespace zolvi {

class StringList;

// Registers the class under "const_classes", then its rows in order.
void RegisterMemberTable(HostRegistry &adapter, ClassRef cls, const QString &className,
                         std::span<const ScriptMemberRow> rows);

// The string list a script assigns to a list property (nil: "Object reference is nil"; another class:
// "Invalid class typecast"). It stays the script's.
StringList &AssignedStringList(const ScriptValue &value);

// A list object of the host handed to a script; `alive` tells when its owner is gone.
ScriptValue BorrowedStringList(StringList *list, std::weak_ptr<void> alive);

} // namespace zolvi
