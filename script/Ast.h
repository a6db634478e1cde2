#pragma once
// The resolved syntax tree: expressions and statements that evaluate themselves against a run's frames.
// Variables are slots (local, enclosing routine, global); names that are not variables are bound after
// all units are parsed, and the rest are asked of the host at run time.
#include "script/HostRegistry.h"
#include "script/ScriptErrors.h"
#include <QString>
#include <memory>
#include <vector>

namespace zolvi {

class Interpreter;
struct RunState;
struct Routine;
struct Unit;
struct Builtin;

// Declared types of variables and parameters.
struct TypeDesc
{
    enum Base : quint8 { Any, Int, Double, Date, Bool, Str, Obj, StaticArray, DynArray, Record, Set };
    // Integers wrap to their declared size.
    enum Width : quint8 { W64, I32, U32, I16, U16, I8, U8 };
    Base base = Any;
    Width width = W64;
    bool isChar = false;                    // Char (a Str of one character)
    // An open array parameter (`array of T` in a parameter list), by how it is passed: it counts from 0
    // and is never assigned or resized; a value one is the routine's own copy, a const one is read only.
    enum Open : quint8 { NotOpen, OpenValue, OpenConst, OpenVar };
    Open open = NotOpen;
    qint64 low = 0, high = -1;              // static arrays
    std::shared_ptr<TypeDesc> index;        // static arrays: the index type (nullptr: an integer range)
    qint64 ordLow = 0, ordHigh = -1;        // enumerations (ordHigh < ordLow: not one)
    std::shared_ptr<TypeDesc> element;      // arrays, set of
    RecordTypeRef record;                   // records
    ScriptValue initial() const;
    qint64 wrap(qint64 v) const
    {
        switch (width) {
        case W64: return v;
        case I32: return qint32(quint32(quint64(v)));
        case U32: return quint32(quint64(v));
        case I16: return qint16(quint16(quint64(v)));
        case U16: return quint16(quint64(v));
        case I8: return qint8(quint8(quint64(v)));
        default: return quint8(quint64(v));
        }
    }
};
using TypeRef = std::shared_ptr<TypeDesc>;

// The type of a built-in type name (Integer, Byte, Char, string...), nullptr for none.
TypeRef builtinType(const QString &lowerName);
// Low and High of an ordinal type (integers, Char, Boolean, enumerations); false for other types.
bool ordinalBounds(const TypeDesc &t, ScriptValue &low, ScriptValue &high);
// The ordinal number of an ordinal value: a character's windows-1250 value, 0 and 1 for False and True.
qint64 ordinalValue(const ScriptValue &v);

// Stores `v` converted to the declared type.
void coerceIntoSlow(ScriptValue &slot, ScriptValue &&v, const TypeDesc *type);
inline void coerceInto(ScriptValue &slot, ScriptValue &&v, const TypeDesc *type)
{
    if (type && type->base == TypeDesc::Int && v.kind() == ScriptValue::Int)
        slot.setInt(type->wrap(v.rawInt()));
    else if (type && type->base == TypeDesc::Bool && v.kind() == ScriptValue::Bool)
        slot.setBool(v.rawBool());
    else
        coerceIntoSlow(slot, std::move(v), type);
}
// Stores `v` as an untyped place does: records and static arrays are copied.
void storeCopy(ScriptValue &slot, ScriptValue &&v);

// Deepest nesting of arrays in arrays, as deep as code may nest.
constexpr int kMaxValueNesting = 200;
[[noreturn]] void valueNestingError();
// The members of a value stored into a set type: every one in the element type's range.
std::bitset<256> checkedSetBits(const ScriptValue &v, const TypeDesc *setType);

struct Frame
{
    ScriptValue *vars = nullptr;
    ScriptValue **refs = nullptr;   // var parameters
    Frame *up = nullptr;            // frame of the enclosing routine
    const Routine *routine = nullptr;
};

enum class Flow : quint8 { None, Break, Continue, Exit };

struct Ctx
{
    Ctx(RunState *r, Frame *f, ScriptValue *g) : run(r), frame(f), globals(g), places{f->vars, g} {}
    RunState *run;
    Frame *frame;
    ScriptValue *globals;
    Flow flow = Flow::None;
    ScriptValue spill; // a value Expr::evalInt did not give as an integer, for its caller to take at once
    ScriptValue *places[2]; // frame->vars and globals, as an Operand picks them
};

struct Node
{
    int line = 0;
    const QString *unit = nullptr;
    virtual ~Node() = default;
    // Called once every name of the program is bound, before it runs.
    virtual void link() {}
};

struct Expr : Node
{
    virtual ScriptValue eval(Ctx &c) = 0;
    // The value when it is an integer (true, in `out`); any other value is left in c.spill (false), which
    // the caller takes before it evaluates anything else. Integer work without a value on the way.
    virtual bool evalInt(Ctx &c, qint64 &out);
    // The value as a condition.
    virtual bool evalBool(Ctx &c) { return eval(c).toBool(); }
    // Storage of a variable or array element (nullptr when the expression is no such place).
    virtual ScriptValue *ref(Ctx &) { return nullptr; }
    // Declared type of a variable place (nullptr: none).
    virtual const TypeDesc *placeType() const { return nullptr; }
    virtual void assign(Ctx &c, ScriptValue &&v);
    // True when the expression reads the given variable place or may call user code.
    virtual bool mayTouch(const Expr *) const { return true; }
    virtual bool isVariable() const { return false; }
    virtual bool sameVariable(const Expr *) const { return false; }
};
using ExprPtr = Expr *;

struct Stmt : Node
{
    virtual void exec(Ctx &c) = 0;
    // exec, giving any error this statement's place
    void run(Ctx &c)
    {
        if (placesErrors)
            exec(c);
        else
            runPlaced(c);
    }
    bool placesErrors = false; // exec places every error itself (a block: at its statement)
    // `inner` runs inside this statement: on the same line its errors take their place from this one's.
    void nest(Stmt *inner)
    {
        if (inner && inner->line == line && inner->unit == unit)
            inner->placesErrors = true;
    }
    void runPlaced(Ctx &c);
    // Inside a catch: rethrows the exception being handled as a script error placed at this statement
    // (unless it has a place already).
    [[noreturn]] void rethrowHere() const;
};
using StmtPtr = Stmt *;

// Leaves a copy of `v` in c.spill (Expr::evalInt's other values); false.
[[gnu::noinline]] bool spillCopy(Ctx &c, const ScriptValue &v);

// An operand read where it lives (a local, a var parameter, a global or a constant) without a call of its
// node; any other expression is evaluated. Set by link(), once names are bound.
struct Operand
{
    enum Kind : quint8 { Other, Ref, Const, Local, Global }; // Local and Global: an index into Ctx::places
    Kind kind = Other;
    int slot = 0;
    const ScriptValue *constant = nullptr;
    const TypeDesc *type = nullptr; // declared type of a variable
    ExprPtr e = nullptr;
    void link(ExprPtr x);
    bool isVariable() const { return kind == Local || kind == Ref || kind == Global; }
    // As Expr::evalInt: a variable or constant is read where it lives.
    [[gnu::always_inline]] bool evalInt(Ctx &c, qint64 &out) const
    {
        const ScriptValue *v;
        if (kind >= Local)
            v = c.places[kind - Local] + slot;
        else if (kind == Other)
            return e->evalInt(c, out);
        else if (kind == Const)
            v = constant;
        else
            v = c.frame->refs[slot];
        if (v->kind() == ScriptValue::Int) {
            out = v->rawInt();
            return true;
        }
        return spillCopy(c, *v);
    }
    [[gnu::always_inline]] ScriptValue eval(Ctx &c) const
    {
        switch (kind) {
        case Local: return c.frame->vars[slot];
        case Ref: return *c.frame->refs[slot];
        case Global: return c.globals[slot];
        case Const: return *constant;
        default: return e->eval(c);
        }
    }
    // The storage of a variable (nullptr when the expression is no place).
    [[gnu::always_inline]] ScriptValue *ref(Ctx &c) const
    {
        if (kind >= Local)
            return c.places[kind - Local] + slot;
        if (kind == Ref)
            return c.frame->refs[slot];
        return e->ref(c);
    }
};

// ---- routines and units ----

struct Param
{
    QString name;
    bool byRef = false;
    TypeRef type;
    ExprPtr defaultValue = nullptr;
};

struct Routine
{
    QString name;
    QString lower;
    Unit *unit = nullptr;
    Routine *outer = nullptr;
    int level = 1;                 // 1: unit level routine
    bool isFunction = false;
    bool defined = false;          // has a body (not only forward)
    std::vector<Param> params;
    int resultSlot = -1;
    TypeRef resultType;
    std::vector<TypeRef> slotTypes; // every slot's type (params first)
    int varParamCount = 0;
    std::vector<int> refIndex;      // param index -> refs index (-1: by value)
    StmtPtr body = nullptr;
    QHash<QString, Routine *> nested;                 // routines declared inside
    int valueParams = 0;                              // parameters that take a slot
    int paramCount = 0, slotCount = 0;
    std::vector<ScriptValue> initialValues;           // slots after them, at entry
    bool plain = false;                               // no var parameters, enclosing routine or initialised locals
    std::vector<const TypeDesc *> paramTypes;
    Stmt *entry = nullptr;                            // the body, or its only statement
    bool plainInitial = false;                        // every initial value is plain (ScriptValue::setPlain)
    void prepare();
    std::vector<std::pair<int, ExprPtr>> localInits;  // initialised locals
    int minArgs() const;
    bool overload = false;
    std::vector<Routine *> overloads;                 // on the first declaration: the later overloads
    std::vector<Routine *> overloadSet();             // this routine and its overloads
};

// Parameter lists that declare the same types in the same passing modes.
bool sameParams(const std::vector<Param> &a, const std::vector<Param> &b);
// The routine of an overload set that the arguments call: by count, then by the arguments' known types.
// Errors when none fits or two fit equally well.
Routine *pickOverload(Routine *head, const std::vector<ExprPtr> &args);

struct GlobalVar
{
    QString name;
    int slot;
    TypeRef type;
};

struct Unit
{
    QString name;          // as written ("" for the main program)
    QString displayName;   // for error places
    bool isMain = false;
    QStringList uses;      // lower-case
    QStringList usesWritten;
    QList<int> usesLines;
    std::vector<Unit *> usedUnits;
    QHash<QString, Routine *> routines;
    QHash<QString, int> globals;        // lower name -> global slot
    QHash<QString, TypeRef> globalTypes;
    QHash<QString, ScriptValue> consts;
    StmtPtr init = nullptr;             // main block or unit initialization
    ExprPtr bareExpression = nullptr;   // a source that is just an expression
    int resultSlot = -1;                // implicit Result of the main block
};

// A parsed program: its units and every node, owned together.
struct Program
{
    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<std::unique_ptr<Routine>> routines;
    std::vector<std::unique_ptr<Unit>> units; // main program first
    std::vector<TypeRef> globalTypes;         // per global slot
    std::vector<struct NameExpr *> names;     // late-bound names
    std::vector<StmtPtr> globalInits;         // initialised globals and typed constants
    template <class T, class... A> T *make(int line, const QString *unit, A &&...a)
    {
        auto p = std::make_unique<T>(std::forward<A>(a)...);
        p->line = line;
        p->unit = unit;
        T *raw = p.get();
        nodes.push_back(std::move(p));
        return raw;
    }
};

// ---- expressions ----

struct ConstExpr : Expr
{
    ScriptValue value;
    explicit ConstExpr(ScriptValue v) : value(std::move(v)) {}
    ScriptValue eval(Ctx &) override { return value; }
    bool mayTouch(const Expr *) const override { return false; }
};

struct LocalExpr : Expr
{
    int slot;
    const TypeDesc *type;
    LocalExpr(int s, const TypeDesc *t) : slot(s), type(t) {}
    ScriptValue eval(Ctx &c) override { return c.frame->vars[slot]; }
    ScriptValue *ref(Ctx &c) override { return &c.frame->vars[slot]; }
    const TypeDesc *placeType() const override { return type; }
    void assign(Ctx &c, ScriptValue &&v) override { coerceInto(c.frame->vars[slot], std::move(v), type); }
    bool mayTouch(const Expr *e) const override { return sameVariable(e); }
    bool isVariable() const override { return true; }
    bool sameVariable(const Expr *e) const override;
};

struct LocalRefExpr : Expr // a var parameter of the current routine
{
    int index;
    const TypeDesc *type;
    LocalRefExpr(int i, const TypeDesc *t) : index(i), type(t) {}
    ScriptValue eval(Ctx &c) override { return *c.frame->refs[index]; }
    ScriptValue *ref(Ctx &c) override { return c.frame->refs[index]; }
    const TypeDesc *placeType() const override { return type; }
    void assign(Ctx &c, ScriptValue &&v) override { coerceInto(*c.frame->refs[index], std::move(v), type); }
    bool isVariable() const override { return true; }
};

struct OuterExpr : Expr // a local (or var parameter) of an enclosing routine
{
    int levels, slot;
    bool byRef;
    const TypeDesc *type;
    OuterExpr(int l, int s, bool r, const TypeDesc *t) : levels(l), slot(s), byRef(r), type(t) {}
    ScriptValue *place(Ctx &c)
    {
        Frame *f = c.frame;
        for (int i = 0; i < levels; ++i)
            f = f->up;
        return byRef ? f->refs[slot] : &f->vars[slot];
    }
    ScriptValue eval(Ctx &c) override { return *place(c); }
    ScriptValue *ref(Ctx &c) override { return place(c); }
    const TypeDesc *placeType() const override { return type; }
    void assign(Ctx &c, ScriptValue &&v) override { coerceInto(*place(c), std::move(v), type); }
    bool isVariable() const override { return true; }
};

struct GlobalExpr : Expr
{
    int slot;
    const TypeDesc *type;
    GlobalExpr(int s, const TypeDesc *t) : slot(s), type(t) {}
    ScriptValue eval(Ctx &c) override { return c.globals[slot]; }
    ScriptValue *ref(Ctx &c) override { return &c.globals[slot]; }
    const TypeDesc *placeType() const override { return type; }
    void assign(Ctx &c, ScriptValue &&v) override { coerceInto(c.globals[slot], std::move(v), type); }
    bool mayTouch(const Expr *e) const override { return sameVariable(e); }
    bool isVariable() const override { return true; }
    bool sameVariable(const Expr *e) const override;
};

enum class Op : quint8 { Add, Sub, Mul, Div, IntDiv, Mod, Shl, Shr, And, Or, Xor, Eq, Ne, Lt, Le, Gt, Ge, In, Is, As };

ScriptValue binaryOp(Op op, const ScriptValue &a, const ScriptValue &b);
// Integer width an expression has by its declared types: 32 (Integer and smaller), 33 (Cardinal), 64 (Int64),
// 0 when only the value tells (variants, host results). Names must be bound.
int staticIntWidth(const Expr *e);
// The width a value alone gives: 32 when it fits Integer, 33 when it fits Cardinal, else 64.
inline int valueIntWidth(qint64 v)
{
    return v >= -2147483648LL && v <= 2147483647LL ? 32 : (v >= 0 && v <= 0xFFFFFFFFLL ? 33 : 64);
}
// x shl n / x shr n on the given width (0: the value's).
qint64 shiftInt(bool left, qint64 x, qint64 n, int width);
// The members of a set value, of an open array of ordinals or of one ordinal.
std::bitset<256> setBits(const ScriptValue &v);

struct BinaryExpr : Expr
{
    Op op;
    ExprPtr l, r;
    BinaryExpr(Op o, ExprPtr a, ExprPtr b) : op(o), l(a), r(b) {}
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *e) const override { return l->mayTouch(e) || r->mayTouch(e); }
};

