#pragma once
// Parses one source (program, unit, block or bare expression) into a unit of a Program, resolving
// variables to slots as it goes.
#include "script/Ast.h"
#include "script/Lexer.h"

namespace zolvi {

class Parser
{
public:
    Parser(Program &program, const QString &source, const QString &unitName, bool isMain);
    // Parses the whole source into a new unit of the program.
    Unit *parse();

private:
    struct Local
    {
        int slot;
        bool byRef;
        TypeRef type;
    };
    struct Scope
    {
        Routine *routine;
        QHash<QString, Local> locals;
        QHash<QString, ScriptValue> consts;
    };

    const Token &tok() const { return m_toks[m_pos]; }
    const Token &peek(int k = 1) const { return m_toks[std::min(m_pos + size_t(k), m_toks.size() - 1)]; }
    bool at(Tok t) const { return tok().type == t; }
    bool atIdent(const char *lower) const { return tok().type == Tok::Ident && tok().lower == QLatin1String(lower); }
    bool accept(Tok t);
    void expect(Tok t);
    QString expectIdent();
    [[noreturn]] void fail(const QString &message) const;
    [[noreturn]] void failExpected(const QString &what) const;
    template <class T, class... A> T *make(A &&...a) { return m_prog.make<T>(tok().line, &m_unit->displayName, std::forward<A>(a)...); }
    template <class T, class... A> T *makeAt(int line, A &&...a) { return m_prog.make<T>(line, &m_unit->displayName, std::forward<A>(a)...); }

    void parseProgramForm();
    void parseUnitForm();
    void parseUses();
    void parseDeclarations(bool allowUses);
    void parseVarSection();
    void parseConstSection();
    void parseTypeSection();
    void parseRoutine();
    TypeRef parseType();
    TypeRef typeNamed(const QString &lower) const;
    TypeRef parseIndexType();
    bool isConstantName(const QString &lower) const;
    TypeRef parseRecordType(const QString &name);
    TypeRef parseEnumeration();
    ExprPtr typeBoundExpr(const Token &t);
    ExprPtr chainOrTree(ExprPtr first, std::vector<ChainExpr::Link> &links, std::vector<int> &lines);
    ExprPtr parseTypedConstant(const TypeRef &type);
    ExprPtr parseArrayConstant(const TypeRef &type);
    ExprPtr parseRecordConstant(const TypeRef &type);
    ScriptValue constantValue(ExprPtr e);
    bool isConstant(ExprPtr e);

    BlockStmt *parseCompound();           // begin ... end
    BlockStmt *parseStatementList(std::initializer_list<Tok> enders);
    StmtPtr parseStatement();
    StmtPtr parseSimpleStatement();
    StmtPtr parseIf();
    StmtPtr parseWhile();
    StmtPtr parseRepeat();
    StmtPtr parseFor();
    StmtPtr parseCase();
    StmtPtr parseTry();
    StmtPtr parseRaise();
    StmtPtr parseWith();
    StmtPtr makeAssign(ExprPtr target, ExprPtr value, int line);
    ExprPtr parseRoutineReference(ExprPtr target); // RoutineRef.cpp

    ExprPtr parseExpression();
    ExprPtr parseSimple();
    ExprPtr parseTerm();
    ExprPtr parseFactor();
    ExprPtr parseDesignator();
    ExprPtr parseSelectors(ExprPtr e);
    ExprPtr parseIdentifier();
    Args parseArgs(bool fieldWidths = false); // fieldWidths: x:w[:d] arguments (Str, Write)
    ExprPtr makeBinary(Op op, ExprPtr l, ExprPtr r, int line);
    ExprPtr resolveName(const Token &t, bool assignTarget);
    ExprPtr resolveOutsideWith(const Token &t, bool assignTarget);

    // "Identifier redeclared" when the scope being declared (the routine's, else the unit's) has the name.
    void declare(const QString &name, int line) const;
    int addGlobal(const QString &name, TypeRef type);
    int addLocal(const QString &name, TypeRef type, bool byRef = false);

    Program &m_prog;
    std::vector<Token> m_toks;
    size_t m_pos = 0;
    Unit *m_unit = nullptr;
    std::vector<Scope> m_scopes;
    int m_depth = 0;
    bool m_interfacePart = false;
    std::vector<ExprPtr> m_withs;       // objects of the enclosing with statements
    std::vector<ExprPtr> m_withSources; // the expressions they hold
    std::vector<const TypeDesc *> m_withTypes; // and their declared types (null: not known)
    int m_withCount = 0;
};

TypeRef typeAny();

} // namespace zolvi
