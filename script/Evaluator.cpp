// Evaluation of the syntax tree.
#include "script/Ast.h"
#include "script/RunState.h"
#include "script/Runtime.h"
#include "script/CharCode.h"
#include <cmath>
#include <utility>

namespace zolvi {

// The ordinal a value has where an ordinal is needed: a one-character string gives its character
// code, a Boolean 0 or 1 (True gives 1), and anything else whatever toInt makes of it, so a longer
// string goes through the integer conversion.
qint64 ordinalValue(const ScriptValue &v)
{
    if (v.kind() == ScriptValue::String && v.rawString().size() == 1)
        return charCode(v.rawString()[0]);
    if (v.kind() == ScriptValue::Bool)
        return v.rawBool() ? 1 : 0;
    return v.toInt();
}

namespace {

// Each of these throws through scriptError and never returns; the second argument gives the kind
// of error raised.
[[noreturn]] void divByZero() { scriptError(QStringLiteral("Division by zero"), "EDivByZero"); }
[[noreturn]] void rangeError() { scriptError(QStringLiteral("Range check error"), "ERangeError"); }
[[noreturn]] void undeclared(const QString &name)
{
    scriptError(QStringLiteral("Undeclared Identifier '%1'").arg(name), "Exception");
}

// Counts one routine call on the interpreter for the guard's lifetime: leaveCall runs in the
// destructor, so a call that ends by an exception still takes its count back.
struct DepthGuard
{
    Interpreter *ip;
    explicit DepthGuard(Interpreter *i) : ip(i) { ip->enterCall(); }
    ~DepthGuard() { ip->leaveCall(); }
};

// Clamps the ordinal to -1 below the set range and 256 above it, so one test of 0..255 rejects
// both sides; 300 becomes 256 and -5 becomes -1, and a one-character string uses its character
// code.
int setOrdinal(const ScriptValue &v)
{
    qint64 o;
    if (v.kind() == ScriptValue::String && v.rawString().size() == 1)
        o = charCode(v.rawString()[0]);
    else
        o = v.toInt();
    return o < 0 ? -1 : (o > 255 ? 256 : int(o));
}

// Both sides sets (or set constructors): <= and >= are subset and superset.
bool isSetLike(const ScriptValue &a, const ScriptValue &b)
{
    const auto setOrList = [](const ScriptValue &v) { return v.kind() == ScriptValue::Set || v.kind() == ScriptValue::Array; };
    // Two arrays count as set constructors unless the left one is a record, and a Set on either
    // side always makes the pair set-like; so [1] <= [1, 2] tests inclusion, while two records
    // fall through to the general comparison.
    return setOrList(a) && setOrList(b) && (a.kind() == ScriptValue::Set || b.kind() == ScriptValue::Set || !a.recordType());
}

// The general rules of the arithmetic operators, tried in this order: Null, string joining, set
// operations, refused kinds, integer-only operators, division, integer arithmetic and at last
// floating point with dates.
ScriptValue arith(Op op, const ScriptValue &a, const ScriptValue &b)
{
    using K = ScriptValue::Kind;
    const K ka = a.kind(), kb = b.kind();
    // Null on either side makes the result Null before any type is checked, so Null + 'x' and Null
    // div 0 both give Null.
    if (ka == K::Null || kb == K::Null)
        return ScriptValue::null();
    if (op == Op::Add) {
        // A String on the left joins the text of a String or Empty right side; Empty on the left
        // with a String on the right gives that String unchanged.
        if (ka == K::String && (kb == K::String || kb == K::Empty))
            return ScriptValue(a.rawString() + b.toString());
        if (kb == K::String && ka == K::Empty)
            return b;
    }
    // One side a Set and the other a Set, an array constructor or Empty: the operators act on the
    // 256-bit masks, + as union, - as difference and * as intersection. Example: a set of 1 and 2
    // minus [2] gives a set of 1.
    if ((ka == K::Set || kb == K::Set) && (ka == K::Set || ka == K::Array || ka == K::Empty)
        && (kb == K::Set || kb == K::Array || kb == K::Empty) && (op == Op::Add || op == Op::Sub || op == Op::Mul)) {
        auto *s = new ScriptSet;
        const auto x = setBits(a), y = setBits(b);
        s->bits = op == Op::Add ? (x | y) : (op == Op::Sub ? (x & ~y) : (x & y));
        return ScriptValue::set(s);
    }
    // What is left of objects, classes, arrays and sets has no arithmetic, so any of them here is
    // a type mismatch.
    if (ka == K::Object || kb == K::Object || ka == K::Class || kb == K::Class || ka == K::Array || kb == K::Array
        || ka == K::Set || kb == K::Set)
        scriptError(QStringLiteral("Type mismatch"), "EVariantError");
    // Numbers (strings converted).
    const bool intLike = (ka == K::Int || ka == K::Bool || ka == K::Empty || (ka == K::String && !a.rawString().contains(u'.')))
        && (kb == K::Int || kb == K::Bool || kb == K::Empty || (kb == K::String && !b.rawString().contains(u'.')));
    // These operators work on 64-bit integers only, both sides through toInt; xor of two Booleans
    // is the one case that keeps a Boolean result.
    if (op == Op::IntDiv || op == Op::Mod || op == Op::Shl || op == Op::Shr || op == Op::Xor) {
        if (op == Op::Xor && ka == K::Bool && kb == K::Bool)
            return ScriptValue(a.rawBool() != b.rawBool());
        const qint64 x = a.toInt(), y = b.toInt();
        switch (op) {
        // x div -1 is computed as a wrapping negation and x mod -1 as 0, since the lowest Int64
        // divided by -1 overflows; div or mod by 0 raises EDivByZero first.
        case Op::IntDiv: if (y == 0) divByZero(); return ScriptValue(y == -1 ? qint64(0 - quint64(x)) : x / y);
        case Op::Mod: if (y == 0) divByZero(); return ScriptValue(y == -1 ? qint64(0) : x % y);
        // Width 0 lets shiftInt choose the width from the left value itself, as no declared type
        // is known on this path.
        case Op::Shl: return ScriptValue(shiftInt(true, x, y, 0));
        case Op::Shr: return ScriptValue(shiftInt(false, x, y, 0));
        default: return ScriptValue(x ^ y);
        }
    }
    // / always divides as floating point, so 7 / 2 gives 3.5; dividing 0 or NaN by zero is an
    // invalid operation, any other value by zero a division by zero.
    if (op == Op::Div) {
        const double x = a.toDouble(), y = b.toDouble();
        if (y == 0) {
            if (x == 0 || std::isnan(x))
                scriptError(QStringLiteral("Invalid floating point operation"), "EInvalidOp");
            scriptError(QStringLiteral("Floating point division by zero"), "EZeroDivide");
        }
        return ScriptValue(x / y);
    }
    // Int, Bool, Empty and strings without a dot count as integers, so '12' + 3 adds two integers;
    // the sums wrap on 64 bits through unsigned arithmetic, where signed overflow would be
    // undefined.
    if (intLike) {
        const qint64 x = a.toInt(), y = b.toInt();
        switch (op) {
        case Op::Add: return ScriptValue(qint64(quint64(x) + quint64(y)));
        case Op::Sub: return ScriptValue(qint64(quint64(x) - quint64(y)));
        default: return ScriptValue(qint64(quint64(x) * quint64(y)));
        }
    }
    const double x = a.toDouble(), y = b.toDouble();
    double r = op == Op::Add ? x + y : (op == Op::Sub ? x - y : x * y);
    // Exactly one Date operand with + or - keeps the Date kind; two Dates, or a product, give a
    // plain number.
    if ((ka == K::Date) != (kb == K::Date) && op != Op::Mul)
        return ScriptValue::date(r);
    return ScriptValue(r);
}

} // namespace

// Comparisons, set inclusion, membership and type tests are handled here; every other operator
// goes to the arithmetic rules.
ScriptValue binaryOp(Op op, const ScriptValue &a, const ScriptValue &b)
{
    switch (op) {
    case Op::Eq: return ScriptValue(ScriptValue::equals(a, b));
    case Op::Ne: return ScriptValue(!ScriptValue::equals(a, b));
    case Op::Lt: return ScriptValue(ScriptValue::compare(a, b) < 0);
    case Op::Le:
        // For sets, a <= b holds when a has no member outside b, and >= mirrors it: a set of 1 is
        // <= a set of 1 and 2, but not >=.
        if (isSetLike(a, b))
            return ScriptValue((setBits(a) & ~setBits(b)).none());
        return ScriptValue(ScriptValue::compare(a, b) <= 0);
    case Op::Gt: return ScriptValue(ScriptValue::compare(a, b) > 0);
    case Op::Ge:
        if (isSetLike(a, b))
            return ScriptValue((setBits(b) & ~setBits(a)).none());
        return ScriptValue(ScriptValue::compare(a, b) >= 0);
    case Op::In: {
        // Membership in a set tests the ordinal's bit; an ordinal outside 0..255 (clamped to -1 or
        // 256) is simply not a member instead of a range error.
        if (ScriptSet *s = b.setData()) {
            const int o = setOrdinal(a);
            return ScriptValue(o >= 0 && o < 256 && s->bits.test(size_t(o)));
        }
        // Membership in an array, such as [a, b, c] evaluated as an open array, compares with
        // equals against each item in order and stops at the first match.
        if (ScriptArray *arr = b.arrayData()) {
            for (const ScriptValue &v : arr->items)
                if (ScriptValue::equals(a, v))
                    return ScriptValue(true);
            return ScriptValue(false);
        }
        ScriptValue::throwConversion();
    }
    case Op::Is:
    case Op::As: {
        // is and as need a class on the right. With no live object on the left, is gives False; as
        // raises on a freed object and passes nil through unchanged.
        const ScriptClass *target = b.scriptClass();
        if (!target)
            ScriptValue::throwInvalidCast();
        ObjectHandle *h = a.handle();
        if (!h || !h->pointer()) {
            if (op == Op::Is)
                return ScriptValue(false);
            if (a.kind() == ScriptValue::Object && h)
                scriptError(QStringLiteral("Object has been freed"), "EAccessViolation");
            return a;
        }
        // The class is looked up in the global adapter first, then in the runtime registry; when
        // neither class matches the target, a QObject is also checked against the target's
        // meta-object.
        const ScriptClass *cls = GlobalScriptAdapter().classOf(h);
        if (!cls)
            cls = runtimeClassRegistry().classOf(h);
        bool ok = cls && cls->isA(target);
        if (!ok && h->qobject() && target->ref.meta)
            ok = h->qobject()->metaObject()->inherits(target->ref.meta);
        if (op == Op::Is)
            return ScriptValue(ok);
        if (!ok)
            ScriptValue::throwInvalidCast();
        return a;
    }
    default: return arith(op, a, b);
    }
}

// An empty array of a static array type, for its items to be added.
static ScriptArray *newStaticArray(const TypeDesc &t)
{
    // The bounds come from the type and room is reserved for high - low + 1 items (1..5 reserves
    // 5), but the item list starts empty: callers push or resize it.
    auto *a = new ScriptArray;
    a->low = t.low;
    a->isStatic = true;
    a->charIndex = t.index && t.index->isChar;
    a->elementType = t.element ? int(t.element->base) : 0;
    a->element = t.element;
    a->items.reserve(size_t(t.high - t.low + 1));
    return a;
}

// The value a variable of this type starts with; kinds not listed start as an empty ScriptValue.
ScriptValue TypeDesc::initial() const
{
    switch (base) {
    case Int: return ScriptValue(qint64(0));
    case Double: return ScriptValue(0.0);
    case Date: return ScriptValue::date(0);
    case Bool: return ScriptValue(false);
    case Str: return ScriptValue(QString());
    case Obj: return ScriptValue::nil();
    // Each element gets its own initial value, so a nested static array or record is a separate
    // value in every element.
    case StaticArray: {
        ScriptArray *a = newStaticArray(*this);
        for (qint64 i = low; i <= high; ++i)
            a->items.push_back(element ? element->initial() : ScriptValue());
        return ScriptValue::array(a);
    }
    // A dynamic array starts with no items but keeps its element type, so later stores into it are
    // coerced to that type.
    case DynArray: {
        auto *a = new ScriptArray;
        a->element = element;
        a->elementType = element ? int(element->base) : 0;
        return ScriptValue::array(a);
    }
    case Record: return ScriptValue::record(record);
    case Set: return ScriptValue::set(new ScriptSet);
    default: return ScriptValue();
    }
}

// A record is a static array with one item per field, in declaration order, each starting at its
// type's initial value; fields without a type start empty.
ScriptValue ScriptValue::record(const RecordTypeRef &type)
{
    auto *a = new ScriptArray;
    ScriptValue v = array(a);
    a->isStatic = true;
    a->record = type;
    a->items.reserve(type->fields.size());
    for (const auto &f : type->fields)
        a->items.push_back(f.type ? f.type->initial() : ScriptValue());
    return v;
}

// Copies an array with value semantics: nested static arrays and records are copied at each level,
// while dynamic arrays, objects and other values in it are stored as they are. Past
// kMaxValueNesting levels it raises a nesting error.
static ScriptArray *cloneArray(const ScriptArray *src, int depth = 0)
{
    if (depth > kMaxValueNesting)
        valueNestingError();
    auto owned = std::make_unique<ScriptArray>(); // freed when a nested copy fails
    ScriptArray *a = owned.get();
    a->low = src->low;
    a->isStatic = src->isStatic;
    a->charIndex = src->charIndex;
    a->elementType = src->elementType;
    a->element = src->element;
    a->record = src->record;
    a->depth = src->depth;
    a->items.reserve(src->items.size());
    for (const ScriptValue &v : src->items) {
        if (ScriptArray *inner = v.arrayData(); inner && inner->isStatic)
            a->items.push_back(ScriptValue::array(cloneArray(inner, depth + 1)));
        else
            a->items.push_back(v);
    }
    return owned.release();
}

// True when `from` holds `target` at some depth (a store of `from` into `target` would make a cycle).
static bool holds(const ScriptArray *from, const ScriptArray *target, int depth = 0)
{
    if (from == target)
        return true;
    if (depth > kMaxValueNesting)
        valueNestingError();
    for (const ScriptValue &v : from->items)
        if (ScriptArray *inner = v.arrayData(); inner && holds(inner, target, depth + 1))
            return true;
    return false;
}

// Stores `v` into an element or field of `container`: records and static arrays are copied, a value that
// holds the container is copied too (no cycles), and the container's nesting stays bounded.
static void storeIn(ScriptArray *container, ScriptValue &slot, ScriptValue &&v)
{
    // Values that are not arrays need no copy and no depth bookkeeping.
    ScriptArray *a = v.arrayData();
    if (!a) {
        slot = std::move(v);
        return;
    }
    // The stored array adds one level to the container; a value already at the limit is refused
    // before the slot changes.
    if (a->depth + 1 > kMaxValueNesting)
        valueNestingError();
    // Storing an array into something it holds would form a cycle, so such an array is copied;
    // records and static arrays are always copied to keep value semantics.
    if (a->isStatic || holds(a, container))
        slot = ScriptValue::array(cloneArray(a));
    else
        slot = std::move(v);
    // The container's depth only grows here: storing an array of depth 2 makes it at least 3.
    container->depth = std::max(container->depth, a->depth + 1);
}

// An open array parameter counts from 0: a static array with other bounds needs a copy that does (a var or
// const one is the caller's array itself, counted from 0 where it is indexed).
static bool needsZeroBase(const ScriptArray *a) { return a && a->isStatic && !a->record && (a->low != 0 || a->charIndex); }

// Changes the array in place and returns it, meant for a fresh copy: an array[1..3] copied this
// way is read from index 0 as its first element.
static ScriptArray *zeroBased(ScriptArray *a)
{
    a->low = 0;
    a->charIndex = false;
    return a;
}

// Static arrays and records are copied so the slot gets its own value; dynamic arrays, objects and
// all other values are moved in as they are.
void storeCopy(ScriptValue &slot, ScriptValue &&v)
{
    if (ScriptArray *a = v.arrayData(); a && a->isStatic)
        slot = ScriptValue::array(cloneArray(a));
    else
        slot = std::move(v);
}

// Stores a value into a slot of a declared type, converting it to that type; with no type the
// value is stored as it is.
void coerceIntoSlow(ScriptValue &slot, ScriptValue &&v, const TypeDesc *type)
{
    if (!type) {
        slot = std::move(v);
        return;
    }
    switch (type->base) {
    case TypeDesc::Int:
        // Integers pass through the declared type's wrap before being stored.
        slot.setInt(type->wrap(v.toInt()));
        return;
    case TypeDesc::Double:
        slot = ScriptValue(v.toDouble());
        return;
    case TypeDesc::Date:
        slot = ScriptValue::date(v.toDouble());
        return;
    case TypeDesc::Bool:
        slot = ScriptValue(v.toBool());
        return;
    case TypeDesc::Str:
        if (v.kind() == ScriptValue::String)
            slot = std::move(v);
        else
            slot = ScriptValue(v.toString());
        return;
    // A static array always receives a copy, whatever array is given; anything but an array is a
    // conversion error.
    case TypeDesc::StaticArray:
        if (ScriptArray *a = v.arrayData()) {
            slot = ScriptValue::array(cloneArray(a));
            return;
        }
        ScriptValue::throwConversion();
    case TypeDesc::DynArray:
        // Dynamic array and open array parameters, tried in order: a const open parameter takes
        // the caller's array itself, a static array not counting from 0 gets a zero-based copy,
        // and a value open parameter whose array has more than one reference gets its own copy so
        // the routine's changes stay local.
        if (ScriptArray *a = v.arrayData(); a && type->open == TypeDesc::OpenConst) { // the caller's array
            slot = std::move(v);
            return;
        } else if (needsZeroBase(a)) {
            slot = ScriptValue::array(zeroBased(cloneArray(a)));
            return;
        } else if (a && type->open == TypeDesc::OpenValue && a->refs > 1) { // the routine's own copy
            slot = ScriptValue::array(cloneArray(a));
            return;
        }
        // nil given for a dynamic array stands for the empty array of the declared type.
        if (v.kind() == ScriptValue::Object && !v.handle()) { // nil: the empty array
            slot = type->initial();
            return;
        }
        storeCopy(slot, std::move(v));
        return;
    // A record is accepted only of the very same record type, and then always as a copy.
    case TypeDesc::Record:
        if (ScriptArray *a = v.arrayData(); a && a->record == type->record) {
            slot = ScriptValue::array(cloneArray(a));
            return;
        }
        scriptError(QStringLiteral("Incompatible types"));
    // The new set is held by a value while the bits are checked; Empty gives the empty set,
    // anything else must fit the set's element range.
    case TypeDesc::Set: {
        auto *s = new ScriptSet;
        ScriptValue set = ScriptValue::set(s);
        if (v.kind() != ScriptValue::Empty)
            s->bits = checkedSetBits(v, type);
        slot = std::move(set);
        return;
    }
    // Objects and classes are stored as they are; any other value goes through the conversion to
    // an object.
    case TypeDesc::Obj:
        if (v.kind() == ScriptValue::Object || v.kind() == ScriptValue::Class) {
            slot = std::move(v);
            return;
        }
        slot = v.convertedTo(stObject);
        return;
    default:
        storeCopy(slot, std::move(v));
    }
}

// Only expressions that override assign are places; every other expression refuses assignment.
void Expr::assign(Ctx &, ScriptValue &&)
{
    scriptError(QStringLiteral("Left side cannot be assigned to"));
}

// Resolves an operand once, after names are bound, and records whether it is a constant, a local,
// a reference or a global together with its slot and type, so later reads can go to that storage
// directly.
void Operand::link(ExprPtr x)
{
    // Bound names are followed to what they stand for; an unbound name stays as it is and the
    // operand keeps the Other kind.
    while (auto *n = dynamic_cast<NameExpr *>(x)) {
        if (!n->bound)
            break;
        x = n->bound;
    }
    e = x;
    kind = Other;
    if (auto *k = dynamic_cast<ConstExpr *>(x)) {
        kind = Const;
        constant = &k->value;
    } else if (auto *v = dynamic_cast<LocalExpr *>(x)) {
        kind = Local;
        slot = v->slot;
        type = v->type;
    } else if (auto *r = dynamic_cast<LocalRefExpr *>(x)) {
        kind = Ref;
        slot = r->index;
        type = r->type;
    } else if (auto *g = dynamic_cast<GlobalExpr *>(x)) {
        kind = Global;
        slot = g->slot;
        type = g->type;
    }
}

// ---- what open array parameters refuse (when the program is linked, before it runs) ----

// The open array parameter an expression names as a whole (nullptr: none).
static const TypeDesc *openParameter(const Expr *e)
{
    // Only a variable whose declared type is open counts; an element or field of one is not the
    // parameter as a whole.
    const TypeDesc *t = e->isVariable() ? e->placeType() : nullptr;
    return t && t->open != TypeDesc::NotOpen ? t : nullptr;
}

namespace {

// What declared types tell of a place: its type (nullptr: not known) and whether it is a const open array
// parameter's own storage (the parameter, an element, a character or field of one; not what a dynamic array
// or an object in it holds).
struct PlaceInfo
{
    const TypeDesc *type = nullptr;
    bool constOpen = false;
};

} // namespace

static PlaceInfo placeInfo(const Expr *e);

// The field a name inside `with` stands for: the innermost object's that is a record with such a field, or
// the name outside when none is; not known when an object is not a record of a known type.
static PlaceInfo withField(const WithNameExpr &w)
{
    // An object whose type is not a known record stops the search with an unknown answer, since at
    // run time that object might have the member; only when every object is a record without the
    // field does the name outside decide.
    for (ExprPtr source : w.sources) {
        const PlaceInfo o = placeInfo(source);
        if (!o.type || o.type->base != TypeDesc::Record || !o.type->record)
            return {};
        if (const int f = o.type->record->indexOf(w.lower); f >= 0)
            return {o.type->record->fields[size_t(f)].type.get(), o.constOpen};
    }
    return placeInfo(w.fallback);
}

// Walks from the place up to its variable, remembering each index and field, then follows the
// declared types back down those steps. Example: p[2].x with p a const open array of a record type
// yields the field's type with constOpen still set.
static PlaceInfo placeInfo(const Expr *e)
{
    std::vector<const Expr *> path; // indexing and fields, from the place to its variable
    for (;;) {
        if (auto *n = dynamic_cast<const NameExpr *>(e); n && n->bound) {
            e = n->bound;
        } else if (auto *i = dynamic_cast<const IndexExpr *>(e)) {
            path.push_back(e);
            e = i->base;
        } else if (auto *m = dynamic_cast<const MemberExpr *>(e)) {
            path.push_back(e);
            e = m->object;
        } else {
            break;
        }
    }
    PlaceInfo info;
    if (auto *w = dynamic_cast<const WithNameExpr *>(e)) {
        info = withField(*w);
    } else if (e->isVariable()) {
        info.type = e->placeType();
        info.constOpen = info.type && info.type->open == TypeDesc::OpenConst;
    }
    for (auto step = path.rbegin(); step != path.rend() && info.type; ++step) {
        const TypeDesc *t = info.type;
        if (auto *i = dynamic_cast<const IndexExpr *>(*step)) {
            for (size_t k = 0; k < i->index.size() && t; ++k) {
                // Indexing through an ordinary dynamic array or an object reaches storage the
                // parameter does not own, so writes there are allowed.
                if ((t->base == TypeDesc::DynArray && t->open == TypeDesc::NotOpen) || t->base == TypeDesc::Obj)
                    info.constOpen = false;
                if (t->base == TypeDesc::StaticArray || t->base == TypeDesc::DynArray)
                    t = t->element.get();
                else if (t->base != TypeDesc::Str) // a character of a string stays a string
                    t = nullptr;
            }
        } else {
            // A step that is not a known record field is an object's member: the type becomes
            // unknown, which also ends the walk.
            const auto *m = static_cast<const MemberExpr *>(*step);
            const int f = t->base == TypeDesc::Record && t->record ? t->record->indexOf(m->lower) : -1;
            if (f < 0)
                info.constOpen = false; // an object's member
            t = f >= 0 ? t->record->fields[size_t(f)].type.get() : nullptr;
        }
        info.type = t;
    }
    return info;
}

// Link-time refusals carry the node's line and unit, so they read like run-time script errors.
[[noreturn]] static void refuse(const Node &at, const char *message)
{
    throw ScriptError(QString::fromLatin1(message), at.line, at.unit ? *at.unit : QString());
}

static void checkWritable(const Node &at, const Expr *place)
{
    if (placeInfo(place).constOpen)
        refuse(at, "A const open array parameter cannot be written to");
}

// The checks run before the operands are linked, so assigning to an open array parameter, or into
// a const one, fails when the program is linked.
void AssignStmt::link()
{
    if (openParameter(target))
        refuse(*this, "An open array parameter cannot be assigned to");
    checkWritable(*this, target);
    place.link(target);
    from.link(value);
    // An integer variable target takes the integer path in exec, an indexed target the element
    // path, everything else the general one.
    if (place.isVariable() && place.type && place.type->base == TypeDesc::Int)
        intPlace = place.type;
    if (place.kind == Operand::Other)
        element = dynamic_cast<IndexExpr *>(place.e);
}

// The value Expr::evalInt left in c.spill.
[[gnu::noinline]] static ScriptValue takeSpill(Ctx &c)
{
    // Moves the spilled value out, so c.spill is free for the next evalInt that needs it.
    ScriptValue v = std::move(c.spill);
    return v;
}


// Kept out of line so the integer path of its callers stays small.
[[gnu::noinline]] static void storeSpill(Ctx &c, ScriptValue &slot, const TypeDesc *type)
{
    coerceIntoSlow(slot, takeSpill(c), type);
}

template <class Source> [[gnu::noinline]] static void storeValue(Ctx &c, Source &from, ScriptValue &slot, const TypeDesc *type)
{
    coerceInto(slot, from.eval(c), type);
}

// Stores the value of `from` into a place of the declared type, integers without a value on the way.
template <class Source> static inline void storeTyped(Ctx &c, Source &from, ScriptValue &slot, const TypeDesc *type)
{
    // Integer places try evalInt first and store the wrapped integer without building a value; a
    // non-integer result comes through the spill and the general coercion.
    if (type && type->base == TypeDesc::Int) {
        qint64 x;
        if (from.evalInt(c, x))
            slot.setInt(type->wrap(x));
        else
            storeSpill(c, slot, type);
        return;
    }
    storeValue(c, from, slot, type);
}

// Three paths in order: integer variable, array element, and the general store by operand kind.
void AssignStmt::exec(Ctx &c)
{
    if (intPlace) {
        qint64 x;
        if (from.evalInt(c, x))
            place.ref(c)->setInt(intPlace->wrap(x));
        else
            storeSpill(c, *place.ref(c), intPlace);
        return;
    }
    if (element) {
        storeElement(c);
        return;
    }
    execGeneral(c);
}

void AssignStmt::execGeneral(Ctx &c)
{
    switch (place.kind) {
    case Operand::Local: storeTyped(c, from, c.frame->vars[place.slot], place.type); return;
    case Operand::Ref: storeTyped(c, from, *c.frame->refs[place.slot], place.type); return;
    case Operand::Global: storeTyped(c, from, c.globals[place.slot], place.type); return;
    // Places without a direct slot, such as fields and with names, assign through the target
    // expression, with the value evaluated before the call.
    default: target->assign(c, from.eval(c));
    }
}

// Copies rather than moves, because the value still lives in its array; returns false just as
// evalInt does for a non-integer.
bool spillCopy(Ctx &c, const ScriptValue &v)
{
    c.spill = v;
    return false;
}

// The evalInt contract: true with the integer in out, or false with the value left in c.spill,
// which the caller must take before anything else evaluates an expression that may spill.
bool Expr::evalInt(Ctx &c, qint64 &out)
{
    ScriptValue v = eval(c);
    if (v.kind() == ScriptValue::Int) {
        out = v.rawInt();
        return true;
    }
    c.spill = std::move(v);
    return false;
}

// A value as Expr::evalInt gives it.
[[gnu::noinline]] static bool spillInt(Ctx &c, ScriptValue &&v, qint64 &out)
{
    if (v.kind() == ScriptValue::Int) {
        out = v.rawInt();
        return true;
    }
    c.spill = std::move(v);
    return false;
}

// Two locals are the same variable when they share a slot; a local never matches a global or any
// other expression.
bool LocalExpr::sameVariable(const Expr *e) const
{
    auto *o = dynamic_cast<const LocalExpr *>(e);
    return o && o->slot == slot;
}

bool GlobalExpr::sameVariable(const Expr *e) const
{
    auto *o = dynamic_cast<const GlobalExpr *>(e);
    return o && o->slot == slot;
}

// Runs one statement with its errors placed at this statement's line and unit.
void Stmt::runPlaced(Ctx &c)
{
    try {
        exec(c);
    } catch (...) {
        rethrowHere();
    }
}

// Runs statements under one handler (no frame of their own), each error placed at its statement.
[[gnu::always_inline]] static inline void runList(Ctx &c, const std::vector<StmtPtr> &list)
{
    // p stays on the statement that threw, so the error is placed at that statement and not at the
    // block.
    StmtPtr const *p = list.data();
    StmtPtr const *const end = p + list.size();
    try {
        for (; p != end; ++p) {
            (*p)->exec(c);
            // Any flow other than None ends the list at once; loops and routines decide what it
            // means.
            if (c.flow != Flow::None)
                return;
        }
    } catch (...) {
        (*p)->rethrowHere();
    }
}

void BlockStmt::exec(Ctx &c) { runList(c, list); }

// Turns whatever is being thrown into a ScriptError placed at this statement: an existing
// ScriptError keeps an earlier place and only gets one when it has none, other errors and memory
// exhaustion are wrapped, and anything else is thrown on unchanged.
void Stmt::rethrowHere() const
{
    try {
        throw;
    } catch (ScriptError &e) {
        if (e.line() == 0)
            e.setPlace(line, unit ? *unit : QString());
        throw;
    } catch (const Error &e) {
        throw ScriptError(e.message(), line, unit ? *unit : QString(), QString::fromLatin1(e.className()));
    } catch (const std::bad_alloc &) {
        throw ScriptError(QStringLiteral("Out of memory"), line, unit ? *unit : QString(), QStringLiteral("EOutOfMemory"));
    } catch (const std::exception &e) {
        throw ScriptError(QString::fromUtf8(e.what()), line, unit ? *unit : QString());
    } catch (...) {
        throw;
    }
}

// ---- expressions ----

// Integer fast path of the binary operators; false when the operator needs the general rules.
[[gnu::always_inline]] static inline bool intOp(Op op, qint64 x, qint64 y, ScriptValue &out)
{
    // Div, xor, shifts and the rest return false and fall back to binaryOp, so 7 / 2 still divides
    // as floating point.
    switch (op) {
    case Op::Add: out.setInt(qint64(quint64(x) + quint64(y))); return true;
    case Op::Sub: out.setInt(qint64(quint64(x) - quint64(y))); return true;
    case Op::Mul: out.setInt(qint64(quint64(x) * quint64(y))); return true;
    case Op::Eq: out = ScriptValue(x == y); return true;
    case Op::Ne: out = ScriptValue(x != y); return true;
    case Op::Lt: out = ScriptValue(x < y); return true;
    case Op::Le: out = ScriptValue(x <= y); return true;
    case Op::Gt: out = ScriptValue(x > y); return true;
    case Op::Ge: out = ScriptValue(x >= y); return true;
    case Op::IntDiv: if (y == 0) divByZero(); out.setInt(y == -1 ? qint64(0 - quint64(x)) : x / y); return true;
    case Op::Mod: if (y == 0) divByZero(); out.setInt(y == -1 ? qint64(0) : x % y); return true;
    default: return false;
    }
}

// Width 64 shifts all 64 bits by n mod 64; otherwise the low 32 bits shift by n mod 32 and the
// result is sign-extended for 32 or zero-extended for 33. Example: 1 shl 31 gives -2147483648 at
// width 32 and 2147483648 at width 33.
qint64 shiftInt(bool left, qint64 x, qint64 n, int width)
{
    if (width == 0)
        width = valueIntWidth(x);
    if (width == 64)
        return qint64(left ? quint64(x) << (n & 63) : quint64(x) >> (n & 63));
    const quint32 u = quint32(quint64(x));
    const quint32 r = left ? u << (n & 31) : u >> (n & 31);
    return width == 33 ? qint64(r) : qint64(qint32(r));
}

// 0 means no known integer width; 33 marks an unsigned 32-bit type, whose shifted results stay
// non-negative.
static int typeIntWidth(const TypeDesc *t)
{
    if (!t || t->base != TypeDesc::Int)
        return 0;
    return t->width == TypeDesc::W64 ? 64 : (t->width == TypeDesc::U32 ? 33 : 32);
}

// An unknown width on either side stays unknown unless the other is 64; equal widths stay, and 32
// with 33 widens to 64.
static int combineWidths(int a, int b)
{
    if (a == 64 || b == 64)
        return 64;
    if (a == 0 || b == 0)
        return 0;
    return a == b ? a : 64; // Integer with Cardinal widens
}

// The integer width an expression has by its declared types, 0 when not known; ShiftExpr uses it
// for its left operand.
int staticIntWidth(const Expr *e)
{
    if (auto *n = dynamic_cast<const NameExpr *>(e))
        return n->bound ? staticIntWidth(n->bound) : 0;
    if (const TypeDesc *t = e->placeType())
        return typeIntWidth(t);
    if (auto *k = dynamic_cast<const ConstExpr *>(e))
        return k->value.kind() == ScriptValue::Int ? valueIntWidth(k->value.rawInt()) : 0;
    if (auto *call = dynamic_cast<const CallExpr *>(e))
        return typeIntWidth(call->routine->resultType.get());
    // An indexed element has its array's element type, one step down per index.
    if (auto *ix = dynamic_cast<const IndexExpr *>(e)) {
        const TypeDesc *t = ix->base->placeType();
        if (auto *n = dynamic_cast<const NameExpr *>(ix->base); n && n->bound)
            t = n->bound->placeType();
        for (size_t i = 0; t && i < ix->index.size(); ++i)
            t = (t->base == TypeDesc::StaticArray || t->base == TypeDesc::DynArray) ? t->element.get() : nullptr;
        return typeIntWidth(t);
    }
    if (auto *b = dynamic_cast<const BinaryExpr *>(e)) {
        // A shift keeps the width of what is shifted; comparisons and other operators give no
        // integer width.
        if (b->op == Op::Shl || b->op == Op::Shr)
            return staticIntWidth(b->l);
        if (b->op == Op::Add || b->op == Op::Sub || b->op == Op::Mul || b->op == Op::IntDiv || b->op == Op::Mod
            || b->op == Op::Xor)
            return combineWidths(staticIntWidth(b->l), staticIntWidth(b->r));
        return 0;
    }
    if (auto *b = dynamic_cast<const BinaryConstExpr *>(e)) {
        if (b->op == Op::Add || b->op == Op::Sub || b->op == Op::Mul || b->op == Op::IntDiv || b->op == Op::Mod)
            return combineWidths(staticIntWidth(b->l), valueIntWidth(b->k));
        return 0;
    }
    if (auto *g = dynamic_cast<const LogicalExpr *>(e))
        return combineWidths(staticIntWidth(g->l), staticIntWidth(g->r));
    if (auto *u = dynamic_cast<const UnaryExpr *>(e))
        return staticIntWidth(u->e);
    return 0;
}

namespace {

// x shl n, x shr n: on 32 bits for Integer operands, on 64 for Int64 ones.
struct ShiftExpr final : BinaryExpr
{
    using BinaryExpr::BinaryExpr;
    qint8 width = -1; // of the left operand; -1 not known yet (names are bound after parsing)
    ScriptValue eval(Ctx &c) override
    {
        ScriptValue a = l->eval(c);
        ScriptValue b = r->eval(c);
        if (a.kind() != ScriptValue::Int || b.kind() != ScriptValue::Int)
            return binaryOp(op, a, b);
        // The width is found on the first evaluation, once names are bound, and kept on the node.
        if (width < 0)
            width = qint8(staticIntWidth(l));
        return ScriptValue(shiftInt(op == Op::Shl, a.rawInt(), b.rawInt(), width));
    }
};

} // namespace

// Two integers take the integer path; any other pair, or an operator without one, takes binaryOp.
ScriptValue BinaryExpr::eval(Ctx &c)
{
    ScriptValue a = l->eval(c);
    ScriptValue b = r->eval(c);
    ScriptValue out;
    if (a.kind() == ScriptValue::Int && b.kind() == ScriptValue::Int && intOp(op, a.rawInt(), b.rawInt(), out))
        return out;
    return binaryOp(op, a, b);
}

// The constant k serves the integer path and kv the general one.
ScriptValue BinaryConstExpr::eval(Ctx &c)
{
    ScriptValue a = l->eval(c);
    ScriptValue out;
    if (a.kind() == ScriptValue::Int && intOp(op, a.rawInt(), k, out))
        return out;
    return binaryOp(op, a, kv);
}

namespace {

constexpr bool isComparison(Op o)
{
    return o == Op::Eq || o == Op::Ne || o == Op::Lt || o == Op::Le || o == Op::Gt || o == Op::Ge;
}

[[gnu::always_inline]] inline bool compareInts(Op o, qint64 x, qint64 y)
{
    switch (o) {
    case Op::Eq: return x == y;
    case Op::Ne: return x != y;
    case Op::Lt: return x < y;
    case Op::Le: return x <= y;
    case Op::Gt: return x > y;
    default: return x >= y;
    }
}

constexpr bool isArithmetic(Op o)
{
    return o == Op::Add || o == Op::Sub || o == Op::Mul || o == Op::IntDiv || o == Op::Mod;
}

// Integer result of an arithmetic operator (wrapping on 64 bits).
template <Op O> [[gnu::always_inline]] inline qint64 intArith(qint64 x, qint64 y)
{
    switch (O) {
    case Op::Add: return qint64(quint64(x) + quint64(y));
    case Op::Sub: return qint64(quint64(x) - quint64(y));
    case Op::Mul: return qint64(quint64(x) * quint64(y));
    case Op::IntDiv: if (y == 0) divByZero(); return y == -1 ? qint64(0 - quint64(x)) : x / y;
    default: if (y == 0) divByZero(); return y == -1 ? qint64(0) : x % y;
    }
}

// Comparisons give Booleans and arithmetic gives integers, chosen when the template is
// instantiated.
template <Op O> [[gnu::always_inline]] inline ScriptValue intResult(qint64 x, qint64 y)
{
    if constexpr (isComparison(O))
        return ScriptValue(compareInts(O, x, y));
    else
        return ScriptValue(intArith<O>(x, y));
}

// Operands are taken as integers (no value on the way); another value takes the general rules, out of
// the way of the integer path.
template <Op O> struct BinaryOpExpr final : BinaryExpr
{
    // Linked operands read constants and slots directly; a and b mirror l and r.
    Operand a, b;
    BinaryOpExpr(Op o, ExprPtr x, ExprPtr y) : BinaryExpr(o, x, y)
    {
        a.e = x;
        b.e = y;
    }
    void link() override
    {
        a.link(l);
        b.link(r);
    }
    // `leftInt`: the left operand was the integer x and the right one's value is in c.spill; else the
    // left one's value is in c.spill and the right one is not evaluated yet.
    [[gnu::noinline]] ScriptValue slow(Ctx &c, bool leftInt, qint64 x)
    {
        // A non-integer right side: the left integer is rebuilt as a value, and the right one was
        // evaluated after it as usual.
        if (leftInt) {
            const ScriptValue y = takeSpill(c);
            return binaryOp(O, ScriptValue(x), y);
        }
        // The spill is taken before b is evaluated, since b may spill a value of its own; the left
        // side is still evaluated first.
        const ScriptValue xv = takeSpill(c);
        const ScriptValue yv = b.eval(c);
        return binaryOp(O, xv, yv);
    }
    [[gnu::noinline]] bool slowBool(Ctx &c, bool leftInt, qint64 x) { return slow(c, leftInt, x).toBool(); }
    [[gnu::noinline]] bool slowInt(Ctx &c, bool leftInt, qint64 x, qint64 &out) { return spillInt(c, slow(c, leftInt, x), out); }
    // Left before right on every path, each operand evaluated exactly once.
    ScriptValue eval(Ctx &c) override
    {
        qint64 x, y;
        if (!a.evalInt(c, x))
            return slow(c, false, 0);
        if (!b.evalInt(c, y))
            return slow(c, true, x);
        return intResult<O>(x, y);
    }
    // Comparisons in a condition build no values: the Boolean comes straight from the integers.
    bool evalBool(Ctx &c) override
    {
        if constexpr (isComparison(O)) {
            qint64 x, y;
            if (!a.evalInt(c, x))
                return slowBool(c, false, 0);
            if (!b.evalInt(c, y))
                return slowBool(c, true, x);
            return compareInts(O, x, y);
        } else {
            return eval(c).toBool();
        }
    }
    // Arithmetic results stay integers when both sides are; other operators use the general
    // evalInt through eval.
    bool evalInt(Ctx &c, qint64 &out) override
    {
        if constexpr (isArithmetic(O)) {
            qint64 x, y;
            if (!a.evalInt(c, x))
                return slowInt(c, false, 0, out);
            if (!b.evalInt(c, y))
                return slowInt(c, true, x, out);
            out = intArith<O>(x, y);
            return true;
        } else {
            return Expr::evalInt(c, out);
        }
    }
};

template <Op O> struct BinaryConstOpExpr final : BinaryConstExpr
{
    Operand a;
    BinaryConstOpExpr(Op o, ExprPtr x, qint64 v) : BinaryConstExpr(o, x, v) { a.e = x; }
    void link() override { a.link(l); }
    // The operand's value is in c.spill.
    [[gnu::noinline]] ScriptValue slow(Ctx &c) { return binaryOp(O, takeSpill(c), kv); }
    [[gnu::noinline]] bool slowBool(Ctx &c) { return slow(c).toBool(); }
    [[gnu::noinline]] bool slowInt(Ctx &c, qint64 &out) { return spillInt(c, slow(c), out); }
    // Like BinaryOpExpr with a constant right side, so only the left operand can leave the integer
    // path.
    ScriptValue eval(Ctx &c) override
    {
        qint64 x;
        if (!a.evalInt(c, x))
            return slow(c);
        return intResult<O>(x, k);
    }
    bool evalBool(Ctx &c) override
    {
        if constexpr (isComparison(O)) {
            qint64 x;
            if (!a.evalInt(c, x))
                return slowBool(c);
            return compareInts(O, x, k);
        } else {
            return eval(c).toBool();
        }
    }
    bool evalInt(Ctx &c, qint64 &out) override
    {
        if constexpr (isArithmetic(O)) {
            qint64 x;
            if (!a.evalInt(c, x))
                return slowInt(c, out);
            out = intArith<O>(x, k);
            return true;
        } else {
            return Expr::evalInt(c, out);
        }
    }
};

// One node type per operator, so the operator is a compile-time constant in its methods; operators
// without one give nullptr and the caller builds a generic node.
template <template <Op> class Node, class... A>
ExprPtr makeSpecialised(Program &prog, int line, const QString *unit, Op op, A... a)
{
    switch (op) {
    case Op::Add: return prog.make<Node<Op::Add>>(line, unit, op, a...);
    case Op::Sub: return prog.make<Node<Op::Sub>>(line, unit, op, a...);
    case Op::Mul: return prog.make<Node<Op::Mul>>(line, unit, op, a...);
    case Op::IntDiv: return prog.make<Node<Op::IntDiv>>(line, unit, op, a...);
    case Op::Mod: return prog.make<Node<Op::Mod>>(line, unit, op, a...);
    case Op::Eq: return prog.make<Node<Op::Eq>>(line, unit, op, a...);
    case Op::Ne: return prog.make<Node<Op::Ne>>(line, unit, op, a...);
    case Op::Lt: return prog.make<Node<Op::Lt>>(line, unit, op, a...);
    case Op::Le: return prog.make<Node<Op::Le>>(line, unit, op, a...);
    case Op::Gt: return prog.make<Node<Op::Gt>>(line, unit, op, a...);
    case Op::Ge: return prog.make<Node<Op::Ge>>(line, unit, op, a...);
    default: return nullptr;
    }
}

} // namespace

ExprPtr makeBinaryNode(Program &prog, int line, const QString *unit, Op op, ExprPtr l, ExprPtr r)
{
    // Shifts get their own node for the width rules and never take the specialised ones.
    if (op == Op::Shl || op == Op::Shr)
        return prog.make<ShiftExpr>(line, unit, op, l, r);
    if (ExprPtr e = makeSpecialised<BinaryOpExpr>(prog, line, unit, op, l, r))
        return e;
    return prog.make<BinaryExpr>(line, unit, op, l, r);
}

ExprPtr makeBinaryConstNode(Program &prog, int line, const QString *unit, Op op, ExprPtr l, qint64 k)
{
    if (ExprPtr e = makeSpecialised<BinaryConstOpExpr>(prog, line, unit, op, l, k))
        return e;
    return prog.make<BinaryConstExpr>(line, unit, op, l, k);
}

// and and or on values: a Boolean left side short-circuits, Null is refused, otherwise both sides
// are evaluated and give a Boolean when the right one is Boolean, else a bitwise result on
// integers. Example: 6 and 3 gives 2, and False and x never evaluates x.
static ScriptValue logical(Ctx &c, bool isAnd, ScriptValue a, ExprPtr r)
{
    if (a.kind() == ScriptValue::Bool) {
        if (isAnd ? !a.rawBool() : a.rawBool())
            return a;
        ScriptValue b = r->eval(c);
        if (b.kind() == ScriptValue::Bool)
            return b;
        return ScriptValue(b.toBool());
    }
    if (a.kind() == ScriptValue::Null)
        ScriptValue::throwConversion();
    // A non-Boolean left side needs the right side too: integers never short-circuit.
    ScriptValue b = r->eval(c);
    if (b.kind() == ScriptValue::Bool)
        return ScriptValue(isAnd ? (a.toBool() && b.rawBool()) : (a.toBool() || b.rawBool()));
    const qint64 x = a.toInt(), y = b.toInt();
    return ScriptValue(isAnd ? (x & y) : (x | y));
}

ScriptValue LogicalExpr::eval(Ctx &c) { return logical(c, isAnd, l->eval(c), r); }

// A flattened run of operators evaluated left to right; kind 1 is and, another non-zero kind or,
// and 0 a binary operator.
ScriptValue ChainExpr::eval(Ctx &c)
{
    ScriptValue acc = first->eval(c);
    for (const Link &k : rest) {
        if (k.kind != 0) {
            acc = logical(c, k.kind == 1, std::move(acc), k.e);
            continue;
        }
        ScriptValue b = k.e->eval(c);
        ScriptValue out;
        // Joining strings appends to the accumulator in place instead of building a new text for
        // each link.
        if (acc.kind() == ScriptValue::Int && b.kind() == ScriptValue::Int && intOp(k.op, acc.rawInt(), b.rawInt(), out))
            acc = std::move(out);
        else if (k.op == Op::Add && acc.kind() == ScriptValue::String && b.kind() == ScriptValue::String)
            acc.rawString().append(b.rawString()); // the chain owns its running text
        else
            acc = binaryOp(k.op, acc, b);
    }
    return acc;
}

// not on an integer is bitwise (not 5 gives -6) and minus negates with wrapping; other kinds use
// toBool for not and 0 - v for minus, so a negated Date stays a Date.
ScriptValue UnaryExpr::eval(Ctx &c)
{
    ScriptValue v = e->eval(c);
    switch (v.kind()) {
    case ScriptValue::Null: return v;
    case ScriptValue::Bool: if (isNot) return ScriptValue(!v.rawBool()); break;
    case ScriptValue::Int: return ScriptValue(isNot ? ~v.rawInt() : qint64(0 - quint64(v.rawInt())));
    case ScriptValue::Double: if (!isNot) return ScriptValue(-v.rawDouble()); break;
    default: break;
    }
    if (isNot)
        return ScriptValue(!v.toBool());
    return arith(Op::Sub, ScriptValue(qint64(0)), v);
}

// Set constructors without ranges become open arrays unless marked as sets; with any range they
// become sets.
ScriptValue SetExpr::eval(Ctx &c)
{
    bool asSet = isSet;
    for (auto &item : items)
        asSet = asSet || item.second;
    if (!asSet) { // [a, b, c]: an open array (sets accept it too)
        auto *a = new ScriptArray;
        ScriptValue result = ScriptValue::array(a);
        a->items.reserve(items.size());
        for (auto &item : items) {
            a->items.push_back(item.first->eval(c));
            // Nested arrays raise the constructor's depth, checked against the same limit as
            // stores.
            if (ScriptArray *inner = a->items.back().arrayData()) {
                if (inner->depth + 1 > kMaxValueNesting)
                    valueNestingError();
                a->depth = std::max(a->depth, inner->depth + 1);
            }
        }
        return result;
    }
    auto *s = new ScriptSet;
    ScriptValue result = ScriptValue::set(s);
    for (auto &item : items) {
        const int lo = setOrdinal(item.first->eval(c));
        const int hi = item.second ? setOrdinal(item.second->eval(c)) : lo;
        // Both ends must lie in 0..255, and lo above hi adds nothing. Example: [1..3] sets bits 1,
        // 2 and 3.
        if (lo < 0 || hi > 255)
            rangeError();
        for (int i = lo; i <= hi; ++i)
            s->bits.set(size_t(i));
    }
    return result;
}

// Reads any value as a set mask: a set gives its bits, array items and a single value add their
// ordinals, and Empty gives no bits; ordinals outside 0..255 are dropped without an error here.
std::bitset<256> setBits(const ScriptValue &v)
{
    if (ScriptSet *s = v.setData())
        return s->bits;
    std::bitset<256> bits;
    if (ScriptArray *a = v.arrayData()) {
        for (const ScriptValue &e : a->items) {
            const int o = setOrdinal(e);
            if (o >= 0 && o < 256)
                bits.set(size_t(o));
        }
        return bits;
    }
    if (v.kind() == ScriptValue::Empty)
        return bits;
    const int o = setOrdinal(v);
    if (o >= 0 && o < 256)
        bits.set(size_t(o));
    return bits;
}

void valueNestingError() { scriptError(QStringLiteral("Value nesting is too deep")); }

// The bits of a value for a set of a declared element type: bounds are the element's ordinal range
// cut to 0..255, or all of 0..255 with no usable element type, and any ordinal outside them raises
// a range error. Example: a set of 1..10 given [3, 11] fails on 11.
std::bitset<256> checkedSetBits(const ScriptValue &v, const TypeDesc *setType)
{
    qint64 lo = 0, hi = 255;
    if (const TypeDesc *e = setType ? setType->element.get() : nullptr; e && e->ordHigh >= e->ordLow) {
        lo = std::max<qint64>(lo, e->ordLow);
        hi = std::min<qint64>(hi, e->ordHigh);
    }
    auto check = [&](const ScriptValue &x) {
        const qint64 o = x.kind() == ScriptValue::String && x.rawString().size() == 1 ? charCode(x.rawString()[0]) : x.toInt();
        if (o < lo || o > hi)
            rangeError();
    };
    if (ScriptArray *a = v.arrayData())
        for (const ScriptValue &x : a->items)
            check(x);
    else if (!v.setData())
        check(v);
    // The bit scan also covers a set given as a whole, whose members were not checked one by one
    // above.
    const std::bitset<256> bits = setBits(v);
    for (qint64 i = 0; i < 256; ++i)
        if (bits.test(size_t(i)) && (i < lo || i > hi))
            rangeError();
    return bits;
}

// Each item is coerced to the element type as it is stored, in index order.
ScriptValue ArrayConstExpr::eval(Ctx &c)
{
    ScriptArray *a = newStaticArray(*type);
    ScriptValue result = ScriptValue::array(a);
    a->items.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        coerceInto(a->items[i], items[i]->eval(c), type->element.get());
    return result;
}

// Fields not named in the constant keep their type's initial value.
ScriptValue RecordConstExpr::eval(Ctx &c)
{
    ScriptValue result = ScriptValue::record(type);
    ScriptArray *a = result.arrayData();
    for (auto &[i, e] : fields)
        coerceInto(a->items[size_t(i)], e->eval(c), type->fields[size_t(i)].type.get());
    return result;
}

// A place that lives inside an array or record, which the called routine may resize or replace.
static bool movable(ExprPtr e) { return dynamic_cast<IndexExpr *>(e) || dynamic_cast<MemberExpr *>(e); }

// A var argument in such a place is passed as a copy that goes back when the routine ends. A var open array
// is never replaced as a whole: its copy shares the caller's array, and what the routine stored into the place
// by name must stay.
static bool storedBack(const Param &p, ExprPtr arg)
{
    // True for an element or field argument, unless the parameter is a var open array.
    return movable(arg) && !(p.type && p.type->open == TypeDesc::OpenVar);
}

namespace {

// Var parameters of dynamic array types given a static array that does not count from 0: the routine sees a
// view that does, whose elements go back into the caller's array when the routine ends, however it ends.
// (A var open array is the caller's array itself: its indexes count from 0 where it is indexed.)
struct OpenArrayViews
{
    struct View
    {
        ScriptValue caller, view;
        const ScriptArray *own; // the view's array: one the routine replaced goes nowhere
    };
    std::vector<View> list;
    // One view per caller array, even when it is passed to several parameters, so writes through
    // either parameter meet.
    ScriptValue *add(const ScriptValue &caller)
    {
        const ScriptArray *from = caller.arrayData();
        for (View &v : list)
            if (v.caller.arrayData() == from) // the same array twice: one view
                return &v.view;
        // The view starts as a copy of the caller's array; the copied reference count is reset
        // since this is a new array, then it is renumbered from 0.
        auto *a = new ScriptArray(*from);
        a->refs = 0;
        list.push_back({caller, ScriptValue::array(zeroBased(a)), a});
        return &list.back().view;
    }
    void restore() noexcept
    {
        for (View &v : list) {
            // A view the routine replaced by another array is left alone, and the caller's array
            // keeps its items.
            if (v.view.arrayData() != v.own)
                continue;
            auto &to = v.caller.arrayData()->items;
            auto &from = v.view.arrayData()->items;
            // Items are moved back by position, as far as both arrays reach.
            for (size_t k = 0; k < to.size() && k < from.size(); ++k)
                to[k] = std::move(from[k]);
        }
        list.clear();
    }
    // Restoring also on destruction means an exception from the routine still sends the elements
    // back.
    ~OpenArrayViews() { restore(); }
};

// Pops the frame's slots off the value stack on any exit.
struct PopFrame
{
    ValueStack &s;
    ScriptValue *p;
    int n;
    ~PopFrame() { s.pop(p, n); }
};

} // namespace

[[noreturn]] static void unsatisfied(const Routine *rt)
{
    scriptError(QStringLiteral("Unsatisfied forward or external declaration: '%1'").arg(rt->name));
}

// Runs a plain call (CallExpr::plain): slots on the run's stack, parameters by value; `done` takes the
// result from the slots before they go.
template <class Done> static inline auto callPlain(CallExpr &call, Ctx &c, Done done)
{
    // Order matters: the depth is counted, an unsatisfied declaration raises before any slot is
    // pushed, then parameters are stored, the rest initialised and the body run; PopFrame releases
    // the slots only after done has taken the result.
    const Routine *rt = call.routine;
    DepthGuard depth(c.run->interp);
    if (!rt->body)
        unsatisfied(rt);
    const int n = rt->slotCount;
    ValueStack &stack = c.run->stack;
    ScriptValue *vars = stack.push(n);
    PopFrame pop{stack, vars, n};
    const int np = rt->paramCount;
    ExprPtr const *args = call.args.data();
    const TypeDesc *const *types = rt->paramTypes.data();
    // Arguments are evaluated and stored straight into the new slots, by value, one after the
    // other.
    for (int i = 0; i < np; ++i)
        storeTyped(c, *args[i], vars[i], types[i]);
    const ScriptValue *init = rt->initialValues.data();
    // plainInitial allows the cheaper setPlain copy of each initial value; otherwise normal
    // assignment is used.
    if (rt->plainInitial) {
        for (int k = np; k < n; ++k)
            vars[k].setPlain(*init++);
    } else {
        for (int k = np; k < n; ++k)
            vars[k] = *init++;
    }
    Frame f;
    f.vars = vars;
    f.routine = rt;
    // The callee's context shares the run and the globals but has its own frame.
    Ctx cc{c.run, &f, c.globals};
    // Errors from the body are placed at the routine's entry statement when they have no place
    // yet.
    try {
        rt->entry->exec(cc);
    } catch (...) {
        rt->entry->rethrowHere();
    }
    return done(rt, vars);
}

void CallExpr::link()
{
    // The plain path needs exactly as many arguments as parameters; a call that relies on default
    // values goes the general way.
    plain = routine->plain && args.size() == size_t(routine->paramCount);
    for (size_t i = 0; i < args.size() && i < routine->params.size(); ++i) {
        const Param &p = routine->params[i];
        if (!p.byRef)
            continue;
        // A var parameter may receive an open array parameter only when it is itself a var open
        // array; every var argument must also be writable.
        if (openParameter(args[i]) && (!p.type || p.type->open != TypeDesc::OpenVar))
            refuse(*this, "Types of actual and formal var parameters must be identical");
        checkWritable(*this, args[i]);
    }
}

void BuiltinExpr::link()
{
    // varMask has one bit per argument for the first 32 arguments; later ones are never var.
    for (size_t i = 0; i < args.size() && i < 32; ++i) {
        if (!(fn->varMask & (1u << i)))
            continue;
        if (openParameter(args[i]))
            refuse(*this, qstrcmp(fn->name, "setlength") == 0 ? "An open array parameter cannot be resized"
                                                              : "An open array parameter cannot be assigned to");
        checkWritable(*this, args[i]);
    }
}

ScriptValue CallExpr::eval(Ctx &c)
{
    if (!plain)
        return callGeneral(c);
    return callPlain(*this, c, [](const Routine *rt, ScriptValue *vars) {
        return rt->isFunction ? std::move(vars[rt->resultSlot]) : ScriptValue();
    });
}

// Like eval, but an integer result comes back in out and anything else through c.spill.
bool CallExpr::evalInt(Ctx &c, qint64 &out)
{
    if (!plain)
        return Expr::evalInt(c, out);
    return callPlain(*this, c, [&](const Routine *rt, ScriptValue *vars) {
        if (rt->isFunction && vars[rt->resultSlot].kind() == ScriptValue::Int) {
            out = vars[rt->resultSlot].rawInt();
            return true;
        }
        c.spill = rt->isFunction ? std::move(vars[rt->resultSlot]) : ScriptValue();
        return false;
    });
}

// The full call: var parameters, defaults, nested routines, local initialisers and copies that go
// back to the caller.
ScriptValue CallExpr::callGeneral(Ctx &c)
{
    const Routine *rt = routine;
    DepthGuard depth(c.run->interp);
    if (!rt->body)
        scriptError(QStringLiteral("Unsatisfied forward or external declaration: '%1'").arg(rt->name));
    const int n = rt->slotCount;
    ScriptValue *vars = c.run->stack.push(n);
    PopFrame pop{c.run->stack, vars, n};
    // Up to 8 var parameters keep their pointers on the stack; more get a heap array.
    ScriptValue *refsBuf[8];
    std::unique_ptr<ScriptValue *[]> refsMore;
    std::unique_ptr<ScriptValue[]> temps;
    ScriptValue **refs = refsBuf;
    if (rt->varParamCount > 8) {
        refsMore.reset(new ScriptValue *[size_t(rt->varParamCount)]);
        refs = refsMore.get();
    }
    const size_t np = size_t(rt->paramCount);
    const size_t na = args.size();
    bool copyBack = false;
    OpenArrayViews views;
    for (size_t i = 0; i < np; ++i) {
        const Param &p = rt->params[i];
        const int place = rt->refIndex[i];
        if (p.byRef) {
            // A var argument must be a place; its pointer is used directly unless the place may
            // move.
            ScriptValue *where = i < na ? args[i]->ref(c) : nullptr;
            if (where && i < na && movable(args[i])) {
                // An array element (or a field of one) may move while the routine runs: pass a copy
                // (storedBack: whether it goes back).
                if (!temps)
                    temps.reset(new ScriptValue[np]);
                temps[i] = *where;
                where = &temps[i];
                copyBack = copyBack || storedBack(p, args[i]);
            }
            // A missing var argument takes a temporary holding the default value or an empty
            // value; a given one that is not a place is refused.
            if (!where) {
                if (i < na)
                    scriptError(QStringLiteral("Variable required"));
                if (!temps)
                    temps.reset(new ScriptValue[np]);
                temps[i] = p.defaultValue ? p.defaultValue->eval(c) : ScriptValue();
                where = &temps[i];
            }
            // A static array that does not count from 0, given for a var dynamic array parameter,
            // is seen through a zero-based view restored after the call.
            if (p.type && p.type->base == TypeDesc::DynArray && p.type->open == TypeDesc::NotOpen
                && needsZeroBase(where->arrayData())) {
                if (views.list.empty())
                    views.list.reserve(np); // the views stay where the routine's refs point
                where = views.add(*where);
            }
            refs[place] = where;
        } else if (i < na) {
            coerceInto(vars[place], args[i]->eval(c), p.type.get());
        } else if (p.defaultValue) {
            coerceInto(vars[place], p.defaultValue->eval(c), p.type.get());
        } else {
            scriptError(QStringLiteral("Not enough parameters"));
        }
    }
    const ScriptValue *init = rt->initialValues.data();
    // Slots after the value parameters start from the routine's initial values, in order.
    for (int k = rt->valueParams; k < n; ++k)
        vars[k] = *init++;
    Frame f;
    f.vars = vars;
    f.refs = refs;
    f.routine = rt;
    // A nested routine reaches its outer routine's variables by following up links from the
    // caller's frame to the first frame running the outer routine.
    if (rt->outer) {
        Frame *u = c.frame;
        while (u && u->routine != rt->outer)
            u = u->up;
        f.up = u;
    }
    Ctx cc{c.run, &f, c.globals};
    // Local initialisers run in the callee's context, after the parameters are in place.
    if (!rt->localInits.empty())
        for (auto &li : rt->localInits)
            coerceInto(vars[li.first], li.second->eval(cc), rt->slotTypes[size_t(li.first)].get());
    rt->body->exec(cc);
    // Views go back first, then the copies of moved places are assigned back through their
    // expressions, which find the places again; when the body throws, the views still go back
    // through the destructor but the copies are not assigned.
    views.restore();
    if (copyBack)
        for (size_t i = 0; i < np && i < na; ++i)
            if (rt->params[i].byRef && storedBack(rt->params[i], args[i]))
                args[i]->assign(c, std::move(temps[i]));
    // The result slot is moved out before PopFrame pops the slots.
    if (rt->isFunction)
        return std::move(vars[rt->resultSlot]);
    return ScriptValue();
}

// Gives a builtin's var argument, raising when that argument has no place.
ScriptValue &BuiltinCall::place(int i)
{
    if (!places[i])
        scriptError(QStringLiteral("Variable required"));
    return *places[i];
}

// Var arguments are passed as places, others as values; up to 6 arguments live on the stack.
ScriptValue BuiltinExpr::eval(Ctx &c)
{
    const int n = int(args.size());
    ScriptValue buf[6];
    ScriptValue *placeBuf[6] = {};
    std::vector<ScriptValue> more;
    std::vector<ScriptValue *> morePlaces;
    ScriptValue *vals = buf;
    ScriptValue **places = placeBuf;
    if (n > 6) {
        more.resize(size_t(n));
        morePlaces.resize(size_t(n));
        vals = more.data();
        places = morePlaces.data();
    }
    for (int i = 0; i < n; ++i) {
        if (i < 32 && (fn->varMask & (1u << i))) {
            places[i] = args[size_t(i)]->ref(c);
            if (!places[i])
                scriptError(QStringLiteral("Variable required"));
        } else {
            vals[i] = args[size_t(i)]->eval(c);
        }
    }
    BuiltinCall call{c, vals, places, n, &args};
    return fn->fn(call);
}

static void trackCreated(Ctx &c, const ScriptValue &v)
{
    ObjectHandle *h = v.handle();
    // A new script-owned object that is not tracked yet is handed to the run's top level for
    // tracking.
    if (h && !h->tracked && h->ownership() == ObjectHandle::ScriptOwned && c.run)
        c.run->top->track(v);
}

// Calls a host member: places the host call at at, checks the argument count, converts arguments
// to the declared types, runs the callback, writes var arguments back and tracks a created object.
ScriptValue callMember(Ctx &c, const ScriptMember &m, ScriptArgs &args, const std::vector<ExprPtr> &exprs, const Node *at)
{
    Interpreter *ip = c.run ? c.run->interp : nullptr;
    // Puts back the previous host call place on any exit, when this call set one.
    struct HostCall
    {
        Interpreter *ip;
        int line;
        const QString *unit;
        ~HostCall()
        {
            if (ip)
                ip->setHostCallPlace(line, unit);
        }
    } restore{at ? ip : nullptr, ip ? ip->hostCallLine() : 0, ip ? ip->hostCallUnit() : nullptr};
    if (ip && at)
        ip->setHostCallPlace(at->line, at->unit);
    const int n = args.count();
    // A negative count skips the count check.
    if (m.paramCount >= 0) {
        if (n > m.paramCount)
            scriptError(QStringLiteral("Too many actual parameters"));
        if (n < m.paramCount)
            scriptError(QStringLiteral("Not enough parameters"));
    }
    bool anyVar = false;
    for (int i = 0; i < n; ++i) {
        const int code = m.paramType(i);
        if (code & stVar)
            anyVar = true;
        // Each argument with a declared type is converted before the call; the var flag itself is
        // not a type.
        if ((code & ~stVar) != 0)
            args[i] = args[i].convertedTo(code & ~stVar);
    }
    ScriptValue value;
    m.callback(value, args);
    // Var arguments go back only through expressions that name a place.
    if (anyVar) {
        for (int i = 0; i < n && i < int(exprs.size()); ++i)
            if ((m.paramType(i) & stVar) && exprs[size_t(i)]->ref(c))
                exprs[size_t(i)]->assign(c, std::move(args[i]));
    }
    trackCreated(c, value);
    if (ip)
        ip->hostCallReturned();
    return value;
}

static void evalArgs(Ctx &c, const std::vector<ExprPtr> &exprs, ScriptArgs &a)
{
    a.values.reserve(exprs.size());
    for (ExprPtr e : exprs)
        a.values.push_back(e->eval(c));
}

ScriptValue HostFunctionExpr::eval(Ctx &c)
{
    ScriptArgs a;
    evalArgs(c, args, a);
    return callMember(c, *member, a, args, this);
}

// ---- members ----

namespace {

// The global adapter is asked first, then the runtime registry.
const ScriptClass *classOfHandle(ObjectHandle *h)
{
    const ScriptClass *cls = GlobalScriptAdapter().classOf(h);
    return cls ? cls : runtimeClassRegistry().classOf(h);
}

const ScriptMember *findGetterAny(const ScriptClass *cls, const QString &lower, bool exact)
{
    if (!cls)
        return nullptr;
    const ScriptMember *m = GlobalScriptAdapter().findGetter(cls, lower, exact);
    if (!m)
        m = runtimeClassRegistry().findGetter(cls, lower, exact);
    return m;
}

const ScriptMember *findSetterAny(const ScriptClass *cls, const QString &lower, bool exact)
{
    if (!cls)
        return nullptr;
    const ScriptMember *m = GlobalScriptAdapter().findSetter(cls, lower, exact);
    if (!m)
        m = runtimeClassRegistry().findSetter(cls, lower, exact);
    return m;
}

// The object a member is used on: a live object, or a class for its constructors.
ObjectHandle *liveHandle(const ScriptValue &obj)
{
    // Empty, Null and a nil object raise the nil error, other non-objects an invalid cast, and a
    // freed object an access violation.
    if (obj.kind() != ScriptValue::Object) {
        if (obj.kind() == ScriptValue::Empty || obj.kind() == ScriptValue::Null)
            ScriptArgs::throwNil();
        ScriptValue::throwInvalidCast();
    }
    ObjectHandle *h = obj.handle();
    if (!h)
        ScriptArgs::throwNil();
    if (!h->pointer())
        scriptError(QStringLiteral("Object has been freed"), "EAccessViolation");
    return h;
}

// Raises when an instance member is used on a class.
[[noreturn]] void needsObject(const QString &member, const ScriptClass *cls)
{
    scriptError(QStringLiteral("'%1' needs an object, not the class %2").arg(member, cls->name));
}

// Reads obj.name with the given arguments (indexes of an indexed property included).
ScriptValue *recordField(const ScriptValue &rec, const QString &name, const QString &lower)
{
    // The place of a record's field; an unknown field name is an undeclared identifier.
    ScriptArray *a = rec.arrayData();
    const int i = a->record->indexOf(lower);
    if (i < 0)
        undeclared(name);
    return &a->items[size_t(i)];
}

// Reads a member in this order: a record field, a class's ClassName or constructors, Free, a host
// getter, ClassName of an object, and at last the interpreter's onGetValue hook; a name none of
// them knows is undeclared.
ScriptValue readMember(Ctx &c, const ScriptValue &obj, const QString &name, const QString &lower,
                       const std::vector<ExprPtr> &exprs, ScriptArgs &args, const Node *at = nullptr)
{
    if (obj.recordType()) {
        if (args.count() > 0)
            scriptError(QStringLiteral("Missing operator or semicolon"));
        return *recordField(obj, name, lower);
    }
    if (const ScriptClass *cls = obj.scriptClass()) {
        if (lower == QLatin1String("classname"))
            return ScriptValue(cls->name);
        const ScriptMember *m = findGetterAny(cls, lower, true);
        // A class value only reaches constructors, members whose name starts with create; any
        // other member needs an object.
        if (!m || !lower.startsWith(QLatin1String("create"))) // constructors: Create, CreateFmt
            needsObject(name, cls);
        args.self = obj;
        return callMember(c, *m, args, exprs, at);
    }
    // Free on a live object frees it and does nothing on nil, Empty or Null, giving Null; other
    // non-objects are an invalid cast.
    if (lower == QLatin1String("free")) {
        if (ObjectHandle *h = obj.handle(); h && h->pointer())
            h->free();
        else if (obj.kind() != ScriptValue::Object && obj.kind() != ScriptValue::Empty && obj.kind() != ScriptValue::Null)
            ScriptValue::throwInvalidCast();
        return ScriptValue::null();
    }
    ObjectHandle *h = liveHandle(obj);
    const ScriptClass *cls = classOfHandle(h);
    if (const ScriptMember *m = findGetterAny(cls, lower, false)) {
        args.self = obj;
        return callMember(c, *m, args, exprs, at);
    }
    // An object without a ClassName getter answers with its script class name, its QObject class
    // name or TObject.
    if (lower == QLatin1String("classname"))
        return ScriptValue(cls ? cls->name : (h->qobject() ? QString::fromLatin1(h->qobject()->metaObject()->className()) : QStringLiteral("TObject")));
    args.self = obj;
    ScriptValue value;
    Interpreter *ip = c.run->interp;
    // The hook gets the name as written and the object in args.self; a false return leaves the
    // name undeclared.
    if (ip->onGetValue && ip->onGetValue(name, args, value)) {
        ip->hostCallReturned();
        return value;
    }
    undeclared(name);
}

// Writes a member: a record field is coerced to its declared type, or stored with the copy and
// cycle rules when untyped; an object's member goes through a host setter.
void writeMember(Ctx &c, const ScriptValue &obj, const QString &name, const QString &lower,
                 const std::vector<ExprPtr> &exprs, ScriptArgs &args, ScriptValue &&v)
{
    if (const ScriptRecordType *rt = obj.recordType()) {
        const int i = rt->indexOf(lower);
        if (i < 0)
            undeclared(name);
        ScriptArray *a = obj.arrayData();
        const TypeDesc *t = rt->fields[size_t(i)].type.get();
        if (t && t->base != TypeDesc::Any)
            coerceInto(a->items[size_t(i)], std::move(v), t);
        else
            storeIn(a, a->items[size_t(i)], std::move(v));
        return;
    }
    if (const ScriptClass *cls = obj.scriptClass())
        needsObject(name, cls);
    ObjectHandle *h = liveHandle(obj);
    const ScriptClass *cls = classOfHandle(h);
    const ScriptMember *m = findSetterAny(cls, lower, false);
    if (!m)
        undeclared(name);
    args.self = obj;
    // Setters check the argument count like calls; the assigned value itself is not counted.
    if (m->paramCount >= 0) {
        if (args.count() > m->paramCount)
            scriptError(QStringLiteral("Too many actual parameters"));
        if (args.count() < m->paramCount)
            scriptError(QStringLiteral("Not enough parameters"));
    }
    for (int i = 0; i < args.count(); ++i)
        if (m->paramType(i) & ~stVar)
            args[i] = args[i].convertedTo(m->paramType(i) & ~stVar);
    Q_UNUSED(exprs);
    m->callback(v, args);
    if (c.run)
        c.run->interp->hostCallReturned();
}

} // namespace

// The object is evaluated before the arguments.
ScriptValue MemberExpr::eval(Ctx &c)
{
    ScriptValue obj = object->eval(c);
    ScriptArgs a;
    evalArgs(c, args.list, a);
    return readMember(c, obj, name, lower, args.list, a, this);
}

// Only record fields have places; an object's member, or one used with parentheses, gives nullptr.
ScriptValue *MemberExpr::ref(Ctx &c)
{
    ScriptValue *p = object->ref(c);
    if (!p || !p->recordType() || args.parens)
        return nullptr;
    return recordField(*p, name, lower);
}

// A record reached through a place is changed there; a record that is only a value would change a
// copy that is then lost, so that is refused.
void MemberExpr::assign(Ctx &c, ScriptValue &&v)
{
    if (ScriptValue *p = object->ref(c); p && p->recordType()) {
        ScriptArgs none;
        writeMember(c, *p, name, lower, args.list, none, std::move(v));
        return;
    }
    ScriptValue obj = object->eval(c);
    if (obj.recordType())
        scriptError(QStringLiteral("Left side cannot be assigned to"));
    ScriptArgs a;
    evalArgs(c, args.list, a);
    writeMember(c, obj, name, lower, args.list, a, std::move(v));
}

// ---- with ----

namespace {

// The object of a `with` that has a member of this name (getter or setter), or nullptr.
const ScriptValue *withObject(Ctx &c, const std::vector<ExprPtr> &objects, const QString &lower, bool setter,
                              ScriptValue &holder)
{
    // Each with object is evaluated into holder in turn and checked for the member; the returned
    // pointer points at holder, so it is valid only while holder lives.
    for (ExprPtr e : objects) {
        holder = e->eval(c);
        if (const ScriptRecordType *rt = holder.recordType()) {
            if (rt->indexOf(lower) >= 0)
                return &holder;
            continue;
        }
        if (const ScriptClass *cls = holder.scriptClass()) {
            if (!setter && findGetterAny(cls, lower, true))
                return &holder;
            continue;
        }
        ObjectHandle *h = holder.handle();
        if (!h || !h->pointer())
            continue;
        if (!setter && (lower == QLatin1String("free") || lower == QLatin1String("classname")))
            return &holder;
        const ScriptClass *cls = classOfHandle(h);
        if (setter ? findSetterAny(cls, lower, false) != nullptr : findGetterAny(cls, lower, false) != nullptr)
            return &holder;
    }
    return nullptr;
}

} // namespace

// A with name reads the member of the first object that has it, else the name outside the with.
ScriptValue WithNameExpr::eval(Ctx &c)
{
    ScriptValue holder;
    if (const ScriptValue *obj = withObject(c, objects, lower, false, holder)) {
        ScriptArgs a;
        evalArgs(c, args, a);
        return readMember(c, *obj, name, lower, args, a, this);
    }
    return fallback->eval(c);
}

ScriptValue *WithNameExpr::ref(Ctx &c)
{
    ScriptValue holder;
    if (const ScriptValue *obj = withObject(c, objects, lower, false, holder))
        return obj->recordType() ? recordField(*obj, name, lower) : nullptr; // the with slot keeps the record alive
    return fallback->ref(c);
}

// Assignments look for a setter, so an object without a setter of that name is passed over and the
// name outside may receive the value.
void WithNameExpr::assign(Ctx &c, ScriptValue &&v)
{
    ScriptValue holder;
    if (const ScriptValue *obj = withObject(c, objects, lower, true, holder)) {
        ScriptArgs a;
        evalArgs(c, args, a);
        writeMember(c, *obj, name, lower, args, a, std::move(v));
        return;
    }
    fallback->assign(c, std::move(v));
}

// ---- indexing ----

// The place of an index value in an array: characters count by their windows-1250 values in an array
// indexed by characters, Booleans as 0 and 1.
static qint64 indexOrdinal(const ScriptArray *a, const ScriptValue &i)
{
    // Strings count as characters only in a char-indexed array; elsewhere toInt converts them.
    if (i.kind() == ScriptValue::Bool || (a->charIndex && i.kind() == ScriptValue::String))
        return ordinalValue(i);
    return i.toInt();
}

// The index Operand::evalInt left in c.spill, for the array in `array`.
[[gnu::noinline]] static qint64 spillIndex(Ctx &c, const ScriptValue *array)
{
    // Without an array, as for a zero-based view, the spilled index is a plain integer.
    const ScriptValue v = takeSpill(c);
    const ScriptArray *a = array ? array->arrayData() : nullptr;
    return a ? indexOrdinal(a, v) : v.toInt();
}

// `zeroBased`: the array seen through a var open array parameter, which counts from 0.
static ScriptValue *arrayElement(ScriptArray *a, const ScriptValue &index, bool zeroBased = false)
{
    // Example: an array[1..3] indexed by 2 gives item 1; through a zero-based view, index 2 is
    // item 2.
    const qint64 i = zeroBased ? index.toInt() : indexOrdinal(a, index) - a->low;
    if (i < 0 || i >= qint64(a->items.size()))
        rangeError();
    return &a->items[size_t(i)];
}

// The default indexed property: Strings when the class has a getter of that name, else Items.
static const QString &defaultPropertyFor(const ScriptClass *cls)
{
    static const QString strings = QStringLiteral("strings"), items = QStringLiteral("items");
    return findGetterAny(cls, strings, false) ? strings : items;
}

// obj.Prop[i], or Prop[i] inside `with`: an indexed property when the object's getter (or setter) of that
// name takes parameters. Fills the object and the member's names.
static bool indexedProperty(Ctx &c, IndexExpr &ix, bool setter, ScriptValue &obj, const QString *&name,
                            const QString *&lower)
{
    ExprPtr base = ix.base;
    // propertyBase is -1 until found, then kept on the node as 0 or 1.
    if (ix.propertyBase < 0)
        ix.propertyBase = dynamic_cast<MemberExpr *>(base) || dynamic_cast<WithNameExpr *>(base);
    if (!ix.propertyBase)
        return false;
    if (auto *m = dynamic_cast<MemberExpr *>(base); m && !m->args.parens) {
        obj = m->object->eval(c);
        name = &m->name;
        lower = &m->lower;
    } else if (auto *w = dynamic_cast<WithNameExpr *>(base); w && w->args.empty()) {
        ScriptValue holder;
        const ScriptValue *o = withObject(c, w->objects, w->lower, setter, holder);
        if (!o)
            return false;
        obj = *o;
        name = &w->name;
        lower = &w->lower;
    } else {
        return false;
    }
    ObjectHandle *h = obj.handle();
    if (!h || !h->pointer())
        return false;
    const ScriptClass *cls = classOfHandle(h);
    const ScriptMember *m = setter ? findSetterAny(cls, *lower, false) : findGetterAny(cls, *lower, false);
    // Only a member that takes parameters is indexed; otherwise the index applies to the member's
    // value.
    return m && m->paramCount != 0;
}

void IndexExpr::link()
{
    propertyBase = dynamic_cast<MemberExpr *>(base) || dynamic_cast<WithNameExpr *>(base);
    // The plain path needs one index on a base that is neither a member nor a with name.
    plain = propertyBase == 0 && index.size() == 1;
    const TypeDesc *t = base->isVariable() ? base->placeType() : nullptr;
    // Open array parameters count from 0 whatever the bounds of the array they hold.
    zeroBased = t && (t->open == TypeDesc::OpenVar || t->open == TypeDesc::OpenConst);
    array.link(base);
    if (!index.empty())
        first.link(index[0]);
}

// The fast path for a[i]: returns the element's place, or nullptr when the base is not an array in
// a place, so callers take the general path; arr, when given, receives the array.
[[gnu::always_inline]] inline ScriptValue *IndexExpr::plainElement(Ctx &c, ScriptArray **arr)
{
    if (!plain)
        return nullptr;
    ScriptValue *p = array.ref(c);
    if (!p || p->kind() != ScriptValue::Array)
        return nullptr;
    qint64 k;
    if (!first.evalInt(c, k))
        k = spillIndex(c, zeroBased ? nullptr : p);
    ScriptArray *a = p->arrayData();
    if (!a)
        scriptError(QStringLiteral("Array type required"));
    if (!zeroBased)
        k -= a->low;
    // The unsigned comparison rejects negative indexes too: k = -1 becomes a huge value and raises
    // the range error.
    if (quint64(k) >= quint64(a->items.size()))
        rangeError();
    if (arr)
        *arr = a;
    return &a->items[size_t(k)];
}

void AssignStmt::storeElement(Ctx &c)
{
    ScriptArray *arr;
    if (from.kind == Operand::Const) { // the value is there before the element is found
        const ScriptValue &v = *from.constant;
        if (ScriptValue *slot = element->plainElement(c, &arr)) {
            // A Boolean constant into a Boolean array sets the slot without coercion.
            if (v.kind() == ScriptValue::Bool && arr->element && arr->element->base == TypeDesc::Bool)
                slot->setBool(v.rawBool());
            else
                IndexExpr::storeElement(arr, *slot, ScriptValue(v));
        } else {
            element->assignGeneral(c, ScriptValue(v));
        }
        return;
    }
    // Other values are evaluated before the element is located, so their side effects come first.
    ScriptValue v = from.eval(c);
    if (ScriptValue *slot = element->plainElement(c, &arr))
        IndexExpr::storeElement(arr, *slot, std::move(v));
    else
        element->assignGeneral(c, std::move(v));
}

// An integer element is read without copying its value; any other one is copied into the spill.
bool IndexExpr::evalInt(Ctx &c, qint64 &out)
{
    if (ScriptValue *e = plainElement(c)) {
        if (e->kind() == ScriptValue::Int) {
            out = e->rawInt();
            return true;
        }
        return spillCopy(c, *e);
    }
    return Expr::evalInt(c, out);
}

bool IndexExpr::evalBool(Ctx &c)
{
    if (ScriptValue *e = plainElement(c))
        return e->toBool();
    return eval(c).toBool();
}

ScriptValue IndexExpr::eval(Ctx &c)
{
    if (ScriptValue *e = plainElement(c))
        return *e;
    ScriptValue obj;
    const QString *name, *lower;
    // An indexed property comes first: obj.Lines[2] reads the property with 2 as its argument.
    if (indexedProperty(c, *this, false, obj, name, lower)) {
        ScriptArgs a;
        evalArgs(c, index, a);
        return readMember(c, obj, *name, *lower, index, a, this);
    }
    ScriptValue v = base->eval(c);
    // Only the first index counts from 0 for an open array; later indexes use each inner array's
    // own bounds.
    bool open = zeroBased;
    for (ExprPtr ix : index) {
        ScriptValue i = ix->eval(c);
        if (ScriptArray *a = v.arrayData()) {
            ScriptValue e = *arrayElement(a, i, std::exchange(open, false));
            v = std::move(e);
        } else if (v.kind() == ScriptValue::String) {
            // Strings are indexed from 1; 0 and indexes past the end raise a range error.
            const qint64 k = i.toInt();
            if (k < 1 || k > v.rawString().size())
                rangeError();
            v = ScriptValue(QString(v.rawString()[k - 1]));
        } else if (v.kind() == ScriptValue::Object) {
            ObjectHandle *h = liveHandle(v);
            const QString &prop = defaultPropertyFor(classOfHandle(h));
            ScriptArgs a;
            a.values.push_back(i);
            v = readMember(c, v, prop, prop, {}, a);
        } else {
            scriptError(QStringLiteral("Array type required"));
        }
    }
    return v;
}

ScriptValue *IndexExpr::ref(Ctx &c)
{
    ScriptValue *p = base->ref(c);
    if (!p)
        return nullptr;
    // Returns nullptr as soon as a step is not an array, so string characters have no place of
    // their own here.
    bool open = zeroBased;
    for (ExprPtr ix : index) {
        ScriptArray *a = p->arrayData();
        if (!a)
            return nullptr;
        p = arrayElement(a, ix->eval(c), std::exchange(open, false));
    }
    return p;
}

void IndexExpr::assign(Ctx &c, ScriptValue &&v)
{
    ScriptArray *arr;
    if (ScriptValue *slot = plainElement(c, &arr)) {
        storeElement(arr, *slot, std::move(v));
        return;
    }
    assignGeneral(c, std::move(v));
}

// Typed elements are coerced, Booleans set directly; untyped ones follow storeIn's copy and cycle
// rules.
void IndexExpr::storeElement(ScriptArray *arr, ScriptValue &slot, ScriptValue &&v)
{
    const TypeDesc *t = arr->element.get();
    if (t && t->base == TypeDesc::Bool && v.kind() == ScriptValue::Bool)
        slot.setBool(v.rawBool());
    else if (t && t->base != TypeDesc::Any)
        coerceInto(slot, std::move(v), t);
    else
        storeIn(arr, slot, std::move(v));
}

void IndexExpr::assignGeneral(Ctx &c, ScriptValue &&v)
{
    ScriptValue obj;
    const QString *name, *lower;
    if (indexedProperty(c, *this, true, obj, name, lower)) {
        ScriptArgs a;
        evalArgs(c, index, a);
        writeMember(c, obj, *name, *lower, index, a, std::move(v));
        return;
    }
    // Walks the indexes from the base's place, or from a temporary copy when the base has none.
    ScriptValue *p = base->ref(c);
    ScriptValue holder;
    if (!p) {
        holder = base->eval(c);
        p = &holder;
    }
    const size_t last = index.size() - 1;
    for (size_t k = 0; k < index.size(); ++k) {
        ScriptValue i = index[k]->eval(c);
        if (ScriptArray *a = p->arrayData()) {
            // Only the first index counts from 0 for an open array parameter.
            ScriptValue *e = arrayElement(a, i, zeroBased && k == 0);
            if (k == last) {
                if (a->element && a->element->base != TypeDesc::Any)
                    coerceInto(*e, std::move(v), a->element.get());
                else
                    storeIn(a, *e, std::move(v));
                return;
            }
            p = e;
        } else if (p->kind() == ScriptValue::String && k == last && p != &holder) {
            // A string character is written only at the last index and only into a real place,
            // since a temporary holder would lose the change; the value must convert to exactly
            // one character.
            const qint64 n = i.toInt();
            QString &s = p->rawString();
            if (n < 1 || n > s.size())
                rangeError();
            const QString ch = v.toString();
            if (ch.size() != 1)
                ScriptValue::throwConversion();
            s[n - 1] = ch[0];
            return;
        } else if (p->kind() == ScriptValue::Object) {
            // Objects use their default property: the last index writes it, an earlier one reads
            // it into holder and goes on from there.
            ObjectHandle *h = liveHandle(*p);
            const QString &prop = defaultPropertyFor(classOfHandle(h));
            ScriptArgs a;
            a.values.push_back(i);
            if (k == last) {
                writeMember(c, *p, prop, prop, {}, a, std::move(v));
                return;
            }
            holder = readMember(c, *p, prop, prop, {}, a);
            p = &holder;
        } else {
            // Anything else, such as a number or a character inside a temporary, cannot be
            // assigned.
            scriptError(QStringLiteral("Left side cannot be assigned to"));
        }
    }
}

// ---- late-bound names ----

ScriptValue NameExpr::eval(Ctx &c)
{
    // A bound name is its target; an unbound one is asked of the host through onGetValue, and an
    // object it creates is tracked.
    if (bound)
        return bound->eval(c);
    ScriptArgs a;
    evalArgs(c, args.list, a);
    ScriptValue value;
    Interpreter *ip = c.run ? c.run->interp : nullptr;
    if (ip && ip->onGetValue && ip->onGetValue(name, a, value)) {
        trackCreated(c, value);
        ip->hostCallReturned();
        return value;
    }
    undeclared(name);
}

void NameExpr::assign(Ctx &c, ScriptValue &&v)
{
    if (bound) {
        bound->assign(c, std::move(v));
        return;
    }
    undeclared(name);
}

// ---- statements ----

void AppendStmt::exec(Ctx &c)
{
    // Whether any piece may touch the target is found once and kept on the node, -1 meaning not
    // known yet.
    if (safe < 0) {
        safe = 1;
        for (ExprPtr p : pieces)
            if (p->mayTouch(target))
                safe = 0;
    }
    // A piece that may touch the target makes the statement evaluate its fallback expression and
    // assign it as a whole.
    if (!safe) {
        target->assign(c, fallback->eval(c));
        return;
    }
    // All pieces are evaluated before the target is looked up.
    ScriptValue buf[4];
    std::vector<ScriptValue> more;
    ScriptValue *vals = buf;
    const size_t n = pieces.size();
    if (n > 4) {
        more.resize(n);
        vals = more.data();
    }
    bool allStrings = true;
    for (size_t i = 0; i < n; ++i) {
        vals[i] = pieces[i]->eval(c);
        allStrings = allStrings && vals[i].kind() == ScriptValue::String;
    }
    ScriptValue *p = target->ref(c);
    // All strings into a string target: they are appended in place.
    if (p && allStrings && p->kind() == ScriptValue::String) {
        QString &s = p->rawString();
        for (size_t i = 0; i < n; ++i)
            s.append(vals[i].rawString());
        return;
    }
    // Otherwise the pieces are added one by one with the + rules and the sum assigned.
    ScriptValue acc = target->eval(c);
    for (size_t i = 0; i < n; ++i)
        acc = binaryOp(Op::Add, acc, vals[i]);
    target->assign(c, std::move(acc));
}

void IfStmt::exec(Ctx &c)
{
    // evalBool lets integer comparisons decide without building a Boolean value.
    if (cond->evalBool(c)) {
        if (then)
            then->run(c);
    } else if (otherwise) {
        otherwise->run(c);
    }
}

// Break and Continue are consumed here; any other flow stays set for the enclosing statements and
// ends the loop.
static inline bool loopFlow(Ctx &c, bool &stop)
{
    // true: leave the loop
    if (c.flow == Flow::None)
        return false;
    if (c.flow == Flow::Break) {
        c.flow = Flow::None;
        stop = true;
        return true;
    }
    if (c.flow == Flow::Continue) {
        c.flow = Flow::None;
        return false;
    }
    stop = true;
    return true;
}

void WhileStmt::exec(Ctx &c)
{
    bool stop = false;
    // step runs once per round, after the condition and before the body.
    while (cond->evalBool(c)) {
        c.run->interp->step();
        if (block)
            runList(c, block->list);
        else if (body)
            body->run(c);
        if (loopFlow(c, stop) || stop)
            return;
    }
}

void RepeatStmt::exec(Ctx &c)
{
    bool stop = false;
    // The body runs at least once; the loop ends when the condition becomes true.
    do {
        c.run->interp->step();
        body->exec(c);
        if (loopFlow(c, stop) || stop)
            return;
    } while (!cond->evalBool(c));
}

// The rounds of a for loop over integers; never a step past `b` (the type's end).
template <bool Down, bool Block> static void countLoop(ForStmt &f, Ctx &c, ScriptValue *v, qint64 a, qint64 b)
{
    bool stop = false;
    // i == b ends the loop after the last round, so i never steps past b; with b the largest Int64
    // the increment would overflow.
    for (qint64 i = a; Down ? i >= b : i <= b; Down ? --i : ++i) {
        c.run->interp->step();
        v->setInt(i);
        if constexpr (Block)
            runList(c, f.block->list);
        else if (f.body)
            f.body->run(c);
        if (loopFlow(c, stop) || stop || i == b)
            return;
    }
}

void ForStmt::exec(Ctx &c)
{
    // Both bounds are evaluated once before the loop, and the counter variable must be a place.
    const ScriptValue first = from->eval(c);
    const ScriptValue last = to->eval(c);
    ScriptValue *v = var->ref(c);
    if (!v)
        scriptError(QStringLiteral("Illegal counter variable"));
    bool stop = false;
    // A string start bound counts by character codes; an empty string counts as code 0.
    if (first.kind() == ScriptValue::String) { // for c := 'a' to 'z'
        const auto code = [](const ScriptValue &x) {
            const QString s = x.toString();
            return s.isEmpty() ? qint64(0) : charCode(s[0]);
        };
        const qint64 a = code(first), b = code(last);
        for (qint64 i = a; down ? i >= b : i <= b; down ? --i : ++i) {
            c.run->interp->step();
            QChar ch;
            // A code with no character raises a range error.
            if (!codeChar(i, ch))
                rangeError();
            *v = ScriptValue(QString(ch));
            if (body)
                body->run(c);
            if (loopFlow(c, stop) || stop || i == b)
                return;
        }
        return;
    }
    // Other bounds go through toInt; a start past the end runs no round.
    const qint64 a = first.toInt();
    const qint64 b = last.toInt();
    if (down)
        block ? countLoop<true, true>(*this, c, v, a, b) : countLoop<true, false>(*this, c, v, a, b);
    else
        block ? countLoop<false, true>(*this, c, v, a, b) : countLoop<false, false>(*this, c, v, a, b);
}

void CaseStmt::exec(Ctx &c)
{
    const ScriptValue sel = selector->eval(c);
    for (Branch &b : branches) {
        for (auto &l : b.labels) {
            // Labels are evaluated one at a time, in order, and the first match wins; a range
            // label includes both ends.
            const ScriptValue lo = l.first->eval(c);
            bool hit;
            if (l.second)
                hit = ScriptValue::compare(sel, lo) >= 0 && ScriptValue::compare(sel, l.second->eval(c)) <= 0;
            else
                hit = ScriptValue::equals(sel, lo);
            if (hit) {
                if (b.body)
                    b.body->run(c);
                return;
            }
        }
    }
    if (otherwise)
        otherwise->run(c);
}

void TryExceptStmt::exec(Ctx &c)
{
    try {
        body->exec(c);
    } catch (ScriptError &e) {
        if (c.run->interp->stopped()) // the user's stop: no handler of the script runs
            throw;
        const QString cls = QString::fromLatin1(e.className());
        // The error becomes a script exception object carrying the error's line and unit, for
        // handlers and for raise without an object.
        ScriptValue exc = makeExceptionObject(cls, e.message());
        if (ScriptException *x = exceptionOf(exc)) {
            x->line = e.line();
            x->unit = e.unit();
        }
        // The exception stays on the handling stack while a handler runs; PopHandling takes it off
        // on any exit.
        c.run->handling.push_back(exc);
        struct PopHandling
        {
            std::vector<ScriptValue> &h;
            ~PopHandling() { h.pop_back(); }
        } popper{c.run->handling};
        // The plain handler runs for every exception.
        if (plain) {
            plain->exec(c);
            return;
        }
        // Handlers are tried in order and the first whose class matches handles it; its variable,
        // when declared, receives the exception object.
        for (Handler &h : handlers) {
            if (exceptionInherits(cls, h.className)) {
                if (h.slot >= 0) {
                    if (h.global)
                        c.globals[h.slot] = exc;
                    else
                        c.frame->vars[h.slot] = exc;
                }
                if (h.body)
                    h.body->run(c);
                return;
            }
        }
        if (otherwise) {
            otherwise->exec(c);
            return;
        }
        // No handler matched: the original error goes on.
        throw;
    }
}

void TryFinallyStmt::exec(Ctx &c)
{
    try {
        body->exec(c);
    } catch (...) {
        // When the interpreter is stopped, the finally part is skipped and the error goes on.
        if (c.run->interp->stopped())
            throw;
        // The finally part runs with no pending flow, the body's flow is restored when it ends,
        // and the error then goes on.
        const Flow saved = c.flow;
        c.flow = Flow::None;
        final->exec(c);
        c.flow = saved;
        throw;
    }
    const Flow saved = c.flow;
    c.flow = Flow::None;
    final->exec(c);
    // A flow set by the finally part itself wins over the body's.
    if (c.flow == Flow::None)
        c.flow = saved;
}

void RaiseStmt::exec(Ctx &c)
{
    // raise alone re-raises the exception being handled, with its original place.
    if (!e) {
        if (c.run->handling.empty())
            scriptError(QStringLiteral("Re-raising an exception only allowed in exception handler"));
        ScriptException *x = exceptionOf(c.run->handling.back());
        throw ScriptError(x->message, x->line, x->unit, x->className);
    }
    ScriptValue v = e->eval(c);
    ScriptException *x = exceptionOf(v);
    if (!x)
        ScriptValue::throwInvalidCast();
    // A raised object has no place yet, so the statement that runs it supplies one as the error
    // passes.
    throw ScriptError(x->message, 0, QString(), x->className);
}

void FlowStmt::exec(Ctx &c)
{
    if (value) {
        ScriptValue v = value->eval(c);
        // A value for exit is coerced into the routine's result slot when the statement has one;
        // then the flow is set for the enclosing statements.
        if (resultSlot >= 0)
            coerceInto(c.frame->vars[resultSlot], std::move(v), c.frame->routine->slotTypes[size_t(resultSlot)].get());
    }
    c.flow = flow;
}

} // namespace zolvi