struct BinaryConstExpr : Expr // right side an integer constant
{
    Op op;
    ExprPtr l;
    qint64 k;
    ScriptValue kv;
    BinaryConstExpr(Op o, ExprPtr a, qint64 v) : op(o), l(a), k(v), kv(v) {}
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *e) const override { return l->mayTouch(e); }
};

// Binary nodes specialised by operator (integer fast paths without a dispatch on the operator).
ExprPtr makeBinaryNode(Program &prog, int line, const QString *unit, Op op, ExprPtr l, ExprPtr r);
ExprPtr makeBinaryConstNode(Program &prog, int line, const QString *unit, Op op, ExprPtr l, qint64 k);

// A long flat chain a op b op c ...: evaluated left to right in a loop, not by recursion.
struct ChainExpr : Expr
{
    struct Link
    {
        Op op;
        int kind; // 0 binary operator, 1 and, 2 or
        ExprPtr e;
    };
    ExprPtr first;
    std::vector<Link> rest;
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *e) const override
    {
        for (auto &l : rest)
            if (l.e->mayTouch(e))
                return true;
        return first->mayTouch(e);
    }
};

struct LogicalExpr : Expr // and / or, short-circuit on Booleans
{
    bool isAnd;
    ExprPtr l, r;
    LogicalExpr(bool a, ExprPtr x, ExprPtr y) : isAnd(a), l(x), r(y) {}
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *e) const override { return l->mayTouch(e) || r->mayTouch(e); }
};

