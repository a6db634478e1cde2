#pragma once
// The HTML lexer with the elements and attributes of HTML5 among its known tags and attributes (the
// editor control's own list stops at HTML 4).
#include <Qsci/qscilexerhtml.h>

namespace zolvi {

class THtmlLexer : public QsciLexerHTML
{
    Q_OBJECT
public:
    using QsciLexerHTML::QsciLexerHTML;
    const char *keywords(int set) const override;
};

} // namespace zolvi
