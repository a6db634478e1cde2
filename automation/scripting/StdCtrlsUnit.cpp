// Scripts' view of the standard controls: TButton, TLabel, TEdit, TMemo, TCheckBox, TComboBox, TListBox
// and TPanel over the Qt widgets (the main window's own widgets of these kinds included).
#include "automation/scripting/FormsUnit.h"
#include "automation/scripting/ScriptMemberTable.h"

#include "platform/desktop/MessageService.h"
#include "platform/text/StringList.h"
#include "platform/text/PlainText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolvi {

namespace {

constexpr int I = stInteger, T = stText, B = stBoolean, O = stObject;

// The lines of a combo box, list box or memo, kept in step with the widget both ways.
class WidgetStrings : public QObject, public StringList
{
public:
    // The object is a child of the widget, so Qt deletes it with the widget. It reads the widget's
    // current lines at once. Only a memo is watched afterwards, re-read on every textChanged. The
    // lines of a combo box or list box are read only when this object is made.
    explicit WidgetStrings(QWidget *w) : QObject(w), m_widget(w)
    {
        pull();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            connect(memo, &QPlainTextEdit::textChanged, this, [this] { pull(); });
    }
    // The token handed out with this list. Being a member, it dies when the widget deletes this
    // object, and scripts' references to the list then read as freed.
    std::shared_ptr<char> alive = std::make_shared<char>();

protected:
    // The lines of a program's own control are its data: a script reads them only.
    void Changing() override
    {
        // While pull() refills the list from the widget itself, the write check is skipped. Any
        // other change, such as one made by a script, throws for a control of the program before
        // the list changes.
        if (!m_pulling)
            refuseProgramControlWrite(m_widget);
        StringList::Changing();
    }
    void Changed() override
    {
        StringList::Changed();
        // After a script's change, the new lines are pushed into the widget. During pull() nothing
        // is pushed, because the widget already holds those lines.
        if (!m_pulling)
            push();
    }

private:
    void push()
    {
        const QStringList lines = toStringList();
        if (auto *combo = qobject_cast<QComboBox *>(m_widget)) {
            // The current text and index are saved before clear() loses them. The index comes back
            // only if it is still in range: for example, index 4 with three new lines becomes -1.
            // An editable combo also gets its typed text back.
            const QString text = combo->currentText();
            const int index = combo->currentIndex();
            combo->clear();
            combo->addItems(lines);
            combo->setCurrentIndex(index < combo->count() ? index : -1);
            if (combo->isEditable())
                combo->setEditText(text);
        } else if (auto *list = qobject_cast<QListWidget *>(m_widget)) {
            // The current row survives the refill in the same way: row 2 is kept when at least
            // three lines arrive, and otherwise becomes -1.
            const int row = list->currentRow();
            list->clear();
            list->addItems(lines);
            list->setCurrentRow(row < list->count() ? row : -1);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(m_widget)) {
            // setPlainText emits textChanged. m_pushing makes pull() ignore that signal, so the
            // list is not reassigned from the widget while it is being pushed into it.
            m_pushing = true;
            memo->setPlainText(lines.join(u'\n'));
            m_pushing = false;
        }
    }
    void pull()
    {
        if (m_pushing)
            return;
        QStringList lines;
        if (auto *combo = qobject_cast<QComboBox *>(m_widget)) {
            for (int i = 0; i < combo->count(); ++i)
                lines << combo->itemText(i);
        } else if (auto *list = qobject_cast<QListWidget *>(m_widget)) {
            for (int i = 0; i < list->count(); ++i)
                lines << list->item(i)->text();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(m_widget)) {
            m_pulling = true;
            // SetText splits the memo's text into lines. The early return leaves the Assign below
            // to combo boxes and list boxes only.
            SetText(memo->toPlainText());
            m_pulling = false;
            return;
        }
        // m_pulling makes Changing() and Changed() skip both the write check and the push while
        // the list is refilled from the widget.
        m_pulling = true;
        Assign(lines);
        m_pulling = false;
    }
    QWidget *m_widget;
    bool m_pulling = false;
    bool m_pushing = false;
};

WidgetStrings &stringsOf(QWidget *w)
{
    // Each widget has at most one WidgetStrings among its children, which is created on first use.
    // Every later read of Items or Lines shares that one list and its token.
    for (QObject *c : w->children())
        if (auto *s = dynamic_cast<WidgetStrings *>(c))
            return *s;
    return *new WidgetStrings(w);
}

ScriptValue linesValue(QWidget *w)
{
    WidgetStrings &s = stringsOf(w);
    return BorrowedStringList(&s, s.alive);
}

template <class W> W *control(ScriptArgs &a) { return a.object<W>(); }

// A button's click sets the window's ModalResult from its own, then runs OnClick; a check box's
// OnClick follows every change of Checked.
void hookClick(QWidget *w)
{
    // A dynamic property marks a widget that is already hooked. Setting OnClick or ModalResult
    // again, or creating the control, therefore never adds a second connection and never runs a
    // handler twice.
    if (w->property("zolviClickHooked").toBool())
        return;
    w->setProperty("zolviClickHooked", true);
    if (auto *check = qobject_cast<QCheckBox *>(w)) {
        // toggled is emitted for changes made in code as well as by the user. Setting Checked from
        // a script therefore runs OnClick, which is why the Checked setter calls
        // rethrowHandlerError.
        QObject::connect(check, &QCheckBox::toggled, check, [check] { fireScriptEvent(check, "OnClick"); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [button] {
            // ModalResult is read at click time and applied only when the button's window is a
            // ScriptForm. The form's result is therefore already set when OnClick runs.
            const int result = button->property("zolviModalResult").toInt();
            if (auto *form = qobject_cast<ScriptForm *>(button->window()); form && result != mrNone)
                form->setModalResult(result);
            fireScriptEvent(button, "OnClick");
        });
    }
}

// Create(AOwner): a new control inside the owner, shown once a Parent is set.
template <class W> void createControl(ScriptValue &v, ScriptArgs &a, QSize size)
{
    // A nil owner, or an owner that is not a widget, gives nullptr, and the control is then made
    // without a parent.
    QObject *ownerObject = a[0].handle() ? a[0].handle()->qobject() : nullptr;
    auto *owner = qobject_cast<QWidget *>(ownerObject);
    auto *w = new W(owner);
    w->hide();
    w->setProperty("zolviHidden", false);
    // This marks the control as made by a script, which lets it take a new Parent later, and lists
    // it among the owner's Components when there is an owner.
    adoptComponent(owner, w);
    // A label passes an invalid QSize and keeps the size Qt gives it. The other kinds get their
    // default size, for example 75 by 25 for a button.
    if (size.isValid())
        w->resize(size);
    // Combo boxes made by scripts are editable, so their Text setter writes the edit text instead
    // of picking an item.
    if constexpr (std::is_same_v<W, QComboBox>)
        w->setEditable(true);
    if constexpr (std::is_same_v<W, QLabel>)
        plainLabel(w);
    hookClick(w);
    // The new control is ScriptOwned.
    v = ScriptValue::fromQObject(w, ObjectHandle::ScriptOwned);
}

ScriptValue handlerValue(QObject *o) { return scriptEvent(o, "OnClick"); }
void setHandler(QWidget *w, const ScriptValue &v)
{
    // The handler is stored first, then the control is hooked, so the next click or toggle calls
    // the new handler.
    setScriptEvent(w, "OnClick", v);
    hookClick(w);
}

const ScriptMemberRow kButtonMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<QPushButton>(v, a, {75, 25}); }},
    {"Caption", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = control<QPushButton>(a)->text(); }},
    {"Caption", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<QPushButton>(a)->setText(v.toString()); }},
    {"ModalResult", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) {
         v = control<QPushButton>(a)->property("zolviModalResult").toInt();
     }},
    {"ModalResult", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         QPushButton *b = control<QPushButton>(a);
         b->setProperty("zolviModalResult", int(v.toInt()));
         hookClick(b);
     }},
    {"Default", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = control<QPushButton>(a)->isDefault(); }},
    {"Default", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<QPushButton>(a)->setDefault(v.toBool()); }},
    {"OnClick", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) { v = handlerValue(control<QPushButton>(a)); }},
    {"OnClick", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { setHandler(control<QPushButton>(a), v); }},
    {"Click", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) {
         // click() emits clicked in the same thread, so the handler has already run when click()
         // returns. An error the handler left is raised here, in the script that called Click.
         control<QPushButton>(a)->click();
         rethrowHandlerError();
     }},
};

