/*
 * Builds the toolbar page: a tree of toolbars and buttons on the left and, on the right, a stack
 * with toolbar fields on page 0 and button fields on page 1. The tree's selection picks the node
 * whose fields showSelected fills, and each field's change writes straight into that node of the
 * ToolbarEditor. Structural edits from popup commands, drops and keyboard steps go to the editor;
 * rebuild then redraws the tree and reselects the path the editor answered. The m_showing flag
 * marks the page itself filling widgets, so their change signals store nothing and showSelected
 * does not re-enter. stage hands the tree's lines to a FileBatch under the toolbars file.
 */
#include "app/config/editors/ToolbarEditorPage.h"

#include "platform/files/FileBatch.h"

#include "platform/desktop/MessageService.h"
#include "platform/desktop/TreeColumnName.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <climits>

namespace zolvi {

namespace {

// The order matters: it is the order of the data pages and of setButtonData's cases, and a
// button's typ picks its page by its index here.
const QStringList kCommandKinds = {QStringLiteral("action"), QStringLiteral("script"), QStringLiteral("dll"),
                                   QStringLiteral("exec")};

template<typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QSpinBox *unboundedSpin(const char *name)
{
    auto *s = named(new QSpinBox, name);
    // Uses the full int range, so a stored row or position is shown as it is instead of being
    // clamped to the spin box's default range.
    s->setRange(INT_MIN, INT_MAX);
    return s;
}

QComboBox *editableList(const char *name, const QStringList &items)
{
    auto *c = named(new QComboBox, name);
    // Editable, so a value missing from the list can still be typed and stored.
    c->setEditable(true);
    c->addItems(items);
    return c;
}

} // namespace

ToolbarEditorPage::ToolbarEditorPage(EditorPageResources resources, QWidget *parent)
    : QWidget(parent), m_res(std::move(resources))
{
    auto *layout = new QHBoxLayout(this);
    m_tree = named(new PageTree("KFToolBarMenu", QString::fromUtf8("Polecenia pasków narzędziowych")), "kfToolbarsTree");
    m_tree->setAccessibleName(QStringLiteral("Paski narzędziowe"));
    NameTreeColumn(m_tree);
    // The tree and the field stack share the extra width equally.
    layout->addWidget(m_tree, 1);

    m_book = named(new QStackedWidget, "nbToolbars");
    auto *bars = new QWidget;
    auto *barForm = new QFormLayout(bars);
    m_place = editableList("kftbPlace", {QStringLiteral("edit"), QStringLiteral("left"), QStringLiteral("right"),
                                         QStringLiteral("top"), QStringLiteral("down")});
    m_row = unboundedSpin("kfTbRow");
    m_caption = named(new QLineEdit, "kfTbCaption");
    m_left = unboundedSpin("kftbLeft");
    m_top = unboundedSpin("kfTbTop");
    AddLabeledRow(barForm, QStringLiteral("&Umieszczenie:"), m_place);
    AddLabeledRow(barForm, QStringLiteral("&Wiersz:"), m_row);
    AddLabeledRow(barForm, QStringLiteral("&Podpis"), m_caption);
    barForm->addRow(new QLabel(QStringLiteral("Pozycja"))); // a heading, no field
    AddLabeledRow(barForm, QStringLiteral("Od l&ewej:"), m_left);
    AddLabeledRow(barForm, QStringLiteral("Od &góry:"), m_top);

    auto *buttons = new QWidget;
    auto *buttonForm = new QFormLayout(buttons);
    m_hint = named(new QLineEdit, "kfbtHint");
    m_icon = named(new QComboBox, "kfbtIco");
    FillIconChooser(m_icon, m_res.icons);
    m_typ = editableList("kfbtTyp", kCommandKinds);
    AddLabeledRow(buttonForm, QStringLiteral("&Hint:"), m_hint);
    AddLabeledRow(buttonForm, QStringLiteral("&Ikona:"), m_icon);
    AddLabeledRow(buttonForm, QStringLiteral("&Rodzaj:"), m_typ);
    m_dataBook = named(new QStackedWidget, "kfbtDataBook");
    m_action = editableList("kfbtData", m_res.actionNames);
    m_script = named(new QLineEdit, "kfBtDataScript");
    m_dll = named(new QLineEdit, "kfBtDataDLL");
    m_exec = named(new QLineEdit, "KFBtDataExec");
    auto *execButton = named(new QToolButton, "KFBtDataExecBtn");
    execButton->setText(QStringLiteral("..."));
    execButton->setAccessibleName(QStringLiteral("Wybierz plik"));
    // There is one data page per command kind, in kCommandKinds order; only the file page gets the
    // "..." chooser.
    const std::pair<QString, QWidget *> dataPages[] = {{QStringLiteral("&Akcja:"), m_action},
                                                       {QStringLiteral("Skr&ypt:"), m_script},
                                                       {QStringLiteral("D&LL:"), m_dll},
                                                       {QStringLiteral("Pli&k:"), m_exec}};
    for (const auto &[label, field] : dataPages) {
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        form->setContentsMargins(0, 0, 0, 0);
        AddLabeledRow(form, label, field);
        if (field == m_exec)
            form->addRow(QString(), execButton);
        m_dataBook->addWidget(page);
    }
    buttonForm->addRow(m_dataBook);
    m_book->addWidget(bars);
    // Toolbar fields are page 0 and button fields page 1; showSelected switches between them by
    // these indices.
    m_book->addWidget(buttons);
    layout->addWidget(m_book, 1);

    const std::pair<const char *, void (ToolbarEditorPage::*)()> popup[] = {
        {"Dodaj pasek", &ToolbarEditorPage::addToolbar},
        {"Usuń pasek", &ToolbarEditorPage::removeToolbar},
        {"Dodaj przycisk", &ToolbarEditorPage::addButton},
        {"Usuń przycisk", &ToolbarEditorPage::removeButton},
    };
    // Each popup entry calls its member handler on this page.
    for (const auto &[caption, handler] : popup)
        m_tree->addPopupCommand(QString::fromUtf8(caption), [this, handler = handler] { (this->*handler)(); });
    // Any of these signals may report a new selection, so showSelected runs for each; m_showing
    // stops it while the page itself fills the tree or fields.
    connect(m_tree, &QTreeWidget::itemClicked, this, &ToolbarEditorPage::showSelected);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &ToolbarEditorPage::showSelected);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &ToolbarEditorPage::showSelected);
    connect(m_tree, &PageTree::keyReleased, this, &ToolbarEditorPage::showSelected);
    connect(m_tree, &PageTree::dropped, this, &ToolbarEditorPage::dropOn);
    connect(m_tree, &PageTree::stepRequested, this, &ToolbarEditorPage::moveSelected);
    connect(execButton, &QToolButton::clicked, this, &ToolbarEditorPage::chooseExecFile);

    // Toolbar fields.
    auto onBar = [this](auto store) {
        return [this, store](auto value) {
            if (m_showing)
                return;
            if (ToolbarTreeNode *bar = selectedToolbar())
                store(*bar, value);
        };
    };
    connect(m_place, &QComboBox::currentTextChanged, this,
            onBar([](ToolbarTreeNode &b, const QString &v) { b.toolbar.place = v; }));
    connect(m_row, &QSpinBox::valueChanged, this, onBar([](ToolbarTreeNode &b, int v) { b.toolbar.row = v; }));
    connect(m_left, &QSpinBox::valueChanged, this, onBar([](ToolbarTreeNode &b, int v) { b.toolbar.left = v; }));
    connect(m_top, &QSpinBox::valueChanged, this, onBar([](ToolbarTreeNode &b, int v) { b.toolbar.top = v; }));
    connect(m_caption, &QLineEdit::textChanged, this, onBar([this](ToolbarTreeNode &b, const QString &v) {
                b.toolbar.caption = v;
                b.text = v;
                // The caption is also the tree node's text, renamed in place without a rebuild.
                m_tree->currentItem()->setText(0, v);
            }));

    // Button fields.
    auto onButton = [this](auto store) {
        return [this, store](auto value) {
            if (m_showing)
                return;
            if (ToolbarTreeNode *button = selectedButton())
                store(*button, value);
        };
    };
    connect(m_hint, &QLineEdit::textChanged, this, onButton([this](ToolbarTreeNode &b, const QString &v) {
                b.button.hint = v;
                b.text = v;
                m_tree->currentItem()->setText(0, v);
            }));
    connect(m_icon, &QComboBox::currentIndexChanged, this, onButton([this](ToolbarTreeNode &b, int index) {
                // Chooser entry 0 is taken as no icon: index 3 stores bitmap 2 and shows icon 2,
                // while index 0 stores -1 and clears the icon.
                b.button.bitmap = index - 1;
                b.imageIndex = index - 1;
                m_tree->currentItem()->setIcon(0, index > 0 ? m_res.icons.value(index - 1) : QIcon());
            }));
    connect(m_typ, &QComboBox::currentTextChanged, this, onButton([this](ToolbarTreeNode &b, const QString &v) {
                b.button.typ = v;
                // Switches the data page to the new kind and refills its field from the button; an
                // unknown kind leaves the page as it was.
                showSelected();
            }));
    // All four data fields write the same button.data, so the field the user edits last wins;
    // filling them from the model stores nothing.
    auto storeData = [](ToolbarTreeNode &b, const QString &v) { b.button.data = v; };
    connect(m_action, &QComboBox::currentTextChanged, this, onButton(storeData));
    connect(m_script, &QLineEdit::textChanged, this, onButton(storeData));
    connect(m_dll, &QLineEdit::textChanged, this, onButton(storeData));
    connect(m_exec, &QLineEdit::textChanged, this, onButton(storeData));

    // EFileError from an unreadable file leaves this constructor, since nothing here catches it.
    m_editor.load(fileName());
    rebuild({});
    m_tree->setMinimumWidth(m_tree->wholeNamesWidth()); // the dialog opens wide enough for them
}

