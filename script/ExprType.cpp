/*
 * Works out the static type of an expression without running it. exprType dispatches on the node's
 * dynamic class and recurses into operands. The helpers build ExprType values from declared
 * TypeDescs, constants, host type codes, operator rules and a table of built-in result types. A
 * name that is not bound yet gives a type marked pending, and the operator, unary, indexing and
 * member rules carry that flag upward, so a caller knows the answer may change after binding.
 * Integers computed by operators get their width from staticIntWidth; declared ones carry it
 * through decl.
 */
#include "script/ExprType.h"

#include <QHash>

namespace zolvi {

namespace {

using B = TypeDesc::Base;

// Only the base kind is set: decl stays null and intWidth 0, so widthOf in the interpreter treats
// the width as unknown.
ExprType ofBase(B base, bool isChar = false)
{
    ExprType t;
    t.base = base;
    t.isChar = isChar;
    return t;
}

// A null declaration gives the default ExprType with base Any. Otherwise base and isChar are
// copied, and decl keeps the pointer for later element, field and width lookups.
ExprType ofDecl(const TypeDesc *decl)
{
    ExprType t;
    if (decl) {
        t.base = decl->base;
        t.isChar = decl->isChar;
        t.decl = decl;
    }
    return t;
}

ExprType ofValue(const ScriptValue &v)
{
    switch (v.kind()) {
    case ScriptValue::Int: return ofBase(B::Int);
    case ScriptValue::Double: return ofBase(B::Double);
    case ScriptValue::Bool: return ofBase(B::Bool);
    // A one-character string constant is typed as a Char, so 'a' fits a Char parameter while 'ab'
    // fits only a text parameter.
    case ScriptValue::String: return ofBase(B::Str, v.rawString().size() == 1);
    default: return {};
    }
}

// Maps a host type code to a base kind; an unlisted code gives Any.
ExprType ofCode(int code)
{
    switch (code) {
    case stInteger: return ofBase(B::Int);
    case stDouble: return ofBase(B::Double);
    case stDate: return ofBase(B::Date);
    case stBoolean: return ofBase(B::Bool);
    case stText: return ofBase(B::Str);
    case stObject: return ofBase(B::Obj);
    default: return {};
    }
}

// Date counts as numeric, so Date arithmetic follows the Double rules in binary.
bool isNumeric(const ExprType &t) { return t.base == B::Int || t.base == B::Double || t.base == B::Date; }

// A computed integer carries the width its operands give it.
ExprType computed(const Expr *e, ExprType t)
{
    // Only Integer results get a computed width; other bases keep intWidth 0.
    if (t.base == B::Int)
        t.intWidth = staticIntWidth(e);
    return t;
}

// An unsupported operand pair leaves base Any. For example, Int + Double gives Double, Date - Date
// gives Double, Str + Str gives Str, and Str + Int gives Any.
ExprType binary(Op op, const ExprType &a, const ExprType &b)
{
    ExprType t;
    const bool ints = a.base == B::Int && b.base == B::Int;
    const bool numbers = isNumeric(a) && isNumeric(b);
    switch (op) {
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge: case Op::In: case Op::Is:
        t = ofBase(B::Bool);
        break;
    case Op::As: t = ofBase(B::Obj); break;
    case Op::Add:
        if (a.base == B::Str && b.base == B::Str) {
            t = ofBase(B::Str);
            break;
        }
        // Add on anything but two texts continues with the Sub/Mul rules.
        [[fallthrough]];
    case Op::Sub:
    case Op::Mul:
        if (ints)
            t = ofBase(B::Int);
        else if (numbers)
            t = ofBase(B::Double);
        break;
    // Div gives Double even for two Integers, as in 7 / 2.
    case Op::Div:
        if (numbers)
            t = ofBase(B::Double);
        break;
    case Op::IntDiv: case Op::Mod: case Op::Shl: case Op::Shr:
        if (ints)
            t = ofBase(B::Int);
        break;
    // On two Integers these are bitwise and give Integer; on two Booleans they are logical. A
    // mixed pair gives Any.
    case Op::And: case Op::Or: case Op::Xor:
        if (ints)
            t = ofBase(B::Int);
        else if (a.base == B::Bool && b.base == B::Bool)
            t = ofBase(B::Bool);
        break;
    }
    // This is set after the switch, so a pending operand marks the result pending whatever its
    // base.
    t.pending = a.pending || b.pending;
    return t;
}

// Result types of the built-in routines: i Integer, I Int64, d Double, D TDateTime, t string, c Char, b Boolean,
// 1 the first argument's type, 2 the common numeric type of the first two, r Random's (Integer with an
// argument, else Double), a Copy's (the dynamic array it is given, else a text). Typecasts to a built-in
// type name give that type.
ExprType builtinResult(const BuiltinExpr *call)
{
    // The table is built once, on first use: each row's space-separated names are split and mapped
    // to that row's code. A name in no row gives char 0 from value(), which falls to the default
    // case (Any).
    static const QHash<QString, char> codes = [] {
        static const struct
        {
            const char *names;
            char code;
        } rows[] = {
            {"length pos ansipos posex strtoint strtointdef comparetext comparestr ansicomparetext "
             "ansicomparestr ord lastdelimiter dayofweek vartype paramcount messagedlg hi lo sizeof", 'i'},
            {"round trunc strtoint64", 'I'},
            {"strtofloat strtofloatdef sqrt frac int power exp ln sin cos arctan double extended", 'd'},
            {"now date time strtodate strtodatetime strtotime encodedate encodetime tdatetime", 'D'},
            {"inttostr floattostr formatfloat format uppercase lowercase ansiuppercase ansilowercase trim "
             "trimleft trimright stringreplace stringofchar quotedstr inttohex booltostr datetostr timetostr "
             "datetimetostr formatdatetime extractfilename extractfilepath extractfiledir extractfileext "
             "changefileext includetrailingbackslash includetrailingpathdelimiter excludetrailingbackslash "
             "excludetrailingpathdelimiter getcurrentdir vartostr string paramstr inputbox concat", 't'},
            {"chr upcase", 'c'},
            {"sametext strtobool odd fileexists directoryexists deletefile renamefile createdir forcedirectories "
             "varisnull varisempty assigned inputquery", 'b'},
            {"abs sqr succ pred", '1'},
            {"copy", 'a'},
            {"min max", '2'},
            {"random", 'r'},
        };
        QHash<QString, char> t;
        for (const auto &row : rows)
            for (const QString &name : QString::fromLatin1(row.names).split(u' '))
                t.insert(name, row.code);
        return t;
    }();
    const QString name = QString::fromLatin1(call->fn->name);
    // This is checked before the table, so when builtinType knows the name, its declared type wins
    // over any code the table has for it.
    if (const TypeRef cast = builtinType(name))
        return ofDecl(cast.get());
    // A missing argument gives the default ExprType: Any and not pending.
    auto arg = [call](size_t i) { return i < call->args.size() ? exprType(call->args[i]) : ExprType{}; };
    ExprType t;
    switch (codes.value(name)) {
    // The widths 32 and 64 are the same codes widthOf reads back as I32 and W64.
    case 'i': t = ofBase(B::Int); t.intWidth = 32; break;
    case 'I': t = ofBase(B::Int); t.intWidth = 64; break;
    case 'd': t = ofBase(B::Double); break;
    case 'D': t = ofBase(B::Date); break;
    case 't': t = ofBase(B::Str); break;
    case 'c': t = ofBase(B::Str, true); break;
    case 'b': t = ofBase(B::Bool); break;
    case '1': {
        const ExprType a = arg(0);
        // Abs(-3) stays Integer and Succ('a') stays a Char. A Date, a longer text or anything else
        // leaves Any, though the argument's pending flag is still kept.
        if (a.base == B::Int || a.base == B::Double || (a.base == B::Str && a.isChar))
            t = ofBase(a.base, a.isChar);
        t.pending = a.pending;
        break;
    }
    // Min and Max reuse the Sub rule: two Integers give Integer, any other numeric pair gives
    // Double, and a pending argument carries through.
    case '2': t = binary(Op::Sub, arg(0), arg(1)); break;
    // Only the presence of an argument counts here, not its type.
    case 'r': t = ofBase(call->args.empty() ? B::Double : B::Int); break;
    case 'a': {
        const ExprType a = arg(0);
        // Copy of a dynamic array keeps that array's declared type; Copy of any text gives a text.
        if (a.decl && a.decl->base == B::DynArray)
            t = ofDecl(a.decl);
        else if (a.base == B::Str)
            t = ofBase(B::Str);
        t.pending = a.pending;
        break;
    }
    default: break;
    }
    return t;
}

// The type of base[i, j...]: array elements by their declared type, a character of a text.
ExprType indexed(const IndexExpr *ix)
{
    // Each index steps down one level. A static or dynamic array gives its element type, so a[i,
    // j] on an array of arrays reaches the inner element. A non-Char text accepts only a single
    // index and gives a Char. Anything else becomes Any and stays Any for the remaining indices.
    ExprType t = exprType(ix->base);
    const bool pending = t.pending;
    for (size_t i = 0; i < ix->index.size(); ++i) {
        if (t.decl && (t.decl->base == B::StaticArray || t.decl->base == B::DynArray))
            t = ofDecl(t.decl->element.get());
        else if (t.base == B::Str && !t.isChar && ix->index.size() == 1)
            t = ofBase(B::Str, true);
        else
            t = {};
    }
    // The base's pending flag is restored here because the ofDecl and ofBase results inside the
    // loop reset it.
    t.pending = pending;
    return t;
}

ExprType field(const MemberExpr *m)
{
    const ExprType object = exprType(m->object);
    ExprType t;
    // A field is typed only when it is written without parentheses and the object's declared type
    // is a record. m.f() or a member of anything else gives Any.
    if (object.decl && object.decl->base == B::Record && object.decl->record && !m->args.parens) {
        const auto &rec = *object.decl->record;
        // indexOf returns -1 for an unknown field, which leaves the result Any.
        if (const int i = rec.indexOf(m->lower); i >= 0)
            t = ofDecl(rec.fields[size_t(i)].type.get());
    }
    t.pending = object.pending;
    return t;
}

// A name inside with statements: the field of the first record that has it, else the name outside them;
// an object of no known record type may have a member of that name, known only when it runs.
ExprType withName(const WithNameExpr *w)
{
    // Records are tried in order. The first object whose type is not a known record ends the
    // search with Any, even if a later record has the field, since its members are known only when
    // it runs.
    for (const TypeDesc *object : w->objectTypes) {
        if (!object || object->base != B::Record || !object->record)
            return {};
        const auto &rec = *object->record;
        // A matching field used with arguments gives Any.
        if (const int i = rec.indexOf(w->lower); i >= 0)
            return w->args.empty() ? ofDecl(rec.fields[size_t(i)].type.get()) : ExprType{};
    }
    // No record has the name, so it is typed as the outer name would be.
    return exprType(w->fallback);
}

} // namespace

ExprType exprType(const Expr *e)
{
    if (auto *w = dynamic_cast<const WithNameExpr *>(e))
        return withName(w);
    // A name with no bound node is pending with base Any. bindNames leaves unmatched names this
    // way for the host to resolve at run time.
    if (auto *n = dynamic_cast<const NameExpr *>(e)) {
        if (n->bound)
            return exprType(n->bound);
        ExprType t;
        t.pending = true;
        return t;
    }
    // A node that reports a declared type through placeType takes that type and its width.
    if (const TypeDesc *t = e->placeType())
        return ofDecl(t);
    if (auto *k = dynamic_cast<const ConstExpr *>(e))
        return computed(e, ofValue(k->value));
    if (auto *call = dynamic_cast<const CallExpr *>(e))
        return call->routine->isFunction ? ofDecl(call->routine->resultType.get()) : ExprType{};
    if (auto *b = dynamic_cast<const BuiltinExpr *>(e))
        return builtinResult(b);
    if (auto *h = dynamic_cast<const HostFunctionExpr *>(e))
        return ofCode(h->member->resultType);
    if (auto *ix = dynamic_cast<const IndexExpr *>(e))
        return indexed(ix);
    if (auto *m = dynamic_cast<const MemberExpr *>(e))
        return field(m);
    if (auto *b = dynamic_cast<const BinaryExpr *>(e))
        return computed(e, binary(b->op, exprType(b->l), exprType(b->r)));
    if (auto *b = dynamic_cast<const BinaryConstExpr *>(e))
        return computed(e, binary(b->op, exprType(b->l), ofValue(b->kv)));
    if (auto *g = dynamic_cast<const LogicalExpr *>(e))
        return computed(e, binary(g->isAnd ? Op::And : Op::Or, exprType(g->l), exprType(g->r)));
    // The chain folds left to right: link kind 1 is And, kind 2 is Or, and any other kind uses the
    // link's own operator, applied to the running type and the next operand.
    if (auto *ch = dynamic_cast<const ChainExpr *>(e)) {
        ExprType t = exprType(ch->first);
        for (const ChainExpr::Link &l : ch->rest)
            t = binary(l.kind == 1 ? Op::And : l.kind == 2 ? Op::Or : l.op, t, exprType(l.e));
        return t;
    }
    if (auto *u = dynamic_cast<const UnaryExpr *>(e)) {
        const ExprType a = exprType(u->e);
        ExprType t;
        // Unary minus keeps Integer and Double and turns a Date into Double. not keeps Integer
        // (bitwise) and Boolean. Every other case, such as not on a Double, gives Any.
        if (a.base == B::Int || (u->isNot ? a.base == B::Bool : isNumeric(a)))
            t = computed(e, ofBase(a.base == B::Date ? B::Double : a.base));
        t.pending = a.pending;
        return t;
    }
    return {};
}

} // namespace zolvi
