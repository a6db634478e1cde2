// Scripts' view of widgets and windows: TControl for every widget, TForm, Application and Screen.
#include "automation/scripting/FormsUnit.h"

#include "script/RoutineRef.h"
#include "script/lib/MemberTable.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/ModalLoop.h"
#include "platform/text/PlainText.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace zolvi {

namespace {

// Short aliases so each table row fits on one line.
constexpr int I = stInteger, T = stText, B = stBoolean, O = stObject;

// First error thrown by a script event handler, stored instead of thrown because the handler runs
// from Qt's event dispatch; rethrowHandlerError raises it at the next ProcessMessages or ShowModal
// return, and later errors are dropped until then.
std::optional<ScriptError> g_handlerError;
// Stack of forms inside showModal, innermost last; a QPointer entry turns null if its form is
// deleted, and modalForm pops such entries from the top.
std::vector<QPointer<ScriptForm>> g_modal;

// The widget the script called a TControl member on; the table is registered on QWidget, so any
// widget class gets these members.
QWidget *widget(ScriptArgs &a) { return a.object<QWidget>(); }
ScriptForm *form(ScriptArgs &a) { return a.object<ScriptForm>(); }

// Visible as the script set it; a widget the script never hid is visible unless hidden.
const char *const kHidden = "zolviHidden";
// Boolean property set on widgets a script created; setParent and refuseProgramControlWrite refuse
// widgets without it.
const char *const kScriptControl = "zolviControl"; // created by a script

// Records the script's wish in kHidden before acting. A control with no parent that is not a
// window is not shown, as showing it would make it a top-level window; setParent shows it once it
// gets a parent, unless kHidden is true.
void setVisible(QWidget *w, bool visible)
{
    w->setProperty(kHidden, !visible);
    if (!visible)
        w->hide();
    else if (w->isWindow() || w->parentWidget())
        w->show();
}

// An empty name gives nil instead of matching an unnamed object. An exact, case-sensitive match is
// tried first through findChild, which searches all descendants; only then is a case-insensitive
// match taken, the first in findChildren order.
QObject *findComponent(QObject *root, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    if (QObject *exact = root->findChild<QObject *>(name))
        return exact;
    const QList<QObject *> all = root->findChildren<QObject *>();
    for (QObject *o : all)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

// The components created with an object as their owner, in creation order.
class OwnedComponents : public QObject
{
public:
    using QObject::QObject;
    // QPointer entries become null when their widget is deleted; no shown code removes entries,
    // and componentsOf skips the null ones.
    std::vector<QPointer<QWidget>> items;
};

// The OwnedComponents record is a QObject child of the owner, so it goes with the owner; it is
// found by scanning direct children only, and adoptComponent creates it only when none exists.
OwnedComponents *ownedBy(QObject *owner)
{
    for (QObject *c : owner->children())
        if (auto *owned = dynamic_cast<OwnedComponents *>(c))
            return owned;
    return nullptr;
}

// Only live components are listed, and both ComponentCount and Components use this list, so
// indexes run over live ones. Example: three components made, the second freed: the count is 2 and
// Components(1) is the third.
QList<QWidget *> componentsOf(QObject *owner)
{
    QList<QWidget *> list;
    if (OwnedComponents *owned = ownedBy(owner))
        for (const QPointer<QWidget> &c : owned->items)
            if (c)
                list << c.data();
    return list;
}

// The controls a script created that sit on the widget, in the order they came.
QList<QWidget *> controlsOf(QWidget *w)
{
    // Direct children only; windows (such as a form given this widget as owner) and widgets the
    // program made are left out.
    QList<QWidget *> list;
    for (QObject *child : w->children())
        if (auto *c = qobject_cast<QWidget *>(child); c && !c->isWindow() && c->property(kScriptControl).toBool())
            list << c;
    return list;
}

ScriptValue itemOf(const QList<QWidget *> &list, ScriptArgs &a)
{
    // Out-of-range indexes end the script with EListError naming the index; for example, with
    // ControlCount 2, Controls(2) fails and Controls(-1) fails too.
    const qint64 i = a[0].toInt();
    if (i < 0 || i >= list.size())
        scriptError(QStringLiteral("List index out of bounds (%1)").arg(i), "EListError");
    return ScriptValue::fromQObject(list[qsizetype(i)], ObjectHandle::ScriptOwned); // the script made them all
}

// A control's new parent: visible there unless the script hid it. A control of the program keeps its
// parent, which owns it.
void setParent(QWidget *w, const ScriptValue &v)
{
    // A value that does not convert to a widget gives nullptr, that is, no parent.
    QWidget *parent = v.toObject<QWidget>();
    // Walks from the new parent up through its ancestors; meeting the control itself (the new
    // parent is the control or lies inside it) is refused. Example: B sits on A, so setting
    // A.Parent to B finds A on the way up.
    for (const QWidget *up = parent; up; up = up->parentWidget()) // a parent below the control would close a loop
        if (up == w)
            scriptError(QStringLiteral("Control cannot be its own parent"), "EInvalidOperation");
    // Checked after the loop test, so a loop is reported even for a program control.
    if (!w->property(kScriptControl).toBool())
        scriptError(QStringLiteral("Kontrolka programu \"%1\" nie może zmienić rodzica: skrypt przenosi tylko "
                                   "kontrolki, które sam utworzył")
                        .arg(w->objectName()),
                    "EInvalidOperation");
    // A window given a nil parent keeps its current state; a non-window control with nil parent is
    // detached below.
    if (w->isWindow() && !parent)
        return;
    // Qt hides a widget whose parent changes, so it is shown again here unless the script hid it.
    w->setParent(parent);
    if (parent && !w->property(kHidden).toBool())
        w->show();
}

const ScriptMemberRow kControlMembers[] = {
    {"Name", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = widget(a)->objectName(); }},
    {"Name", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->setObjectName(v.toString()); }},
    {"Left", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = widget(a)->x(); }},
    {"Left", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->move(int(v.toInt()), widget(a)->y()); }},
    {"Top", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = widget(a)->y(); }},
    {"Top", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->move(widget(a)->x(), int(v.toInt())); }},
    {"Width", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = widget(a)->width(); }},
    {"Width", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->resize(int(v.toInt()), widget(a)->height()); }},
    {"Height", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = widget(a)->height(); }},
    {"Height", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->resize(widget(a)->width(), int(v.toInt())); }},
    {"Visible", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) {
         // When the script has set visibility, its wish is reported rather than isHidden(); for
         // example, Show on a control with no parent leaves it hidden on screen, yet Visible reads
         // true.
         QWidget *w = widget(a);
         v = w->property(kHidden).isValid() ? !w->property(kHidden).toBool() : !w->isHidden();
     }},
    {"Visible", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { setVisible(widget(a), v.toBool()); }},
    {"Enabled", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = widget(a)->isEnabled(); }},
    {"Enabled", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->setEnabled(v.toBool()); }},
    // The hint as written; its tool tip shows it so.
    {"Hint", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = plainToolTipText(widget(a)->toolTip()); }},
    {"Hint", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->setToolTip(plainToolTip(v.toString())); }},
    {"Caption", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = widget(a)->windowTitle(); }},
    {"Caption", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { widget(a)->setWindowTitle(v.toString()); }},
    {"Parent", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) {
         // Top-level widgets have no parent widget and read as nil.
         QWidget *p = widget(a)->parentWidget();
         v = p ? ScriptValue::fromQObject(p) : ScriptValue::nil();
     }},
    {"Parent", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { setParent(widget(a), v); }},
    {"Show", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) { setVisible(widget(a), true); }},
    {"Hide", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) { setVisible(widget(a), false); }},
    {"SetFocus", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) { widget(a)->setFocus(); }},
    {"SetBounds", false, 4, {I, I, I, I}, 0, [](ScriptValue &, ScriptArgs &a) {
         // Moves first, then resizes, from four integer arguments: left, top, width, height.
         QWidget *w = widget(a);
         w->move(intArg(a, 0), intArg(a, 1));
         w->resize(intArg(a, 2), intArg(a, 3));
     }},
    {"ComponentCount", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = qint64(componentsOf(widget(a)).size()); }},
    {"Components", false, 1, {I}, O, [](ScriptValue &v, ScriptArgs &a) { v = itemOf(componentsOf(widget(a)), a); }},
    {"ControlCount", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = qint64(controlsOf(widget(a)).size()); }},
    {"Controls", false, 1, {I}, O, [](ScriptValue &v, ScriptArgs &a) { v = itemOf(controlsOf(widget(a)), a); }},
    {"FindComponent", false, 1, {T}, O, [](ScriptValue &v, ScriptArgs &a) {
         // Searches below the widget the member was called on, using the name from argument 0.
         QObject *o = findComponent(widget(a), textArg(a, 0));
         v = o ? ScriptValue::fromQObject(o) : ScriptValue::nil();
     }},
};