const ScriptMemberRow kLabelMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<QLabel>(v, a, {}); }},
    {"Caption", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = control<QLabel>(a)->text(); }},
    {"Caption", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         QLabel *l = control<QLabel>(a);
         l->setText(v.toString());
         // adjustSize grows or shrinks the label to fit the new caption, since labels are created
         // without a size.
         l->adjustSize();
     }},
    // The control the label's accelerator focuses (its buddy).
    {"FocusControl", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) {
         QWidget *b = control<QLabel>(a)->buddy();
         v = b ? ScriptValue::fromQObject(b) : ScriptValue::nil();
     }},
    {"FocusControl", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<QLabel>(a)->setBuddy(v.toObject<QWidget>()); }},
};

const ScriptMemberRow kEditMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<QLineEdit>(v, a, {121, 21}); }},
    {"Text", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = control<QLineEdit>(a)->text(); }},
    {"Text", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<QLineEdit>(a)->setText(v.toString()); }},
    {"ReadOnly", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = control<QLineEdit>(a)->isReadOnly(); }},
    {"ReadOnly", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<QLineEdit>(a)->setReadOnly(v.toBool()); }},
    {"Clear", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) { control<QLineEdit>(a)->clear(); }},
};

// A memo's text has CR LF line breaks.
const ScriptMemberRow kMemoMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<QPlainTextEdit>(v, a, {185, 89}); }},
    {"Text", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) {
         // Line breaks become CR LF on reading, so "a\nb" in the widget reads as "a\r\nb". The
         // setter below turns them back.
         v = control<QPlainTextEdit>(a)->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
     }},
    {"Text", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         // The write check comes before the text changes, so a memo of the program keeps its
         // content when the script's write is refused.
         refuseProgramControlWrite(control<QPlainTextEdit>(a));
         control<QPlainTextEdit>(a)->setPlainText(v.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
     }},
    {"Lines", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) { v = linesValue(control<QPlainTextEdit>(a)); }},
    {"Lines", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         // The assignment goes through the widget's WidgetStrings. Changing() refuses it for a
         // memo of the program, and Changed() pushes the new lines into the widget.
         stringsOf(control<QPlainTextEdit>(a)).Assign(AssignedStringList(v));
     }},
    {"ReadOnly", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = control<QPlainTextEdit>(a)->isReadOnly(); }},
    {"ReadOnly", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<QPlainTextEdit>(a)->setReadOnly(v.toBool()); }},
    {"Clear", false, 0, {0}, 0, [](ScriptValue &, ScriptArgs &a) {
         refuseProgramControlWrite(control<QPlainTextEdit>(a));
         control<QPlainTextEdit>(a)->clear();
     }},
};

