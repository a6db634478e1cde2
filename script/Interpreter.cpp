/*
 * Runs a script from source. run parses the main text, loads used units through Loader, binds
 * names with bindNames, prepares routines and links nodes. It then initialises globals and unit
 * blocks and evaluates a bare expression, the main block or a routine named main. Overloads are
 * chosen by scoring each candidate's parameters against the static argument types from exprType. A
 * step counter with periodic checkpoints enforces the step limit and polls for a stop request.
 * Nested runs share the top-level RunState through m_top; only the outermost run resets the
 * counters and format settings and frees the objects created.
 */
#include "script/Interpreter.h"
#include "script/ExprType.h"
#include "script/Parser.h"
#include "script/RunState.h"
#include "script/Runtime.h"
#include "script/ScriptFormat.h"
#include "script/FormatSettings.h"
#include "platform/text/Cp1250.h"
#include "platform/files/PathLayer.h"
#include <QStringDecoder>

namespace zolvi {

namespace {
constexpr const char *kStepLimitMessage = "Step limit reached";
} // namespace

// The handle's tracked flag records each object only once, so the end of a top-level run can free
// each one exactly once.
void RunState::track(const ScriptValue &v)
{
    ObjectHandle *h = v.handle();
    if (!h || h->tracked)
        return;
    h->tracked = true;
    created.push_back(v);
}

Interpreter::Interpreter() = default;
Interpreter::~Interpreter() = default;

// A result counts as true when it is Boolean true, or when an Integer, Double or numeric text
// reads as -1. An Integer 1 is false.
bool Interpreter::isTrueResult(const ScriptValue &v)
{
    switch (v.kind()) {
    case ScriptValue::Bool: return v.rawBool();
    case ScriptValue::Int: return v.rawInt() == -1;
    case ScriptValue::Double: return v.rawDouble() == -1.0;
    case ScriptValue::String: {
        double d;
        return parseScriptFloat(v.rawString(), d) && d == -1.0;
    }
    default: return false;
    }
}

bool Interpreter::loadUnitFile(const QString &folder, const QString &unitName, QString &source)
{
    QString path = folder;
    if (!path.isEmpty() && !path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    path += unitName + QStringLiteral(".scr");
    if (!fileExists(path))
        return false;
    source = readScriptFile(path);
    return true;
}

// A UTF-8 byte order mark is skipped and the rest decoded strictly as UTF-8. On any invalid
// sequence, the whole original byte array is decoded as code page 1250 instead.
QString Interpreter::decodeScript(const QByteArray &bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = bom ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return Cp1250::decode(bytes);
}

QString Interpreter::readScriptFile(const QString &systemPath) { return decodeScript(readFileBytes(systemPath)); }

// Counts the parameters that have no default value.
int Routine::minArgs() const
{
    int n = 0;
    for (const Param &p : params)
        if (!p.defaultValue)
            ++n;
    return n;
}

// The head routine comes first, then its overloads in their stored order.
std::vector<Routine *> Routine::overloadSet()
{
    std::vector<Routine *> all{this};
    all.insert(all.end(), overloads.begin(), overloads.end());
    return all;
}

// Structural equality of types. Two types are equal if they are the same pointer, or share base,
// char flag and record. Integers must also share width, and arrays and sets their bounds and
// element types, compared recursively. Two nulls are equal; one null is not.
static bool sameType(const TypeDesc *a, const TypeDesc *b)
{
    if (a == b)
        return true;
    if (!a || !b || a->base != b->base || a->isChar != b->isChar || a->record != b->record)
        return false;
    if (a->base == TypeDesc::Int && a->width != b->width)
        return false;
    if (a->base == TypeDesc::StaticArray || a->base == TypeDesc::DynArray || a->base == TypeDesc::Set)
        return a->low == b->low && a->high == b->high && sameType(a->element.get(), b->element.get());
    return true;
}

// Parameters match on count and, pair by pair, on var-ness and type; names and defaults are
// ignored.
bool sameParams(const std::vector<Param> &a, const std::vector<Param> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].byRef != b[i].byRef || !sameType(a[i].type.get(), b[i].type.get()))
            return false;
    return true;
}

