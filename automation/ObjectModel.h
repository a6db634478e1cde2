#pragma once
// What the automation members need of the editor: the current document and a few editor-wide
// services. The editor's implementation forwards to the main window's objects at each call.
#include <QString>

namespace zolvi::automation {

// The current document's operations, called on the document of the active tab.
class AutomationDocument
{
public:
    virtual ~AutomationDocument() = default;
    virtual QString GetFName() = 0;
    virtual void SetFName(const QString &name) = 0;
    virtual bool modified() = 0;
    virtual void setModified(bool value) = 0;
    virtual int kind() = 0;
    virtual int Close() = 0;
    virtual void Copy() = 0;
    virtual void MegaCopy() = 0;
    virtual void Cut() = 0;
    virtual void Find() = 0;
    virtual void FindNext() = 0;
    virtual int GetCol() = 0;
    virtual int GetRow() = 0;
    virtual QString GetSelectedText() = 0;
    virtual int GetSelEnd() = 0;
    virtual int GetSelStart() = 0;
    virtual QString GetText() = 0;
    virtual int Index() = 0;
    virtual int Load(const QString &fileName) = 0;
    virtual void Paste() = 0;
    virtual void MegaPaste() = 0;
    virtual int Preview(const QString &where) = 0;
    virtual void Redo() = 0;
    virtual void Refresh() = 0;
    virtual void Replace() = 0;
    virtual int Save() = 0;
    virtual int SaveAs() = 0;
    virtual void SelectAll() = 0;
    virtual void SetCol(int col) = 0;
    virtual void SetFocus() = 0;
    virtual void SetRow(int row) = 0;
    virtual void SetSelectedText(const QString &text) = 0;
    virtual void SetSelEnd(int offset) = 0;
    virtual void SetSelStart(int offset) = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void Undo() = 0;
};

// The project object's operations. Members that read or change the open project test
// enabled() themselves; the file operations are called as they are.
class AutomationProject
{
public:
    enum class Text { Comment, Dir, Autor, CreationDate, LastModified, Version, WebAdress };
    enum class List { AutoOpened, External };