QString ToolbarEditorPage::fileName() const
{
    // programDir is joined with no separator added, so it must end with one.
    return m_res.programDir + QStringLiteral("data\\config\\XML\\toolbars.xml");
}

void ToolbarEditorPage::stage(FileBatch &batch)
{
    // Only adds the tree's current lines, as bytes, to the batch under the toolbars file.
    batch.add(fileName(), LinesBytes(ToolbarTreeLines(m_editor.nodes())));
}

ToolbarTreeNode *ToolbarEditorPage::selectedToolbar()
{
    // Null unless the selected item's path is a toolbar; the editor checks the path's shape and
    // range.
    const TreePath path = ItemPath(SelectedItem(m_tree));
    return m_editor.isToolbar(path) ? m_editor.node(path) : nullptr;
}

ToolbarTreeNode *ToolbarEditorPage::selectedButton()
{
    const TreePath path = ItemPath(SelectedItem(m_tree));
    return m_editor.isButton(path) ? m_editor.node(path) : nullptr;
}

void ToolbarEditorPage::rebuild(const TreePath &select)
{
    // Set while the tree is cleared and refilled, so the tree's selection signals do not run
    // showSelected on half-built items.
    m_showing = true;
    m_tree->clear();
    for (const ToolbarTreeNode &top : m_editor.nodes()) {
        auto *item = new QTreeWidgetItem(m_tree, {top.text});
        // At the top level only buttons get an icon; toolbars never do.
        if (!top.isToolbar && top.imageIndex >= 0)
            item->setIcon(0, m_res.icons.value(top.imageIndex));
        for (const ToolbarTreeNode &b : top.children) {
            auto *child = new QTreeWidgetItem(item, {b.text});
            if (b.imageIndex >= 0)
                child->setIcon(0, m_res.icons.value(b.imageIndex));
        }
        item->setExpanded(true);
    }
    m_showing = false;
    // Reselects the path after m_showing is cleared. When no item is found, the cleared tree keeps
    // no selection and showSelected empties and disables the fields.
    if (QTreeWidgetItem *item = ItemAt(m_tree, select))
        m_tree->setCurrentItem(item);
    showSelected();
}