struct UnaryExpr : Expr
{
    bool isNot; // else negation
    ExprPtr e;
    UnaryExpr(bool n, ExprPtr x) : isNot(n), e(x) {}
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *x) const override { return e->mayTouch(x); }
};

struct SetExpr : Expr // [a, b, x..y]
{
    std::vector<std::pair<ExprPtr, ExprPtr>> items; // second null for a single element
    bool isSet = false; // an operand of a set operator: a set even without a range
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *e) const override
    {
        for (auto &i : items)
            if (i.first->mayTouch(e) || (i.second && i.second->mayTouch(e)))
                return true;
        return false;
    }
};

struct Args
{
    std::vector<ExprPtr> list;
    bool parens = false;
};

struct CallExpr : Expr // call of a script routine
{
    Routine *routine;
    std::vector<ExprPtr> args;
    bool plain = false; // a plain routine (Routine::plain) with every parameter given
    CallExpr(Routine *r, std::vector<ExprPtr> a) : routine(r), args(std::move(a)) {}
    void link() override;
    ScriptValue eval(Ctx &c) override;
    bool evalInt(Ctx &c, qint64 &out) override;
    ScriptValue callGeneral(Ctx &c);
};

// Built-in routine: argument values (and places for var parameters) in, result out.
struct BuiltinCall
{
    Ctx &ctx;
    ScriptValue *args;
    ScriptValue **places; // non-null for var parameters
    int count;
    const std::vector<ExprPtr> *exprs;
    ScriptValue &arg(int i) { return args[i]; }
    ScriptValue &place(int i);
};
struct Builtin
{
    const char *name;
    int minArgs, maxArgs;   // maxArgs -1: any
    quint32 varMask;        // bit i: argument i is a var parameter
    ScriptValue (*fn)(BuiltinCall &);
    bool pure;              // touches no script state beyond its arguments
};