const ScriptMemberRow kCheckBoxMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<QCheckBox>(v, a, {97, 17}); }},
    {"Caption", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = control<QCheckBox>(a)->text(); }},
    {"Caption", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<QCheckBox>(a)->setText(v.toString()); }},
    {"Checked", false, 0, {0}, B, [](ScriptValue &v, ScriptArgs &a) { v = control<QCheckBox>(a)->isChecked(); }},
    {"Checked", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         control<QCheckBox>(a)->setChecked(v.toBool());
         rethrowHandlerError();
     }},
    {"OnClick", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) { v = handlerValue(control<QCheckBox>(a)); }},
    {"OnClick", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { setHandler(control<QCheckBox>(a), v); }},
};

const ScriptMemberRow kComboBoxMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<QComboBox>(v, a, {145, 21}); }},
    {"Text", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = control<QComboBox>(a)->currentText(); }},
    {"Text", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         QComboBox *c = control<QComboBox>(a);
         // An editable combo, as every script-made one is, takes the text directly after the write
         // check. A non-editable combo selects the item whose text matches. findText gives -1 when
         // no item matches, which clears the selection.
         if (c->isEditable()) {
             refuseProgramControlWrite(c);
             c->setEditText(v.toString());
         } else {
             c->setCurrentIndex(c->findText(v.toString()));
         }
     }},
    {"Items", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) { v = linesValue(control<QComboBox>(a)); }},
    {"Items", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { stringsOf(control<QComboBox>(a)).Assign(AssignedStringList(v)); }},
    {"ItemIndex", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = control<QComboBox>(a)->currentIndex(); }},
    {"ItemIndex", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         QComboBox *c = control<QComboBox>(a);
         // An index outside the items, for example 7 with three items or -5, becomes -1, which
         // means no selection.
         const qint64 i = v.toInt();
         c->setCurrentIndex(i >= 0 && i < c->count() ? int(i) : -1);
     }},
};