namespace {

using W = TypeDesc::Width;

// An integer argument's width: declared, else computed (-1: not known).
int widthOf(const ExprType &arg)
{
    // A declared width wins. Otherwise staticIntWidth's codes 32, 33 and 64 map to I32, U32 and
    // W64, and 0 or any other value gives -1.
    if (arg.decl)
        return arg.decl->width;
    switch (arg.intWidth) {
    case 32: return W::I32;
    case 33: return W::U32;
    case 64: return W::W64;
    default: return -1;
    }
}

// True when every value of the integer type `inner` is one of `outer`.
bool holds(int outer, int inner)
{
    // Each row is an outer width and each bit an inner width it holds; the W64 row, 0x7F, sets all
    // seven bits. The rows must stay in the order of the Width values that index them. For
    // example, holds(I32, U16) is true, while holds(U32, I8) is false because U32 has no negative
    // values.
    static const quint8 held[] = {
        /* W64 */ 0x7F,
        /* I32 */ 1 << W::I32 | 1 << W::I16 | 1 << W::U16 | 1 << W::I8 | 1 << W::U8,
        /* U32 */ 1 << W::U32 | 1 << W::U16 | 1 << W::U8,
        /* I16 */ 1 << W::I16 | 1 << W::I8 | 1 << W::U8,
        /* U16 */ 1 << W::U16 | 1 << W::U8,
        /* I8 */ 1 << W::I8,
        /* U8 */ 1 << W::U8,
    };
    return (held[outer] >> inner) & 1;
}

// How well an argument fits a parameter type: 0 not at all, higher is better (6 its own type, 5 a wider
// integer, 4 a conversion, 2 a value known only when it runs).
int fitness(const TypeDesc *param, ExprPtr arg)
{
    // A parameter of Any or null, or an argument of Any (including unbound names), scores 2, so
    // such a call can still match.
    const ExprType a = exprType(arg);
    if (!param || param->base == TypeDesc::Any || a.base == TypeDesc::Any)
        return 2;
    if (param->base == a.base) {
        if (a.base == TypeDesc::Str && param->isChar != a.isChar)
            return param->isChar ? 0 : 4;
        if (a.base == TypeDesc::Int) {
            const int width = widthOf(a);
            if (width >= 0 && width != param->width)
                return holds(param->width, width) ? 5 : 4;
        }
        if (a.base == TypeDesc::Record && a.decl && a.decl->record != param->record)
            return 0;
        return 6;
    }
    // Different bases fit only as a numeric conversion into Double or Date; for example, Integer
    // to Double scores 4 and Double to Integer scores 0.
    const bool numeric = param->base == TypeDesc::Double || param->base == TypeDesc::Date;
    if (numeric && (a.base == TypeDesc::Int || a.base == TypeDesc::Double || a.base == TypeDesc::Date))
        return 4;
    return 0;
}

} // namespace

// For each overload whose parameter count admits argc, fitness is summed over the given arguments,
// and any zero drops that candidate. The highest sum wins. With a variable declared I32, f(I32)
// scores 6 and f(Double) scores 4, so f(I32) is picked. No candidate, or two candidates equal at
// the top, raise the errors below.
Routine *pickOverload(Routine *head, const std::vector<ExprPtr> &args)
{
    // A routine without overloads is returned unchecked; bindNames checks its argument count
    // afterwards.
    if (head->overloads.empty())
        return head;
    Routine *best = nullptr;
    int bestScore = -1;
    bool tie = false;
    const int argc = int(args.size());
    for (Routine *r : head->overloadSet()) {
        if (argc < r->minArgs() || argc > int(r->params.size()))
            continue;
        int score = 0;
        // The loop stops at the first argument that does not fit, leaving the score at -1.
        for (int i = 0; i < argc && score >= 0; ++i) {
            const int f = fitness(r->params[size_t(i)].type.get(), args[size_t(i)]);
            score = f == 0 ? -1 : score + f;
        }
        if (score < 0)
            continue;
        if (score > bestScore) {
            best = r;
            bestScore = score;
            tie = false;
        } else if (score == bestScore) {
            tie = true;
        }
    }
    if (!best)
        scriptError(QStringLiteral("There is no overloaded version of '%1' that can be called with these arguments").arg(head->name));
    if (tie)
        scriptError(QStringLiteral("Ambiguous overloaded call to '%1'").arg(head->name));
    return best;
}

