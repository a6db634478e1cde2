#pragma once
// Windows a script builds: TControl (every widget, the main window's too), TForm with its modal loop,
// Application and Screen; the script handlers of the controls' events.
#include "script/ScriptValue.h"

#include <QDialog>
#include <QFrame>

class QLabel;

namespace zolvi {

class HostRegistry;

enum TPosition : int { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                       poMainFormCenter, poOwnerFormCenter };

// TForm: a window of a script, shown modally through modalLoop().
class ScriptForm : public QDialog
{
    Q_OBJECT
public:
    explicit ScriptForm(QWidget *owner);
    ~ScriptForm() override;

    int modalResult() const { return m_result; }
    // Inside ShowModal a result other than mrNone closes the window once the current event is done.
    void setModalResult(int result);
    int position = poDesigned;
    // The result (mrCancel when the window was closed without one). A handler's error, or the window
    // freed while it was shown, raises here.
    int showModal();

    // The innermost window in ShowModal, or nullptr.
    static ScriptForm *modalForm();

protected:
    void reject() override;

private:
    void placeByPosition();
    int m_result = 0;
    bool m_inModal = false;
};

// TPanel: a raised frame with its caption in the middle, a parent for other controls.
class ScriptPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ScriptPanel(QWidget *parent);
    QLabel *caption;
};

// Marks a control or window that a script created: only these take a new Parent from a script, so a
// script can never hand a control of the program to a window of its own, which it may free.
void markScriptMade(QWidget *control);
// Throws a script error when `control` is one of the program's own (not made by a script): the
// content of the program's lists, combo boxes and memos is its data, which a script only reads.
void refuseProgramControlWrite(const QWidget *control);

// Calls the control's handler of an event (OnClick) with the control as Sender. An error of the handler
// is kept (see rethrowHandlerError) and ends the innermost modal window.
void fireScriptEvent(QObject *control, const char *event);
// The handler stored for an event (nil when none); setting nil removes it.
ScriptValue scriptEvent(QObject *control, const char *event);
void setScriptEvent(QObject *control, const char *event, const ScriptValue &handler);
// Raises the error a handler left, once.
void rethrowHandlerError();

// Marks `component` as created by a script (one of its parent's Controls[]) and records it among the
// components of `owner` (its Components[]), if any.
void adoptComponent(QWidget *owner, QWidget *component);

void RegisterControlsUnit(HostRegistry &adapter); // Controls, Forms: TControl, TForm, TApplication, TScreen
void RegisterStdCtrlsUnit(HostRegistry &adapter); // StdCtrls, ExtCtrls: TButton ... TListBox, TPanel

} // namespace zolvi
