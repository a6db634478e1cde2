/*
 * Builds the fourteen syntax highlighters, each an object name, a language name, a lexer class and
 * a table mapping fonts.ini attributes to style numbers of that class's editor lexer, and colours
 * editor lexers from them. layersForKind turns a document kind into an ordered list of
 * highlighters. createLexerForKind makes the lexer from the last layer's class, HTML excepted, and
 * applyToLexer paints each layer's attributes over the base font in that order, so a later layer
 * wins on a style two layers share. loadFonts fills the font flags and colours of every attribute
 * from fonts.ini and saveFonts writes them back, under sections named by language name plus
 * attribute name; an existing lexer shows a change only once applyToLexer runs on it again.
 */
#include "app/config/Highlighters.h"

#include "app/config/HtmlLexer.h"

#include "app/documents/DocumentKinds.h"
#include "app/config/BuiltinLexer.h"
#include "app/config/DfmLexer.h"
#include "app/config/TypedIni.h"
#include "platform/files/IniFile.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerproperties.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexersql.h>

namespace zolvi {

namespace {

using A = HighlighterAttribute;

// The style list is taken by value and moved into the attribute, so each table line builds one
// attribute.
A attr(const char *name, QVector<int> styles)
{
    A a;
    a.name = QString::fromLatin1(name);
    a.styles = std::move(styles);
    return a;
}

// Attribute tables: the attribute names and their order are those fonts.ini uses; the styles are
// the editor lexer's.
QVector<A> htmlAttributes()
{
    // An attribute with an empty style list, like "Space", is still read from and written to
    // fonts.ini but colours no style.
    return {attr("Comment", {9, 20, 29, 30}),
            attr("Escape ampersand", {10, 28}),
            attr("Identifier", {3, 4}),
            attr("Reserved word", {1, 11, 12, 13, 21, 22, 23}),
            attr("Space", {}),
            attr("Symbol", {8, 27}),
            attr("Text", {0, 14, 17, 31}),
            attr("Unknown word", {2, 26}),
            attr("Value", {5, 6, 7, 19, 24, 25})};
}

QVector<A> cssAttributes()
{
    return {attr("Comment", {9}),
            attr("Property", {6, 15, 17, 19}),
            attr("Key", {1, 2, 3, 4, 10, 16, 18, 20, 21}),
            attr("Space", {}),
            attr("String", {13, 14}),
            attr("Symbol", {5}),
            attr("Text", {0}),
            attr("Undefined property", {7}),
            attr("Value", {8, 11, 12, 22, 23})};
}

QVector<A> javaScriptAttributes()
{
    return {attr("Comment", {1, 2, 3, 15, 17, 18}),
            attr("Identifier", {11}),
            attr("Reserved word", {5}),
            attr("Non-reserved keyword", {16, 19}),
            attr("Number", {4}),
            attr("Space", {0}),
            attr("String", {6, 7, 12, 13, 14}),
            attr("Symbol", {10})};
}

// The JavaScript styles of the HTML lexer, in the order of javaScriptAttributes().
const QVector<QVector<int>> &htmlScriptStyles()
{
    // Entry i holds the styles for attribute i of javaScriptAttributes(), so both lists must keep
    // the same order and length; the empty entry at index 3 leaves "Non-reserved keyword"
    // uncoloured inside HTML.
    static const QVector<QVector<int>> styles = {{42, 43, 44}, {46}, {47}, {}, {45}, {41}, {48, 49, 51, 52}, {50}};
    return styles;
}

QVector<A> vbscriptAttributes()
{
    return {attr("Comment", {1}),
            attr("Identifier", {7}),
            attr("Reserved word", {3, 10, 11, 12}),
            attr("Number", {2, 8}),
            attr("Space", {0}),
            attr("String", {4, 9}),
            attr("Symbol", {5, 6, 13})};
}

QVector<A> pascalAttributes()
{
    return {attr("Assembler", {14}),
            attr("Comment", {2, 3, 4}),
            attr("Directive", {5, 6}),
            attr("Identifier", {1}),
            attr("Number", {7, 8}),
            attr("Reserved word", {9}),
            attr("Space", {0}),
            attr("String", {10, 11, 12}),
            attr("Symbol", {13})};
}

QVector<A> cppAttributes()
{
    return {attr("Comment", {1, 2, 3, 15, 17, 18, 24}),
            attr("Identifier", {11, 19}),
            attr("Illegal char", {12}),
            attr("Number", {4}),
            attr("Preprocessor", {9}),
            attr("Reserved word", {5, 16}),
            attr("Space", {0}),
            attr("String", {6, 7, 13, 14, 20, 21, 22}),
            attr("Symbol", {10})};
}

QVector<A> javaAttributes()
{
    return {attr("Comment", {1, 2}),
            attr("Documentation", {3, 15, 17, 18}),
            attr("Identifier", {11, 19}),
            attr("Invalid symbol", {12}),
            attr("Number", {4}),
            attr("Reserved word", {5, 16}),
            attr("Space", {0}),
            attr("String", {6, 7, 13}),
            attr("Symbol", {9, 10})};
}

QVector<A> perlAttributes()
{
    return {attr("Comment", {2, 3, 31}),
            attr("Identifier", {11, 40, 41}),
            attr("Invalid symbol", {1}),
            attr("Number", {4}),
            attr("Operator", {10}),
            attr("Reserved word", {5}),
            attr("Space", {0, 21}),
            attr("String", {6, 7, 17, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 42, 43, 44, 54, 55, 57, 61,
                            62, 64, 65, 66}),
            attr("Symbol", {15}),
            attr("Variable", {12, 13, 14})};
}

QVector<A> sqlAttributes()
{
    return {attr("Comment", {1, 2, 3, 13, 15, 17, 18}),
            attr("Identifier", {11, 23}),
            attr("Number", {4}),
            attr("Reserved word", {5, 8, 9, 19, 20, 21, 22}),
            attr("Space", {0}),
            attr("String", {6, 7}),
            attr("Symbol", {10, 24})};
}

QVector<A> phpAttributes()
{
    return {attr("Comment", {124, 125}),
            attr("Identifier", {118}),
            attr("Number", {122}),
            attr("Reserved word", {121}),
            attr("Space", {}),
            attr("String", {119, 120, 126}),
            attr("Symbol", {18, 127}),
            attr("Variable", {123})};
}

QVector<A> asmAttributes()
{
    return {attr("Comment", {1, 11, 15}),
            attr("Identifier", {5}),
            attr("Reserved word", {6, 7, 8, 9, 10, 14}),
            attr("Number", {2}),
            attr("Space", {0}),
            attr("String", {3, 12, 13}),
            attr("Symbol", {4})};
}

QVector<A> dfmAttributes()
{
    // The styles come from TDfmLexer's own enum, so "Space" colours its Default style and every
    // attribute colours exactly one style.
    return {attr("Comment", {TDfmLexer::Comment}),
            attr("Identifier", {TDfmLexer::Identifier}),
            attr("Reserved word", {TDfmLexer::Keyword}),
            attr("Number", {TDfmLexer::Number}),
            attr("Space", {TDfmLexer::Default}),
            attr("String", {TDfmLexer::String}),
            attr("Symbol", {TDfmLexer::Symbol})};
}

QVector<A> iniAttributes()
{
    return {attr("Comment", {1}),
            attr("Text", {0}),
            attr("Section", {2}),
            attr("Key", {5}),
            attr("Space", {}),
            attr("String", {4}),
            attr("Symbol", {3})};
}

QVector<A> pythonAttributes()
{
    return {attr("Comment", {1, 12}),
            attr("Identifier", {8, 9, 11, 15}),
            attr("Reserved word", {5}),
            attr("Non-reserved keyword", {14}),
            attr("Number", {2}),
            attr("Space", {0}),
            attr("String", {3, 4, 6, 7, 13, 16, 17, 18, 19}),
            attr("Symbol", {10})};
}

QColor edgeColor(TColor c, const QColor &fallback)
{
    // When the colour does not convert, styleOne's fallbacks give black text on white paper, the
    // same as the defaults in HighlighterAttribute.
    const QColor q = toQColor(c);
    return q.isValid() ? q : fallback;
}

void styleOne(QsciLexer *lexer, int style, const HighlighterAttribute &a, const QFont &baseFont)
{
    // Each style gets a copy of the base font, so family and size stay the editor's and only the
    // four flags vary by attribute.
    QFont f = baseFont;
    f.setBold(a.bold);
    f.setItalic(a.italic);
    f.setUnderline(a.underline);
    f.setStrikeOut(a.strikeOut); // drawn by the strike indicator (StruckStyles)
    lexer->setFont(f, style);
    lexer->setColor(edgeColor(a.foreground, Qt::black), style);
    lexer->setPaper(edgeColor(a.background, Qt::white), style);
}

} // namespace

THighlighter::THighlighter(QString objectName, QString languageName, LexerClass lexerClass,
                           QVector<HighlighterAttribute> attributes)
    : m_objectName(std::move(objectName)), m_languageName(std::move(languageName)), m_class(lexerClass),
      m_attributes(std::move(attributes))
{
}

HighlighterAttribute *THighlighter::attribute(const QString &name)
{
    // Linear search, first match by exact name; the pointer points into m_attributes, and resizing
    // that vector invalidates it.
    for (HighlighterAttribute &a : m_attributes)
        if (a.name == name)
            return &a;
    return nullptr;
}

void THighlighter::applyTo(QsciLexer *lexer, const QFont &baseFont) const
{
    // A null lexer is ignored, so a nullptr from createLexer can be passed straight in.
    if (!lexer)
        return;
    // Stx_JSC's own style numbers belong to the standalone JavaScript lexer; when it is applied to
    // an HTML lexer, its attributes are mapped by index through htmlScriptStyles instead.
    const bool scriptInHtml = m_class == LexerClass::JavaScript && qobject_cast<QsciLexerHTML *>(lexer);
    for (int i = 0; i < m_attributes.size(); ++i) {
        // value(i) gives an empty list past the table's end, so an attribute without a counterpart
        // colours nothing.
        const QVector<int> &styles = scriptInHtml ? htmlScriptStyles().value(i) : m_attributes.at(i).styles;
        // A style listed under two attributes keeps the later attribute's look.
        for (int style : styles)
            styleOne(lexer, style, m_attributes.at(i), baseFont);
    }
}

QsciLexer *createLexer(LexerClass lexerClass, QObject *parent)
{
    // PHP shares the HTML lexer with HTML, so Stx_PHP's style numbers are applied to a THtmlLexer;
    // VBScript and Asm use TBuiltinLexer with its own tables.
    switch (lexerClass) {
    case LexerClass::Html:
    case LexerClass::Php: return new THtmlLexer(parent);
    case LexerClass::Css: return new QsciLexerCSS(parent);
    case LexerClass::JavaScript: return new QsciLexerJavaScript(parent);
    case LexerClass::VBScript: return new TBuiltinLexer(TBuiltinLexer::vbscript(), parent);
    case LexerClass::Pascal: return new QsciLexerPascal(parent);
    case LexerClass::Cpp: return new QsciLexerCPP(parent);
    case LexerClass::Java: return new QsciLexerJava(parent);
    case LexerClass::Perl: return new QsciLexerPerl(parent);
    case LexerClass::Sql: return new QsciLexerSQL(parent);
    case LexerClass::Asm: return new TBuiltinLexer(TBuiltinLexer::x86asm(), parent);
    case LexerClass::Dfm: return new TDfmLexer(parent);
    case LexerClass::Ini: return new QsciLexerProperties(parent);
    case LexerClass::Python: return new QsciLexerPython(parent);
    }
    // Reached only for a value outside the listed cases.
    return nullptr;
}

THighlighters::THighlighters()
{
    // m_list owns every highlighter; byName and layersForKind hand out raw pointers that live as
    // long as this object.
    auto add = [this](const char *name, const char *language, LexerClass cls, QVector<A> attrs) {
        m_list.push_back(std::make_unique<THighlighter>(QString::fromLatin1(name), QString::fromLatin1(language),
                                                        cls, std::move(attrs)));
    };
    // This order is the fonts.ini order that loadFonts and writeFonts follow and that all()
    // returns; sections join language and attribute names, so "HTML Document" and "Comment" give
    // "HTML DocumentComment".
    add("Stx_HTML", "HTML Document", LexerClass::Html, htmlAttributes());
    add("Stx_CSS", "Cascading Style Sheet", LexerClass::Css, cssAttributes());
    add("Stx_JSC", "JavaScript", LexerClass::JavaScript, javaScriptAttributes());
    add("Stx_VBS", "MS VBScript", LexerClass::VBScript, vbscriptAttributes());
    add("Stx_PAS", "ObjectPascal", LexerClass::Pascal, pascalAttributes());
    add("Stx_CPP", "C/C++", LexerClass::Cpp, cppAttributes());
    add("Stx_JAVA", "Java", LexerClass::Java, javaAttributes());
    add("Stx_PERL", "Perl", LexerClass::Perl, perlAttributes());
    add("Stx_SQL", "SQL", LexerClass::Sql, sqlAttributes());
    add("Stx_PHP", "PHP", LexerClass::Php, phpAttributes());
    add("Stx_ASM", "x86 Assembly", LexerClass::Asm, asmAttributes());
    add("Stx_DFM", "DFM", LexerClass::Dfm, dfmAttributes());
    add("Stx_INI", "INI", LexerClass::Ini, iniAttributes());
    add("Stx_Python", "Python", LexerClass::Python, pythonAttributes());
}

THighlighter *THighlighters::byName(const QString &objectName) const
{
    for (const auto &h : m_list)
        if (h->objectName() == objectName)
            return h.get();
    return nullptr;
}

std::vector<const THighlighter *> THighlighters::layersForKind(int kind) const
{
    // Kind order: TXT, HTML, CSS, JS, VBS, PAS, CPP, JAVA, PERL, SQL, PHP, ASM, DFM, INI, PYTHON.
    static const char *const own[KindCount] = {nullptr,    nullptr,    "Stx_CSS", "Stx_JSC",  "Stx_VBS",
                                               "Stx_PAS",  "Stx_CPP",  "Stx_JAVA", "Stx_PERL", "Stx_SQL",
                                               "Stx_PHP",  "Stx_ASM",  "Stx_DFM", "Stx_INI",  "Stx_Python"};
    // own is indexed by kind, so its order must match the kind numbers; TXT and HTML have nullptr
    // because neither has a single highlighter of its own.
    std::vector<const THighlighter *> layers;
    // Invalid kinds and plain text get no layers, which createLexerForKind turns into nullptr.
    if (!IsValidKind(kind) || kind == KindTXT)
        return layers;
    if (kind == KindHTML || kind == KindPHP) {
        // HTML and PHP start with Stx_HTML and then Stx_JSC: KindHTML gives those two layers, and
        // KindPHP gives them followed by Stx_PHP, which is applied last.
        layers.push_back(byName(QStringLiteral("Stx_HTML")));
        layers.push_back(byName(QStringLiteral("Stx_JSC")));
    }
    if (own[kind])
        layers.push_back(byName(QString::fromLatin1(own[kind])));
    return layers;
}

QsciLexer *THighlighters::createLexerForKind(int kind, const QFont &baseFont, QObject *parent) const
{
    const std::vector<const THighlighter *> layers = layersForKind(kind);
    if (layers.empty())
        return nullptr;
    // For HTML the last layer is Stx_JSC, whose class is JavaScript, so the HTML class is forced;
    // for PHP the last layer has class Php, which createLexer also turns into the HTML lexer.
    const LexerClass cls = kind == KindHTML ? LexerClass::Html : layers.back()->lexerClass();
    QsciLexer *lexer = createLexer(cls, parent);
    // Colouring goes through applyToLexer, so a new lexer and a recoloured one look the same.
    applyToLexer(kind, lexer, baseFont);
    return lexer;
}

void THighlighters::applyToLexer(int kind, QsciLexer *lexer, const QFont &baseFont) const
{
    if (!lexer)
        return;
    // The base font goes on every style first (style -1 means all styles in QScintilla), so a
    // style that no attribute lists keeps the plain base font.
    lexer->setDefaultFont(baseFont);
    lexer->setFont(baseFont, -1);
    for (const THighlighter *h : layersForKind(kind))
        h->applyTo(lexer, baseFont);
    // Only KindHTML gets this; PHP documents keep these styles as the layers left them.
    if (kind == KindHTML) {
        // Stx_WEB marks where a script begins.
        QFont bold = baseFont;
        bold.setBold(true);
        // These two styles are painted after the layers, so they override whatever Stx_HTML gave
        // them.
        for (int style : {int(QsciLexerHTML::JavaScriptStart), int(QsciLexerHTML::Script)}) {
            lexer->setFont(bold, style);
            lexer->setColor(Qt::black, style);
            lexer->setPaper(Qt::yellow, style);
        }
    }
}

QStringList THighlighters::loadFonts(const QString &iniPath)
{
    // TypedIni returns the default for a value it cannot read and adds a line to faults, which is
    // the answer.
    TypedIni ini(iniPath);
    for (const auto &h : m_list) {
        for (HighlighterAttribute &a : h->attributes()) {
            const QString section = h->sectionName(a);
            a.bold = ini.boolean(section, QStringLiteral("Bold"), false);
            a.italic = ini.boolean(section, QStringLiteral("Italic"), false);
            a.underline = ini.boolean(section, QStringLiteral("Under"), false);
            a.strikeOut = ini.boolean(section, QStringLiteral("Strike"), false);
            // Colours are stored as names and converted here; the defaults "clBlack" and "clWhite"
            // give the plain black on white of a missing key.
            a.foreground = StringToColor(ini.color(section, QStringLiteral("FColor"), QStringLiteral("clBlack")));
            a.background = StringToColor(ini.color(section, QStringLiteral("BGColor"), QStringLiteral("clWhite")));
        }
    }
    return ini.faults;
}

void THighlighters::saveFonts(const QString &iniPath) const
{
    IniFile ini(iniPath);
    ini.BeginUpdate(); // one write of the file for all the keys
    writeFonts(ini);
    ini.EndUpdate();
}

void THighlighters::writeFonts(IniFile &ini) const
{
    // The section and key names must match those loadFonts reads, or a saved value comes back as
    // its default.
    for (const auto &h : m_list) {
        for (const HighlighterAttribute &a : h->attributes()) {
            const QString section = h->sectionName(a);
            ini.WriteBool(section, QStringLiteral("Bold"), a.bold);
            ini.WriteBool(section, QStringLiteral("Italic"), a.italic);
            ini.WriteBool(section, QStringLiteral("Under"), a.underline);
            ini.WriteBool(section, QStringLiteral("Strike"), a.strikeOut);
            // ColorToString is the counterpart of the StringToColor that loadFonts uses, so a
            // written colour reads back unchanged.
            ini.WriteString(section, QStringLiteral("FColor"), ColorToString(a.foreground));
            ini.WriteString(section, QStringLiteral("BGColor"), ColorToString(a.background));
        }
    }
}

} // namespace zolvi
