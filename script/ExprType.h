#pragma once
// The type an expression has before it runs: from declared types (variables, parameters, results, fields,
// elements), constants, operators and the result types of built-in and host routines.
#include "script/Ast.h"

namespace zolvi {

struct ExprType
{
    TypeDesc::Base base = TypeDesc::Any; // Any: only the value tells (variants, host objects' members)
    bool isChar = false;
    const TypeDesc *decl = nullptr;      // the declared type, when the expression is a place or a call
    int intWidth = 0;                    // a computed integer's width as staticIntWidth gives it (0: not known)
    bool pending = false;                // it holds names not bound yet: known only once they are
};

ExprType exprType(const Expr *e);

} // namespace zolvi
