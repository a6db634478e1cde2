#pragma once
// Registration tables: one row per class member or routine, registered in table order.
#include "script/HostRegistry.h"

#include <QMetaType>

#include <initializer_list>
#include <span>

namespace zolvi {

struct ScriptMemberRow
{
    const char *name;
    bool setter;                      // a property write; otherwise a method call or property read
    int count;                        // registered parameter count (-1: any)
    std::initializer_list<int> types; // one type code per parameter ({0} for none)
    int declared;                     // declared result type (stored only; not used by setters)
    void (*call)(ScriptValue &value, ScriptArgs &args);
};

struct ScriptFunctionRow
{
    const char *name;
    int count; // -1: any, the routine checks
    std::initializer_list<int> types;
    int declared;
    void (*call)(ScriptValue &value, ScriptArgs &args);
};

// Registers the class under `unit`, then its rows in order.
void RegisterMemberTable(HostRegistry &adapter, const QString &unit, ClassRef cls, const QString &className,
                         std::span<const ScriptMemberRow> rows);
// Members of an already registered class.
void RegisterMembers(HostRegistry &adapter, ClassRef cls, std::span<const ScriptMemberRow> rows);
void RegisterFunctionTable(HostRegistry &adapter, const QString &unit, std::span<const ScriptFunctionRow> rows);

// Argument helpers of the tables.
inline QString textArg(ScriptArgs &a, int i) { return a[i].toString(); }
inline int intArg(ScriptArgs &a, int i) { return int(a[i].toInt()); }
// For routines registered with count -1: "Too many actual parameters" / "Not enough parameters".
void checkArgCount(const ScriptArgs &a, int min, int max);

} // namespace zolvi

// Values kept in a QVariant (a string list's objects, a control's event handlers).
Q_DECLARE_METATYPE(zolvi::ScriptValue)
