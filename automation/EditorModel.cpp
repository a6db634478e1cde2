/*
 * Builds the one object model that the automation server serves in the editor's process, answering
 * each request from the main window's state at the moment of the call. Every accessor looks up
 * TMainForm1::instance() again and answers nullptr when the window or its object is missing, so
 * callers must check before use. The program and toolbar objects forward to fixed members, while
 * the project, UI, file-list and documents adapters are rebuilt only when the window's object
 * pointer changes. An application-wide event filter notes the first real key or mouse press, so
 * userKeepsCopy can tell whether the user has worked in an editor started for automation.
 */
#include "automation/EditorModel.h"
#include "automation/AutomationServer.h"

#include "app/documents/DocumentKinds.h"
#include "app/documents/DocumentsAutomation.h"
#include "app/program/FileListObject.h"
#include "app/mainwindow/MainForm.h"
#include "app/mainwindow/LongRunWatch.h"
#include "app/plugins/PluginHost.h"
#include "app/plugins/PluginToolbars.h"
#include "app/program/Program.h"
#include "app/documents/TextFile.h"
#include "app/program/UiFileListAutomation.h"
#include "app/project/ProjectAutomation.h"

#include <QCoreApplication>
#include <QEvent>
#include <optional>


namespace zolvi::automation {

namespace {

// There is no main window before it is made; otherwise this answers whatever Current holds, and
// current() checks that for null.
TTextFile *currentDocument()
{
    TMainForm1 *form = TMainForm1::instance();
    return form ? form->Current : nullptr;
}

// The main window's program object of the moment.
class ProgramObject : public AutomationProgram
{
public:
    // Each method forwards to the program object that the window holds now, looked up on every
    // call.
    void ExecuteScript(const QString &from, const QString &lang, const QString &source) override
    {
        prog().ExecuteScript(from, lang, source);
    }
    QString GetPath() override { return prog().GetPath(); }
    double GetVersion() override { return prog().GetVersion(); }
    QString GetWebAdress() override { return prog().GetWebAdress(); }
    // value is passed through as the out-parameter; the bool comes from the program unchanged.
    bool SpecialString(const QString &funcName, const QString &text, QString &value) override
    {
        return prog().SpecialString(funcName, text, value);
    }
    bool SpecialInteger(const QString &funcName, const QString &text, int &value) override
    {
        return prog().SpecialInteger(funcName, text, value);
    }
    int SetHintText(const QString &format, const QString &text) override { return prog().SetHintText(format, text); }
    bool ExecuteAction(const QString &name) override { return prog().ExecuteAction(name); }
    int GetClipboardCount() override { return prog().GetClipboardCount(); }
    void SetClipBoardCount(int count) override { prog().SetClipBoardCount(count); }
    QString GetClipText(int index) override { return prog().GetClipText(index); }
    void SetClipText(int index, const QString &text) override { prog().SetClipText(index, text); }
    void SetElementFocus(const QString &element) override { prog().SetElementFocus(element); }
    void BringToFront() override { prog().BringToFront(); }
    void LogEvent(const QString &source, const QString &sourceType, const QString &msg, const QString &msgType,
                  int priority) override
    {
        prog().LogEvent(source, sourceType, msg, msgType, priority);
    }

private:
    // Only reached after program() answered this object.
    static TProgram &prog() { return *TMainForm1::instance()->Program; }
};

// The plug-in toolbar routines on the main window of the moment.
class ToolbarsObject : public AutomationToolbars
{
public:
    // Each routine passes the window itself, and the int answers come back unchanged from the
    // Plugins_ functions.
    int CreateToolbar(const QString &tlbName, const QString &tlbPlace, int tlbRow, int tlbLeft, int tlbTop,
                      int tlbVisibility, const QString &tlbDocs) override
    {
        return Plugins_CreateToolbar(form(), tlbName, tlbPlace, tlbRow, tlbLeft, tlbTop, tlbVisibility, tlbDocs);
    }
    int CreateButton(const QString &tlbName, const QString &btnName, const QString &btnType, const QString &data,
                     const QString &iconFile, const QString &docs, const QString &shortCut) override
    {
        return Plugins_CreateButton(form(), tlbName, btnName, btnType, data, iconFile, docs, shortCut);
    }
    int RemoveButton(const QString &tlbName, const QString &btnName) override
    {
        return Plugins_RemoveButton(form(), tlbName, btnName);
    }
    int RemoveToolBar(const QString &tlbName) override { return Plugins_RemoveToolBar(form(), tlbName); }
    int ChangeButtonProperties(const QString &tlbName, const QString &btnName, const QString &btnProperty,
                               const QString &strValue, int intValue) override
    {
        return Plugins_ChangeButtonProperties(form(), tlbName, btnName, btnProperty, strValue, intValue);
    }
    int ChangeToolBarProperties(const QString &tlbName, const QString &btnProperty, const QString &strValue,
                                int intValue) override
    {
        return Plugins_ChangeToolBarProperties(form(), tlbName, btnProperty, strValue, intValue);
    }

private:
    // Only reached after toolbars() answered this object.
    static TMainForm1 &form() { return *TMainForm1::instance(); }
};

// Notes the first input from the window system (a key or a mouse button): the user has used the editor.
class UserInputWatch : public QObject
{
public:
    // Set once and never cleared. The filter removes itself on the first match, so later events no
    // longer pass through it.
    bool used = false;
    // Installed on the application, the filter sees events for every object before they are
    // delivered.
    void start() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    // spontaneous() keeps events that the program posts or sends itself from counting. The base
    // eventFilter answers false, so no event is ever swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (event->spontaneous() && (t == QEvent::KeyPress || t == QEvent::MouseButtonPress)) {
            used = true;
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};

class EditorObjectModel : public ObjectModel
{
public:
    // Watches for the user's input (a copy started by the bus asks userKeepsCopy()).
    void watchUserInput() { m_input.start(); }