const ScriptMemberRow kFormMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) {
         // The owner is used only when argument 0 is an object whose handle wraps a QObject that
         // is a widget; anything else, nil included, makes a form with no owner.
         QWidget *owner = a[0].isObject() && a[0].handle() && a[0].handle()->qobject()
                              ? qobject_cast<QWidget *>(a[0].handle()->qobject())
                              : nullptr;
         auto *form = new ScriptForm(owner);
         // Lists the form among the owner's Components; with no owner it is only marked as
         // script-made.
         adoptComponent(owner, form);
         v = ScriptValue::fromQObject(form, ObjectHandle::ScriptOwned);
     }},
    {"Position", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = form(a)->position; }},
    {"Position", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { form(a)->position = int(v.toInt()); }},
    {"ModalResult", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = form(a)->modalResult(); }},
    {"ModalResult", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { form(a)->setModalResult(int(v.toInt())); }},
    {"ShowModal", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = form(a)->showModal(); }},
    {"Close", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) {
         // Only the innermost modal form ends its loop this way, through setModalResult's deferred
         // done; a form lower in the modal stack, or one shown non-modally, is only hidden.
         ScriptForm *f = form(a);
         if (f == ScriptForm::modalForm())
             f->setModalResult(mrCancel);
         else
             setVisible(f, false);
     }},
};

