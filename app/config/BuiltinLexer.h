#pragma once
// A lexer that names one of the editor control's built-in lexers that has no class of its own
// (VBScript, x86 assembler): language, keyword lists and style descriptions are given as data.
#include <Qsci/qscilexer.h>

#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace zolvi {

class TBuiltinLexer : public QsciLexer
{
    Q_OBJECT
public:
    struct Definition
    {
        const char *language;           // shown name
        const char *lexerName;          // the built-in lexer ("vbscript", "asm")
        bool caseSensitive;
        QMap<int, QByteArray> keywords; // keyword set (1-based) -> blank-separated words
        QMap<int, QString> styles;      // style number -> description
    };

    explicit TBuiltinLexer(const Definition &definition, QObject *parent = nullptr);

    const char *language() const override { return m_def.language; }
    const char *lexer() const override { return m_def.lexerName; }
    bool caseSensitive() const override { return m_def.caseSensitive; }
    const char *keywords(int set) const override;
    QString description(int style) const override;

    static Definition vbscript();
    static Definition x86asm();

private:
    Definition m_def;
};

} // namespace zolvi