const ScriptMemberRow kListBoxMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<QListWidget>(v, a, {121, 97}); }},
    {"Items", false, 0, {0}, O, [](ScriptValue &v, ScriptArgs &a) { v = linesValue(control<QListWidget>(a)); }},
    {"Items", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { stringsOf(control<QListWidget>(a)).Assign(AssignedStringList(v)); }},
    {"ItemIndex", false, 0, {0}, I, [](ScriptValue &v, ScriptArgs &a) { v = control<QListWidget>(a)->currentRow(); }},
    {"ItemIndex", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) {
         QListWidget *l = control<QListWidget>(a);
         // As with a combo box, an index out of range, for example 3 with three rows, becomes -1,
         // which means no current row.
         const qint64 i = v.toInt();
         l->setCurrentRow(i >= 0 && i < l->count() ? int(i) : -1);
     }},
};

const ScriptMemberRow kPanelMembers[] = {
    {"Create", false, 1, {O}, O, [](ScriptValue &v, ScriptArgs &a) { createControl<ScriptPanel>(v, a, {185, 41}); }},
    {"Caption", false, 0, {0}, T, [](ScriptValue &v, ScriptArgs &a) { v = control<ScriptPanel>(a)->caption->text(); }},
    {"Caption", true, 0, {0}, 0, [](ScriptValue &v, ScriptArgs &a) { control<ScriptPanel>(a)->caption->setText(v.toString()); }},
};

} // namespace

ScriptPanel::ScriptPanel(QWidget *parent) : QFrame(parent), caption(plainLabel(new QLabel(this)))
{
    // The caption fills a margin-free layout and is centred, so it stays in the middle of the
    // panel at any size.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    caption->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
}

void RegisterStdCtrlsUnit(HostRegistry &adapter)
{
    // Seven classes go into "StdCtrls", and TPanel goes into "ExtCtrls".
    const QString unit = QStringLiteral("StdCtrls");
    RegisterMemberTable(adapter, unit, ClassRef::of<QPushButton>(), QStringLiteral("TButton"), kButtonMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<QLabel>(), QStringLiteral("TLabel"), kLabelMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<QLineEdit>(), QStringLiteral("TEdit"), kEditMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<QPlainTextEdit>(), QStringLiteral("TMemo"), kMemoMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<QCheckBox>(), QStringLiteral("TCheckBox"), kCheckBoxMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<QComboBox>(), QStringLiteral("TComboBox"), kComboBoxMembers);
    RegisterMemberTable(adapter, unit, ClassRef::of<QListWidget>(), QStringLiteral("TListBox"), kListBoxMembers);
    RegisterMemberTable(adapter, QStringLiteral("ExtCtrls"), ClassRef::of<ScriptPanel>(), QStringLiteral("TPanel"),
                        kPanelMembers);
}

} // namespace zolvi