QApplication *app(ScriptArgs &a) { return a.object<QApplication>(); }

const ScriptMemberRow kApplicationMembers[] = {
    {"Title", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = app(a)->applicationDisplayName(); }},
    {"Title", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { app(a)->setApplicationDisplayName(v.toString()); }},
    {"ExeName", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = app(a)->applicationFilePath(); }},
    // Other events (automation calls, clicks) run here; a handler's error comes back to the script.
    {"ProcessMessages", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) {
         // Handlers run during processEvents store their errors in g_handlerError; the first of
         // them is thrown here into the calling script.
         app(a)->processEvents();
         rethrowHandlerError();
     }},
};

// The screen's full geometry, not its available area, so Width and Height include any space taken
// by the desktop.
QRect screenRect(ScriptArgs &a) { return a.object<QScreen>()->geometry(); }

const ScriptMemberRow kScreenMembers[] = {
    {"Width", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = screenRect(a).width(); }},
    {"Height", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = screenRect(a).height(); }},
};

const ScriptFunctionRow kFormsFunctions[] = {
    {"Application", 0, {0}, O, [](ScriptValue &v, ScriptArgs &) {
         // Nil when the running application is a QCoreApplication without widgets.
         v = qobject_cast<QApplication *>(QCoreApplication::instance())
                 ? ScriptValue::fromQObject(QCoreApplication::instance())
                 : ScriptValue::nil();
     }},
    {"Screen", 0, {0}, O, [](ScriptValue &v, ScriptArgs &) {
         // primaryScreen() can be null when no screen is attached, giving nil.
         QScreen *s = QGuiApplication::primaryScreen();
         v = s ? ScriptValue::fromQObject(s) : ScriptValue::nil();
     }},
    {"poDesigned", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poDesigned); }},
    {"poDefault", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poDefault); }},
    {"poDefaultPosOnly", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poDefaultPosOnly); }},
    {"poDefaultSizeOnly", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poDefaultSizeOnly); }},
    {"poScreenCenter", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poScreenCenter); }},
    {"poDesktopCenter", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poDesktopCenter); }},
    {"poMainFormCenter", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poMainFormCenter); }},
    {"poOwnerFormCenter", 0, {0}, I, [](ScriptValue &v, ScriptArgs &) { v = int(poOwnerFormCenter); }},
};