void Routine::prepare()
{
    // Caches the counts and per-slot initial values used by calls. Slots before valueParams get no
    // initial value here. plain marks routines with no var parameters, no outer routine and no
    // local initialisers. plainInitial is true when every cached initial value isPlain.
    valueParams = int(params.size()) - varParamCount;
    paramCount = int(params.size());
    slotCount = int(slotTypes.size());
    initialValues.clear();
    for (size_t k = size_t(valueParams); k < slotTypes.size(); ++k)
        initialValues.push_back(slotTypes[k]->initial());
    plain = varParamCount == 0 && !outer && localInits.empty();
    paramTypes.clear();
    for (const Param &p : params)
        paramTypes.push_back(p.type.get());
    plainInitial = true;
    for (const ScriptValue &v : initialValues)
        plainInitial = plainInitial && v.isPlain();
    entry = body;
    if (auto *block = dynamic_cast<BlockStmt *>(body); block && block->list.size() == 1)
        entry = block->list.front(); // the call's handler places its errors as the block would
}

namespace {

// Loads the units named in uses clauses, depth first. Host units, runtime units and the
// interpreter's own units are skipped. A unit is entered into loaded before its own uses are read,
// so a cycle links to the partly loaded unit instead of recursing. order receives each unit after
// its dependencies.
struct Loader
{
    Interpreter &ip;
    RunState &state;
    QHash<QString, Unit *> loaded;
    std::vector<Unit *> order; // dependencies first

