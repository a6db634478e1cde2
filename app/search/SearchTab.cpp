/*
 * Runs the side panel's search over the current selection, the current document or every open
 * document, and reports each occurrence as a hit line "(index) position" with a 1-based position.
 * RunSearch dispatches on SearchTabSettings::where to four scans. Each scan builds a Scope through
 * selectionScope or documentScope and lists hits through findHits or replaceHits. A replacing scan
 * writes text back only when something matched. ParseHitLine reads a hit line back, and ShowHit
 * selects that hit in its document.
 */
#include "app/search/SearchTab.h"

#include "app/documents/DocumentHost.h"
#include "app/search/SearchReplace.h"
#include "app/documents/TextFile.h"

namespace zolvi {

namespace {

QString hitLine(int index, int position)
{
    // For example, hitLine(2, 15) gives "(2) 15".
    return QLatin1Char('(') + QString::number(index) + QStringLiteral(") ") + QString::number(position);
}

bool scanRuns(const QString &text, const SearchTabSettings &s)
{
    // Skips a scan when the find text is empty or longer than the text.
    return !s.findText.isEmpty() && text.size() >= s.findText.size();
}

} // namespace

QList<int> FindAllPositions(const QString &text, const QString &find, bool caseSensitive)
{
    QList<int> positions;
    if (find.isEmpty())
        return positions;
    // The loop advances one character at a time, so overlapping hits are all listed, 1-based: "aa"
    // in "aaa" gives 1 and 2.
    for (qsizetype p = 0; p + find.size() <= text.size(); ++p)
        if (MatchesAt(text, p, find, caseSensitive))
            positions.append(int(p + 1));
    return positions;
}

QString ReplaceAllPositions(const QString &text, const QString &find, const QString &replace, bool caseSensitive,
                            QList<int> &positions)
{
    QString s = text;
    if (find.isEmpty())
        return s;
    qsizetype p = 0;
    // The loop scans the string as it is being rewritten and jumps past the inserted text.
    // Example: "abab", find "ab", replace "x" gives "xx" with positions 1 and 2. An empty replace
    // leaves p in place, so scanning resumes at the same index.
    while (p + find.size() <= s.size()) {
        if (MatchesAt(s, p, find, caseSensitive)) {
            positions.append(int(p + 1));
            s.replace(p, find.size(), replace);
            p += replace.size();
        } else {
            ++p;
        }
    }
    return s;
}

namespace {

// The text one scan reads: the current document's selection or a whole document, with the hit
// position of its first character and the document's index.
struct Scope
{
    // base is added to each 1-based in-text position less one, so the default 1 leaves
    // whole-document positions unchanged.
    TTextFile *doc = nullptr;
    QString text;
    int base = 1;
    int index = 0;
};

bool selectionScope(DocumentHost &host, const SearchTabSettings &s, Scope &scope)
{
    // There is no scope without a current document or when the selection fails scanRuns; index is
    // taken from the document itself.
    scope.doc = host.current();
    if (!scope.doc)
        return false;
    scope.text = scope.doc->GetSelectedText();
    if (!scanRuns(scope.text, s))
        return false;
    scope.base = scope.doc->GetSelStart();
    scope.index = scope.doc->Index();
    return true;
}

bool documentScope(DocumentHost &host, int index, const SearchTabSettings &s, Scope &scope)
{
    scope.doc = host.documentAt(index);
    if (!scope.doc)
        return false;
    // scope.doc is set even when scanRuns then rejects the text.
    scope.text = scope.doc->GetText();
    scope.index = index;
    return scanRuns(scope.text, s);
}

void findHits(const Scope &scope, const SearchTabSettings &s, QStringList &lines)
{
    for (int p : FindAllPositions(scope.text, s.findText, s.caseSensitive))
        lines.append(hitLine(scope.index, scope.base + p - 1));
}

// False when nothing matched: the text stays as it is.
bool replaceHits(const Scope &scope, const SearchTabSettings &s, QStringList &lines, QString &replaced)
{
    QList<int> positions;
    // Positions here refer to the text after the earlier replacements in this scope, shifted by
    // base like found hits.
    replaced = ReplaceAllPositions(scope.text, s.findText, s.replaceText, s.caseSensitive, positions);
    for (int p : positions)
        lines.append(hitLine(scope.index, scope.base + p - 1));
    return !positions.isEmpty();
}

} // namespace

void FindInSelection(DocumentHost &host, const SearchTabSettings &s, QStringList &lines)
{
    Scope scope;
    if (selectionScope(host, s, scope))
        findHits(scope, s, lines);
}

void FindInDocument(DocumentHost &host, int index, const SearchTabSettings &s, QStringList &lines)
{
    Scope scope;
    if (documentScope(host, index, s, scope))
        findHits(scope, s, lines);
}

// The replaced selection stays selected. Only a document whose text changes is marked modified.
void ReplaceInSelection(DocumentHost &host, const SearchTabSettings &s, QStringList &lines)
{
    Scope scope;
    QString replaced;
    // Writing back only when a hit was replaced keeps untouched documents from being marked
    // modified.
    if (selectionScope(host, s, scope) && replaceHits(scope, s, lines, replaced))
        scope.doc->SetSelectedText(replaced);
}

void ReplaceInDocument(DocumentHost &host, int index, const SearchTabSettings &s, QStringList &lines)
{
    Scope scope;
    QString replaced;
    if (documentScope(host, index, s, scope) && replaceHits(scope, s, lines, replaced))
        scope.doc->SetText(replaced);
}

QStringList RunSearch(DocumentHost &host, const SearchTabSettings &s)
{
    QStringList lines;
    // InDocument without a current document lists nothing, and a where of -1 or any other value
    // falls to default and returns an empty list.
    TTextFile *current = host.current();
    switch (s.where) {
    case SearchTabSettings::InSelection:
        s.replace ? ReplaceInSelection(host, s, lines) : FindInSelection(host, s, lines);
        break;
    case SearchTabSettings::InDocument:
        if (current) {
            const int index = current->Index();
            s.replace ? ReplaceInDocument(host, index, s, lines) : FindInDocument(host, index, s, lines);
        }
        break;
    case SearchTabSettings::InOpenFiles:
        // documentCount is read on every iteration.
        for (int i = 0; i < host.documentCount(); ++i)
            s.replace ? ReplaceInDocument(host, i, s, lines) : FindInDocument(host, i, s, lines);
        break;
    default:
        break;
    }
    return lines;
}

QString CountLabelText(int count)
{
    return QStringLiteral("Liczba wyników: ") + QString::number(count);
}

bool ParseHitLine(const QString &line, int &index, int &position)
{
    // Example: "(2) 15" has close = 2, so index is parsed from "2" and position from "15".
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    if (!line.startsWith(QLatin1Char('(')) || close < 0)
        return false;
    bool okIndex = false;
    bool okPosition = false;
    index = line.mid(1, close - 1).toInt(&okIndex);
    // Text after the number makes toInt fail, so a line extended by ClosedHitText does not parse.
    position = line.mid(close + 2).toInt(&okPosition);
    return okIndex && okPosition;
}

void ShowHit(DocumentHost &host, TTextFile *doc, int position, int length)
{
    const int index = doc ? host.documentIndex(doc) : -1;
    // A null document, or one the host no longer lists, shows nothing.
    if (index < 0)
        return;
    host.activateDocument(index);
    // If activating the document did not make it current, no selection is made.
    if (host.current() != doc)
        return;
    // Showing a hit changes no text: the document's modified mark stays as it was.
    const bool modified = doc->Modified;
    // Converts 1-based positions to the document's selection: position 15 with length 3 sets 14
    // and 17.
    doc->SetSelStart(position - 1);
    doc->SetSelEnd(position + length - 1);
    doc->Modified = modified;
}

QString ClosedHitText(const QString &line)
{
    // Appends the closed-document notice to the hit line.
    return line + QString::fromUtf8(" – dokument zamknięty");
}

} // namespace zolvi