    virtual ~AutomationProject() = default;
    virtual bool enabled() = 0;
    virtual bool modified() = 0;
    virtual void setModified(bool value) = 0;
    virtual QString fileName() = 0;
    virtual void setFileName(const QString &value) = 0;
    virtual QString text(Text field) = 0;
    virtual void setText(Text field, const QString &value) = 0;
    // A list as one text, each entry followed by CR LF; written from the lines of a text.
    virtual QString list(List which) = 0;
    virtual void setList(List which, const QString &lines) = 0;
    virtual void addFile(List which, const QString &file) = 0;
    virtual int Close() = 0;
    virtual int Load(const QString &fileName) = 0;
    virtual int New(const QString &fileName) = 0;
    virtual int Remove() = 0;
    virtual int Save() = 0;
};

// The program object's operations (the Program_* members).
class AutomationProgram
{
public:
    virtual ~AutomationProgram() = default;
    virtual void ExecuteScript(const QString &from, const QString &lang, const QString &source) = 0;
    virtual QString GetPath() = 0;
    virtual double GetVersion() = 0;
    virtual QString GetWebAdress() = 0;
    // A registered plug-in function, or with "$" a request of the editor; `value` goes in and comes
    // back as the function left it.
    virtual bool SpecialString(const QString &funcName, const QString &text, QString &value) = 0;
    virtual bool SpecialInteger(const QString &funcName, const QString &text, int &value) = 0;
    virtual int SetHintText(const QString &format, const QString &text) = 0;
    // Runs the first action of that name (letters a-z without regard to case); false when none has it.
    virtual bool ExecuteAction(const QString &name) = 0;
    virtual int GetClipboardCount() = 0;
    virtual void SetClipBoardCount(int count) = 0;
    virtual QString GetClipText(int index) = 0;
    virtual void SetClipText(int index, const QString &text) = 0;
    virtual void SetElementFocus(const QString &element) = 0;
    // The application's last active window to the front when it is visible and enabled.
    virtual void BringToFront() = 0;
    virtual void LogEvent(const QString &source, const QString &sourceType, const QString &msg,
                          const QString &msgType, int priority) = 0;
};

// The user-dialog object and the two file dialogs (the UI_* members). In-out texts go in as the
// dialog's starting value and come back as the library left them; true when the user accepted.
class AutomationUI
{
public:
    virtual ~AutomationUI() = default;
    virtual void UIShowText(const QString &caption, const QString &text) = 0;
    virtual bool UIGetLongText(const QString &caption, QString &text) = 0;
    virtual bool UIGetText(const QString &caption, QString &text) = 0;
    virtual bool UIGetInteger(const QString &caption, int min, int max, int &value) = 0;
    virtual bool UIGetFontName(const QString &caption, QString &fontName) = 0;
    virtual bool UIGetBoolean(const QString &question, const QString &button1, const QString &button2) = 0;
    virtual bool UIGetChoosedValue(const QString &caption, int canBeOther, const QString &values, QString &value) = 0;
    virtual bool UIGetBoolTab(const QString &caption, int selectOne, const QString &names, QString &flags) = 0;
    virtual bool LoadFile(const QString &basedir, int filterType, const QString &filter, bool multiSelect,
                          const QString &title, QString &files) = 0;
    virtual bool SaveFile(const QString &basedir, int filterType, const QString &filter, const QString &defName,
                          const QString &defExt, const QString &title, QString &fname) = 0;
};

// The file-list object (the FileList_* members): the main window's folder tree and file list.
class AutomationFileList
{
public:
    virtual ~AutomationFileList() = default;
    virtual void NewDir() = 0;
    virtual void NewSubDir() = 0;
    virtual void Refresh() = 0;
    virtual void SetDir(const QString &dir) = 0;
    virtual QString GetDir() = 0;
    virtual QString GetFilter() = 0;
    virtual void SetFilter(int type, const QString &filter) = 0;
    virtual void SetViewStyle(int style) = 0;
    virtual int GetSelCount() = 0;
    virtual QString GetSelected() = 0;
};

// The open documents by index (the Documents_* members).
class AutomationDocuments
{
public:
    virtual ~AutomationDocuments() = default;
    virtual int count() = 0;
    // The document at the index; outside 0 .. count-1 throws "List index out of bounds (i)".
    virtual AutomationDocument *document(int index) = 0;
    virtual int SaveAll() = 0;
    virtual int CloseAll() = 0;
    virtual int Kind(int index) = 0;
};

// The plug-in toolbar routines (the six toolbar and button Plugins_* members): result codes.
class AutomationToolbars
{
public:
    virtual ~AutomationToolbars() = default;
    virtual int CreateToolbar(const QString &tlbName, const QString &tlbPlace, int tlbRow, int tlbLeft, int tlbTop,
                              int tlbVisibility, const QString &tlbDocs) = 0;
    virtual int CreateButton(const QString &tlbName, const QString &btnName, const QString &btnType,
                             const QString &data, const QString &iconFile, const QString &docs,
                             const QString &shortCut) = 0;
    virtual int RemoveButton(const QString &tlbName, const QString &btnName) = 0;
    virtual int RemoveToolBar(const QString &tlbName) = 0;
    virtual int ChangeButtonProperties(const QString &tlbName, const QString &btnName, const QString &btnProperty,
                                       const QString &strValue, int intValue) = 0;
    virtual int ChangeToolBarProperties(const QString &tlbName, const QString &btnProperty, const QString &strValue,
                                        int intValue) = 0;
};

class ObjectModel
{
public:
    virtual ~ObjectModel() = default;
    // False while the editor is still being built: calls from other processes wait until then.
    virtual bool ready() { return true; }
    // The current document, or nullptr when no document is open.
    virtual AutomationDocument *current() = 0;
    // Opens the file or makes a new document of the kind (-1: kind from the extension).
    virtual void makeNewDoc(int kind, const QString &name) = 0;
    // The registry of plug-in functions: 1 when the name is already registered, else 0.
    virtual int registerFunction(const QString &typ, const QString &dllName, const QString &dllFunc,
                                 const QString &spare) = 0;
    // -3 for a kind other than "string"/"integer", -2 for a name not registered, 0 when removed.
    virtual int removeFunction(const QString &funcName, const QString &funcType) = 0;
    // The program object, or nullptr while the editor has none (its members then fail).
    virtual AutomationProgram *program() = 0;
    // The project object, or nullptr when the editor has none.
    virtual AutomationProject *project() { return nullptr; }
    // The user dialogs, the file-list object and the open documents; nullptr: their members fail.
    virtual AutomationUI *ui() { return nullptr; }
    virtual AutomationFileList *fileList() { return nullptr; }
    virtual AutomationDocuments *documents() { return nullptr; }
    // The plug-in toolbars of the main window; nullptr: their members fail.
    virtual AutomationToolbars *toolbars() { return nullptr; }
    // True when the editor holds work of the user's (a modified document) or the user has used its
    // window: a copy started by the bus then outlives its clients.
    virtual bool userKeepsCopy() { return false; }
};

} // namespace zolvi::automation
