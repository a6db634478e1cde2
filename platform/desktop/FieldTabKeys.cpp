#include "platform/desktop/FieldTabKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zolvi {

namespace {

bool isMultiLineField(const QObject *o)
{
    return qobject_cast<const QPlainTextEdit *>(o) || qobject_cast<const QTextEdit *>(o)
           || o->inherits("QsciScintillaBase");
}

// Whether the key is Tab or Shift+Tab, with Ctrl when `withCtrl`; `forward` tells which.
bool isTabKey(const QKeyEvent *key, bool withCtrl, bool &forward)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const Qt::KeyboardModifiers ctrl = withCtrl ? Qt::ControlModifier : Qt::NoModifier;
    if (key->key() == Qt::Key_Tab && mods == ctrl)
        forward = true;
    else if ((key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab) && mods == (ctrl | Qt::ShiftModifier))
        forward = false;
    else
        return false;
    return true;
}

// The focus goes on as a Tab (Shift+Tab) given to the field's window moves it: along the window's
// tab order from the field, which the window holds as its focus widget.
void leaveField(QWidget *field, bool forward)
{
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(field->window(), &tab);
}

class TabKeyFilter : public QObject
{
public:
    TabKeyFilter(QObject *parent, bool withCtrl) : QObject(parent), m_withCtrl(withCtrl) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isMultiLineField(watched))
            return false;
        bool forward = true;
        if (!isTabKey(static_cast<QKeyEvent *>(event), m_withCtrl, forward))
            return false;
        leaveField(static_cast<QWidget *>(watched), forward);
        return true;
    }

private:
    bool m_withCtrl;
};

} // namespace

void LeaveMultiLineFieldsWithCtrlTab(QApplication &app)
{
    app.installEventFilter(new TabKeyFilter(&app, true));
}

void LeaveFieldWithTab(QWidget *field)
{
    field->installEventFilter(new TabKeyFilter(field, false));
}

} // namespace zolvi
