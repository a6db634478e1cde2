/*
 * Walks registration tables row by row and hands each row to the host registry, turning its
 * Latin-1 name into a QString. Member rows become setters or getters by their setter flag, and
 * routine rows become unit functions. checkArgCount does the parameter check that routines
 * registered with count -1 must do for themselves.
 */
#include "script/lib/MemberTable.h"
#include "script/ScriptErrors.h"

namespace zolvi {

// A setter row passes no declared type, so `declared` matters only for getter rows.
void RegisterMembers(HostRegistry &adapter, ClassRef cls, std::span<const ScriptMemberRow> rows)
{
    for (const ScriptMemberRow &m : rows) {
        const QString name = QString::fromLatin1(m.name);
        if (m.setter)
            adapter.RegisterScriptSetter(cls, name, m.call, m.count, m.types);
        else
            adapter.RegisterScriptGetter(cls, name, m.call, m.count, m.types, m.declared);
    }
}

void RegisterMemberTable(HostRegistry &adapter, const QString &unit, ClassRef cls, const QString &className,
                         std::span<const ScriptMemberRow> rows)
{
    adapter.RegisterScriptClass(unit, cls, className);
    RegisterMembers(adapter, cls, rows);
}

void RegisterFunctionTable(HostRegistry &adapter, const QString &unit, std::span<const ScriptFunctionRow> rows)
{
    for (const ScriptFunctionRow &f : rows)
        adapter.RegisterScriptFunction(unit, QString::fromLatin1(f.name), f.call, f.count, f.types, f.declared);
}

// The upper bound is tested first, so when both tests fail the too-many error is the one raised.
void checkArgCount(const ScriptArgs &a, int min, int max)
{
    if (a.count() > max)
        scriptError(QStringLiteral("Too many actual parameters"));
    if (a.count() < min)
        scriptError(QStringLiteral("Not enough parameters"));
}

} // namespace zolvi
