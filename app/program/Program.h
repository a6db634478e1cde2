#pragma once
// The program object behind the script identifier `Program` and the automation members Program_*:
// the program's folder and version, special functions by name ("$" = the editor itself), scripts,
// the hint panel, actions by name, plug-in entry points, shell launches, the clip slots of the
// multi-clipboard, panel focus and the event log.
#include "script/AliveToken.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace zolvi {

class Interpreter;
class TMainForm1;

// What the program object needs of the main window. Controls are named by their objectName; a
// control that does not exist is skipped (reads answer empty).
class ProgramHost
{
public:
    virtual ~ProgramHost() = default;
    virtual QString programDir() const = 0;
    virtual qint32 applicationHandle() const = 0;           // the main window's handle
    virtual Interpreter *interpreter() = 0;                 // the window's script interpreter, or none
    virtual QStringList actionNames() const = 0;            // alAkcje in list order
    virtual void executeAction(int index) = 0;
    virtual QStringList listItems(const QString &list) const = 0;
    virtual QString controlText(const QString &control) const = 0;
    virtual void setControlText(const QString &control, const QString &text) = 0;
    virtual void setControlHtml(const QString &control, const QString &html) = 0;
    virtual void loadControlFile(const QString &control, const QString &path) = 0;
    virtual void navigateBrowser(const QString &url) = 0;   // the browser page, navigated
    // Makes `page` (objectName or tab caption) the shown page of the tab or stacked widget `container`.
    virtual void showPage(const QString &container, const QString &page) = 0;
    virtual void focusControl(const QString &control) = 0;
    virtual void focusCurrentDocument() = 0;                // nothing without a current document
    virtual void bringToFront() = 0;
};

class TProgram : public AliveToken
{
public:
    // Over the main window's controls (the object the window creates at start).
    explicit TProgram(TMainForm1 &form);
    // Over any host (not owned).
    explicit TProgram(ProgramHost &host);
    ~TProgram();
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    static constexpr double Version = 4.0;
    static const QString WebAdress;

    QString GetPath() const;
    double GetVersion() const { return Version; }
    QString GetWebAdress() const { return WebAdress; }

    // A registered plug-in function first, else with "$" a request of the editor ("application_handle").
    bool SpecialInteger(const QString &funcName, const QString &text, qint32 &value);
    // "$": the editor's own requests (tag lists, HTML version, external previews); any other name:
    // a registered plug-in function in its text form.
    bool SpecialString(const QString &funcName, const QString &text, QString &value);

    // lang "" or "Pascal"; from "var" (Source is the text), "file" (Source names the file) or
    // anything else (the interpreter's current text). Script errors are shown and logged here.
    void ExecuteScript(const QString &from, const QString &lang, const QString &source);

    // "TEXT" or "SIMPLEHTML" (any case): 0; another format: -1 and nothing changes.
    int SetHintText(const QString &format, const QString &text);

    // Runs the first action whose name equals `name` without regard to case (letters a-z);
    // false when no action has it.
    bool HasAction(const QString &name) const;
    bool ExecuteAction(const QString &name);

    // One call of a plug-in entry point; failures are shown and logged by the plug-in host.
    bool CallDLL(const QString &dllName, const QString &funcName);

    // The shell's verb on FormatPath(fileName) in FormatPath(dir); its result is not looked at.
    void ExecuteProgram(const QString &operation, const QString &dir, const QString &fileName,
                        const QString &params, bool show);

    // Clip slots of the multi-clipboard (10 at start, at most MaxClipSlots). An index outside
    // 0..count-1 reads as an empty text and is not written.
    static constexpr int MaxClipSlots = 100;
    int GetClipboardCount() const;
    void SetClipBoardCount(int count);
    QString GetClipText(int index) const;
    void SetClipText(int index, const QString &text);

    // Shows the panel of the element (any case) and focuses its control; unknown names do nothing.
    void SetElementFocus(const QString &element);

    void LogEvent(const QString &source, const QString &sourceType, const QString &msg,
                  const QString &msgType, int priority);

    // The application's last active window to the front when it is visible and enabled.
    void BringToFront();

private:
    std::unique_ptr<ProgramHost> m_ownHost;
    ProgramHost &m_host;
};

// Equal without regard to the case of the letters a-z (the action-name comparison).
bool SameAsciiText(const QString &a, const QString &b);

} // namespace zolvi