void ToolbarEditorPage::showSelected()
{
    // Guards re-entry: filling the fields emits their change signals, and a type change calls back
    // here.
    if (m_showing)
        return;
    m_showing = true;
    const ToolbarTreeNode *bar = selectedToolbar();
    // A toolbar is checked first; a button is looked up only when the selection is not a toolbar.
    const ToolbarTreeNode *b = bar ? nullptr : selectedButton();
    // With no toolbar or button chosen the fields are empty and take no input.
    m_book->setEnabled(bar || b);
    // Clearing emits change signals, which m_showing keeps from storing into any node.
    if (!bar && !b) {
        for (QLineEdit *field : {m_caption, m_hint, m_script, m_dll, m_exec})
            field->clear();
        for (QComboBox *box : {m_place, m_icon, m_typ, m_action})
            box->setCurrentIndex(-1);
        for (QSpinBox *number : {m_row, m_left, m_top})
            number->clear();
    }
    if (bar) {
        m_caption->setText(bar->toolbar.caption);
        m_row->setValue(bar->toolbar.row);
        m_left->setValue(bar->toolbar.left);
        m_top->setValue(bar->toolbar.top);
        m_place->setCurrentText(bar->toolbar.place);
        m_book->setCurrentIndex(0);
    } else if (b) {
        m_book->setCurrentIndex(1);
        m_hint->setText(b->button.hint);
        // bitmap -1, no icon, selects chooser entry 0.
        m_icon->setCurrentIndex(b->button.bitmap + 1);
        m_typ->setCurrentText(b->button.typ);
        const int page = int(kCommandKinds.indexOf(b->button.typ));
        // A typ outside kCommandKinds keeps the data page and field shown before.
        if (page >= 0) {
            m_dataBook->setCurrentIndex(page);
            setButtonData(b->button.data);
        }
    }
    m_showing = false;
}