    void load(Unit *from)
    {
        for (int i = 0; i < from->uses.size(); ++i) {
            const QString &name = from->uses[i];
            if (GlobalScriptAdapter().isUnit(name) || isRuntimeUnit(name)
                || runtimeClassRegistry().isUnit(name))
                continue;
            if (Unit *u = loaded.value(name)) { // loaded, or being loaded (a cycle stops here)
                from->usedUnits.push_back(u);
                continue;
            }
            QString source;
            // The source cache lives on the top-level state, so nested runs reuse sources the
            // outer run already fetched.
            auto cached = state.top->unitSources.constFind(name);
            bool found = cached != state.top->unitSources.constEnd();
            if (found) {
                source = cached.value();
            } else if (ip.onGetUnitSource) {
                // The host is asked with the name as written in the uses clause, while loaded and
                // the cache are keyed by name.
                found = ip.onGetUnitSource(from->usesWritten.value(i), source);
                if (found)
                    state.top->unitSources.insert(name, source);
            }
            if (!found)
                throw ScriptError(QStringLiteral("Unit '%1' not found").arg(from->usesWritten.value(i)), from->usesLines.value(i),
                                  from->displayName);
            Parser p(*state.program, source, from->usesWritten.value(i), false);
            Unit *u = p.parse();
            loaded.insert(name, u);
            from->usedUnits.push_back(u);
            load(u);
            order.push_back(u);
        }
    }
};

[[noreturn]] void bindError(NameExpr *n, const QString &message)
{
    // The error is placed at the name's line; a name with no unit is reported with an empty unit
    // name.
    throw ScriptError(message, n->line, n->unit ? *n->unit : QString());
}

void checkCount(NameExpr *n, int count, int min, int max)
{
    // A negative max means no upper bound, and too many is checked before too few.
    if (max >= 0 && count > max)
        bindError(n, QStringLiteral("Too many actual parameters"));
    if (count < min)
        bindError(n, QStringLiteral("Not enough parameters"));
}

// Binds every late name to what it denotes, in scope order.
// A format variable (DecimalSeparator, LongMonthNames...): read and written in the run's settings.
struct FormatVariableExpr : Expr
{
    // An index is kept rather than a pointer, because each top-level run replaces the entries
    // vector; every reset rebuilds the same list from polishDesktop.
    size_t index;
    explicit FormatVariableExpr(size_t i) : index(i) {}
    // formatSettings() is looked up on each access, so the node uses the settings of the thread
    // evaluating it.
    ScriptValue &value() { return formatSettings().entries[index].value; }
    ScriptValue eval(Ctx &) override { return value(); }
    ScriptValue *ref(Ctx &) override { return &value(); }
    void assign(Ctx &, ScriptValue &&v) override
    {
        // Assignment keeps the slot's kind. An Integer slot takes toInt, an array slot needs an
        // array value and copies it through storeCopy, and any other slot stores the value's text.
        ScriptValue &slot = value();
        switch (slot.kind()) {
        case ScriptValue::Int: slot.setInt(v.toInt()); return;
        case ScriptValue::Array:
            if (!v.arrayData())
                ScriptValue::throwConversion();
            storeCopy(slot, std::move(v));
            return;
        default: slot = ScriptValue(v.toString()); return;
        }
    }
    bool isVariable() const override { return true; }
};

void bindNames(Program &prog, HostRegistry &registry)
{
    // Names are resolved in this order. First comes a routine already on the node or found in the
    // enclosing routines, innermost first. Then each unit in turn is searched for a routine,
    // global or constant: the name's own unit, the units it uses, then every loaded unit. After
    // that come host functions, format variables, built-ins, runtime constants and classes. A name
    // that matches nothing stays unbound.
    for (NameExpr *n : prog.names) {
        const QString &l = n->lower;
        const int argc = int(n->args.list.size());
        Routine *routine = n->routine;
        for (Routine *r = n->scopeRoutine; r && !routine; r = r->outer)
            routine = r->nested.value(l);
        // A unit can appear more than once in this list; the first match wins, so repeats only
        // cost time.
        std::vector<Unit *> units{n->scopeUnit};
        for (Unit *u : n->scopeUnit->usedUnits)
            units.push_back(u);
        for (auto &u : prog.units)
            units.push_back(u.get());
        int global = -1;
        ScriptValue constant;
        bool haveConst = false;
        for (Unit *u : units) {
            if (routine || global >= 0 || haveConst)
                break;
            routine = u->routines.value(l);
            if (!routine)
                global = u->globals.value(l, -1);
            if (!routine && global < 0 && u->consts.contains(l)) {
                constant = u->consts.value(l);
                haveConst = true;
            }
        }
        const QString *unit = n->unit;
        if (routine) {
            try {
                // Overload errors are thrown again at the name's place.
                routine = pickOverload(routine, n->args.list);
            } catch (const ScriptError &e) {
                bindError(n, e.message());
            }
            if (!routine->defined)
                bindError(n, QStringLiteral("Unsatisfied forward or external declaration: '%1'").arg(routine->name));
            checkCount(n, argc, routine->minArgs(), int(routine->params.size()));
            n->bound = prog.make<CallExpr>(n->line, unit, routine, n->args.list);
            continue;
        }
        if (global >= 0) {
            // A global variable takes no argument list, so g(...) is a syntax error.
            if (n->args.parens)
                bindError(n, QStringLiteral("Missing operator or semicolon"));
            n->bound = prog.make<GlobalExpr>(n->line, unit, global, prog.globalTypes[size_t(global)].get());
            continue;
        }
        if (haveConst) {
            n->bound = prog.make<ConstExpr>(n->line, unit, constant);
            continue;
        }
        if (const ScriptMember *m = registry.findFunction(l)) {
            n->bound = prog.make<HostFunctionExpr>(n->line, unit, m, n->args.list);
            continue;
        }
        // This applies only without parentheses; a format name used with parentheses goes on to
        // the built-ins and the later steps.
        if (formatSettings().variable(l) && !n->args.parens) {
            const auto &entries = formatSettings().entries;
            for (size_t i = 0; i < entries.size(); ++i)
                if (l == QLatin1String(entries[i].lower))
                    n->bound = prog.make<FormatVariableExpr>(n->line, unit, i);
            continue;
        }
        if (const Builtin *b = findBuiltin(l)) {
            checkCount(n, argc, b->minArgs, b->maxArgs);
            n->bound = prog.make<BuiltinExpr>(n->line, unit, b, n->args.list);
            continue;
        }
        if (findRuntimeConstant(l, constant)) {
            n->bound = prog.make<ConstExpr>(n->line, unit, constant);
            continue;
        }
        const ScriptClass *cls = registry.findClass(l);
        if (!cls)
            cls = runtimeClassRegistry().findClass(l);
        if (cls) {
            ExprPtr value = prog.make<ConstExpr>(n->line, unit, ScriptValue::classValue(cls));
            // TFoo(x) binds as x as TFoo, while a bare TFoo is the class value itself.
            if (n->args.parens) { // a typecast
                checkCount(n, argc, 1, 1);
                n->bound = prog.make<BinaryExpr>(n->line, unit, Op::As, n->args.list[0], value);
            } else {
                n->bound = value;
            }
            continue;
        }
        // Left to the host at run time.
    }
}

} // namespace

