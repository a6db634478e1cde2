#include "script/RoutineRef.h"

#include "script/Parser.h"
#include "script/RunState.h"

namespace zolvi {

namespace {

ClassRef handlerRef()
{
    ClassRef r;
    r.typeName = "TMethod";
    return r;
}

const Routine *findRoutine(const RoutineRefExpr &e)
{
    for (Routine *r = e.scopeRoutine; r; r = r->outer)
        if (Routine *found = r->nested.value(e.lower))
            return found;
    if (Routine *found = e.scopeUnit->routines.value(e.lower))
        return found;
    for (Unit *u : e.scopeUnit->usedUnits)
        if (Routine *found = u->routines.value(e.lower))
            return found;
    return nullptr;
}

} // namespace

const ScriptHandler *scriptHandlerOf(const ScriptValue &v)
{
    return static_cast<const ScriptHandler *>(v.objectPointer(handlerRef()));
}

ScriptValue RoutineRefExpr::eval(Ctx &c)
{
    if (!routine) {
        const Routine *r = findRoutine(*this);
        if (!r || !r->defined)
            scriptError(QStringLiteral("Undeclared Identifier '%1'").arg(name));
        if (r->outer)
            scriptError(QStringLiteral("A nested routine cannot handle events: '%1'").arg(name));
        if (r->minArgs() > 1)
            scriptError(QStringLiteral("Not enough parameters"));
        routine = r;
    }
    auto h = std::make_unique<ScriptHandler>();
    h->routine = routine;
    h->run = c.run;
    h->alive = c.run->alive;
    return ScriptValue::fromOwned(std::move(h), handlerRef());
}

bool callScriptHandler(const ScriptHandler &handler, const ScriptValue &sender)
{
    if (handler.alive.expired())
        return false;
    RunState *run = handler.run;
    ConstExpr senderArg(sender);
    std::vector<ExprPtr> args;
    if (!handler.routine->params.empty())
        args.push_back(&senderArg);
    CallExpr call(const_cast<Routine *>(handler.routine), args);
    Frame top;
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
    if (next != Tok::Semi && next != Tok::KwEnd && next != Tok::KwElse && next != Tok::KwUntil
        && next != Tok::KwExcept && next != Tok::KwFinally)
        return nullptr;
    const Token &t = m_toks[at0];
    // A variable or constant of that name keeps its ordinary meaning.
    for (const Scope &s : m_scopes)
        if (s.locals.contains(t.lower) || s.consts.contains(t.lower))
            return nullptr;
    if (m_unit->globals.contains(t.lower) || m_unit->consts.contains(t.lower) || t.lower == QLatin1String("nil"))
        return nullptr;
    auto *e = makeAt<RoutineRefExpr>(t.line);
    e->name = t.text;
    e->lower = t.lower;
    e->scopeUnit = m_unit;
    e->scopeRoutine = m_scopes.empty() ? nullptr : m_scopes.back().routine;
    m_pos = at0 + 1;
    return e;
}

} // namespace zolvi
