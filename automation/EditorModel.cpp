#include "automation/EditorModel.h"
#include "automation/AutomationServer.h"

#include "app/DocumentKinds.h"
#include "app/MainForm.h"
#include "app/PluginHost.h"
#include "app/Program.h"
#include "app/TextFile.h"
#include "app/config/ProjectAutomation.h"

#include <optional>


namespace zolvi::automation {

namespace {

TTextFile *currentDocument()
{
    TMainForm1 *form = TMainForm1::instance();
    return form ? form->Current : nullptr;
}

// The current document of the moment: every call looks it up anew.
class CurrentDocument : public AutomationDocument
{
public:
    QString GetFName() override { return doc().GetFName(); }
    bool modified() override { return doc().Modified; }
    void setModified(bool value) override { doc().Modified = value; }
    int kind() override { return doc().Kind; }
    int Close() override { return doc().Close(); }
    void Copy() override { doc().Copy(); }
    void MegaCopy() override { doc().MegaCopy(); }
    void Cut() override { doc().Cut(); }
    void Find() override { doc().Find(); }
    void FindNext() override { doc().FindNext(); }
    int GetCol() override { return doc().GetCol(); }
    int GetRow() override { return doc().GetRow(); }
    QString GetSelectedText() override { return doc().GetSelectedText(); }
    int GetSelEnd() override { return doc().GetSelEnd(); }
    int GetSelStart() override { return doc().GetSelStart(); }
    QString GetText() override { return doc().GetText(); }
    int Index() override { return doc().Index(); }
    int Load(const QString &fileName) override { return doc().Load(fileName); }
    void Paste() override { doc().Paste(); }
    void MegaPaste() override { doc().MegaPaste(); }
    int Preview(const QString &where) override { return doc().Preview(where); }
    void Redo() override { doc().Redo(); }
    void Refresh() override { doc().Refresh(); }
    void Replace() override { doc().Replace(); }
    int Save() override { return doc().Save(); }
    int SaveAs() override { return doc().SaveAs(); }
    void SelectAll() override { doc().SelectAll(); }
    void SetCol(int col) override { doc().SetCol(col); }
    void SetFocus() override { doc().SetFocus(); }
    void SetRow(int row) override { doc().SetRow(row); }
    void SetSelectedText(const QString &text) override { doc().SetSelectedText(text); }
    void SetSelEnd(int offset) override { doc().SetSelEnd(offset); }
    void SetSelStart(int offset) override { doc().SetSelStart(offset); }
    void SetText(const QString &text) override { doc().SetText(text); }
    void Undo() override { doc().Undo(); }

private:
    // Only reached after current() answered a document.
    static TTextFile &doc() { return *currentDocument(); }
};

// The main window's program object of the moment.
class ProgramObject : public AutomationProgram
{
public:
    void ExecuteScript(const QString &from, const QString &lang, const QString &source) override
    {
        prog().ExecuteScript(from, lang, source);
    }
    QString GetPath() override { return prog().GetPath(); }
    double GetVersion() override { return prog().GetVersion(); }
    QString GetWebAdress() override { return prog().GetWebAdress(); }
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

class EditorObjectModel : public ObjectModel
{
public:
    // Built: the creation sequence ran to its end, or the window is up after a failed step.
    bool ready() override
    {
        TMainForm1 *form = TMainForm1::instance();
        return form && (form->formCreateCompleted() || form->isVisible());
    }

    AutomationDocument *current() override { return currentDocument() ? &m_current : nullptr; }

    void makeNewDoc(int kind, const QString &name) override { MakeNewDoc(kind, name); }

    int registerFunction(const QString &typ, const QString &dllName, const QString &dllFunc,
                         const QString &spare) override
    {
        return pluginFunctions().registerFunction(typ, dllName, dllFunc, spare);
    }

    int removeFunction(const QString &funcName, const QString &funcType) override
    {
        return pluginFunctions().removeFunction(funcName, funcType);
    }

    AutomationProgram *program() override
    {
        TMainForm1 *form = TMainForm1::instance();
        return form && form->Program ? &m_program : nullptr;
    }

    AutomationProject *project() override
    {
        TMainForm1 *form = TMainForm1::instance();
        if (!form || !form->Project)
            return nullptr;
        m_project.emplace(*form->Project);
        return &*m_project;
    }

private:
    CurrentDocument m_current;
    ProgramObject m_program;
    std::optional<ProjectAutomation> m_project;
};

} // namespace

int startEditorAutomation(StartMode mode)
{
    static EditorObjectModel model;
    return startAutomationServer(mode, model);
}

} // namespace zolvi::automation