struct BuiltinExpr : Expr
{
    const Builtin *fn;
    std::vector<ExprPtr> args;
    BuiltinExpr(const Builtin *f, std::vector<ExprPtr> a) : fn(f), args(std::move(a)) {}
    void link() override;
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *e) const override
    {
        if (!fn->pure)
            return true;
        for (auto *a : args)
            if (a->mayTouch(e))
                return true;
        return false;
    }
};

// value:width or value:width:decimals of Str, Write and WriteLn: the value's text right-aligned in width.
struct FieldWidthExpr : Expr
{
    ExprPtr value, width, decimals; // decimals: nullptr when not given
    FieldWidthExpr(ExprPtr v, ExprPtr w, ExprPtr d) : value(v), width(w), decimals(d) {}
    ScriptValue eval(Ctx &c) override;
    bool mayTouch(const Expr *e) const override
    {
        return value->mayTouch(e) || width->mayTouch(e) || (decimals && decimals->mayTouch(e));
    }
};

// (a, b, c) of a typed array constant
struct ArrayConstExpr : Expr
{
    std::vector<ExprPtr> items;
    TypeRef type; // the static array's; items are converted to its element type
    ScriptValue eval(Ctx &c) override;
};

// (X: 1; Y: 2) of a typed record constant; fields not named keep their initial value
struct RecordConstExpr : Expr
{
    RecordTypeRef type;
    std::vector<std::pair<int, ExprPtr>> fields; // field index, value
    ScriptValue eval(Ctx &c) override;
};