// The first error is kept; later ones are dropped until rethrowHandlerError. The innermost modal
// form is cancelled so its showModal returns and throws the error to the script.
void keepHandlerError(const ScriptError &e)
{
    if (!g_handlerError)
        g_handlerError = e;
    if (ScriptForm *f = ScriptForm::modalForm())
        f->setModalResult(mrCancel);
}

// Dynamic property name per event: event X is stored under zolviEvent_X, and its busy flag under
// zolviEvent_X_busy.
QByteArray eventProperty(const char *event) { return QByteArray("zolviEvent_") + event; }

} // namespace

void markScriptMade(QWidget *control)
{
    control->setProperty(kScriptControl, true);
}

void refuseProgramControlWrite(const QWidget *control)
{
    if (!control->property(kScriptControl).toBool())
        scriptError(QStringLiteral("Kontrolka programu \"%1\" jest tylko do odczytu: skrypt zmienia zawartość tylko "
                                   "kontrolek, które sam utworzył")
                        .arg(control->objectName()),
                    "EInvalidOperation");
}

// Marks the component even without an owner; the owner's OwnedComponents record is created on
// first use.
void adoptComponent(QWidget *owner, QWidget *component)
{
    markScriptMade(component);
    if (!owner)
        return;
    OwnedComponents *owned = ownedBy(owner);
    if (!owned)
        owned = new OwnedComponents(owner);
    owned->items.emplace_back(component);
}

ScriptForm::ScriptForm(QWidget *owner) : QDialog(owner)
{
    markScriptMade(this);
}

ScriptForm::~ScriptForm() = default;

// Only dead entries at the top are popped; a dead entry lower down stays until showModal erases it
// or it reaches the top.
ScriptForm *ScriptForm::modalForm()
{
    while (!g_modal.empty() && !g_modal.back())
        g_modal.pop_back();
    return g_modal.empty() ? nullptr : g_modal.back().data();
}

// The result is always stored; outside ShowModal it is only recorded. Inside, the close is
// deferred with this as timer context, so it is dropped if the form is deleted, and the result is
// tested again when the timer fires: a handler that sets mrOk then mrNone in one event leaves the
// form open.
void ScriptForm::setModalResult(int result)
{
    m_result = result;
    if (result == mrNone || !m_inModal)
        return;
    // Closed once the event that set it is done (a handler may still set mrNone).
    QTimer::singleShot(0, this, [this] {
        if (m_inModal && m_result != mrNone)
            done(m_result);
    });
}

// Reached when the dialog is rejected (Escape or the window's close box); a result already set is
// kept, otherwise mrCancel.
void ScriptForm::reject()
{
    if (m_result == mrNone)
        m_result = mrCancel;
    QDialog::reject();
}

// Owner-centred positions use the parent's window geometry; if there is none, any position not
// below poScreenCenter falls back to the screen's available area. Any other position, or no area,
// leaves the form where it is.
void ScriptForm::placeByPosition()
{
    QRect area;
    if (position == poMainFormCenter || position == poOwnerFormCenter) {
        if (QWidget *p = parentWidget())
            area = p->window()->geometry();
    }
    if (area.isNull() && position >= poScreenCenter)
        if (QScreen *s = screen())
            area = s->availableGeometry();
    if (!area.isNull())
        move(area.center() - rect().center());
}

