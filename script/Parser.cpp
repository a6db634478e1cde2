/*
 * Turns one Pascal source into a Unit appended to the Program: a bare expression, a declaration
 * block with an optional begin..end, a program or a unit. The constructor tokenizes the whole text
 * once, and every parse method then reads m_toks through m_pos with tok, peek, at, accept and
 * expect. Errors are thrown as ScriptError at the current token's line. m_scopes holds one Scope
 * per routine whose heading or body is being read and is empty at unit level, so declarations land
 * either in unit globals and consts or in the innermost routine's slots. A name that matches a
 * local, constant, global or earlier routine is bound while parsing; any other name becomes a
 * NameExpr listed in m_prog.names for a later binding pass, and names inside with bodies look at
 * the with objects first.
 */
#include "script/Parser.h"
#include "script/CharCode.h"
#include "script/ExprType.h"
#include "script/Runtime.h"
#include "script/SystemRoutines.h"

namespace zolvi {

namespace {
// One limit shared by every recursive parse path, since all of them count in the same m_depth;
// going past it raises a ScriptError rather than recursing further.
constexpr int kMaxNesting = 200;
// Limit on a static array's element count over all of its dimensions together.
constexpr qint64 kMaxArrayElements = 10000000;

// Counts one level of nesting for as long as it lives; every caller passes a lambda that calls
// fail, which throws, so parsing stops at the first level past kMaxNesting.
struct NestGuard
{
    int &depth;
    NestGuard(int &d, const std::function<void()> &onTooDeep) : depth(d)
    {
        if (++depth > kMaxNesting)
            onTooDeep();
    }
    ~NestGuard() { --depth; }
};

// Each call makes a new TypeDesc, so callers may set bounds or flags on the result without
// touching any other type.
TypeRef simpleType(TypeDesc::Base b)
{
    auto t = std::make_shared<TypeDesc>();
    t->base = b;
    return t;
}
} // namespace

// One TypeDesc shared by every caller, used for untyped parameters, Result, with slots and
// exception variables among others, so nothing may change it in place.
TypeRef typeAny()
{
    static TypeRef any = simpleType(TypeDesc::Any);
    return any;
}

// The unit goes into the program's list before tokenizing, so a lexical error from tokenize leaves
// it there; m_unit stays valid because the program owns the unit.
Parser::Parser(Program &program, const QString &source, const QString &unitName, bool isMain) : m_prog(program)
{
    auto u = std::make_unique<Unit>();
    u->name = unitName;
    u->displayName = unitName;
    u->isMain = isMain;
    m_unit = u.get();
    m_prog.units.push_back(std::move(u));
    m_toks = tokenize(source, unitName);
}

// Every parse error carries the line of the token being looked at, not the line where the
// construct started.
void Parser::fail(const QString &message) const { throw ScriptError(message, tok().line, m_unit->displayName); }

void Parser::failExpected(const QString &what) const
{
    fail(QStringLiteral("%1 expected but %2 found").arg(what, tokenText(tok())));
}

bool Parser::accept(Tok t)
{
    if (tok().type != t)
        return false;
    ++m_pos;
    return true;
}

// A value token where a semicolon was expected usually means two statements ran together, as in "x
// := 1 y := 2", so that case gets its own message.
void Parser::expect(Tok t)
{
    if (tok().type == t) {
        ++m_pos;
        return;
    }
    if (t == Tok::Semi && (at(Tok::Ident) || at(Tok::Int) || at(Tok::Str) || at(Tok::Real)))
        fail(QStringLiteral("Missing operator or semicolon"));
    failExpected(tokName(t));
}

// Returns the name as written; callers lower-case it wherever it becomes a key.
QString Parser::expectIdent()
{
    if (!at(Tok::Ident))
        failExpected(QStringLiteral("Identifier"));
    return m_toks[m_pos++].text;
}

// Slot numbers index the program-wide globalTypes, so the globals of all units share one
// numbering, while the name lookup is per unit and lower-cased. Example: if earlier units took
// slots 0..4, the first global here gets slot 5.
int Parser::addGlobal(const QString &name, TypeRef type)
{
    const int slot = int(m_prog.globalTypes.size());
    m_prog.globalTypes.push_back(type);
    m_unit->globals.insert(name.toLower(), slot);
    m_unit->globalTypes.insert(name.toLower(), type);
    return slot;
}

// Checks only the scope now open, so a local may hide a global or an outer local. At unit level
// the main unit's own Result slot does not count as taken; types and routines are not checked
// here.
void Parser::declare(const QString &name, int line) const
{
    const QString lower = name.toLower();
    bool taken;
    if (m_scopes.empty()) {
        auto g = m_unit->globals.constFind(lower);
        taken = (g != m_unit->globals.constEnd() && g.value() != m_unit->resultSlot) || m_unit->consts.contains(lower);
    } else {
        // A function's own name stands for its result inside it.
        const Scope &s = m_scopes.back();
        taken = s.locals.contains(lower) || s.consts.contains(lower) || (s.routine->isFunction && lower == s.routine->lower);
    }
    if (taken)
        throw ScriptError(QStringLiteral("Identifier redeclared: '%1'").arg(name), line, m_unit->displayName);
}

// A var or out parameter gets the next index among the routine's reference parameters, counted
// apart from value slots; anything else gets the next value slot, so the returned number means one
// or the other by byRef. Example: after the slots are cleared, (var a; b; var c) gives a reference
// 0, b slot 0 and c reference 1.
int Parser::addLocal(const QString &name, TypeRef type, bool byRef)
{
    Scope &s = m_scopes.back();
    Routine *r = s.routine;
    if (byRef) {
        const int idx = r->varParamCount++;
        s.locals.insert(name.toLower(), Local{idx, true, type});
        return idx;
    }
    const int slot = int(r->slotTypes.size());
    r->slotTypes.push_back(type);
    s.locals.insert(name.toLower(), Local{slot, false, type});
    return slot;
}

// Without a program or unit heading, a source that starts with a section keyword, or is empty, is
// read as declarations plus an optional begin..end; anything else must be one expression, such as
// "2 * 3", kept as bareExpression. In this form only a main unit gets a Result global, added
// before any declaration.
Unit *Parser::parse()
{
    if (atIdent("program")) {
        parseProgramForm();
    } else if (atIdent("unit")) {
        parseUnitForm();
    } else {
        static const Tok blockStart[] = {Tok::KwVar, Tok::KwConst, Tok::KwType, Tok::KwProcedure,
                                         Tok::KwFunction, Tok::KwBegin, Tok::KwUses};
        bool block = false;
        for (Tok t : blockStart)
            block = block || at(t);
        if (m_unit->isMain)
            m_unit->resultSlot = addGlobal(QStringLiteral("Result"), typeAny());
        // Tok::End marks the end of the token stream, so an empty source takes this path and
        // yields a unit with no init.
        if (block || at(Tok::End)) {
            parseDeclarations(true);
            if (at(Tok::KwBegin)) {
                m_unit->init = parseCompound();
                // The closing "." or ";" after the block is optional.
                if (!accept(Tok::Dot))
                    accept(Tok::Semi);
            }
            if (!at(Tok::End))
                failExpected(tokName(Tok::End));
        } else {
            m_unit->bareExpression = parseExpression();
            accept(Tok::Semi);
            // After the expression only an optional ";" may follow; any other token means text
            // like "1 2" with no operator between the values.
            if (!at(Tok::End))
                fail(QStringLiteral("Missing operator or semicolon"));
        }
    }
    return m_unit;
}

void Parser::parseProgramForm()
{
    // parse calls this only after seeing "program", so the keyword is skipped unchecked; the
    // program's name is read and dropped.
    ++m_pos; // program
    expectIdent();
    expect(Tok::Semi);
    // Result is added after the heading and before any declaration, so it is this unit's first
    // global.
    m_unit->resultSlot = addGlobal(QStringLiteral("Result"), typeAny());
    parseDeclarations(true);
    if (!at(Tok::KwBegin))
        failExpected(tokName(Tok::KwBegin));
    m_unit->init = parseCompound();
    expect(Tok::Dot);
}

void Parser::parseUnitForm()
{
    ++m_pos; // unit
    const QString name = expectIdent();
    // The unit name given to the constructor wins; the written name only fills an empty one, and
    // displayName, used in errors, keeps the given text.
    if (m_unit->name.isEmpty()) {
        m_unit->name = name;
    }
    expect(Tok::Semi);
    // True only while the interface declarations are read, where parseRoutine keeps top-level
    // headings without bodies for the implementation part to fill in.
    m_interfacePart = accept(Tok::KwInterface);
    parseDeclarations(true);
    m_interfacePart = false;
    if (accept(Tok::KwImplementation))
        parseDeclarations(true);
    // A unit ends with initialization [finalization] end, with begin..end, or with a bare end, and
    // in each case a "." follows.
    if (accept(Tok::KwInitialization)) {
        m_unit->init = parseStatementList({Tok::KwEnd, Tok::KwFinalization});
        if (accept(Tok::KwFinalization))
            parseStatementList({Tok::KwEnd});
        expect(Tok::KwEnd);
    } else if (at(Tok::KwBegin)) {
        m_unit->init = parseCompound();
    } else {
        expect(Tok::KwEnd);
    }
    expect(Tok::Dot);
}

// Each unit name is kept once, lower-cased, with its first line and its written form in three
// lists that stay the same length; a later repeat is skipped. The file name after "in" is read and
// not stored.
void Parser::parseUses()
{
    ++m_pos; // uses
    do {
        const int line = tok().line;
        const QString name = expectIdent();
        if (!m_unit->uses.contains(name.toLower())) {
            m_unit->uses << name.toLower();
            m_unit->usesLines << line;
            m_unit->usesWritten << name;
        }
        if (accept(Tok::KwIn)) { // uses X in 'file'
            if (!at(Tok::Str))
                failExpected(QStringLiteral("string constant"));
            ++m_pos;
        }
    } while (accept(Tok::Comma));
    expect(Tok::Semi);
}

// Sections may come in any order and repeat until a token starts none of them. allowUses is false
// inside routines, so there "uses" ends the declarations and the caller then expects begin.
void Parser::parseDeclarations(bool allowUses)
{
    while (true) {
        if (at(Tok::KwUses) && allowUses)
            parseUses();
        else if (at(Tok::KwVar))
            parseVarSection();
        else if (at(Tok::KwConst))
            parseConstSection();
        else if (at(Tok::KwType))
            parseTypeSection();
        else if (at(Tok::KwProcedure) || at(Tok::KwFunction))
            parseRoutine();
        else if (at(Tok::KwClass))
            fail(QStringLiteral("Class declarations are not supported"));
        else
            return;
    }
}

// The checks run in order: a "packed" before record or array is dropped, then record, enumeration,
// "set of", a subrange starting with a literal or sign, array, and last a name, which may itself
// start a subrange.
TypeRef Parser::parseType()
{
    NestGuard g(m_depth, [this] { fail(QStringLiteral("Declaration nesting is too deep")); });
    if (atIdent("packed") && (peek().type == Tok::KwRecord || peek().type == Tok::KwArray))
        ++m_pos;
    if (at(Tok::KwRecord))
        return parseRecordType(QString());
    if (at(Tok::LParen))
        return parseEnumeration();
    // The element type must have bounds that ordinalBounds can report; otherwise the declaration
    // fails.
    if (atIdent("set") && peek().type == Tok::KwOf) {
        m_pos += 2;
        TypeRef t = simpleType(TypeDesc::Set);
        t->element = parseType();
        ScriptValue lo, hi;
        if (!ordinalBounds(*t->element, lo, hi))
            fail(QStringLiteral("Ordinal type required"));
        return t;
    }
    // Bounds are read as simple expressions, without relational operators, and must be constant. A
    // character range copies the char type and stores the two character codes, an empty string
    // bound giving 0; a numeric range is an Int type with those bounds.
    if (at(Tok::Int) || at(Tok::Str) || at(Tok::Minus) || at(Tok::Plus)) { // subrange: 1..10, 'a'..'z'
        const ScriptValue lo = constantValue(parseSimple());
        expect(Tok::DotDot);
        const ScriptValue hi = constantValue(parseSimple());
        TypeRef t = simpleType(TypeDesc::Int);
        if (lo.kind() == ScriptValue::String) {
            t = builtinType(QStringLiteral("char"));
            // Copied so the bounds set next change only this type, not the one builtinType
            // returned.
            t = std::make_shared<TypeDesc>(*t);
            t->ordLow = lo.toString().isEmpty() ? 0 : charCode(lo.rawString()[0]);
            t->ordHigh = hi.toString().isEmpty() ? 0 : charCode(hi.toString()[0]);
        } else {
            t->ordLow = lo.toInt();
            t->ordHigh = hi.toInt();
        }
        if (t->ordHigh < t->ordLow)
            fail(QStringLiteral("Low bound exceeds high bound"));
        return t;
    }
    // Several dimensions become nested StaticArray types built from the last dimension outward:
    // array[1..10, 0..4] of X is array[1..10] of array[0..4] of X, 50 elements in all.
    if (accept(Tok::KwArray)) {
        auto t = std::make_shared<TypeDesc>();
        if (accept(Tok::LBracket)) {
            std::vector<TypeRef> dims; // each dimension's index type
            qint64 elements = 1;
            do {
                TypeRef index = parseIndexType();
                // After the order check the span is taken as unsigned, so extreme bounds such as
                // the full qint64 range cannot overflow; a span of kMaxArrayElements or more fails
                // at once.
                if (index->ordHigh < index->ordLow
                    || quint64(index->ordHigh) - quint64(index->ordLow) >= quint64(kMaxArrayElements))
                    fail(QStringLiteral("Invalid array bounds"));
                // Each factor is at most kMaxArrayElements and so is the product so far, so the
                // multiplication stays far below the qint64 limit before the check.
                elements *= index->ordHigh - index->ordLow + 1;
                if (elements > kMaxArrayElements)
                    fail(QStringLiteral("Array is too large"));
                dims.push_back(std::move(index));
            } while (accept(Tok::Comma));
            expect(Tok::RBracket);
            expect(Tok::KwOf);
            TypeRef elem = parseType();
            for (auto it = dims.rbegin(); it != dims.rend(); ++it) {
                auto a = std::make_shared<TypeDesc>();
                a->base = TypeDesc::StaticArray;
                a->low = (*it)->ordLow;
                a->high = (*it)->ordHigh;
                a->index = *it;
                a->element = elem;
                elem = a;
            }
            return elem;
        }
        expect(Tok::KwOf);
        // Without brackets it is a dynamic array; "array of const" holds elements of any type.
        t->base = TypeDesc::DynArray;
        if (at(Tok::KwConst)) { // array of const
            ++m_pos;
            t->element = typeAny();
        } else {
            t->element = parseType();
        }
        return t;
    }
    if (at(Tok::KwClass))
        fail(QStringLiteral("Class declarations are not supported"));
    const QString name = expectIdent().toLower();
    // The length N is parsed and dropped, so string[N] is an ordinary string.
    if (name == QLatin1String("string") && accept(Tok::LBracket)) { // string[N]
        parseExpression();
        expect(Tok::RBracket);
    }
    // A name followed by ".." is the low bound of a range of constants, as in Lo..Hi: both tokens
    // are stepped back over and both bounds read again as constant expressions. The result is
    // always an Int range, even for character constants.
    if (accept(Tok::DotDot)) { // subrange written from an identifier constant
        --m_pos;
        --m_pos;
        const ScriptValue lo = constantValue(parseSimple());
        expect(Tok::DotDot);
        const ScriptValue hi = constantValue(parseSimple());
        TypeRef t = simpleType(TypeDesc::Int);
        t->ordLow = lo.toInt();
        t->ordHigh = hi.toInt();
        if (t->ordHigh < t->ordLow)
            fail(QStringLiteral("Low bound exceeds high bound"));
        return t;
    }
    // A name that is no script, host record or built-in type falls to typeBaseForName.
    if (TypeRef t = typeNamed(name))
        return t;
    return simpleType(typeBaseForName(name));
}

// The index of a static array: an ordinal type's name (an enumeration, Char, Boolean, Byte...) or a range of
// constants (1..10, 'a'..'z', #0..#255, a..c of an enumeration). Its ordLow and ordHigh are the bounds,
// characters counted by their windows-1250 values.
TypeRef Parser::parseIndexType()
{
    // A lone name before "]" or "," that is not a constant is an ordinal type such as Boolean or
    // an enumeration, and the copy takes that type's bounds as ordLow and ordHigh; any other index
    // must be a range of two constants.
    if (at(Tok::Ident) && (peek().type == Tok::RBracket || peek().type == Tok::Comma) && !isConstantName(tok().lower)) {
        TypeRef named = typeNamed(tok().lower);
        ScriptValue lo, hi;
        if (!named || !ordinalBounds(*named, lo, hi))
            fail(QStringLiteral("Ordinal type required"));
        ++m_pos;
        auto t = std::make_shared<TypeDesc>(*named);
        t->ordLow = ordinalValue(lo);
        t->ordHigh = ordinalValue(hi);
        return t;
    }
    const ScriptValue lo = constantValue(parseSimple());
    expect(Tok::DotDot);
    const ScriptValue hi = constantValue(parseSimple());
    const bool isChar = lo.kind() == ScriptValue::String;
    // Both bounds must be of one kind, and character bounds one character each, so 'a'..5 or
    // 'ab'..'z' fail.
    if (isChar != (hi.kind() == ScriptValue::String) || (isChar && (lo.rawString().size() != 1 || hi.rawString().size() != 1)))
        fail(QStringLiteral("Incompatible types"));
    // The index type follows the low bound's kind: a character range is Char, a Boolean range
    // Boolean, and anything else Int64.
    TypeRef t = std::make_shared<TypeDesc>(*builtinType(isChar ? QStringLiteral("char")
                                                              : lo.kind() == ScriptValue::Bool ? QStringLiteral("boolean")
                                                                                               : QStringLiteral("int64")));
    t->ordLow = ordinalValue(lo);
    t->ordHigh = ordinalValue(hi);
    return t;
}

// True when the name is a constant in any open scope or in the unit; parseIndexType then reads it
// as the start of a range instead of a type name.
bool Parser::isConstantName(const QString &lower) const
{
    for (const Scope &s : m_scopes)
        if (s.consts.contains(lower))
            return true;
    return m_unit->consts.contains(lower);
}

// A type that a name denotes: the script's own, a host record, a built-in one; nullptr for none.
TypeRef Parser::typeNamed(const QString &lower) const
{
    // Script types are kept in globalTypes under "type " plus the name; the space cannot occur in
    // an identifier, so they never clash with the variable types stored there by plain name.
    // Script types are tried first and hide host records and built-ins of the same name.
    auto it = m_unit->globalTypes.find(QStringLiteral("type ") + lower);
    if (it != m_unit->globalTypes.end())
        return it.value();
    if (RecordTypeRef rt = GlobalScriptAdapter().findRecord(lower)) {
        TypeRef t = simpleType(TypeDesc::Record);
        t->record = rt;
        return t;
    }
    return builtinType(lower);
}

// record Field, Field: Type; ... end
TypeRef Parser::parseRecordType(const QString &name)
{
    // Names in one group share one TypeRef and a repeated field name fails. The ";" before end is
    // optional; when no ";" follows a group the list ends and expect reports whatever comes next.
    ++m_pos; // record
    auto rt = std::make_shared<ScriptRecordType>();
    rt->name = name;
    while (!at(Tok::KwEnd)) {
        if (at(Tok::KwCase))
            fail(QStringLiteral("Variant records are not supported"));
        if (at(Tok::KwProcedure) || at(Tok::KwFunction))
            fail(QStringLiteral("Class declarations are not supported"));
        QStringList names;
        do
            names << expectIdent();
        while (accept(Tok::Comma));
        expect(Tok::Colon);
        TypeRef ft = parseType();
        for (const QString &n : names) {
            if (rt->indexOf(n.toLower()) >= 0)
                fail(QStringLiteral("Identifier redeclared: '%1'").arg(n));
            rt->fields.push_back({n, n.toLower(), ft});
        }
        if (!accept(Tok::Semi))
            break;
    }
    expect(Tok::KwEnd);
    TypeRef t = simpleType(TypeDesc::Record);
    t->record = rt;
    return t;
}

// (a, b, c): the names become constants 0, 1, ...
TypeRef Parser::parseEnumeration()
{
    // Each name is stored as an Int constant in the current scope, without a redeclaration check,
    // and the type is an Int range over them. Example: (Red, Green, Blue) gives Red 0, Green 1,
    // Blue 2 and bounds 0..2.
    ++m_pos; // (
    qint64 n = 0;
    do {
        const QString e = expectIdent();
        if (m_scopes.empty())
            m_unit->consts.insert(e.toLower(), ScriptValue(n++));
        else
            m_scopes.back().consts.insert(e.toLower(), ScriptValue(n++));
    } while (accept(Tok::Comma));
    expect(Tok::RParen);
    TypeRef t = simpleType(TypeDesc::Int);
    t->ordLow = 0;
    t->ordHigh = n - 1;
    return t;
}

// True when the expression's value is known while parsing (built-in functions of constants included).
bool Parser::isConstant(ExprPtr e)
{
    // Besides answering, this sets bound on each NameExpr it accepts, a ConstExpr for a runtime
    // constant or a BuiltinExpr for a call, so constantValue can evaluate the tree right away. A
    // builtin counts only when it is pure, takes no var arguments, gets an accepted number of
    // arguments and all of them are constant.
    if (dynamic_cast<ConstExpr *>(e))
        return true;
    if (auto *b = dynamic_cast<BinaryExpr *>(e))
        return isConstant(b->l) && isConstant(b->r);
    if (auto *b = dynamic_cast<BinaryConstExpr *>(e))
        return isConstant(b->l);
    if (auto *b = dynamic_cast<LogicalExpr *>(e))
        return isConstant(b->l) && isConstant(b->r);
    if (auto *u = dynamic_cast<UnaryExpr *>(e))
        return isConstant(u->e);
    if (auto *ch = dynamic_cast<ChainExpr *>(e)) {
        for (auto &k : ch->rest)
            if (!isConstant(k.e))
                return false;
        return isConstant(ch->first);
    }
    if (auto *s = dynamic_cast<SetExpr *>(e)) {
        for (auto &i : s->items)
            if (!isConstant(i.first) || (i.second && !isConstant(i.second)))
                return false;
        return true;
    }
    if (auto *n = dynamic_cast<NameExpr *>(e)) {
        // Only a name written without parentheses is looked up as a runtime constant; with
        // parentheses it goes on to the builtin test.
        if (ScriptValue v; !n->args.parens && findRuntimeConstant(n->lower, v)) {
            n->bound = makeAt<ConstExpr>(n->line, v);
            return true;
        }
        const Builtin *b = findBuiltin(n->lower);
        const int argc = int(n->args.list.size());
        if (!b || !b->pure || b->varMask || argc < b->minArgs || (b->maxArgs >= 0 && argc > b->maxArgs))
            return false;
        for (ExprPtr a : n->args.list)
            if (!isConstant(a))
                return false;
        n->bound = makeAt<BuiltinExpr>(n->line, b, n->args.list);
        return true;
    }
    return false;
}

ScriptValue Parser::constantValue(ExprPtr e)
{
    // Evaluates the checked tree with no run state and an empty frame. A ScriptError that has no
    // line yet gets the current token's line; any other exception becomes "Constant expression
    // expected".
    if (!isConstant(e))
        throw ScriptError(QStringLiteral("Constant expression expected"), e->line, m_unit->displayName);
    RunState *none = nullptr;
    Frame f;
    Ctx c{none, &f, nullptr};
    try {
        return e->eval(c);
    } catch (ScriptError &err) {
        if (err.line() == 0)
            err.setPlace(tok().line, m_unit->displayName);
        throw;
    } catch (const std::exception &) {
        fail(QStringLiteral("Constant expression expected"));
    }
}

void Parser::parseVarSection()
{
    // "a, b: Integer = 5;" gives each name the same type and the same initializer node. A global's
    // initializer becomes an assignment appended to the program-wide globalInits in the order
    // read; a local's goes, paired with its slot, to the routine's localInits.
    ++m_pos; // var
    while (at(Tok::Ident)) {
        QStringList names;
        QList<int> lines;
        do {
            lines << tok().line;
            names << expectIdent();
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        TypeRef type = parseType();
        ExprPtr init = nullptr;
        if (accept(Tok::Eq))
            init = parseExpression();
        expect(Tok::Semi);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString &n = names[i];
            // Names are declared only after the type and initializer are parsed, so a name used in
            // them still means what it meant before this declaration; each redeclaration error
            // reports that name's own line.
            declare(n, lines[i]);
            if (m_scopes.empty()) {
                const int slot = addGlobal(n, type);
                if (init) {
                    auto *s = makeAt<AssignStmt>(init->line, makeAt<GlobalExpr>(init->line, slot, type.get()), init);
                    m_prog.globalInits.push_back(s);
                }
            } else {
                const int slot = addLocal(n, type);
                if (init)
                    m_scopes.back().routine->localInits.emplace_back(slot, init);
            }
        }
    }
}

// A constant set constructor of ordinals is a set constant; a list of texts stays a list.
static ScriptValue setConstant(ScriptValue v)
{
    // A set constant needs every element to be an Int or a one-character string with an ordinal
    // from 0 to 255; otherwise the value comes back unchanged. Example: ['a', 'b'] becomes a set,
    // while ['ab', 'c'] or [300] stays a list.
    const ScriptArray *a = v.arrayData();
    if (!a)
        return v;
    for (const ScriptValue &x : a->items) {
        const qint64 o = x.kind() == ScriptValue::Int ? x.rawInt()
            : x.kind() == ScriptValue::String && x.rawString().size() == 1 ? charCode(x.rawString()[0])
                                                                             : -1;
        if (o < 0 || o > 255)
            return v;
    }
    auto *s = new ScriptSet;
    ScriptValue set = ScriptValue::set(s);
    s->bits = setBits(v);
    return set;
}

void Parser::parseConstSection()
{
    // Untyped constants are worked out now and kept by value in the scope's consts; the name is
    // checked for redeclaration before it is consumed, so the error points at its line.
    ++m_pos; // const
    while (at(Tok::Ident)) {
        declare(tok().text, tok().line);
        const QString name = expectIdent();
        if (accept(Tok::Colon)) { // typed constant: an initialised variable
            TypeRef type = parseType();
            expect(Tok::Eq);
            // A typed constant gets a slot and an initializer exactly like a var with "=", but its
            // value may be a parenthesised array or record constant.
            ExprPtr init = parseTypedConstant(type);
            expect(Tok::Semi);
            if (m_scopes.empty()) {
                const int slot = addGlobal(name, type);
                m_prog.globalInits.push_back(makeAt<AssignStmt>(init->line, makeAt<GlobalExpr>(init->line, slot, type.get()), init));
            } else {
                const int slot = addLocal(name, type);
                m_scopes.back().routine->localInits.emplace_back(slot, init);
            }
            continue;
        }
        expect(Tok::Eq);
        ExprPtr e = parseExpression();
        ScriptValue v = constantValue(e);
        // Only a literal set constructor is turned into a set, so const S = [1, 2] is a set while
        // an expression that yields a list stays a list.
        if (dynamic_cast<SetExpr *>(e))
            v = setConstant(std::move(v));
        expect(Tok::Semi);
        if (m_scopes.empty())
            m_unit->consts.insert(name.toLower(), v);
        else
            m_scopes.back().consts.insert(name.toLower(), v);
    }
}

// The value of a typed constant: (a, b, c) of an array, (X: 1; Y: 2) of a record, nested as the type is;
// an expression otherwise.
ExprPtr Parser::parseTypedConstant(const TypeRef &type)
{
    // Parentheses are read as an aggregate only when the type is a static array or record; for any
    // other type "(1 + 2)" stays an ordinary expression.
    if (type && at(Tok::LParen)) {
        if (type->base == TypeDesc::StaticArray)
            return parseArrayConstant(type);
        if (type->base == TypeDesc::Record)
            return parseRecordConstant(type);
    }
    return parseExpression();
}

ExprPtr Parser::parseArrayConstant(const TypeRef &type)
{
    NestGuard g(m_depth, [this] { fail(QStringLiteral("Expression nesting is too deep")); });
    auto *list = make<ArrayConstExpr>();
    expect(Tok::LParen);
    do
        list->items.push_back(parseTypedConstant(type->element));
    while (accept(Tok::Comma));
    expect(Tok::RParen);
    // The count must match the declared range: for array[1..3] of Integer, (1, 2, 3) passes and
    // (1, 2) fails. Items are read with the element type, so a two-dimensional array takes ((1,
    // 2), (3, 4)).
    if (qint64(list->items.size()) != type->high - type->low + 1)
        fail(QStringLiteral("Number of elements differs from declaration"));
    list->type = type;
    return list;
}

ExprPtr Parser::parseRecordConstant(const TypeRef &type)
{
    NestGuard g(m_depth, [this] { fail(QStringLiteral("Expression nesting is too deep")); });
    auto *rec = make<RecordConstExpr>();
    rec->type = type->record;
    expect(Tok::LParen);
    // Fields are named in any order, may be left out, and the last ";" is optional; each value is
    // read with its field's type, so nested records and arrays work.
    while (!at(Tok::RParen)) {
        const QString name = expectIdent();
        const int i = type->record->indexOf(name.toLower());
        if (i < 0)
            fail(QStringLiteral("Undeclared Identifier '%1'").arg(name));
        expect(Tok::Colon);
        rec->fields.emplace_back(i, parseTypedConstant(type->record->fields[size_t(i)].type));
        if (!accept(Tok::Semi))
            break;
    }
    expect(Tok::RParen);
    return rec;
}

void Parser::parseTypeSection()
{
    ++m_pos; // type
    while (at(Tok::Ident)) {
        const QString name = expectIdent();
        expect(Tok::Eq);
        // Only a record type gets the declared name. The name is stored after its type is read, so
        // a type cannot refer to itself.
        if (at(Tok::KwClass) || atIdent("object") || at(Tok::KwInterface))
            fail(QStringLiteral("Class declarations are not supported"));
        if (atIdent("packed") && peek().type == Tok::KwRecord)
            ++m_pos;
        TypeRef t = at(Tok::KwRecord) ? parseRecordType(name) : parseType();
        m_unit->globalTypes.insert(QStringLiteral("type ") + name.toLower(), t);
        expect(Tok::Semi);
    }
}

// Reads a heading and its directives, finds or creates the Routine, opens its scope and lays out
// slots, then, unless it is a forward or interface heading, reads the nested declarations and the
// body.
void Parser::parseRoutine()
{
    const bool isFunction = at(Tok::KwFunction);
    const int line = tok().line;
    ++m_pos;
    const QString name = expectIdent();
    if (at(Tok::Dot))
        fail(QStringLiteral("Class declarations are not supported"));
    const QString lower = name.toLower();

    NestGuard g(m_depth, [this] { fail(QStringLiteral("Declaration nesting is too deep")); });
    // The heading.
    std::vector<Param> params;
    if (accept(Tok::LParen)) {
        if (!at(Tok::RParen)) {
            do {
                bool byRef = false, isConst = false;
                if (accept(Tok::KwVar)) {
                    byRef = true;
                } else if (atIdent("out") && peek().type == Tok::Ident) {
                    ++m_pos;
                    byRef = true;
                } else {
                    isConst = accept(Tok::KwConst);
                }
                QStringList names;
                do {
                    const QString &given = tok().text;
                    // Names are compared case-insensitively with those already in this group and
                    // in earlier groups of the heading; a token that is no identifier is left for
                    // expectIdent to report.
                    bool taken = at(Tok::Ident) && names.contains(given, Qt::CaseInsensitive);
                    for (const Param &p : params)
                        taken = taken || (at(Tok::Ident) && p.name.compare(given, Qt::CaseInsensitive) == 0);
                    if (taken)
                        fail(QStringLiteral("Identifier redeclared: '%1'").arg(given));
                    names << expectIdent();
                } while (accept(Tok::Comma));
                // A parameter without a type is Any; a default after "=" is kept as an expression.
                TypeRef type = typeAny();
                if (accept(Tok::Colon)) {
                    // Checked before parseType consumes the tokens: only "array of" written right
                    // in the heading is an open array, whose mode follows var, const or neither.
                    const bool open = at(Tok::KwArray) && peek().type == Tok::KwOf;
                    type = parseType();
                    if (open)
                        type->open = byRef ? TypeDesc::OpenVar : isConst ? TypeDesc::OpenConst : TypeDesc::OpenValue;
                }
                ExprPtr def = nullptr;
                if (accept(Tok::Eq))
                    def = parseExpression();
                for (const QString &n : names)
                    params.push_back(Param{n, byRef, type, def});
            } while (accept(Tok::Semi));
        }
        expect(Tok::RParen);
    }
    TypeRef resultType = typeAny();
    if (isFunction && accept(Tok::Colon))
        resultType = parseType();
    expect(Tok::Semi);
    bool forward = false, overload = false;
    // Each directive must be followed by ";": forward and overload set flags, calling-convention
    // names are skipped, and any other identifier ends the directives.
    while (at(Tok::Ident) || at(Tok::KwExternal) || at(Tok::KwForward)) {
        if (at(Tok::KwExternal))
            fail(QStringLiteral("External routines are not supported"));
        const QString d = tok().lower;
        if (d == QLatin1String("forward") || at(Tok::KwForward)) {
            forward = true;
        } else if (d == QLatin1String("overload")) {
            overload = true;
        } else if (d != QLatin1String("stdcall") && d != QLatin1String("cdecl") && d != QLatin1String("register")
                   && d != QLatin1String("pascal") && d != QLatin1String("safecall")) {
            break;
        }
        ++m_pos;
        expect(Tok::Semi);
    }

    // A forward declaration (or interface heading) earlier gives the routine object to fill in; overloads
    // join the first declaration's list.
    QHash<QString, Routine *> &table = m_scopes.empty() ? m_unit->routines : m_scopes.back().routine->nested;
    Routine *head = table.value(lower);
    Routine *r = nullptr;
    if (head) {
        // The last undefined declaration with the same parameters gets this body; a body written
        // with no parameter list matches any undefined one, as in "procedure P; begin end" after
        // "procedure P(X: Integer); forward;".
        for (Routine *cand : head->overloadSet())
            if (!cand->defined && (params.empty() || sameParams(cand->params, params)))
                r = cand;
        // With no match, identical parameters mean a second body, and a new overload needs the
        // directive on both this and the first declaration.
        if (!r) {
            for (Routine *cand : head->overloadSet())
                if (sameParams(cand->params, params))
                    fail(QStringLiteral("Identifier redeclared: '%1'").arg(name));
            if (!overload || !head->overload)
                fail(QStringLiteral("Overloaded procedure '%1' must be marked with the \"overload\" directive").arg(name));
        }
    }
    const bool fresh = !r;
    if (fresh) {
        // A new Routine is owned by the program; overloads hang off the first declaration, and
        // only the first is in the name table.
        auto owned = std::make_unique<Routine>();
        r = owned.get();
        m_prog.routines.push_back(std::move(owned));
        r->name = name;
        r->lower = lower;
        r->unit = m_unit;
        r->outer = m_scopes.empty() ? nullptr : m_scopes.back().routine;
        // Level 1 for a unit-level routine, one more for each enclosing routine.
        r->level = int(m_scopes.size()) + 1;
        r->isFunction = isFunction;
        r->overload = overload;
        if (head)
            head->overloads.push_back(r);
        else
            table.insert(lower, r);
    }
    m_scopes.push_back(Scope{r, {}, {}});

    // Filling an earlier heading keeps its parameters and result type unless it had no parameters.
    if (fresh || r->params.empty()) {
        r->params = params;
        r->resultType = resultType;
    }
    // Slots: parameters, then Result, then locals.
    r->slotTypes.clear();
    r->varParamCount = 0;
    r->refIndex.clear();
    for (const Param &p : r->params) {
        const int idx = addLocal(p.name, p.type, p.byRef);
        r->refIndex.push_back(idx); // slot, or refs index of a var parameter
    }
    if (r->isFunction) {
        r->resultSlot = addLocal(QStringLiteral("Result"), r->resultType);
    }
    // A forward heading gives only the layout; the scope closes and a later declaration fills it
    // in.
    if (forward) {
        m_scopes.pop_back();
        return;
    }
    // A heading in a unit's interface part has its body in the implementation part.
    if (m_interfacePart && m_scopes.size() == 1) {
        m_scopes.pop_back();
        return;
    }
    parseDeclarations(false);
    if (!at(Tok::KwBegin))
        failExpected(tokName(Tok::KwBegin));
    r->body = parseCompound();
    r->body->line = line;
    r->defined = true;
    expect(Tok::Semi);
    m_scopes.pop_back();
}

// ---- statements ----

BlockStmt *Parser::parseCompound()
{
    expect(Tok::KwBegin);
    BlockStmt *b = parseStatementList({Tok::KwEnd});
    expect(Tok::KwEnd);
    return b;
}

BlockStmt *Parser::parseStatementList(std::initializer_list<Tok> enders)
{
    // Lone ";" statements are skipped, and the ";" after the last statement is optional before an
    // ender. If the tokens run out first, the first ender's name is reported as expected.
    auto *b = make<BlockStmt>();
    auto isEnder = [&] {
        for (Tok t : enders)
            if (at(t))
                return true;
        return false;
    };
    while (true) {
        if (isEnder())
            break;
        if (at(Tok::Semi)) {
            ++m_pos;
            continue;
        }
        if (at(Tok::End))
            failExpected(tokName(*enders.begin()));
        b->list.push_back(parseStatement());
        if (isEnder())
            break;
        expect(Tok::Semi);
    }
    return b;
}

StmtPtr Parser::parseStatement()
{
    // A token that can only follow a statement gives an EmptyStmt without being consumed, as in
    // "if C then else X" or "begin end".
    NestGuard g(m_depth, [this] { fail(QStringLiteral("Statement nesting is too deep")); });
    switch (tok().type) {
    case Tok::KwBegin: return parseCompound();
    case Tok::KwIf: return parseIf();
    case Tok::KwWhile: return parseWhile();
    case Tok::KwRepeat: return parseRepeat();
    case Tok::KwFor: return parseFor();
    case Tok::KwCase: return parseCase();
    case Tok::KwTry: return parseTry();
    case Tok::KwRaise: return parseRaise();
    case Tok::KwWith: return parseWith();
    case Tok::Semi:
    case Tok::KwEnd:
    case Tok::KwUntil:
    case Tok::KwExcept:
    case Tok::KwFinally:
    case Tok::KwElse: return make<EmptyStmt>();
    default: return parseSimpleStatement();
    }
}

StmtPtr Parser::parseSimpleStatement()
{
    const int line = tok().line;
    if (at(Tok::Ident)) {
        const QString &l = tok().lower;
        // break, continue and exit are plain identifiers when ":=", "." or "[" follows, so a
        // variable with one of these names can still be assigned or indexed.
        const bool plain = peek().type != Tok::Assign && peek().type != Tok::Dot && peek().type != Tok::LBracket;
        if (plain && l == QLatin1String("break")) {
            ++m_pos;
            return makeAt<FlowStmt>(line, Flow::Break);
        }
        if (plain && l == QLatin1String("continue")) {
            ++m_pos;
            return makeAt<FlowStmt>(line, Flow::Continue);
        }
        if (plain && l == QLatin1String("exit")) {
            ++m_pos;
            auto *f = makeAt<FlowStmt>(line, Flow::Exit);
            if (accept(Tok::LParen)) {
                if (!at(Tok::RParen)) {
                    f->value = parseExpression();
                    // The loop stops after its first step, so the value goes to the innermost
                    // routine's Result slot; at unit level there is no scope and resultSlot keeps
                    // its default.
                    for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
                        f->resultSlot = it->routine->resultSlot;
                        break;
                    }
                }
                expect(Tok::RParen);
            }
            return f;
        }
    }
    // A statement starts with a name or with "(", as in (obj).Method.
    if (!at(Tok::Ident) && !at(Tok::LParen))
        failExpected(QStringLiteral("Statement"));
    ExprPtr target = parseDesignator();
    if (accept(Tok::Assign)) {
        // For an assignment like obj.OnClick := Proc the right side is first tried as a reference
        // to a routine, and only then read as an expression.
        if (ExprPtr handler = parseRoutineReference(target)) // obj.OnClick := Proc
            return makeAt<AssignStmt>(line, target, handler);
        ExprPtr value = parseExpression();
        return makeAssign(target, value, line);
    }
    // "x = 1" written as a statement most likely means ":=", so that is what is reported.
    if (at(Tok::Eq))
        failExpected(QStringLiteral("':='"));
    return makeAt<ExprStmt>(line, target);
}