void ToolbarEditorPage::setButtonData(const QString &data)
{
    // Writes into the field of the page showSelected just chose; the other data fields keep their
    // text.
    switch (m_dataBook->currentIndex()) {
    case 0: m_action->setCurrentText(data); break;
    case 1: m_script->setText(data); break;
    case 2: m_dll->setText(data); break;
    case 3: m_exec->setText(data); break;
    }
}

void ToolbarEditorPage::addToolbar()
{
    rebuild(m_editor.addToolbar());
}

void ToolbarEditorPage::removeToolbar()
{
    // Removal answers no path, so the rebuilt tree selects nothing.
    if (m_editor.removeToolbar(ItemPath(SelectedItem(m_tree))))
        rebuild({});
}

void ToolbarEditorPage::addButton()
{
    // The editor answers an empty path when the selection is neither a toolbar nor one of its
    // buttons; the tree is then left as it is.
    const TreePath path = m_editor.addButton(ItemPath(SelectedItem(m_tree)));
    if (!path.empty())
        rebuild(path);
}

void ToolbarEditorPage::removeButton()
{
    if (m_editor.removeButton(ItemPath(SelectedItem(m_tree))))
        rebuild({});
}

void ToolbarEditorPage::dropOn(QTreeWidgetItem *source, QTreeWidgetItem *target)
{
    // The moved button is reselected at its new path; an empty answer means nothing moved, and no
    // rebuild is done.
    const TreePath moved = m_editor.drop(ItemPath(source), ItemPath(target));
    if (!moved.empty())
        rebuild(moved);
}

void ToolbarEditorPage::moveSelected(TreeStep step)
{
    const TreePath moved = m_editor.move(ItemPath(SelectedItem(m_tree)), step);
    if (!moved.empty())
        rebuild(moved);
}

void ToolbarEditorPage::chooseExecFile()
{
    // The file dialog is modal and the page may be gone when it returns; a button must still be
    // selected for the choice to be stored.
    QPointer<ToolbarEditorPage> self(this);
    const QString chosen = ChooseFileRelative(QString(), QStringLiteral("*.*;"), QStringLiteral("Wybierz plik..."),
                                              m_res.programDir);
    if (!self || chosen.isEmpty() || !selectedButton())
        return;
    m_exec->setText(chosen); // its change stores the data
}

} // namespace zolvi
