/*
 * Implements the search engine and the Find, Replace and FindNext operations for a single
 * document. SearchText computes a SearchOutcome (count, edits and new selection) from a plain text
 * and a 0-based selection without touching an editor. EditorSearchReplace feeds it the editor's
 * model text and applies the outcome back to that editor. The document operations store the
 * dialog's choices in the shared searchState, so that FindNext can repeat them later. All three
 * operations report a miss through the host's message box.
 */
#include "app/search/SearchReplace.h"

#include "app/documents/DocumentHost.h"
#include "app/documents/EditorControl.h"
#include "app/documents/DocumentClosed.h"

#include <QPointer>

#include <algorithm>

namespace zolvi {

namespace {

// Caption and text of the message that searchOrTell shows when nothing was found or replaced.
const QString kNotFoundCaption = QStringLiteral("Ważna wiadomość");
const QString kNotFoundText = QStringLiteral("Nie znaleziono wyrażenia");

// Word characters for the whole-word test: letters, digits and underscore; everything else,
// including punctuation and whitespace, is a boundary.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Holds references to the text and the search string, so it must not outlive them; SearchText
// builds it as a local.
struct Matcher
{
    const QString &text;
    const QString &search;
    bool caseSensitive;
    bool wholeWord;

    bool at(qsizetype p) const
    {
        if (!MatchesAt(text, p, search, caseSensitive))
            return false;
        if (!wholeWord)
            return true;
        const qsizetype end = p + search.size();
        // Both ends must sit at a word boundary, and the text's edges count as boundaries. For
        // example, "ab" in "xab ab" fails at 1 because 'x' precedes it, and matches at 4.
        return (p == 0 || !isWordChar(text.at(p - 1))) && (end >= text.size() || !isWordChar(text.at(end)));
    }
};

} // namespace

// A function-local static, created on first use and shared by every document, so FindNext in one
// document repeats a search made in another.
SearchState &searchState()
{
    static SearchState state;
    return state;
}

// Covers only the dialog's search bits; the callers add soReplace and soReplaceAll themselves.
quint8 FindDialogValues::searchBits() const
{
    quint8 bits = 0;
    if (matchCase)
        bits |= soMatchCase;
    if (wholeWord)
        bits |= soWholeWord;
    if (backward)
        bits |= soBackwards;
    if (selectedOnly)
        bits |= soSelectedOnly;
    if (entireScope)
        bits |= soEntireScope;
    return bits;
}

bool MatchesAt(const QString &text, qsizetype pos, const QString &pattern, bool caseSensitive)
{
    // A start before 0, or a pattern running past the end, is no match. An empty pattern matches
    // at any pos up to text.size().
    if (pos < 0 || pos + pattern.size() > text.size())
        return false;
    const QChar *t = text.constData() + pos;
    const QChar *f = pattern.constData();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (t[i] == f[i])
            continue;
        // Identical characters pass at once; otherwise they pass only without case sensitivity and
        // only when their upper-case forms agree.
        if (caseSensitive || t[i].toUpper() != f[i].toUpper())
            return false;
    }
    return true;
}

SearchOutcome SearchText(const QString &text, int selStart, int selEnd, const QString &search,
                         const QString &replace, quint8 options)
{
    SearchOutcome out;
    out.selStart = selStart;
    out.selEnd = selEnd;
    const int n = int(search.size());
    // An empty search returns the caller's selection unchanged with count 0.
    if (n == 0)
        return out;
    const int length = int(text.size());
    const bool backward = options & soBackwards;
    int scopeStart = 0;
    int scopeEnd = length;
    // The scope narrows only when soSelectedOnly is set and the selection is non-empty; otherwise
    // the whole text is searched even with that flag.
    if ((options & soSelectedOnly) && selStart < selEnd) {
        scopeStart = std::clamp(selStart, 0, length);
        scopeEnd = std::clamp(selEnd, 0, length);
    }
    // With soEntireScope the search starts at the scope's edge in its direction. Otherwise it
    // starts at the caret side, clamped into the scope: forward from selEnd, backward from
    // selStart. For example, forward with selection [3,5) starts at 5.
    int pos;
    if (options & soEntireScope)
        pos = backward ? scopeEnd : scopeStart;
    else
        pos = std::clamp(backward ? selStart : selEnd, scopeStart, scopeEnd);

    const Matcher match{text, search, bool(options & soMatchCase), bool(options & soWholeWord)};
    const bool replacing = options & (soReplace | soReplaceAll);
    const bool all = replacing && (options & soReplaceAll);
    QList<int> found;
    if (!backward) {
        // Every match must end at or before scopeEnd. In replace-all mode p += n - 1, followed by
        // ++p, resumes right after a hit, so hits never overlap: "aa" in "aaaa" gives 0 and 2.
        for (int p = pos; p + n <= scopeEnd; ++p) {
            if (!match.at(p))
                continue;
            found.append(p);
            if (!all)
                break;
            p += n - 1;
        }
    } else {
        // Backward, a match must end at or before pos. prepend keeps found in text order, and p -=
        // n - 1, followed by --p, makes the next match end at or before this hit's start.
        for (int p = pos - n; p >= scopeStart; --p) {
            if (!match.at(p))
                continue;
            found.prepend(p);
            if (!all)
                break;
            p -= n - 1;
        }
    }
    out.count = int(found.size());
    if (found.isEmpty())
        return out;
    // A plain search selects the only hit found, which lies nearest the caret in the search
    // direction.
    if (!replacing) {
        out.selStart = found.first();
        out.selEnd = found.first() + n;
        return out;
    }
    for (int p : found)
        out.edits.append({p, p + n, replace});
    const int m = int(replace.size());
    // Offsets after the edits: every earlier replacement shifts the text by m - n.
    const int shift = m - n;
    if (!backward) {
        // Forward, the caret goes after the last replacement. Every earlier edit moves it by
        // shift. Example: hits at 2 and 10, n = 3, m = 5 gives last = 12 and a caret at 17.
        const int last = found.last() + shift * (int(found.size()) - 1);
        out.selStart = out.selEnd = last + m;
    } else {
        // Backward, the caret stays at the first hit's start, which no earlier edit moves.
        out.selStart = out.selEnd = found.first();
    }
    return out;
}