// A call of a registered member or function: count check, conversion by type code, var copy-back.
// `at` (may be null) is the call's place: a run the member starts that overflows reports it.
ScriptValue callMember(Ctx &c, const ScriptMember &m, ScriptArgs &args, const std::vector<ExprPtr> &exprs, const Node *at);

struct HostFunctionExpr : Expr
{
    const ScriptMember *member;
    std::vector<ExprPtr> args;
    HostFunctionExpr(const ScriptMember *m, std::vector<ExprPtr> a) : member(m), args(std::move(a)) {}
    ScriptValue eval(Ctx &c) override;
};

// obj.Name[(args)], or a field of a record
struct MemberExpr : Expr
{
    ExprPtr object;
    QString name, lower;
    Args args;
    ScriptValue eval(Ctx &c) override;
    ScriptValue *ref(Ctx &c) override;
    void assign(Ctx &c, ScriptValue &&v) override;
};

// base[i, j]
struct IndexExpr : Expr
{
    // The element of an array variable with one index (its array in *array): nullptr when the general
    // path must decide (properties, texts, several indexes).
    ScriptValue *plainElement(Ctx &c, ScriptArray **array = nullptr);
    ExprPtr base;
    std::vector<ExprPtr> index;
    qint8 propertyBase = -1; // base may name an indexed property (obj.Prop or a with member); -1: not known yet
    Operand array, first;    // base and first index
    bool plain = false;      // an array variable with one index, as far as the syntax tells
    bool zeroBased = false;  // base is a var or const open array parameter: its first index counts from 0
    void link() override;
    ScriptValue eval(Ctx &c) override;
    bool evalBool(Ctx &c) override;
    bool evalInt(Ctx &c, qint64 &out) override;
    ScriptValue *ref(Ctx &c) override;
    void assign(Ctx &c, ScriptValue &&v) override;
    // Stores into an element plainElement gave, as its array's element type takes it.
    static void storeElement(ScriptArray *arr, ScriptValue &slot, ScriptValue &&v);
    void assignGeneral(Ctx &c, ScriptValue &&v); // any place but a plain element
    bool isVariable() const override { return base->isVariable(); }
};

