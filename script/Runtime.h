#pragma once
// The run-time library: built-in routines and constants, the built-in units, the interpreter's own classes
// (TObject, TStrings/TStringList over the platform string list, the Exception family).
#include "script/Ast.h"

namespace zolvi {

TypeDesc::Base typeBaseForName(const QString &lowerName);
const Builtin *findBuiltin(const QString &lowerName);
bool findRuntimeConstant(const QString &lowerName, ScriptValue &value);
bool isRuntimeUnit(const QString &lowerName);
[[noreturn]] void rangeCheck(); // "Range check error"

// Exception objects of scripts.
struct ScriptException
{
    QString className;
    QString message;
    int line = 0;
    QString unit;
};
// The class chain of an exception class name ("EConvertError" -> "Exception"); false when unknown.
bool isExceptionClass(const QString &lowerName);
bool exceptionInherits(const QString &className, const QString &lowerBase);
ScriptValue makeExceptionObject(const QString &className, const QString &message);
// The exception object carried by a value, or nullptr.
ScriptException *exceptionOf(const ScriptValue &v);

} // namespace zolvi
