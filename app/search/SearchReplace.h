#pragma once
// Search and replace in one document: the program-wide last search, the values of the find dialog,
// the editor's search engine (over the model text, where a line break counts as CR LF) and the
// document operations Find, Replace and FindNext built on them.
#include <QList>
#include <QString>
#include <QStringList>

namespace zolvi {

class DocumentHost;
class EditorControl;

// Option bits of the search engine, as kept in SearchOptions.
enum SearchOption : quint8 {
    soMatchCase = 1,
    soWholeWord = 2,
    soBackwards = 4,
    soEntireScope = 8,   // from the start of the scope, not from the caret
    soSelectedOnly = 16,
    soReplace = 32,
    soReplaceAll = 64,
};

// The last search, shared by every document.
struct SearchState
{
    QString LastSearchText;
    QString LastReplaceText;
    quint8 SearchOptions = 0;
};
SearchState &searchState();

// The find dialog's controls (TfrmFind), as they stand when it opens for one use.
struct FindDialogValues
{
    bool replaceMode = false;    // the replace group is shown (Replace)
    QString text;                // cbFindText
    QStringList history;         // cbFindText's drop-down list
    QString replaceText;         // edReplace
    bool replaceAll = false;     // cbReplaceAll
    bool matchCase = false;      // cbMatchCase
    bool wholeWord = false;      // cbWholeWord
    bool entireScope = true;     // rbEntireScope (else rbFromCursor)
    bool selectedOnly = false;   // rbSelectedOnly (else rbGlobal)
    bool backward = false;       // rbBackward (else rbForward)

    // The five search bits (match case, whole words, backwards, selected only, from the start).
    quint8 searchBits() const;
    // btnFindClick: the current text becomes a new entry of the drop-down list.
    void addTextToHistory() { history.append(text); }
};

// Compares pattern with text at the 0-based index pos; without case, each character is upper-cased
// on its own (letters with diacritics included). Pattern must fit.
bool MatchesAt(const QString &text, qsizetype pos, const QString &pattern, bool caseSensitive);

// One replacement: characters [from, to) of the original text become `text`.
struct TextEdit
{
    int from;
    int to;
    QString text;
};

// What one run of the search engine found and changed.
struct SearchOutcome
{
    int count = 0;            // occurrences found (search) or replaced
    QList<TextEdit> edits;    // in text order, offsets in the original text
    int selStart = 0;         // new selection, 0-based offsets in the text after the edits
    int selEnd = 0;
};

// The editor's search engine on a model text with the selection [selStart, selEnd) (0-based):
// searches from the caret (the selection's end forwards, its start backwards) or with soEntireScope
// from the scope's edge, in the whole text or with soSelectedOnly in a non-empty selection, and
// selects the first occurrence. With soReplace it replaces that occurrence, with soReplaceAll too
// every further one in the scope; the caret ends after the last replacement (before it backwards).
// An empty search text finds nothing.
SearchOutcome SearchText(const QString &text, int selStart, int selEnd, const QString &search,
                         const QString &replace, quint8 options);
QString ApplyEdits(const QString &text, const QList<TextEdit> &edits);

// Runs the engine on an editor control; answers the number of occurrences found or replaced.
int EditorSearchReplace(EditorControl &editor, const QString &search, const QString &replace, quint8 options);

// The document operations (a document passes its host and its editor).
void DocumentFind(DocumentHost &host, EditorControl &editor);
void DocumentReplace(DocumentHost &host, EditorControl &editor);
void DocumentFindNext(DocumentHost &host, EditorControl &editor);

} // namespace zolvi
