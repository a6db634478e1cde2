#pragma once
// Script values as short texts for the tables of script cases.
#include "support/QStringPrinter.h"

#include "script/ScriptValue.h"

#include <QString>

namespace zolvi::test {

// "Int:3", "Str:abc", "Bool:True", "Null", "Empty", "Object" or "Nil".
inline QString describe(const ScriptValue &v)
{
    switch (v.kind()) {
    case ScriptValue::Empty: return QStringLiteral("Empty");
    case ScriptValue::Null: return QStringLiteral("Null");
    case ScriptValue::Int: return QStringLiteral("Int:") + QString::number(v.rawInt());
    case ScriptValue::Bool: return v.rawBool() ? QStringLiteral("Bool:True") : QStringLiteral("Bool:False");
    case ScriptValue::String: return QStringLiteral("Str:") + v.rawString();
    case ScriptValue::Object: return v.handle() ? QStringLiteral("Object") : QStringLiteral("Nil");
    default: return QStringLiteral("Other:") + v.toString();
    }
}

} // namespace zolvi::test
