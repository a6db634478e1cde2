#pragma once
// Script procedures as values: `Button.OnClick := ButtonClick` (or `@ButtonClick`), where ButtonClick is
// a procedure declared before, hands the host a handler that calls it later, while the run that defined
// it lasts.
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

// The value of an event property's assignment (obj.OnX := Proc): the script's procedure itself.
struct RoutineRefExpr : Expr
{
    const Routine *routine = nullptr;
    ScriptValue eval(Ctx &c) override;
};

} // namespace zolvi