// A name that is no variable in scope: bound after parsing (routine, constant, class, host function) or
// asked of the host at run time.
struct NameExpr : Expr
{
    QString name, lower;
    Args args;
    Unit *scopeUnit = nullptr;
    Routine *scopeRoutine = nullptr;
    Routine *routine = nullptr; // the routine of this name where it is written, its overload chosen once bound
    ExprPtr bound = nullptr;
    ScriptValue eval(Ctx &c) override;
    ScriptValue *ref(Ctx &c) override { return bound ? bound->ref(c) : nullptr; }
    const TypeDesc *placeType() const override { return bound ? bound->placeType() : nullptr; }
    void assign(Ctx &c, ScriptValue &&v) override;
    bool isVariable() const override { return bound && bound->isVariable(); }
    bool mayTouch(const Expr *e) const override { return !bound || bound->mayTouch(e); }
};

// A name inside `with X do`: a member of X when X has one, else what the name means outside.
struct WithNameExpr : Expr
{
    QString name, lower;
    std::vector<ExprPtr> args;
    std::vector<ExprPtr> objects; // innermost first
    std::vector<ExprPtr> sources; // the expressions the objects hold, innermost first
    std::vector<const TypeDesc *> objectTypes; // their declared types (null: not known), innermost first
    ExprPtr fallback = nullptr;
    ScriptValue eval(Ctx &c) override;
    ScriptValue *ref(Ctx &c) override;
    const TypeDesc *placeType() const override { return fallback->placeType(); }
    void assign(Ctx &c, ScriptValue &&v) override;
    bool isVariable() const override { return fallback->isVariable(); }
};

// ---- statements ----

