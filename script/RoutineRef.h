#pragma once
// Script routines as values: `Button.OnClick := ButtonClick` (or `@ButtonClick`) hands the host a
// handler that calls the routine later, while the run that defined it lasts.
#include "script/Ast.h"

#include <memory>

namespace zolvi {

struct ScriptHandler
{
    const Routine *routine = nullptr;
    RunState *run = nullptr;
    std::weak_ptr<void> alive; // expires when the run ends
};

// The handler carried by a value; nullptr for nil (an object of another kind: "Invalid class typecast").
const ScriptHandler *scriptHandlerOf(const ScriptValue &v);

// Calls the handler's routine, with `sender` when it takes a parameter. False (nothing called) once its
// run has ended. Errors of the routine pass out as ScriptError.
bool callScriptHandler(const ScriptHandler &handler, const ScriptValue &sender);

// The value of an event property's assignment: a routine of the script named by the identifier.
struct RoutineRefExpr : Expr
{
    QString name, lower;
    Unit *scopeUnit = nullptr;
    Routine *scopeRoutine = nullptr;
    const Routine *routine = nullptr; // found at the first evaluation
    ScriptValue eval(Ctx &c) override;
};

} // namespace zolvi
