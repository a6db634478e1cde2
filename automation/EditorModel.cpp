#include "automation/EditorModel.h"
#include "automation/AutomationServer.h"

#include "app/DocumentKinds.h"
#include "app/MainForm.h"
#include "app/PluginHost.h"
#include "app/TextFile.h"

#include <QApplication>
#include <QWidget>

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

    void bringToFront() override
    {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            window = QApplication::activeWindow();
        if (!window)
            window = TMainForm1::instance();
        if (window && window->isVisible() && window->isEnabled()) {
            window->raise();
            window->activateWindow();
        }
    }

    int registerFunction(const QString &typ, const QString &dllName, const QString &dllFunc,
                         const QString &spare) override
    {
        return pluginFunctions().registerFunction(typ, dllName, dllFunc, spare);
    }

    int removeFunction(const QString &funcName, const QString &funcType) override
    {
        return pluginFunctions().removeFunction(funcName, funcType);
    }

    bool specialInteger(const QString &funcName, const QString &text, int &value) override
    {
        if (pluginFunctions().indexOf(funcName) >= 0)
            return pluginFunctions().callInteger(funcName, text, value);
        if (funcName != QLatin1String("$"))
            return false;
        TMainForm1 *form = TMainForm1::instance();
        if (text.toLower() == QLatin1String("application_handle") && form) {
            value = int(form->winId());
            return true;
        }
        return false;
    }

    // The editor's own text requests ("$": tag lists, HTML version, external preview) belong to the
    // program object and are not built here: they answer false and leave the value.
    bool specialString(const QString &funcName, const QString &text, QString &value) override
    {
        if (funcName == QLatin1String("$"))
            return false;
        return pluginFunctions().indexOf(funcName) >= 0 && pluginFunctions().callString(funcName, text, value);
    }

private:
    CurrentDocument m_current;
};

} // namespace

int startEditorAutomation(StartMode mode)
{
    static EditorObjectModel model;
    return startAutomationServer(mode, model);
}

} // namespace zolvi::automation
