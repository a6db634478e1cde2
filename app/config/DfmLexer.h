#pragma once
// Lexer of form description text (DFM): object headers, properties, numbers, strings, symbols.
#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QList>

namespace zolvi {

class TDfmLexer : public QsciLexerCustom
{
    Q_OBJECT
public:
    enum Style { Default = 0, Comment = 1, Identifier = 2, Keyword = 3, Number = 4, String = 5, Symbol = 6 };

    explicit TDfmLexer(QObject *parent = nullptr);

    const char *language() const override { return "DFM"; }
    QString description(int style) const override;
    bool caseSensitive() const override { return false; }
    void styleText(int start, int end) override;

    // The styled runs of a text: (length, style) pairs covering it. Strings end at the line end;
    // "{ }" comments may span lines: `inComment` says whether one is open at the start (in) and at
    // the end (out).
    static QList<QPair<int, int>> styleRuns(const QByteArray &text, bool &inComment);
};

} // namespace zolvi
