#pragma once
// The snippets tree: the folder "$Zasoby\" as a tree of folder nodes (state 0) and snippet file
// nodes (state 1); preview, insertion into a document, and the folder and file commands of its popup.
#include <QString>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace zolvi {

class TTextFile;

// Questions of the snippet commands (production: the user-dialog library).
struct SnippetQuestions
{
    std::function<bool(const QString &caption, QString &text)> getText;
    std::function<bool(const QString &question, const QString &button1, const QString &button2)> getBoolean;
};
SnippetQuestions DefaultSnippetQuestions();

// FormatPath("$Zasoby\") followed by the node's ancestors and the node's own name, "\" separated.
QString SnippetNodePath(const QTreeWidgetItem *node);
bool IsSnippetFolder(const QTreeWidgetItem *node);
// Image of a node in ilTypes (tvZasobyGetSelectedIndex): 0 for a folder (state 0), else the kind of its
// name by extension + 1.
int SnippetNodeImage(int stateIndex, const QString &text);

// Empties the tree and fills it again from "$Zasoby\" (every file, state marks on, top level).
void RefreshSnippets(QTreeWidget *tree);

// The snippet's text as on disk (cp1250); a file that cannot be read throws EFileError.
QString ReadSnippet(const QTreeWidgetItem *node);
// The selected file's text after the document's selection, the whole selected. False (nothing done)
// without a file node or a document.
bool InsertSnippet(const QTreeWidgetItem *node, TTextFile *doc);
// Preview of a file node: kind 1 (HTML) through showHtmlFile(path), else showText(text).
void PreviewSnippet(const QTreeWidgetItem *node, const std::function<void(const QString &path)> &showHtmlFile,
                    const std::function<void(const QString &text)> &showText);

// The popup's commands over the tree's selected node (nullptr: none). Each answers the node it added
// (nullptr when nothing was added).
QTreeWidgetItem *NewSnippetFolder(QTreeWidget *tree, QTreeWidgetItem *selected, const SnippetQuestions &ask);
QTreeWidgetItem *NewSnippetSubfolder(QTreeWidgetItem *selected, const SnippetQuestions &ask);
QTreeWidgetItem *NewSnippetFile(QTreeWidgetItem *selected, const SnippetQuestions &ask);
// True when the node was removed from the tree.
bool DeleteSnippet(QTreeWidgetItem *selected, const SnippetQuestions &ask);
// Drag and drop: moves dragged's file or folder beside or into target on disk and in the tree.
// A failed rename shows "Błąd. Nie mogę skopiować::" + source + " ->" + new path; answers success.
bool MoveSnippet(QTreeWidget *tree, QTreeWidgetItem *dragged, QTreeWidgetItem *target);

} // namespace zolvi
