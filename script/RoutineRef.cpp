/*
 * Lets a script assign one of its own procedures as an event handler. The parser turns `obj.OnX :=
 * Name` or `@Name` into a RoutineRefExpr. Evaluating it wraps the routine and its run state in an
 * owned ScriptHandler value tagged "TMethod", which callScriptHandler later invokes with the
 * sender.
 */
#include "script/RoutineRef.h"

#include "script/Parser.h"
#include "script/RunState.h"

namespace zolvi {

namespace {

// Handler values are tagged with this class reference, and scriptHandlerOf recovers the pointer
// with the same one.
ClassRef handlerRef()
{
    ClassRef r;
    r.typeName = "TMethod";
    return r;
}

} // namespace

const ScriptHandler *scriptHandlerOf(const ScriptValue &v)
{
    return static_cast<const ScriptHandler *>(v.objectPointer(handlerRef()));
}

ScriptValue RoutineRefExpr::eval(Ctx &c)
{
    if (!routine->defined)
        scriptError(QStringLiteral("Unsatisfied forward or external declaration: '%1'").arg(routine->name));
    if (routine->outer)
        scriptError(QStringLiteral("A nested routine cannot handle events: '%1'").arg(routine->name));
    // A handler receives at most the sender, so a routine that needs more than one argument is
    // rejected.
    if (routine->minArgs() > 1)
        scriptError(QStringLiteral("Not enough parameters"));
    auto h = std::make_unique<ScriptHandler>();
    h->routine = routine;
    h->run = c.run;
    h->alive = c.run->alive;
    return ScriptValue::fromOwned(std::move(h), handlerRef());
}

bool callScriptHandler(const ScriptHandler &handler, const ScriptValue &sender)
{
    // Returns false without calling when the run that made the handler has ended.
    if (handler.alive.expired())
        return false;
    RunState *run = handler.run;
    ConstExpr senderArg(sender);
    std::vector<ExprPtr> args;
    // The sender is passed only if the routine declares parameters.
    if (!handler.routine->params.empty())
        args.push_back(&senderArg);
    CallExpr call(const_cast<Routine *>(handler.routine), args);
    Frame top;
    // Runs in a fresh top frame against the originating run's globals.
    Ctx c{run, &top, run->globals.data()};
    call.eval(c);
    return true;
}

// obj.OnEvent := Name (or @Name): the routine itself, not a call of it.
ExprPtr Parser::parseRoutineReference(ExprPtr target)
{
    auto *member = dynamic_cast<MemberExpr *>(target);
    if (!member || !member->lower.startsWith(QLatin1String("on")))
        return nullptr;
    const size_t at0 = m_pos + (at(Tok::At) ? 1 : 0);
    if (at0 + 1 >= m_toks.size() || m_toks[at0].type != Tok::Ident)
        return nullptr;
    const Tok next = m_toks[at0 + 1].type;
    // The name must end the statement; otherwise it may be a call or part of a larger expression.
    if (next != Tok::Semi && next != Tok::KwEnd && next != Tok::KwElse && next != Tok::KwUntil
        && next != Tok::KwExcept && next != Tok::KwFinally)
        return nullptr;
    // Only a procedure of the script declared before this point; anything else keeps its ordinary meaning.
    const Token &t = m_toks[at0];
    // A local or constant of that name in any scope shadows the procedure.
    for (const Scope &s : m_scopes)
        if (s.locals.contains(t.lower) || s.consts.contains(t.lower))
            return nullptr;
    Routine *routine = nullptr;
    // Searches nested routines from the innermost scope outward, then the unit's top-level
    // routines.
    for (int i = int(m_scopes.size()) - 1; i >= 0 && !routine; --i)
        routine = m_scopes[size_t(i)].routine->nested.value(t.lower);
    if (!routine)
        routine = m_unit->routines.value(t.lower);
    if (!routine || routine->isFunction)
        return nullptr;
    auto *e = makeAt<RoutineRefExpr>(t.line);
    e->routine = routine;
    // Consumes the optional @ and the name only on success; every nullptr return leaves m_pos
    // unchanged.
    m_pos = at0 + 1;
    return e;
}

} // namespace zolvi