// Order matters: place, reset the result, mark modal and push before running the loop, so
// setModalResult and modalForm see this form while it is shown.
int ScriptForm::showModal()
{
    placeByPosition();
    m_result = mrNone;
    m_inModal = true;
    QPointer<ScriptForm> self(this);
    g_modal.push_back(self);
    modalLoop().run(*this);
    // The window may have gone while it was shown (a handler freed it, an automation call closed it).
    if (!self) {
        rethrowHandlerError();
        scriptError(QStringLiteral("Object has been freed"), "EAccessViolation");
    }
    // Cleared before hiding, so a pending setModalResult timer no longer calls done.
    m_inModal = false;
    g_modal.erase(std::remove(g_modal.begin(), g_modal.end(), self), g_modal.end());
    hide();
    rethrowHandlerError();
    // A loop that ended without a result reports mrCancel.
    return m_result == mrNone ? int(mrCancel) : m_result;
}

void fireScriptEvent(QObject *control, const char *event)
{
    const ScriptValue handler = scriptEvent(control, event);
    // Only a stored script routine is run; no handler, or nil, returns at once.
    const ScriptHandler *h = handler.handle() && handler.handle()->pointer() ? scriptHandlerOf(handler) : nullptr;
    if (!h)
        return;
    const QByteArray busy = eventProperty(event) + "_busy";
    if (control->property(busy).toBool()) // a handler that triggers its own event
        return;
    // The handler may delete the control, so the busy flag is cleared only if the control still
    // exists.
    QPointer<QObject> guard(control);
    control->setProperty(busy, true);
    // Every error is caught here so none passes through Qt's event dispatch; each is converted to
    // a ScriptError and kept for rethrowHandlerError.
    try {
        callScriptHandler(*h, ScriptValue::fromQObject(control));
    } catch (const ScriptError &e) {
        keepHandlerError(e);
    } catch (const Error &e) {
        keepHandlerError(ScriptError(e.message(), 0, QString(), QString::fromLatin1(e.className())));
    } catch (const std::exception &e) {
        keepHandlerError(ScriptError(QString::fromUtf8(e.what())));
    }
    if (guard)
        guard->setProperty(busy, QVariant());
}

ScriptValue scriptEvent(QObject *control, const char *event)
{
    // Nil when no handler was ever set or it was cleared.
    const QVariant v = control->property(eventProperty(event));
    return v.isValid() ? v.value<ScriptValue>() : ScriptValue::nil();
}

void setScriptEvent(QObject *control, const char *event, const ScriptValue &handler)
{
    // A value with a routine pointer is checked by scriptHandlerOf, which throws for anything
    // else, before being stored; nil, empty, null or a plain object clears the handler; any other
    // value is an invalid cast.
    if (handler.handle() && handler.handle()->pointer()) {
        scriptHandlerOf(handler); // only a script routine
        control->setProperty(eventProperty(event), QVariant::fromValue(handler));
    } else if (handler.isObject() || handler.isEmpty() || handler.isNull()) {
        control->setProperty(eventProperty(event), QVariant());
    } else {
        ScriptValue::throwInvalidCast();
    }
}

void rethrowHandlerError()
{
    if (!g_handlerError)
        return;
    // Cleared before throwing, so the same error is not raised again by a later call.
    const ScriptError e = *g_handlerError;
    g_handlerError.reset();
    throw e;
}

void RegisterControlsUnit(HostRegistry &adapter)
{
    // TControl goes in the Controls unit; TForm, TApplication, TScreen and the global functions go
    // in Forms.
    RegisterMemberTable(adapter, QStringLiteral("Controls"), ClassRef::of<QWidget>(), QStringLiteral("TControl"),
                        kControlMembers);
    RegisterMemberTable(adapter, QStringLiteral("Forms"), ClassRef::of<ScriptForm>(), QStringLiteral("TForm"), kFormMembers);
    RegisterMemberTable(adapter, QStringLiteral("Forms"), ClassRef::of<QApplication>(), QStringLiteral("TApplication"),
                        kApplicationMembers);
    RegisterMemberTable(adapter, QStringLiteral("Forms"), ClassRef::of<QScreen>(), QStringLiteral("TScreen"), kScreenMembers);
    RegisterFunctionTable(adapter, QStringLiteral("Forms"), kFormsFunctions);
}

} // namespace zolvi
