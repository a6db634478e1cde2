#pragma once
// Routines of the unit System beyond Runtime's table: Val, Str, Concat, Hi, Lo, Abort, SizeOf, and the texts of
// numbers as Str and Write give them.
#include "script/Ast.h"

#include <optional>
#include <span>

namespace zolvi {

std::span<const Builtin> systemBuiltins();

// The message of Abort's EAbort.
constexpr const char *kAbortMessage = "Operation aborted";

// A text as Val reads it into an Integer (`wide`: an Int64): blanks before it, a sign, decimal digits or
// $/0x and hex digits (which fill the unsigned range), nothing after them. False when it is no such number.
bool textToInteger(const QString &s, bool wide, qint64 &value);

// The bytes of a value of a one-piece type as streams write it: integers their declared size, Double and
// TDateTime 8, Boolean and Char 1; -1 for any other type.
int scalarByteSize(const TypeDesc &t);
// SizeOf of a type: as scalarByteSize, records the sum of their fields, static arrays their elements, sets
// 32, and 8 for what is held by reference (texts, objects, dynamic arrays, Variant) or untyped (nullptr).
qint64 byteSize(const TypeDesc *t);

// Str's text of a value right-aligned in `width` (-1: none given): integers in decimal, reals with
// `decimals` in fixed point, without them as " 1.50000000000000E+0000" (the sign's place first, as many
// decimals as the width leaves, 14 with no width); '.' is the decimal point.
QString fieldText(const ScriptValue &value, qint64 width, std::optional<qint64> decimals);

} // namespace zolvi
