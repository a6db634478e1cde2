/*
 * A small tag walker over text. THtmlParser keeps the whole text, a cursor and the current tag's
 * start and length, all 1-based with 0 meaning none. TTag splits the text between "<" and ">" into
 * a name and blank-separated parameters, keeping quoted parts together. When the current tag is
 * edited through TTag, its OnChange calls TagChanged, which rewrites that tag in the text; TParams
 * passes its own changes on to its owning tag.
 */
#include "app/config/TagParser.h"

#include <algorithm>

namespace zolvi {

namespace {

// Characters with codes up to 32 removed at both ends.
QStringView trimControl(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.sliced(b, e - b);
}

} // namespace

// A list with no owning tag stops after the base handling.
void TParams::Changed()
{
    StringList::Changed();
    if (fTag)
        fTag->DoChange();
}

// ---------------------------------------------------------------------------------------------

TTag::TTag()
{
    m_params.fTag = this;
}

// Only ASCII a to z is upper-cased, so "group" gives GROUP and other letters stay as written.
QString TTag::Name() const
{
    QString upper = m_name;
    for (QChar &c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return upper;
}

void TTag::SetName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    DoChange();
}

QString TTag::Text() const
{
    QString text = m_name;
    for (int i = 0; i < m_params.Count(); ++i)
        text += QLatin1Char(' ') + m_params.Strings(i);
    return text;
}

// The name runs to the first blank. The rest splits at blanks outside quotes and right after each
// closing quote; each piece is trimmed of control characters and dropped when empty. A quote of
// the other kind inside quotes is plain text. Example: ITEM caption="Nowy plik" typ=x gives ITEM,
// caption="Nowy plik" and typ=x.
void TTag::SetText(const QString &text)
{
    const QStringView s(text);
    const qsizetype n = s.size();
    qsizetype i = 0; // 0-based from here on
    while (i < n && s[i] != QLatin1Char(' '))
        ++i;
    m_name = s.first(i).toString();

    qsizetype start = i + 1;
    m_params.Clear();
    auto cut = [&](qsizetype at) { // takes start..at inclusive
        const QStringView piece = trimControl(s.sliced(start, at - start + 1));
        if (!piece.isEmpty())
            m_params.Add(piece.toString());
        start = at + 1;
    };
    bool inDouble = false, inSingle = false;
    for (i = start; i < n; ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            if (c == QLatin1Char('"') && !inSingle)
                inDouble = !inDouble;
            else if (c == QLatin1Char('\'') && !inDouble)
                inSingle = !inSingle;
            if (!inDouble && !inSingle)
                cut(i);
        } else if (c == QLatin1Char(' ') && !inDouble && !inSingle) {
            cut(i);
        }
    }
    if (start < n)
        cut(n - 1);
}

void TTag::DoChange()
{
    if (OnChange)
        OnChange();
}

// ---------------------------------------------------------------------------------------------

THtmlParser::THtmlParser()
{
    SetText(QString());
}

void THtmlParser::SetText(const QString &text)
{
    m_text = text;
    GotoBeginning();
}

// A from below 1 searches from the start. Example: finding "<" in "a<b" from 1 gives 2.
int THtmlParser::FindCharForward(const QString &text, QChar ch, int from)
{
    const qsizetype i = text.indexOf(ch, std::max(from, 1) - 1);
    return i < 0 ? 0 : int(i + 1);
}

int THtmlParser::FindCharBackward(const QString &text, QChar ch, int from)
{
    from = std::min<qsizetype>(from, text.size());
    if (from < 1)
        return 0;
    return int(text.lastIndexOf(ch, from - 1) + 1);
}

// Both ends are 1-based and inclusive.
QString THtmlParser::span(int from, int to) const
{
    from = std::max(from, 1);
    return to < from ? QString() : m_text.mid(from - 1, to - from + 1);
}

void THtmlParser::CheckPosition()
{
    if (m_position < 1)
        m_position = 1;
    else if (m_position > m_text.size())
        m_position = int(m_text.size());
}