StmtPtr Parser::makeAssign(ExprPtr target, ExprPtr value, int line)
{
    // s := s + a + b: append in place when the pieces cannot see s.
    if (target->isVariable() && dynamic_cast<NameExpr *>(target) == nullptr) {
        const TypeDesc *t = target->placeType();
        if (!t || t->base == TypeDesc::Str || t->base == TypeDesc::Any) {
            std::vector<ExprPtr> pieces;
            ExprPtr e = value;
            while (auto *b = dynamic_cast<BinaryExpr *>(e)) {
                if (b->op != Op::Add)
                    break;
                pieces.push_back(b->r);
                e = b->l;
            }
            if (!pieces.empty() && e->sameVariable(target)) {
                // Whether the pieces can see the target is decided once names are bound.
                auto *a = makeAt<AppendStmt>(line);
                a->target = target;
                a->pieces.assign(pieces.rbegin(), pieces.rend());
                a->fallback = value;
                return a;
            }
        }
    }
    return makeAt<AssignStmt>(line, target, value);
}

StmtPtr Parser::parseIf()
{
    // A nested if reads its else first, so an else binds to the innermost if.
    auto *s = make<IfStmt>();
    ++m_pos;
    s->cond = parseExpression();
    expect(Tok::KwThen);
    s->then = parseStatement();
    if (accept(Tok::KwElse))
        s->otherwise = parseStatement();
    return s;
}

