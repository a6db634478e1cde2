#pragma once
// The main window's syntax highlighters Stx_HTML ... Stx_Python and Stx_WEB: for each, its
// language name and its attributes (name, styles of the editor lexer, font style, colours), the
// way fonts.ini names, reads and writes them ("language name" + "attribute name").
#include "platform/text/ColorCodec.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

class QsciLexer;

namespace zolvi {

class IniFile;

struct HighlighterAttribute
{
    QString name;            // "Comment", "Reserved word", ...
    QVector<int> styles;     // lexer styles it colours
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    TColor foreground = clBlack;
    TColor background = clWhite;
};

enum class LexerClass { Html, Css, JavaScript, VBScript, Pascal, Cpp, Java, Perl, Sql, Php, Asm, Dfm, Ini, Python };

class THighlighter
{
public:
    THighlighter(QString objectName, QString languageName, LexerClass lexerClass,
                 QVector<HighlighterAttribute> attributes);

    const QString &objectName() const { return m_objectName; }    // "Stx_HTML"
    const QString &languageName() const { return m_languageName; } // "HTML Document"
    LexerClass lexerClass() const { return m_class; }
    QVector<HighlighterAttribute> &attributes() { return m_attributes; }
    const QVector<HighlighterAttribute> &attributes() const { return m_attributes; }
    HighlighterAttribute *attribute(const QString &name);

    // The fonts.ini section of an attribute: language name followed directly by its name.
    QString sectionName(const HighlighterAttribute &attribute) const { return m_languageName + attribute.name; }

    // Colours and font styles of the attributes onto a lexer of this highlighter's class.
    void applyTo(QsciLexer *lexer, const QFont &baseFont) const;

private:
    QString m_objectName;
    QString m_languageName;
    LexerClass m_class;
    QVector<HighlighterAttribute> m_attributes;
};

// A new editor lexer of a class (owned by `parent`).
QsciLexer *createLexer(LexerClass lexerClass, QObject *parent);

class THighlighters
{
public:
    THighlighters();

    // The fourteen highlighters in fonts.ini order (Stx_HTML ... Stx_Python).
    const std::vector<std::unique_ptr<THighlighter>> &all() const { return m_list; }
    THighlighter *byName(const QString &objectName) const; // "Stx_CSS"; nullptr when none

    // The highlighter layers of a document kind: none for plain text or an unknown kind; for HTML
    // Stx_WEB, which is HTML with embedded scripts coloured by Stx_HTML and Stx_JSC (script start
    // markers bold on yellow); for PHP the same and Stx_PHP; else the kind's own highlighter.
    std::vector<const THighlighter *> layersForKind(int kind) const;
    // A new lexer for a document kind, coloured from the highlighters; nullptr for plain text.
    QsciLexer *createLexerForKind(int kind, const QFont &baseFont, QObject *parent) const;
    // Recolours a lexer made by createLexerForKind (after a fonts.ini load or a dialog change).
    void applyToLexer(int kind, QsciLexer *lexer, const QFont &baseFont) const;

    // fonts.ini: every attribute of every highlighter, in order. Reading sets the six values of each
    // attribute (a missing section or key gives plain black on white; so does a value that is not what
    // its key needs, and the answer has a line for it naming the section and the key). Writing writes
    // all six keys of every attribute.
    QStringList loadFonts(const QString &iniPath);
    void saveFonts(const QString &iniPath) const;
    void writeFonts(IniFile &ini) const;

private:
    std::vector<std::unique_ptr<THighlighter>> m_list;
};

} // namespace zolvi