struct ExprStmt : Stmt
{
    ExprPtr e;
    explicit ExprStmt(ExprPtr x) : e(x) {}
    void exec(Ctx &c) override { e->eval(c); }
};

struct AssignStmt : Stmt
{
    ExprPtr target, value;
    Operand place, from;
    const TypeDesc *intPlace = nullptr; // a variable place of an integer type
    IndexExpr *element = nullptr; // an array element place
    void storeElement(Ctx &c);
    void execGeneral(Ctx &c);
    AssignStmt(ExprPtr t, ExprPtr v) : target(t), value(v)
    {
        place.e = t;
        from.e = v;
    }
    void link() override;
    void exec(Ctx &c) override;
};

// s := s + a + b ... : appends in place while the pieces are strings.
struct AppendStmt : Stmt
{
    ExprPtr target;
    std::vector<ExprPtr> pieces;
    ExprPtr fallback; // the whole right side
    qint8 safe = -1;  // pieces cannot see the target (-1: not decided yet)
    void exec(Ctx &c) override;
};

struct BlockStmt : Stmt
{
    BlockStmt() { placesErrors = true; }
    std::vector<StmtPtr> list;
    void exec(Ctx &c) override;
};

struct IfStmt : Stmt
{
    void link() override
    {
        nest(then);
        nest(otherwise);
    }
    ExprPtr cond;
    StmtPtr then = nullptr, otherwise = nullptr;
    void exec(Ctx &c) override;
};

struct WhileStmt : Stmt
{
    BlockStmt *block = nullptr; // the body when it is a block: run in the loop
    void link() override
    {
        nest(body);
        block = dynamic_cast<BlockStmt *>(body);
    }
    ExprPtr cond;
    StmtPtr body = nullptr;
    void exec(Ctx &c) override;
};

struct RepeatStmt : Stmt
{
    ExprPtr cond;
    BlockStmt *body = nullptr;
    void exec(Ctx &c) override;
};

struct ForStmt : Stmt
{
    BlockStmt *block = nullptr; // the body when it is a block: run in the loop
    void link() override
    {
        nest(body);
        block = dynamic_cast<BlockStmt *>(body);
    }
    ExprPtr var, from, to;
    bool down = false;
    StmtPtr body = nullptr;
    void exec(Ctx &c) override;
};

struct CaseStmt : Stmt
{
    ExprPtr selector;
    struct Branch
    {
        std::vector<std::pair<ExprPtr, ExprPtr>> labels;
        StmtPtr body;
    };
    std::vector<Branch> branches;
    StmtPtr otherwise = nullptr;
    void exec(Ctx &c) override;
};

struct TryExceptStmt : Stmt
{
    BlockStmt *body = nullptr;
    struct Handler
    {
        QString varName;   // may be empty
        int slot = -1;     // where E is stored (-1: none)
        bool global = false;
        QString className; // lower case
        StmtPtr body = nullptr;
    };
    std::vector<Handler> handlers;
    StmtPtr otherwise = nullptr;   // else part of "on" handlers
    BlockStmt *plain = nullptr;    // handler without "on"
    void exec(Ctx &c) override;
};

struct TryFinallyStmt : Stmt
{
    BlockStmt *body = nullptr, *final = nullptr;
    void exec(Ctx &c) override;
};

struct RaiseStmt : Stmt
{
    ExprPtr e = nullptr; // null: re-raise
    void exec(Ctx &c) override;
};

struct FlowStmt : Stmt
{
    Flow flow;
    ExprPtr value = nullptr; // Exit(value)
    int resultSlot = -1;
    explicit FlowStmt(Flow f) : flow(f) {}
    void exec(Ctx &c) override;
};

struct WithStmt : Stmt
{
    std::vector<std::pair<ExprPtr, ExprPtr>> objects; // (slot, expression)
    StmtPtr body = nullptr;
    void exec(Ctx &c) override
    {
        // The hidden slot shares the value: a record's fields are written in place.
        for (auto &o : objects)
            *o.first->ref(c) = o.second->eval(c);
        if (body)
            body->run(c);
    }
};

struct EmptyStmt : Stmt
{
    void exec(Ctx &) override {}
};

} // namespace zolvi