StmtPtr Parser::parseWhile()
{
    auto *s = make<WhileStmt>();
    ++m_pos;
    s->cond = parseExpression();
    expect(Tok::KwDo);
    s->body = parseStatement();
    return s;
}

StmtPtr Parser::parseRepeat()
{
    auto *s = make<RepeatStmt>();
    ++m_pos;
    // The body is a statement list up to "until", so it needs no begin..end.
    s->body = parseStatementList({Tok::KwUntil});
    expect(Tok::KwUntil);
    s->cond = parseExpression();
    return s;
}

StmtPtr Parser::parseFor()
{
    auto *s = make<ForStmt>();
    ++m_pos;
    if (!at(Tok::Ident))
        failExpected(QStringLiteral("Identifier"));
    // The counter is a single name without selectors; it must be a variable or a name left for
    // binding.
    s->var = parseIdentifier();
    if (!s->var->isVariable() && !dynamic_cast<NameExpr *>(s->var))
        fail(QStringLiteral("Illegal counter variable"));
    expect(Tok::Assign);
    s->from = parseExpression();
    if (accept(Tok::KwDownto))
        s->down = true;
    else
        expect(Tok::KwTo);
    s->to = parseExpression();
    expect(Tok::KwDo);
    s->body = parseStatement();
    return s;
}

