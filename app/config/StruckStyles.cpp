#include "app/config/StruckStyles.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <bitset>
#include <utility>
#include <vector>

namespace zolvi {

namespace {

constexpr char kIndicatorProperty[] = "zolviStrikeIndicator";
constexpr int kStyles = 256;
using Sci = QsciScintillaBase;

// A stretch of bytes [from, to) struck through in one colour (an indicator value).
struct Run
{
    long from;
    long to;
    long value;
    bool operator==(const Run &) const = default;
};

std::bitset<kStyles> struckStyles(const QsciLexer *lexer)
{
    std::bitset<kStyles> struck;
    if (lexer)
        for (int style = 0; style < kStyles; ++style)
            struck[size_t(style)] = lexer->font(style).strikeOut();
    return struck;
}

// The whole lines in view, as byte positions [from, to).
std::pair<long, long> linesInView(const QsciScintilla *e)
{
    const long first = e->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long count = e->SendScintilla(Sci::SCI_LINESONSCREEN);
    const long firstLine = e->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, first);
    const long lastLine = e->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, first + count + 1);
    return {e->SendScintilla(Sci::SCI_POSITIONFROMLINE, firstLine),
            e->SendScintilla(Sci::SCI_GETLINEENDPOSITION, lastLine)};
}

// The runs the struck styles ask for between from and to.
std::vector<Run> wantedRuns(const QsciScintilla *e, const std::bitset<kStyles> &struck, long from, long to)
{
    std::vector<Run> runs;
    for (long pos = from; pos < to; ++pos) {
        const int style = int(e->SendScintilla(Sci::SCI_GETSTYLEAT, pos)) & (kStyles - 1);
        if (!struck[size_t(style)])
            continue;
        const long colour = e->SendScintilla(Sci::SCI_STYLEGETFORE, style) & Sci::SC_INDICVALUEMASK;
        const long value = colour | Sci::SC_INDICVALUEBIT;
        if (!runs.empty() && runs.back().to == pos && runs.back().value == value)
            runs.back().to = pos + 1;
        else
            runs.push_back({pos, pos + 1, value});
    }
    return runs;
}

// The runs the indicator holds between from and to.
std::vector<Run> presentRuns(const QsciScintilla *e, int indicator, long from, long to)
{
    std::vector<Run> runs;
    for (long pos = from; pos < to;) {
        const long value = e->SendScintilla(Sci::SCI_INDICATORVALUEAT, indicator, pos);
        long end = e->SendScintilla(Sci::SCI_INDICATOREND, indicator, pos);
        if (end <= pos || end > to)
            end = to;
        if (value)
            runs.push_back({pos, end, value});
        pos = end;
    }
    return runs;
}

void strikeLinesInView(QsciScintilla *e, int indicator)
{
    const std::bitset<kStyles> struck = struckStyles(e->lexer());
    // With nothing struck, the whole text loses the indicator; else the lines in view follow their styles.
    const auto [from, to] = struck.none() ? std::pair<long, long>{0, e->SendScintilla(Sci::SCI_GETLENGTH)}
                                          : linesInView(e);
    const std::vector<Run> wanted = struck.none() ? std::vector<Run>{} : wantedRuns(e, struck, from, to);
    if (presentRuns(e, indicator, from, to) == wanted)
        return;
    e->SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
    e->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, from, to - from);
    for (const Run &r : wanted) {
        e->SendScintilla(Sci::SCI_SETINDICATORVALUE, r.value);
        e->SendScintilla(Sci::SCI_INDICATORFILLRANGE, r.from, r.to - r.from);
    }
}

// Brings the indicator up to date once control is back in the event loop after a paint; a change
// paints again, which then finds nothing to do.
class StrikeKeeper : public QObject
{
public:
    StrikeKeeper(QsciScintilla *editor, int indicator) : QObject(editor), m_editor(editor), m_indicator(indicator)
    {
        connect(editor, &QsciScintillaBase::SCN_PAINTED, this, [this] {
            if (m_pending)
                return;
            m_pending = true;
            QMetaObject::invokeMethod(this, [this] {
                m_pending = false;
                if (m_editor)
                    strikeLinesInView(m_editor, m_indicator);
            }, Qt::QueuedConnection);
        });
    }

private:
    QPointer<QsciScintilla> m_editor;
    int m_indicator;
    bool m_pending = false;
};

} // namespace

void ShowStruckStyles(QsciScintilla *editor)
{
    if (!editor || StruckStylesIndicator(editor) >= 0)
        return;
    const int indicator = editor->indicatorDefine(QsciScintilla::StrikeIndicator);
    if (indicator < 0)
        return;
    // Each run's value carries the colour of the text it strikes.
    editor->SendScintilla(Sci::SCI_INDICSETFLAGS, indicator, Sci::SC_INDICFLAG_VALUEBEFORE);
    editor->setProperty(kIndicatorProperty, indicator);
    new StrikeKeeper(editor, indicator);
}

int StruckStylesIndicator(const QsciScintilla *editor)
{
    const QVariant indicator = editor ? editor->property(kIndicatorProperty) : QVariant();
    return indicator.isValid() ? indicator.toInt() : -1;
}

} // namespace zolvi