// With no current tag, the search starts without stepping, so a "<" at position 1 is found; later
// moves step one character so the same tag is not found again. Example, forward over <A>xy<B> with
// A current: the step gives 2, the next tag spans 6 to 8, and the ">" at 3 starts the text between
// at 4, giving xy. A "<" with no ">" counts as not found, and the text between then runs to the
// end.
bool THtmlParser::MoveToTag(bool forward)
{
    if (m_text.isEmpty())
        return false;
    if (m_tagStart != 0) {
        m_position += forward ? 1 : -1;
        CheckPosition();
    }
    const int length = int(m_text.size());
    int open = 0, close = 0, from = 0, to = 0;
    if (forward) {
        open = FindCharForward(m_text, QLatin1Char('<'), m_position);
        close = open ? FindCharForward(m_text, QLatin1Char('>'), open) : 0;
        // The text between begins behind a ">" that stands before the next "<" (the previous tag's).
        const int searchFrom = std::clamp(m_position, 1, length + 1);
        const int limit = open ? open : length + 1;
        const qsizetype gt = QStringView(m_text).sliced(searchFrom - 1, limit - searchFrom).indexOf(QLatin1Char('>'));
        from = gt >= 0 ? int(searchFrom + gt + 1) : searchFrom;
        to = open - 1;
    } else {
        to = m_position;
        close = FindCharBackward(m_text, QLatin1Char('>'), m_position);
        open = close ? FindCharBackward(m_text, QLatin1Char('<'), close) : 0;
        from = close + 1;
    }
    const bool found = open != 0 && close != 0;
    if (found) {
        m_position = open;
        m_tagStart = open;
        m_tagLength = close - open + 1;
        SetTagText(span(open + 1, close - 1));
    } else {
        if (forward) {
            m_position = length;
            to = length;
        } else {
            m_position = 1;
            from = 1;
        }
        m_tagStart = 0;
        m_tagLength = 0;
        SetTagText(QString());
    }
    m_contentStart = from;
    m_textBetween = span(from, to);
    return found;
}

// OnChange is detached so that change notices raised while the tag is refilled cannot reach
// TagChanged and rewrite m_text.
void THtmlParser::SetTagText(const QString &text)
{
    m_tag.OnChange = nullptr;
    m_tag.SetText(text);
    m_tag.OnChange = [this] { TagChanged(); };
}

void THtmlParser::ClearTag()
{
    SetTagText(QString());
    m_tagStart = 0;
    m_tagLength = 0;
}

void THtmlParser::ClearTextBetween()
{
    m_textBetween.clear();
    m_contentStart = 0;
}

void THtmlParser::GotoBeginning()
{
    m_position = 0;
    ClearTag();
    ClearTextBetween();
}

void THtmlParser::GotoEnd()
{
    m_position = int(m_text.size());
    ClearTag();
    ClearTextBetween();
}

void THtmlParser::InsertTag(const TTag &tag)
{
    CheckPosition();
    const QString text = QLatin1Char('<') + tag.Text() + QLatin1Char('>');
    m_text.insert(std::max(m_position - 1, 0), text);
    NextTag();
}

void THtmlParser::InsertText(const QString &text)
{
    CheckPosition();
    ClearTextBetween();
    // The inserted text would shift the current tag away from where it is recorded.
    ClearTag();
    m_text.insert(std::max(m_position - 1, 0), text);
    m_position += int(text.size());
}

void THtmlParser::RemoveTag()
{
    if (m_tagStart == 0)
        return;
    m_text.remove(m_tagStart - 1, m_tagLength);
    ClearTag();
    ClearTextBetween();
}

void THtmlParser::SetTextBetween(const QString &text)
{
    if (m_contentStart == 0 || text == m_textBetween)
        return;
    // A tag behind the text between moves by the length change: replacing xy with abcd moves a tag
    // at 6 to 8.
    if (m_tagStart != 0 && m_contentStart <= m_tagStart) {
        const int delta = int(text.size() - m_textBetween.size());
        m_tagStart += delta;
        m_position = m_tagStart; // the cursor stays on the current tag's "<"
    }
    m_text.replace(m_contentStart - 1, m_textBetween.size(), text);
    m_textBetween = text;
}

void THtmlParser::TagChanged()
{
    if (m_tagStart == 0)
        return;
    // The 1-based start used as a 0-based index points just past "<", so only the inner text goes
    // and the new text is put back between "<" and ">". Example: <A> at 1 with length 3 loses only
    // A.
    m_text.remove(m_tagStart, m_tagLength - 2);
    const QString s = m_tag.Text();
    if (m_tagStart < m_contentStart)
        m_contentStart += int(s.size()) + 2 - m_tagLength;
    m_tagLength = int(s.size()) + 2;
    m_text.insert(m_tagStart, s);
}

void THtmlParser::LoadFromFile(const QString &fileName)
{
    StringList lines;
    lines.LoadFromFile(fileName);
    SetText(lines.Text());
}

void THtmlParser::SaveToFile(const QString &fileName) const
{
    StringList lines;
    lines.SetText(m_text);
    lines.SaveToFile(fileName);
}

} // namespace zolvi
