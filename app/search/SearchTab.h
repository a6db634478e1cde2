#pragma once
// The search panel's run (page "Znajdź"): a plain scan of the selection, the current document or every
// open document that lists each occurrence as a hit line "(index) position", optionally replacing every
// occurrence. Positions are 1-based and count a line break as CR LF, like the position operations.
#include <QString>
#include <QStringList>

namespace zolvi {

class DocumentHost;
class TTextFile;

// The panel's settings. findText and replaceText are the memos' whole texts with CR LF line breaks.
struct SearchTabSettings
{
    enum Where { InSelection = 0, InDocument = 1, InOpenFiles = 2 };
    QString findText;
    QString replaceText;
    bool caseSensitive = false;
    bool replace = false;
    int where = InDocument;   // the selected item of tbFind_rgWhere; -1: none
};

// Every 1-based start position of F in text, overlapping ones included.
QList<int> FindAllPositions(const QString &text, const QString &find, bool caseSensitive);
// Replaces every occurrence left to right (inserted text is not searched again); positions receives
// each hit's 1-based position in the text as it stands after the replacements before it.
QString ReplaceAllPositions(const QString &text, const QString &find, const QString &replace, bool caseSensitive,
                            QList<int> &positions);

// The four scans; each appends its hit lines to `lines`.
void FindInSelection(DocumentHost &host, const SearchTabSettings &s, QStringList &lines);
void FindInDocument(DocumentHost &host, int index, const SearchTabSettings &s, QStringList &lines);
void ReplaceInSelection(DocumentHost &host, const SearchTabSettings &s, QStringList &lines);
void ReplaceInDocument(DocumentHost &host, int index, const SearchTabSettings &s, QStringList &lines);

// RunSearch: the hit lines of the chosen scope.
QStringList RunSearch(DocumentHost &host, const SearchTabSettings &s);
// tbFind_CountLabel's text: "Liczba wyników: " + count.
QString CountLabelText(int count);

// A hit line "(index) position": false when it is not one.
bool ParseHitLine(const QString &line, int &index, int &position);
// A click on a hit in `doc`: the document becomes current and characters [position - 1, position - 1 +
// length) are selected. A document no longer open (nullptr included) does nothing.
void ShowHit(DocumentHost &host, TTextFile *doc, int position, int length);
// The hit line of a hit whose document has been closed since the search.
QString ClosedHitText(const QString &line);

} // namespace zolvi