QString ApplyEdits(const QString &text, const QList<TextEdit> &edits)
{
    QString result = text;
    // Edits are applied from the last to the first, so each replacement leaves the original
    // offsets of the edits before it valid. This relies on the ascending, non-overlapping order
    // that SearchText produces.
    for (auto it = edits.crbegin(); it != edits.crend(); ++it)
        result.replace(it->from, it->to - it->from, it->text);
    return result;
}

int EditorSearchReplace(EditorControl &editor, const QString &search, const QString &replace, quint8 options)
{
    const QString text = editor.modelText();
    // The editor's selection is passed less one.
    const SearchOutcome out = SearchText(text, editor.selStart() - 1, editor.selEnd() - 1, search, replace, options);
    if (out.count == 0)
        return 0;
    // A single edit goes through the editor's selection replacement; several edits rewrite the
    // whole model text at once.
    if (out.edits.size() == 1) {
        const TextEdit &e = out.edits.first();
        editor.setSelStart(e.from);
        editor.setSelEnd(e.to);
        editor.replaceSelectionText(e.text);
    } else if (!out.edits.isEmpty()) {
        editor.setModelText(ApplyEdits(text, out.edits));
    }
    editor.setSelStart(out.selStart);
    // The end is set only when the outcome is a range; a bare caret sets the start alone.
    if (out.selEnd != out.selStart)
        editor.setSelEnd(out.selEnd);
    return out.count;
}

namespace {

void searchOrTell(DocumentHost &host, EditorControl &editor, const QString &replace)
{
    const SearchState &s = searchState();
    // Searches with the stored text and options. The replace text matters only if the stored
    // options carry a replace bit.
    if (EditorSearchReplace(editor, s.LastSearchText, replace, s.SearchOptions) == 0)
        host.showText(kNotFoundCaption, kNotFoundText);
}

// The find dialog runs an event loop in which the document may be closed: false when cancelled,
// the closed-document error when its editor is gone.
bool askFindDialog(DocumentHost &host, FindDialogValues &values, const QPointer<EditorControl> &editor)
{
    const bool accepted = host.findDialog(values);
    if (!editor)
        throw DocumentClosedError();
    return accepted;
}

} // namespace

void DocumentFind(DocumentHost &host, EditorControl &editor)
{
    SearchState &s = searchState();
    FindDialogValues values;
    values.text = editor.wordAtCaret();
    // The word at the caret becomes the last search even if the dialog is then cancelled.
    s.LastSearchText = values.text;
    if (!askFindDialog(host, values, &editor))
        return;
    s.LastSearchText = values.text;
    // Find stores no replace bits, so a later FindNext only searches.
    s.SearchOptions = values.searchBits();
    searchOrTell(host, editor, QString());
}

void DocumentReplace(DocumentHost &host, EditorControl &editor)
{
    SearchState &s = searchState();
    FindDialogValues values;
    values.replaceMode = true;
    values.text = editor.wordAtCaret();
    // Unlike Find, a cancelled Replace leaves the stored search untouched.
    if (!askFindDialog(host, values, &editor))
        return;
    s.LastSearchText = values.text;
    s.LastReplaceText = values.replaceText;
    s.SearchOptions = soReplace | values.searchBits();
    if (values.replaceAll)
        s.SearchOptions |= soReplaceAll;
    searchOrTell(host, editor, s.LastReplaceText);
}

void DocumentFindNext(DocumentHost &host, EditorControl &editor)
{
    SearchState &s = searchState();
    // Clearing soEntireScope makes each repeat continue from the caret instead of restarting at
    // the scope's edge. Replace bits stay set, so after a Replace, FindNext replaces again with
    // LastReplaceText.
    s.SearchOptions &= quint8(~soEntireScope);
    searchOrTell(host, editor, s.LastReplaceText);
}

} // namespace zolvi