// True when the constant label lo..hi has a value of a label before it; else it joins them. Labels of
// different kinds (and empty ranges) are left to the run.
static bool caseLabelsMeet(std::vector<std::pair<ScriptValue, ScriptValue>> &labels, const ScriptValue &lo, const ScriptValue &hi)
{
    // Two ranges meet when lo <= b and a <= hi. Example: with 1..5 recorded, the label 3 meets it
    // (3 <= 5 and 1 <= 3), while 6..8 is recorded. Only Int, String and Bool labels are tracked.
    const ScriptValue::Kind kind = lo.kind();
    if (hi.kind() != kind || (kind != ScriptValue::Int && kind != ScriptValue::String && kind != ScriptValue::Bool)
        || ScriptValue::compare(lo, hi) > 0)
        return false;
    for (const auto &[a, b] : labels)
        if (a.kind() == kind && ScriptValue::compare(lo, b) <= 0 && ScriptValue::compare(a, hi) <= 0)
            return true;
    labels.emplace_back(lo, hi);
    return false;
}

StmtPtr Parser::parseCase()
{
    auto *s = make<CaseStmt>();
    ++m_pos;
    // Each constant label is checked against every earlier constant label of this case; labels
    // that are not constant are not checked. The ";" after the last branch is optional, and else
    // takes a statement list.
    s->selector = parseExpression();
    expect(Tok::KwOf);
    std::vector<std::pair<ScriptValue, ScriptValue>> constantLabels; // ranges of the constant labels so far
    while (!at(Tok::KwElse) && !at(Tok::KwEnd)) {
        CaseStmt::Branch b;
        do {
            ExprPtr lo = parseExpression();
            ExprPtr hi = nullptr;
            if (accept(Tok::DotDot))
                hi = parseExpression();
            b.labels.emplace_back(lo, hi);
            if (isConstant(lo) && (!hi || isConstant(hi))) {
                bool meet = false;
                try {
                    meet = caseLabelsMeet(constantLabels, constantValue(lo), constantValue(hi ? hi : lo));
                } catch (const ScriptError &) { // a label that fails when it is worked out fails when it runs
                }
                if (meet)
                    throw ScriptError(QStringLiteral("Duplicate case label"), lo->line, m_unit->displayName);
            }
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        b.body = parseStatement();
        s->branches.push_back(std::move(b));
        if (!accept(Tok::Semi))
            break;
    }
    if (accept(Tok::KwElse))
        s->otherwise = parseStatementList({Tok::KwEnd});
    expect(Tok::KwEnd);
    return s;
}

StmtPtr Parser::parseTry()
{
    const int line = tok().line;
    ++m_pos;
    // The body ends at except or finally. After except come either on handlers, with an optional
    // else list, or a plain statement list.
    BlockStmt *body = parseStatementList({Tok::KwExcept, Tok::KwFinally});
    if (accept(Tok::KwFinally)) {
        auto *s = makeAt<TryFinallyStmt>(line);
        s->body = body;
        s->final = parseStatementList({Tok::KwEnd});
        expect(Tok::KwEnd);
        return s;
    }
    expect(Tok::KwExcept);
    auto *s = makeAt<TryExceptStmt>(line);
    s->body = body;
    if (at(Tok::KwOn)) {
        while (accept(Tok::KwOn)) {
            TryExceptStmt::Handler h;
            QString first = expectIdent();
            // In "on E: EClass do" the variable gets an Any slot, global at unit level, so the
            // handler body reads it like any variable; the class name is kept lower-cased.
            if (accept(Tok::Colon)) {
                h.varName = first;
                h.className = expectIdent().toLower();
                // E is a variable of the enclosing scope.
                if (m_scopes.empty())
                    h.slot = addGlobal(h.varName, typeAny()), h.global = true;
                else
                    h.slot = addLocal(h.varName, typeAny());
            } else {
                h.className = first.toLower();
            }
            expect(Tok::KwDo);
            h.body = parseStatement();
            s->handlers.push_back(std::move(h));
            // Handlers may be separated by ";".
            accept(Tok::Semi);
        }
        if (accept(Tok::KwElse))
            s->otherwise = parseStatementList({Tok::KwEnd});
    } else {
        s->plain = parseStatementList({Tok::KwEnd});
    }
    expect(Tok::KwEnd);
    return s;
}

StmtPtr Parser::parseWith()
{
    auto *s = make<WithStmt>();
    ++m_pos;
    size_t pushed = 0;
    do {
        const int line = tok().line;
        ExprPtr e = parseExpression();
        // Each object is evaluated into a hidden slot named " with" plus a counter: the leading
        // space keeps it apart from any identifier and the counter keeps each one unique. Slot,
        // source and static type go onto parallel stacks for the body and are popped after it, so
        // names past the with no longer see the objects.
        const QString hidden = QStringLiteral(" with%1").arg(m_withCount++);
        ExprPtr slot;
        if (m_scopes.empty()) {
            const int g = addGlobal(hidden, typeAny());
            slot = makeAt<GlobalExpr>(line, g, typeAny().get());
        } else {
            slot = makeAt<LocalExpr>(line, addLocal(hidden, typeAny()), typeAny().get());
        }
        s->objects.emplace_back(slot, e);
        m_withs.push_back(slot);
        m_withSources.push_back(e);
        m_withTypes.push_back(exprType(e).decl);
        ++pushed;
    } while (accept(Tok::Comma));
    expect(Tok::KwDo);
    s->body = parseStatement();
    m_withs.resize(m_withs.size() - pushed);
    m_withSources.resize(m_withs.size());
    m_withTypes.resize(m_withTypes.size() - pushed);
    return s;
}

StmtPtr Parser::parseRaise()
{
    auto *s = make<RaiseStmt>();
    ++m_pos;
    // A raise followed by a statement end has no expression and keeps e null.
    if (!at(Tok::Semi) && !at(Tok::KwEnd) && !at(Tok::KwElse) && !at(Tok::KwUntil) && !at(Tok::KwExcept)
        && !at(Tok::KwFinally))
        s->e = parseExpression();
    return s;
}

// ---- expressions ----

ExprPtr Parser::makeBinary(Op op, ExprPtr l, ExprPtr r, int line)
{
    // An integer constant on the right of arithmetic or a comparison is stored directly in a
    // constant-operand node, as in i + 1 or n = 0; other operators, or a constant on the left, use
    // the general node.
    if (auto *k = dynamic_cast<ConstExpr *>(r); k && k->value.kind() == ScriptValue::Int
        && (op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::IntDiv || op == Op::Mod
            || op == Op::Eq || op == Op::Ne || op == Op::Lt || op == Op::Le || op == Op::Gt || op == Op::Ge))
        return makeBinaryConstNode(m_prog, line, &m_unit->displayName, op, l, k->value.rawInt());
    return makeBinaryNode(m_prog, line, &m_unit->displayName, op, l, r);
}

// A set constructor that +, - or * combines is a set; elsewhere it may still be an open array.
static void markSetOperand(ExprPtr e)
{
    if (auto *s = dynamic_cast<SetExpr *>(e))
        s->isSet = true;
}

// Short chains become trees of specialised nodes; long ones a chain node evaluated in a loop.
ExprPtr Parser::chainOrTree(ExprPtr first, std::vector<ChainExpr::Link> &links, std::vector<int> &lines)
{
    // Link kind 0 is an operator, 1 is and, 2 is or; LogicalExpr gets true for and. Only the first
    // link's left side is the original first operand, so only it can be marked as a set.
    for (size_t i = 0; i < links.size(); ++i) {
        const ChainExpr::Link &k = links[i];
        if (k.kind == 0 && (k.op == Op::Add || k.op == Op::Sub || k.op == Op::Mul)) {
            markSetOperand(k.e);
            if (i == 0)
                markSetOperand(first);
        }
    }
    constexpr size_t kLongChain = 32;
    // Below 32 links the tree is built left-associative, a - b - c being (a - b) - c; otherwise
    // the links are moved into a ChainExpr, leaving the caller's vector empty.
    if (links.size() < kLongChain) {
        ExprPtr l = first;
        for (size_t i = 0; i < links.size(); ++i) {
            const ChainExpr::Link &k = links[i];
            l = k.kind == 0 ? makeBinary(k.op, l, k.e, lines[i]) : makeAt<LogicalExpr>(lines[i], k.kind == 1, l, k.e);
        }
        return l;
    }
    auto *c = makeAt<ChainExpr>(lines.front());
    c->first = first;
    c->rest = std::move(links);
    return c;
}

// Relational operators, in and is bind loosest, so a = b + c compares a with b + c, and several in
// a row, as in a < b = c, chain left to right.
ExprPtr Parser::parseExpression()
{
    NestGuard g(m_depth, [this] { fail(QStringLiteral("Expression nesting is too deep")); });
    ExprPtr first = parseSimple();
    std::vector<ChainExpr::Link> links;
    std::vector<int> lines;
    while (true) {
        Op op;
        switch (tok().type) {
        case Tok::Eq: op = Op::Eq; break;
        case Tok::Ne: op = Op::Ne; break;
        case Tok::Lt: op = Op::Lt; break;
        case Tok::Le: op = Op::Le; break;
        case Tok::Gt: op = Op::Gt; break;
        case Tok::Ge: op = Op::Ge; break;
        case Tok::KwIn: op = Op::In; break;
        case Tok::KwIs: op = Op::Is; break;
        default: return chainOrTree(first, links, lines);
        }
        lines.push_back(tok().line);
        ++m_pos;
        links.push_back({op, 0, parseSimple()});
    }
}

// No NestGuard here: any recursion through it passes parseExpression or parseFactor, which count.
ExprPtr Parser::parseSimple()
{
    ExprPtr first = parseTerm();
    std::vector<ChainExpr::Link> links;
    std::vector<int> lines;
    while (true) {
        const int line = tok().line;
        if (at(Tok::Plus) || at(Tok::Minus) || at(Tok::KwXor)) {
            const Op op = at(Tok::Plus) ? Op::Add : (at(Tok::Minus) ? Op::Sub : Op::Xor);
            ++m_pos;
            lines.push_back(line);
            links.push_back({op, 0, parseTerm()});
        } else if (at(Tok::KwOr)) {
            ++m_pos;
            lines.push_back(line);
            links.push_back({Op::Or, 2, parseTerm()});
        } else {
            return chainOrTree(first, links, lines);
        }
    }
}

ExprPtr Parser::parseTerm()
{
    ExprPtr first = parseFactor();
    std::vector<ChainExpr::Link> links;
    std::vector<int> lines;
    while (true) {
        const int line = tok().line;
        Op op;
        int kind = 0;
        switch (tok().type) {
        case Tok::Star: op = Op::Mul; break;
        case Tok::Slash: op = Op::Div; break;
        case Tok::KwDiv: op = Op::IntDiv; break;
        case Tok::KwMod: op = Op::Mod; break;
        case Tok::KwShl: op = Op::Shl; break;
        case Tok::KwShr: op = Op::Shr; break;
        case Tok::KwAs: op = Op::As; break;
        case Tok::KwAnd: op = Op::And; kind = 1; break;
        default: return chainOrTree(first, links, lines);
        }
        ++m_pos;
        lines.push_back(line);
        links.push_back({op, kind, parseFactor()});
    }
}

ExprPtr Parser::parseFactor()
{
    NestGuard g(m_depth, [this] { fail(QStringLiteral("Expression nesting is too deep")); });
    const Token &t = tok();
    const int line = t.line;
    switch (t.type) {
    case Tok::Int: ++m_pos; return makeAt<ConstExpr>(line, ScriptValue(t.i));
    case Tok::Real: ++m_pos; return makeAt<ConstExpr>(line, ScriptValue(t.d));
    case Tok::Str: {
        ++m_pos;
        ExprPtr e = makeAt<ConstExpr>(line, ScriptValue(t.text));
        return e;
    }
    case Tok::KwNil: ++m_pos; return makeAt<ConstExpr>(line, ScriptValue::nil());
    case Tok::KwNot: {
        ++m_pos;
        ExprPtr e = parseFactor();
        return makeAt<UnaryExpr>(line, true, e);
    }
    // A minus before an Int or real literal is folded into the constant; the Int case negates
    // through quint64, so the minimum qint64 wraps to itself instead of overflowing.
    case Tok::Minus: {
        ++m_pos;
        ExprPtr e = parseFactor();
        if (auto *k = dynamic_cast<ConstExpr *>(e)) {
            if (k->value.kind() == ScriptValue::Int)
                return makeAt<ConstExpr>(line, ScriptValue(qint64(0 - quint64(k->value.rawInt()))));
            if (k->value.kind() == ScriptValue::Double)
                return makeAt<ConstExpr>(line, ScriptValue(-k->value.rawDouble()));
        }
        return makeAt<UnaryExpr>(line, false, e);
    }
    // Unary plus has no node of its own: the operand is returned as it is.
    case Tok::Plus: ++m_pos; return parseFactor();
    // "@" likewise makes no node; the operand is returned unchanged.
    case Tok::At: ++m_pos; return parseFactor();
    case Tok::LParen: {
        ++m_pos;
        ExprPtr e = parseExpression();
        expect(Tok::RParen);
        // A parenthesised expression may be followed by selectors, as in (a).b or (list)[0].
        return parseSelectors(e); // (expr).Member / (expr)[i]
    }
    case Tok::LBracket: {
        ++m_pos;
        // A bracket list becomes a SetExpr with optional ranges, such as [1, 3..5]; it is marked a
        // set only when +, - or * combine it.
        auto *s = makeAt<SetExpr>(line);
        if (!at(Tok::RBracket)) {
            do {
                ExprPtr a = parseExpression();
                ExprPtr b = nullptr;
                if (accept(Tok::DotDot))
                    b = parseExpression();
                s->items.emplace_back(a, b);
            } while (accept(Tok::Comma));
        }
        expect(Tok::RBracket);
        return s;
    }
    case Tok::Ident: return parseDesignator();
    // failExpected throws, so control never leaves the switch without a node.
    default: failExpected(QStringLiteral("Expression"));
    }
}

Args Parser::parseArgs(bool fieldWidths)
{
    Args a;
    // With no "(" the result has parens false and no arguments, so F and F() can be told apart.
    // With fieldWidths, Write(x:8:2) gives FieldWidthExpr(x, 8, 2), and Write(x:8) has no
    // decimals.
    if (!accept(Tok::LParen))
        return a;
    a.parens = true;
    if (!at(Tok::RParen)) {
        do {
            ExprPtr e = parseExpression();
            if (fieldWidths && at(Tok::Colon)) {
                const int line = tok().line;
                ++m_pos;
                ExprPtr width = parseExpression();
                ExprPtr decimals = accept(Tok::Colon) ? parseExpression() : nullptr;
                e = makeAt<FieldWidthExpr>(line, e, width, decimals);
            }
            a.list.push_back(e);
        } while (accept(Tok::Comma));
    }
    expect(Tok::RParen);
    return a;
}

ExprPtr Parser::parseIdentifier()
{
    // The name is consumed first, so the check sees whether ":=" directly follows it;
    // resolveOutsideWith uses that to map a function's own name to Result.
    const Token &t = m_toks[m_pos++];
    return resolveName(t, at(Tok::Assign));
}

ExprPtr Parser::parseDesignator()
{
    // A designator starting with "(" goes through parseFactor, which adds the selectors itself.
    if (at(Tok::LParen))
        return parseFactor();
    return parseSelectors(parseIdentifier());
}

ExprPtr Parser::parseSelectors(ExprPtr e)
{
    // Each selector is one more level of evaluation: a.b.c... nests as deep as parentheses may.
    struct Restore
    {
        int &depth;
        int saved;
        ~Restore() { depth = saved; }
    } restore{m_depth, m_depth};
    while (true) {
        // Each "." or "[" raises m_depth and nothing lowers it inside the loop; Restore puts back
        // the entry value when the function leaves, also on a throw. A "^" is accepted without a
        // node, and a member may take arguments, as in a.Items(1).
        if (at(Tok::Dot) || at(Tok::LBracket))
            if (++m_depth > kMaxNesting)
                fail(QStringLiteral("Expression nesting is too deep"));
        if (accept(Tok::Dot)) {
            auto *m = make<MemberExpr>();
            m->object = e;
            m->name = expectIdent();
            m->lower = m->name.toLower();
            m->args = parseArgs();
            e = m;
        } else if (accept(Tok::LBracket)) {
            auto *ix = make<IndexExpr>();
            ix->base = e;
            do
                ix->index.push_back(parseExpression());
            while (accept(Tok::Comma));
            expect(Tok::RBracket);
            e = ix;
        } else if (!accept(Tok::Caret)) {
            return e;
        }
    }
}

ExprPtr Parser::resolveName(const Token &t, bool assignTarget)
{
    // Inside with, each name becomes a WithNameExpr listing the with objects innermost first and
    // keeping the outside meaning as fallback, so which one applies is not decided here; call
    // arguments are copied so either reading can use them.
    ExprPtr e = resolveOutsideWith(t, assignTarget);
    if (m_withs.empty())
        return e;
    auto *w = makeAt<WithNameExpr>(t.line);
    w->name = t.text;
    w->lower = t.lower;
    w->objects.assign(m_withs.rbegin(), m_withs.rend());
    w->sources.assign(m_withSources.rbegin(), m_withSources.rend());
    w->objectTypes.assign(m_withTypes.rbegin(), m_withTypes.rend());
    w->fallback = e;
    if (auto *call = dynamic_cast<CallExpr *>(e))
        w->args = call->args;
    else if (auto *n = dynamic_cast<NameExpr *>(e))
        w->args = n->args.list;
    return w;
}

// High(T) / Low(T) of a type name: a constant.
ExprPtr Parser::typeBoundExpr(const Token &t)
{
    const bool size = t.lower == QLatin1String("sizeof");
    // Only High, Low or SizeOf applied to exactly one name in parentheses qualifies, and only when
    // that name is no local, constant or global in reach, so High(a) of a variable goes through
    // normal lookup. The three tokens "(", name and ")" are consumed here.
    if ((t.lower != QLatin1String("high") && t.lower != QLatin1String("low") && !size) || !at(Tok::LParen)
        || peek().type != Tok::Ident || peek(2).type != Tok::RParen)
        return nullptr;
    const QString &name = peek().lower;
    for (const Scope &s : m_scopes)
        if (s.locals.contains(name) || s.consts.contains(name))
            return nullptr;
    if (m_unit->globals.contains(name) || m_unit->consts.contains(name))
        return nullptr;
    TypeRef type = typeNamed(name);
    if (!type && size) { // the built-in names of types without a TypeDesc of their own (string, Double...)
        const TypeDesc::Base base = typeBaseForName(name);
        // SizeOf also takes built-in names with no TypeDesc of their own; a base of Any or Obj
        // gives no size, except for variant.
        if ((base != TypeDesc::Any && base != TypeDesc::Obj) || name == QLatin1String("variant"))
            type = simpleType(base);
    }
    if (!type)
        return nullptr;
    if (size) {
        m_pos += 3;
        return makeAt<ConstExpr>(t.line, ScriptValue(byteSize(type.get())));
    }
    ScriptValue lo, hi;
    // A static array without an index type uses its low and high fields; otherwise the bounds come
    // from the index type, or from the type itself when it is no array.
    if (type->base == TypeDesc::StaticArray && !type->index) {
        lo = ScriptValue(type->low);
        hi = ScriptValue(type->high);
    } else if (!ordinalBounds(type->base == TypeDesc::StaticArray ? *type->index : *type, lo, hi)) {
        fail(QStringLiteral("Ordinal type required"));
    }
    m_pos += 3;
    return makeAt<ConstExpr>(t.line, t.lower == QLatin1String("high") ? hi : lo);
}

ExprPtr Parser::resolveOutsideWith(const Token &t, bool assignTarget)
{
    const int line = t.line;
    const QString &l = t.lower;
    // Lookup order: type bounds, then locals and constants from the innermost scope out, unit
    // globals, unit constants, true and false, routines, a typecast to an enumeration or subrange,
    // and last an unbound NameExpr.
    if (ExprPtr bound = typeBoundExpr(t))
        return bound;
    // Locals of this routine and the enclosing ones.
    for (int i = int(m_scopes.size()) - 1; i >= 0; --i) {
        Scope &s = m_scopes[size_t(i)];
        auto it = s.locals.constFind(l);
        // Inside a function, its own name as an assignment target without "(" means Result, so F
        // := 5 writes Result.
        const bool isSelfName = s.routine->isFunction && l == s.routine->lower && !at(Tok::LParen);
        if (it == s.locals.constEnd() && isSelfName && assignTarget)
            it = s.locals.constFind(QStringLiteral("result"));
        if (it != s.locals.constEnd()) {
            const Local &loc = it.value();
            // levels counts the routines between use and declaration: 0 uses the current frame,
            // more goes through OuterExpr.
            const int levels = int(m_scopes.size()) - 1 - i;
            if (levels == 0) {
                if (loc.byRef)
                    return makeAt<LocalRefExpr>(line, loc.slot, loc.type.get());
                return makeAt<LocalExpr>(line, loc.slot, loc.type.get());
            }
            return makeAt<OuterExpr>(line, levels, loc.slot, loc.byRef, loc.type.get());
        }
        // Within each scope locals are tried before constants, and an inner scope's constant hides
        // an outer local.
        auto ct = s.consts.constFind(l);
        if (ct != s.consts.constEnd())
            return makeAt<ConstExpr>(line, ct.value());
    }
    // Only this unit's globals and constants are found here; names from used units stay NameExpr.
    auto gt = m_unit->globals.constFind(l);
    if (gt != m_unit->globals.constEnd())
        return makeAt<GlobalExpr>(line, gt.value(), m_prog.globalTypes[size_t(gt.value())].get());
    auto ct = m_unit->consts.constFind(l);
    if (ct != m_unit->consts.constEnd())
        return makeAt<ConstExpr>(line, ct.value());
    if (l == QLatin1String("true"))
        return makeAt<ConstExpr>(line, ScriptValue(true));
    if (l == QLatin1String("false"))
        return makeAt<ConstExpr>(line, ScriptValue(false));
    // A routine declared before this point is called directly.
    Routine *routine = nullptr;
    // Nested routines of each open scope, innermost first, then the unit's; these tables hold only
    // routines declared before this point.
    for (int i = int(m_scopes.size()) - 1; i >= 0 && !routine; --i)
        routine = m_scopes[size_t(i)].routine->nested.value(l);
    if (!routine)
        routine = m_unit->routines.value(l);
    Args args;
    if (routine) {
        args = parseArgs();
        // An overload is chosen once every argument's type is known: after binding when names are in them.
        bool pending = false;
        for (ExprPtr a : args.list)
            pending = pending || (!routine->overloads.empty() && exprType(a).pending);
        if (!pending) {
            try {
                // An error from choosing an overload is raised again at the current token's line.
                routine = pickOverload(routine, args.list);
            } catch (const ScriptError &e) {
                fail(e.message());
            }
            const int argc = int(args.list.size());
            // Counts are checked against the chosen overload: more than its parameters, or fewer
            // than its minArgs, fails.
            if (argc > int(routine->params.size()))
                throw ScriptError(QStringLiteral("Too many actual parameters"), line, m_unit->displayName);
            if (argc < routine->minArgs())
                throw ScriptError(QStringLiteral("Not enough parameters"), line, m_unit->displayName);
            return makeAt<CallExpr>(line, routine, args.list);
        }
    }
    // A typecast to an enumeration or subrange declared here gives the ordinal value.
    if (!routine && at(Tok::LParen)) {
        auto type = m_unit->globalTypes.constFind(QStringLiteral("type ") + l);
        if (type != m_unit->globalTypes.constEnd() && type.value()->base == TypeDesc::Int
            && type.value()->ordHigh >= type.value()->ordLow && !type.value()->isChar) {
            Args a = parseArgs();
            if (a.list.size() > 1)
                throw ScriptError(QStringLiteral("Too many actual parameters"), line, m_unit->displayName);
            if (a.list.empty())
                throw ScriptError(QStringLiteral("Not enough parameters"), line, m_unit->displayName);
            return makeAt<BuiltinExpr>(line, findBuiltin(QStringLiteral("ord")), a.list);
        }
    }
    auto *n = makeAt<NameExpr>(line);
    n->name = t.text;
    n->lower = l;
    n->scopeUnit = m_unit;
    n->scopeRoutine = m_scopes.empty() ? nullptr : m_scopes.back().routine;
    n->routine = routine;
    // Str, Write and WriteLn accept field widths; the node goes into m_prog.names so the binding
    // pass can resolve it.
    n->args = routine ? args : parseArgs(l == QLatin1String("str") || l == QLatin1String("write") || l == QLatin1String("writeln"));
    m_prog.names.push_back(n);
    return n;
}

} // namespace zolvi
