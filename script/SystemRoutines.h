#pragma once
// Routines of the unit System beyond Runtime's table: Val, Str, Concat, Hi, Lo, and the texts of
// numbers as Str and Write give them.
#include "script/Ast.h"

#include <optional>
#include <span>

namespace zolvi {

std::span<const Builtin> systemBuiltins();

// Str's text of a value right-aligned in `width` (-1: none given): integers in decimal, reals with
// `decimals` in fixed point, without them as " 1.50000000000000E+0000" (the sign's place first, as many
// decimals as the width leaves, 14 with no width); '.' is the decimal point.
QString fieldText(const ScriptValue &value, qint64 width, std::optional<qint64> decimals);

} // namespace zolvi