// EAbort is silent, but for the step limit, which a host sets to hear of.
bool Interpreter::isSilent(const ScriptError &e)
{
    // The step limit is also raised as EAbort and is told apart only by its message text, so both
    // uses must share kStepLimitMessage.
    return qstrcmp(e.className(), "EAbort") == 0 && e.message() != QLatin1String(kStepLimitMessage);
}

void Interpreter::startChecks()
{
    constexpr qint64 kCheckSteps = 4096;
    // Sets how many steps run before the next checkpoint: 4096, or fewer so the checkpoint lands
    // just past the limit. With a limit of 10000 and 9000 steps taken, the stretch is min(4096,
    // 1001) = 1001.
    m_stretch = m_stepLimit ? std::min(kCheckSteps, m_stepLimit - m_steps + 1) : kCheckSteps;
    // Once stopped, a stretch of 1 brings the next checkpoint at the very next step.
    if (m_stopped)
        m_stretch = 1;
    m_untilCheck = m_stretch - 1;
}

void Interpreter::checkpoint()
{
    // With a stretch of 4096 that ends while m_untilCheck is still 4000, this adds 95 steps.
    m_steps += m_stretch - 1 - m_untilCheck; // the stretch may end early, when the watch is due
    // Only exceeding the limit fails; m_steps equal to the limit still passes.
    if (m_stepLimit && m_steps > m_stepLimit)
        stepLimitReached();
    startChecks();
    askWatch();
}

void Interpreter::askWatch()
{
    RunWatch::asking();
    // The stop flag stays set once raised, so every later checkpoint raises the user-stop error
    // again.
    if (!m_stopped && m_watch && m_watch->stopRequested()) {
        m_stopped = true;
        startChecks();
    }
    if (m_stopped)
        scriptError(QString::fromUtf8("Skrypt przerwany przez użytkownika"));
}

void Interpreter::overflow() { scriptError(QStringLiteral("Stack overflow"), "EStackOverflow"); }
void Interpreter::stepLimitReached() { scriptError(QString::fromLatin1(kStepLimitMessage), "EAbort"); }

ScriptError Interpreter::fail(const ScriptError &e, RunState &state, bool topLevel)
{
    // The reported message, line and unit are kept as the last error for the host.
    ScriptError reported(reportedMessage(e.message()), e.line(), e.unit(), QString::fromLatin1(e.className()));
    m_lastError = reported.message();
    m_lastErrorLine = e.line();
    m_lastErrorUnit = e.unit();
    // A top-level run that fails frees every tracked object that is still live here, since the
    // normal cleanup at the end of run is skipped.
    if (topLevel)
        for (ScriptValue &v : state.created)
            if (ObjectHandle *h = v.handle(); h && h->pointer())
                h->free();
    return reported;
}