    // Two documents with only the second modified give true at i = 1. Without a window the loop
    // does not run, so the answer rests on user input alone.
    bool userKeepsCopy() override
    {
        if (m_input.used)
            return true;
        TMainForm1 *form = TMainForm1::instance();
        for (int i = 0; form && i < form->documentCount(); ++i)
            if (form->documentAt(i)->Modified)
                return true;
        return false;
    }

    // Built: the creation sequence ran to its end, or the window is up after a failed step; and not
    // inside a long run whose stop window takes its events.
    bool ready() override
    {
        // A window shown after a creation step failed counts as ready. While LongRunWatch is
        // pumping, even a fully built window does not.
        TMainForm1 *form = TMainForm1::instance();
        return form && (form->formCreateCompleted() || form->isVisible()) && !LongRunWatch::pumping();
    }

    // The current document of the moment: every call looks it up anew.
    AutomationDocument *current() override
    {
        // m_current is a single adapter rebound on every call. The pointer answered is always the
        // same object, so a caller holding one from earlier sees the document bound last.
        TTextFile *doc = currentDocument();
        if (!doc)
            return nullptr;
        m_current.bind(doc);
        return &m_current;
    }

    // kind and name go to MakeNewDoc unchanged.
    void makeNewDoc(int kind, const QString &name) override { MakeNewDoc(kind, name); }

    int registerFunction(const QString &typ, const QString &dllName, const QString &dllFunc,
                         const QString &spare) override
    {
        // Both registry calls answer the registry's int unchanged.
        return pluginFunctions().registerFunction(typ, dllName, dllFunc, spare);
    }

    int removeFunction(const QString &funcName, const QString &funcType) override
    {
        return pluginFunctions().removeFunction(funcName, funcType);
    }

    AutomationProgram *program() override
    {
        // Both the window and its Program are required, because ProgramObject dereferences them
        // without a check.
        TMainForm1 *form = TMainForm1::instance();
        return form && form->Program ? &m_program : nullptr;
    }

    // These four go through bound, which keeps its adapter while the window holds the same object.
    AutomationProject *project() override { return bound(m_project, &TMainForm1::Project); }
    AutomationUI *ui() override { return bound(m_ui, &TMainForm1::UI); }
    AutomationFileList *fileList() override { return bound(m_fileList, &TMainForm1::FileListObject); }
    AutomationDocuments *documents() override { return bound(m_documents, &TMainForm1::Documents); }
    // Only the window is needed, since ToolbarsObject passes the window itself to each routine.
    AutomationToolbars *toolbars() override { return TMainForm1::instance() ? &m_toolbars : nullptr; }

private:
    // An adapter made again only when the main window's object changes (a nested call keeps using
    // the one it has).
    template <typename Adapter>
    struct Bound
    {
        // Compared by address only. It is typed void so that one slot layout serves every object
        // type.
        const void *object = nullptr;
        // optional lets the adapter be built in place from the object with emplace.
        std::optional<Adapter> adapter;
    };

    // The adapter over the main window's object of the moment, or nullptr when it has none.
    template <typename Adapter, typename Object>
    static Adapter *bound(Bound<Adapter> &slot, Object *TMainForm1::*field)
    {
        // A first call with the window's object at address A builds the adapter; later calls with
        // A reuse it; once the window holds B, it is rebuilt over B.
        TMainForm1 *form = TMainForm1::instance();
        Object *object = form ? form->*field : nullptr;
        if (!object)
            return nullptr;
        // Rebuilding only on a change keeps the adapter, and the pointer answered, stable across
        // calls that see the same object.
        if (slot.object != object) {
            slot.adapter.emplace(*object);
            slot.object = object;
        }
        return &*slot.adapter;
    }

    UserInputWatch m_input;
    TextFileAutomation m_current;
    ProgramObject m_program;
    ToolbarsObject m_toolbars;
    Bound<ProjectAutomation> m_project;
    Bound<UiAutomation> m_ui;
    Bound<FileListAutomation> m_fileList;
    Bound<DocumentsAutomation> m_documents;
};

} // namespace

// The static model is built on the first call and shared by later ones. The input watch starts
// only in Automation mode; in other modes used stays false. startAutomationServer's code is
// answered unchanged.
int startEditorAutomation(StartMode mode)
{
    static EditorObjectModel model;
    if (mode == StartMode::Automation)
        model.watchUserInput();
    return startAutomationServer(mode, model);
}

} // namespace zolvi::automation
