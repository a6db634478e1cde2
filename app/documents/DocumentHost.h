#pragma once
// What a document needs from the main window: the document tabs and the list of open documents, the
// editor settings, the highlighters and context menus, the menu filter, the recent-files list, the
// preview pages, the printer and the file dialog and question services. TMainForm1 implements it; tests
// use a fake.
#include "app/documents/EditorControl.h"

#include <QString>
#include <Qt>

class QMenu;
class QTabWidget;
class QWidget;
class QsciLexer;
class QsciPrinter;

namespace zolvi {

class TTextFile;
struct FindDialogValues;
class MegaClipModel;

class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    // ---- open documents: document i is page i of EditTabs and line i of OpenFiles ----
    virtual QTabWidget *editTabs() = 0;
    // Appends `page` to EditTabs (caption: the file-name part of `fileName`, icon kind + 1), makes it the
    // active page and appends the line `fileName` with the document to OpenFiles. Answers the index.
    virtual int addDocument(TTextFile *doc, QWidget *page, const QString &fileName, int kind) = 0;
    // Removes the document's line and its page from EditTabs (the document frees the page).
    virtual void removeDocument(TTextFile *doc) = 0;
    // New file name: OpenFiles line and tab caption.
    virtual void setDocumentFileName(TTextFile *doc, const QString &fileName, int kind) = 0;
    virtual int documentCount() const = 0;
    virtual TTextFile *documentAt(int index) const = 0;
    virtual int documentIndex(const TTextFile *doc) const = 0;
    virtual TTextFile *current() const = 0;
    virtual void setCurrent(TTextFile *doc) = 0;

    // ---- settings and components ----
    virtual EditorSettings editorSettings() const = 0;
    virtual bool convertPliterki() const;                 // default: the program configuration's value
    virtual QsciLexer *highlighterForKind(int kind) = 0;  // nullptr: no highlighter (kind 0)
    virtual QMenu *contextMenuForKind(int kind) = 0;      // pm_Text ... pm_PYTHON
    // The editor's key-up handler: html is true for HTML documents (HtmlEditorKeyUp), else EditorKeyUp.
    virtual void editorKeyUp(TTextFile *doc, bool html, int key, Qt::KeyboardModifiers modifiers);
    // The caret of the document's editor moved (a key, a click, the program).
    virtual void caretMoved(TTextFile *doc) { (void)doc; }
    // ShowMenuForDocType over the main menu.
    virtual void showMenuForDocType(int kind) = 0;
    // Adds a path to the recent-files list, keeping its limit.
    virtual void addRecentFile(const QString &path) = 0;
    // The file panel's folder with a trailing separator (the file-list object's GetDir).
    virtual QString fileListDir() const = 0;

    // ---- pages ----
    virtual void showEditPage() {}                                // Page_Edit active in MainTabs
    virtual void previewInBrowser(const QString &path) { (void)path; } // Page_IEView active, navigate
    virtual void previewSimple(const QString &text) { (void)text; }   // tbViewSimple active, show text

    // The print component's printer with its current settings; nullptr when printing is impossible.
    virtual QsciPrinter *printer() { return nullptr; }
    // No printer is chosen for `printer`: tell the user and offer the print dialog. True when the user
    // chose a printer or a file there.
    virtual bool choosePrinter(QsciPrinter &printer) { (void)printer; return false; }

    // ---- dialog services (defaults: the dialog libraries) ----
    virtual bool saveFileDialog(const QString &basedir, int filterType, const QString &filter,
                                const QString &defName, const QString &defExt, const QString &title,
                                QString &fname);
    // A question with two buttons; Cancelled: closed without either (Escape, the close box).
    enum class Answer { First, Second, Cancelled };
    virtual Answer askQuestion(const QString &question, const QString &button1, const QString &button2);
    // True for the first button only.
    virtual bool askBoolean(const QString &question, const QString &button1, const QString &button2);
    // The find dialog, modal, for one use: true when closed with OK (values then hold its controls).
    virtual bool findDialog(FindDialogValues &values);
    // The multi-clipboard window, modal, over its model.
    virtual void megaClipDialog(MegaClipModel &model);
    // A message through the user-dialog library (CallUIShowText).
    virtual void showText(const QString &caption, const QString &text);

    // Makes document `index` the active tab and the current document, the menus filtered for its kind
    // (an index without a document does nothing).
    virtual void activateDocument(int index);
};

// The main window's host, used by MakeNewDoc and the document actions (nullptr before it exists).
DocumentHost *documentHost();
void setDocumentHost(DocumentHost *host);

} // namespace zolvi