ScriptValue Interpreter::run()
{
    RunState state;
    state.interp = this;
    // A nested run, started while another runs, shares the outer run's top state, including its
    // unit source cache. With topLevel false, it leaves freeing objects to the outer run.
    state.top = m_top ? m_top : &state;
    const bool topLevel = !m_top;
    char probe;
    // Only the outermost top-level run resets the step count, the stop flag, the format settings
    // and the watch; probe's address marks the stack base.
    if (topLevel && m_runDepth == 0) {
        m_stackBase = &probe;
        m_steps = 0;
        m_stopped = false;
        startChecks();
        resetFormatSettings();
        if (m_watch) {
            RunWatch::asking(); // the clock counts from the run's start
            RunWatch::hold();
            m_watch->started();
        }
    }
    // Restores m_top, the run depth and the call depth on every exit, normal or thrown. The last
    // run to unwind clears the stack base and ends the watch.
    struct Scope
    {
        Interpreter *ip;
        RunState *saved;
        bool topLevel;
        int depthBefore;
        ~Scope()
        {
            ip->m_top = saved;
            --ip->m_runDepth;
            ip->m_depth = depthBefore;
            if (ip->m_runDepth == 0) {
                ip->m_stackBase = nullptr;
                if (ip->m_watch) {
                    ip->m_watch->ended();
                    RunWatch::release();
                }
            }
        }
    } scope{this, m_top, topLevel, m_depth};
    ++m_runDepth;
    m_top = state.top;

    ScriptValue result = ScriptValue::null();
    try {
        try {
            enterCall(); // a run is one level too (the scope above restores the depth)
        } catch (ScriptError &e) {
            if (!topLevel || m_runDepth > 1) // too deep already: the call that started this run is at fault
                e.setPlace(m_callLine, m_callUnit ? *m_callUnit : QString());
            throw;
        }
        state.program = std::make_unique<Program>();
        Program &prog = *state.program;
        Unit *main;
        {
            Parser parser(prog, m_source, QString(), true);
            main = parser.parse();
        }
        Loader loader{*this, state, {}, {}};
        loader.load(main);
        // Binding waits until every unit is loaded, since a name may resolve into any loaded unit.
        // prepare and link follow because they depend on the bound nodes.
        bindNames(prog, GlobalScriptAdapter());
        for (auto &r : prog.routines)
            r->prepare();
        for (auto &n : prog.nodes)
            n->link();

        // Every global gets its type's initial value. The main unit's Result slot is then set to
        // null, so a script that never assigns Result returns null.
        state.globals.resize(prog.globalTypes.size());
        for (size_t i = 0; i < prog.globalTypes.size(); ++i)
            state.globals[i] = prog.globalTypes[i]->initial();
        if (main->resultSlot >= 0)
            state.globals[size_t(main->resultSlot)] = ScriptValue::null();

        Frame top;
        Ctx c{&state, &top, state.globals.data()};
        // Global initialisers run first, then unit init blocks in dependency order, and only then
        // the main text.
        for (StmtPtr s : prog.globalInits)
            s->run(c);
        for (Unit *u : loader.order)
            if (u->init)
                u->init->run(c);

        // A bare expression is evaluated for its value. Otherwise an initialisation block runs and
        // Result is read. Failing both, a routine named main that needs no arguments is called.
        if (main->bareExpression) {
            try {
                result = main->bareExpression->eval(c);
            } catch (ScriptError &e) {
                // Errors with no place are pinned to the expression's line, and other Error types
                // are converted to ScriptError there.
                if (e.line() == 0)
                    e.setPlace(main->bareExpression->line, QString());
                throw;
            } catch (const Error &e) {
                throw ScriptError(e.message(), main->bareExpression->line, QString(), QString::fromLatin1(e.className()));
            }
        } else if (main->init) {
            main->init->run(c);
            // A unit's initialisation block has no Result.
            if (main->resultSlot >= 0)
                result = state.globals[size_t(main->resultSlot)];
        } else {
            Routine *entry = main->routines.value(QStringLiteral("main"));
            if (!entry || !entry->defined)
                throw ScriptError(QStringLiteral("Function 'main' undefined"), 1, QString());
            if (entry->minArgs() > 0)
                throw ScriptError(QStringLiteral("Not enough parameters"), entry->body ? entry->body->line : 0, QString());
            CallExpr call(entry, {});
            call.line = entry->body ? entry->body->line : 0;
            try {
                result = call.eval(c);
            } catch (ScriptError &e) {
                if (e.line() == 0)
                    e.setPlace(call.line, QString());
                throw;
            }
            // A procedure main gives a null result.
            if (!entry->isFunction)
                result = ScriptValue::null();
        }
    } catch (ScriptError &e) {
        // At top level, an EAbort other than the step limit ends quietly with a null result and a
        // cleared last error; anything else is thrown again in reported form.
        ScriptError reported = fail(e, state, topLevel);
        if (!(topLevel && isSilent(e)))
            throw reported;
        m_lastError.clear(); // Abort: the run ends without a message
        m_lastErrorLine = 0;
        m_lastErrorUnit.clear();
        result = ScriptValue::null();
    } catch (const Error &e) {
        throw fail(ScriptError(e.message(), 0, QString(), QString::fromLatin1(e.className())), state, topLevel);
    } catch (const std::exception &e) {
        throw fail(ScriptError(QString::fromUtf8(e.what())), state, topLevel);
    }
    // On a normal top-level end, every tracked live object is freed except the one returned as the
    // result, which the caller receives alive.
    if (topLevel)
        for (ScriptValue &v : state.created)
            if (ObjectHandle *h = v.handle(); h && h->pointer() && !(result.handle() == h))
                h->free();
    m_result = result;
    return result;
}

} // namespace zolvi
