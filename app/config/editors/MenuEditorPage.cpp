/*
 * The menu page of the configuration dialog: a chooser of menu files, the tree of the chosen
 * file's entries, and the fields of the selected entry. A MenuEditor is the page's model. The tree
 * widget is rebuilt from it after each structural edit, while each field edit writes straight into
 * the selected node and sets the modified flag. m_showing stops showSelected from running while
 * the page itself fills the tree or the fields. Changes reach disk when another menu file is
 * chosen, or at OK through stage and then written.
 */
#include "app/config/editors/MenuEditorPage.h"

#include "app/plugins/DialogLibraries.h"
#include "platform/desktop/MessageService.h"
#include "platform/desktop/TreeColumnName.h"
#include "platform/text/PlainText.h"
#include "platform/text/UserText.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// The order is the order of the data pages in m_typeBook. setKind and showSelected turn a typ into
// a page index through this list. A typ outside these four leaves the shown page as it was.
const QStringList kCommandKinds = {QStringLiteral("action"), QStringLiteral("script"), QStringLiteral("dll"),
                                   QStringLiteral("exec")};

QLineEdit *lineEdit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox *comboBox(const char *name, bool editable)
{
    auto *c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    return c;
}

QToolButton *chooserButton(const char *name, const QString &accessibleName)
{
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setAccessibleName(accessibleName);
    return b;
}

// One page of the data book: a labelled field.
QWidget *dataPage(const QString &label, QWidget *field)
{
    // Each data page gets its own QFormLayout, so a chooser button can be added as a second row
    // later.
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    AddLabeledRow(form, label, field);
    return page;
}

} // namespace

MenuEditorPage::MenuEditorPage(EditorPageResources resources, QWidget *parent)
    : QWidget(parent), m_res(std::move(resources))
{
    auto *layout = new QVBoxLayout(this);
    // A row of this chooser is the entry number passed to switchTo and kept by the editor.
    m_choose = comboBox("KFChooseMenu", false);
    for (const MenuFileEntry &e : MenuFileEntries())
        m_choose->addItem(e.caption);
    auto *top = new QFormLayout;
    AddLabeledRow(top, QStringLiteral("&Plik menu:"), m_choose);
    layout->addLayout(top);

    auto *body = new QHBoxLayout;
    m_tree = new PageTree("KFMenuPopup", QStringLiteral("Polecenia pozycji menu"));
    m_tree->setObjectName(QStringLiteral("KFMenuTree"));
    m_tree->setAccessibleName(QStringLiteral("Pozycje menu"));
    NameTreeColumn(m_tree);
    body->addWidget(m_tree, 1);

    auto *fields = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_text = lineEdit("KFMenuText");
    m_icon = comboBox("KFMenuIco", false);
    // The page treats row 0 as no icon: row r stands for icon r-1 (see the activated handler and
    // showSelected).
    FillIconChooser(m_icon, m_res.icons);
    m_docs = lineEdit("KFMenuDocs");
    m_docsButton = chooserButton("RxSpeedButton14", QStringLiteral("Wybierz rodzaj dokumentów"));
    AddLabeledRow(form, QStringLiteral("&Napis:"), m_text);
    AddLabeledRow(form, QStringLiteral("&Ikona:"), m_icon);
    AddLabeledRow(form, QStringLiteral("&Dokumenty:"), m_docs);
    form->addRow(QString(), m_docsButton);
    fields->addLayout(form);

    // Shortcut, hint, kind and data belong only to an entry without children. showSelected hides
    // this panel for groups.
    m_itemProps = new QWidget;
    m_itemProps->setObjectName(QStringLiteral("pnItemProps"));
    auto *props = new QFormLayout(m_itemProps);
    props->setContentsMargins(0, 0, 0, 0);
    m_shortcut = lineEdit("KFMenuShortcut");
    m_hint = lineEdit("KFMenuHint");
    m_typ = comboBox("KFMenuTyp", true);
    m_typ->addItems(kCommandKinds);
    AddLabeledRow(props, QStringLiteral("&Skrót:"), m_shortcut);
    AddLabeledRow(props, QStringLiteral("&Hint:"), m_hint);
    AddLabeledRow(props, QStringLiteral("&Rodzaj:"), m_typ);
    m_typeBook = new QStackedWidget;
    m_typeBook->setObjectName(QStringLiteral("TypeBook"));
    m_action = comboBox("KFMenuAction", true);
    m_action->addItems(m_res.actionNames);
    m_script = lineEdit("KFMenuScript");
    m_dll = lineEdit("KFMenuDLL");
    m_exec = lineEdit("KFMenuExec");
    auto *scriptButton = chooserButton("ChooseScript", QStringLiteral("Wybierz skrypt"));
    auto *execButton = chooserButton("KFMenuExecBtn", QStringLiteral("Wybierz plik"));
    m_typeBook->addWidget(dataPage(QStringLiteral("&Akcja:"), m_action));
    m_typeBook->addWidget(dataPage(QStringLiteral("Skr&ypt:"), m_script));
    m_typeBook->addWidget(dataPage(QStringLiteral("D&LL:"), m_dll));
    m_typeBook->addWidget(dataPage(QStringLiteral("Pli&k:"), m_exec));
    // The chooser buttons sit beside their fields.
    static_cast<QFormLayout *>(m_typeBook->widget(1)->layout())->addRow(QString(), scriptButton);
    // Page 1 is the script page and page 3 the file page, following kCommandKinds. The casts rely
    // on dataPage giving each page a QFormLayout.
    static_cast<QFormLayout *>(m_typeBook->widget(3)->layout())->addRow(QString(), execButton);
    props->addRow(m_typeBook);
    fields->addWidget(m_itemProps);
    m_message = plainLabel(new QLabel);
    m_message->setObjectName(QStringLiteral("KFMenuMessage"));
    m_message->setWordWrap(true);
    fields->addWidget(m_message);
    fields->addStretch(1);
    body->addLayout(fields, 1);
    layout->addLayout(body, 1);

    // Each popup command calls a member of this page, which then refreshes the tree.
    const std::pair<const char *, void (MenuEditorPage::*)()> popup[] = {
        {"Dodaj pozycję", &MenuEditorPage::addEntry},
        {"Dodaj podpozycję", &MenuEditorPage::addSubEntry},
        {"Usuń", &MenuEditorPage::removeEntry},
    };
    for (const auto &[caption, handler] : popup)
        m_tree->addPopupCommand(QString::fromUtf8(caption), [this, handler = handler] { (this->*handler)(); });

    // Several signals lead to showSelected, so the fields follow a selection made by mouse, by
    // keyboard or by code. During a rebuild, m_showing turns these calls into no-ops.
    connect(m_tree, &QTreeWidget::itemClicked, this, &MenuEditorPage::showSelected);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &MenuEditorPage::showSelected);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &MenuEditorPage::showSelected);
    connect(m_tree, &PageTree::keyReleased, this, &MenuEditorPage::showSelected);
    connect(m_tree, &PageTree::dropped, this, &MenuEditorPage::dropOn);
    connect(m_tree, &PageTree::stepRequested, this, &MenuEditorPage::moveSelected);
    connect(m_choose, &QComboBox::activated, this, &MenuEditorPage::chooseMenu);
    connect(m_docsButton, &QToolButton::clicked, this, &MenuEditorPage::chooseDocKinds);
    connect(scriptButton, &QToolButton::clicked, this, &MenuEditorPage::chooseScript);
    connect(execButton, &QToolButton::clicked, this, &MenuEditorPage::chooseExecFile);

    // The item's label is set too, so the tree shows the new text without a rebuild.
    edit(m_text, [this](MenuTreeNode &n, const QString &v) {
        n.text = v;
        if (QTreeWidgetItem *item = SelectedItem(m_tree))
            item->setText(0, v);
    });
    // The node keeps docs in upper case, while the field keeps what was typed.
    edit(m_docs, [](MenuTreeNode &n, const QString &v) { n.rec.docs = v.toUpper(); });
    edit(m_shortcut, [](MenuTreeNode &n, const QString &v) { n.rec.shortcut = v; });
    edit(m_hint, [](MenuTreeNode &n, const QString &v) { n.rec.hint = v; });
    // All four data fields write the same rec.data. showSelected fills only the field that matches
    // rec.typ.
    edit(m_script, [](MenuTreeNode &n, const QString &v) { n.rec.data = v; });
    edit(m_exec, [](MenuTreeNode &n, const QString &v) { n.rec.data = v; });
    edit(m_dll, [](MenuTreeNode &n, const QString &v) { n.rec.data = v; });
    // textEdited covers typing in the combo box. Picking from the list does not emit it, so
    // activated below handles that case.
    edit(m_action->lineEdit(), [](MenuTreeNode &n, const QString &v) { n.rec.data = v; });
    connect(m_action, &QComboBox::activated, this, [this](int) {
        if (MenuTreeNode *n = selectedNode()) {
            n->rec.data = m_action->currentText();
            m_editor.setModified();
        }
    });
    // A typed kind that matches one of the four switches the data page at once.
    edit(m_typ->lineEdit(), [this](MenuTreeNode &n, const QString &v) {
        n.rec.typ = v;
        setKind(v);
    });
    connect(m_typ, &QComboBox::activated, this, [this](int) {
        if (MenuTreeNode *n = selectedNode()) {
            n->rec.typ = m_typ->currentText();
            m_editor.setModified();
            setKind(n->rec.typ);
        }
    });
    // Row 0 stores -1 and clears the item's icon. Row r stores r-1 and shows that icon.
    connect(m_icon, &QComboBox::activated, this, [this](int index) {
        MenuTreeNode *n = selectedNode();
        if (!n)
            return;
        n->imageIndex = index - 1;
        m_editor.setModified();
        if (QTreeWidgetItem *item = SelectedItem(m_tree))
            item->setIcon(0, index > 0 ? m_res.icons.value(index - 1) : QIcon());
    });

    // The dialog opens on the main menu, all groups collapsed.
    QString error;
    // A failed load leaves the tree empty and disabled, and the message label shows "Błąd 2:" and
    // the text.
    if (!m_editor.load(MenuFilePath(m_res.programDir, 0), 0, error))
        report(QStringLiteral("Błąd 2:") + error);
    // An empty path selects nothing, so the fields start empty and disabled.
    rebuild({});
}

void MenuEditorPage::edit(QLineEdit *field, const std::function<void(MenuTreeNode &, const QString &)> &store)
{
    // textEdited fires only for user input, not for setText. Filling the fields in showSelected
    // therefore never marks the file modified.
    connect(field, &QLineEdit::textEdited, this, [this, store](const QString &text) {
        MenuTreeNode *n = selectedNode();
        if (!n)
            return;
        store(*n, text);
        m_editor.setModified();
    });
}

void MenuEditorPage::report(const QString &message)
{
    m_message->setText(userText(message));
}

TreePath MenuEditorPage::selectedPath() const
{
    return ItemPath(SelectedItem(m_tree));
}

MenuTreeNode *MenuEditorPage::selectedNode()
{
    return m_editor.node(selectedPath());
}

void MenuEditorPage::rebuild(const TreePath &select, const std::vector<OpenGroups> &open)
{
    // clear() and adding items emit currentItemChanged and itemSelectionChanged. m_showing makes
    // those calls to showSelected return at once.
    m_showing = true;
    m_tree->clear();
    std::function<void(const std::vector<MenuTreeNode> &, QTreeWidgetItem *)> add =
        [&](const std::vector<MenuTreeNode> &nodes, QTreeWidgetItem *parent) {
            for (const MenuTreeNode &n : nodes) {
                auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
                item->setText(0, n.text);
                if (n.imageIndex >= 0)
                    item->setIcon(0, m_res.icons.value(n.imageIndex));
                add(n.children, item);
            }
        };
    add(m_editor.nodes(), nullptr);
    // Reopens the groups whose paths are listed in open, so the tree keeps the groups the user had
    // expanded.
    OpenGroupsAgain(m_tree, open);
    // After a failed load the tree takes no edits, since the editor would never write it.
    m_tree->setEnabled(m_editor.loaded());
    m_showing = false;
    // The ancestors are opened so the selected entry is visible. m_showing is already false here,
    // so setCurrentItem updates the fields.
    if (QTreeWidgetItem *item = ItemAt(m_tree, select)) {
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        m_tree->setCurrentItem(item);
    }
    // This also covers an empty or missing path, where no signal fires and the fields must be
    // cleared.
    showSelected();
}

void MenuEditorPage::setKind(const QString &typ)
{
    // indexOf returns -1 for an unknown kind, which leaves the page as it is.
    const int page = int(kCommandKinds.indexOf(typ));
    if (page >= 0)
        m_typeBook->setCurrentIndex(page);
}

void MenuEditorPage::showSelected()
{
    if (m_showing)
        return;
    const MenuTreeNode *n = selectedNode();
    // Set while the fields are filled, so any nested call to showSelected returns at once.
    m_showing = true;
    // With no entry chosen the fields are empty and take no input.
    for (QWidget *field : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_icon),
                           static_cast<QWidget *>(m_docs), static_cast<QWidget *>(m_docsButton), m_itemProps})
        field->setEnabled(n != nullptr);
    if (!n) {
        for (QLineEdit *field : {m_text, m_docs, m_shortcut, m_hint, m_script, m_dll, m_exec})
            field->clear();
        for (QComboBox *box : {m_icon, m_typ, m_action})
            box->setCurrentIndex(-1);
        m_showing = false;
        return;
    }
    m_text->setText(n->text);
    // imageIndex -1 selects row 0, the no-icon row.
    m_icon->setCurrentIndex(n->imageIndex + 1);
    m_docs->setText(n->rec.docs);
    m_itemProps->setVisible(n->children.empty());
    if (n->children.empty()) {
        m_typ->setCurrentText(n->rec.typ);
        // Same order as kCommandKinds. Example: typ "dll" gives page 2, so m_dll shows rec.data.
        // The other data fields keep their earlier text.
        const QList<std::function<void()>> fill = {
            [&] { m_action->setCurrentText(n->rec.data); }, [&] { m_script->setText(n->rec.data); },
            [&] { m_dll->setText(n->rec.data); }, [&] { m_exec->setText(n->rec.data); }};
        const int page = int(kCommandKinds.indexOf(n->rec.typ));
        if (page >= 0) {
            fill[page]();
            m_typeBook->setCurrentIndex(page);
        }
        m_hint->setText(n->rec.hint);
        m_shortcut->setText(n->rec.shortcut);
    }
    m_showing = false;
}

// The edits keep the groups the user opened: new entries come at the ends of lists, so the paths
// of the others stay; a removal and a drop move the open groups as they move the entries.
void MenuEditorPage::addEntry()
{
    // An empty path means nothing was added, so the tree is left as it is.
    const TreePath path = m_editor.addEntry(selectedPath());
    if (!path.empty())
        rebuild(path, OpenGroupsOf(m_tree));
}

void MenuEditorPage::addSubEntry()
{
    const TreePath path = m_editor.addSubEntry(selectedPath());
    if (!path.empty())
        rebuild(path, OpenGroupsOf(m_tree));
}

void MenuEditorPage::removeEntry()
{
    // The path and the open groups are taken before the removal. The same TreeRemove is then
    // applied to the open-group list, so it lines up with the new tree.
    const TreePath path = selectedPath();
    std::vector<OpenGroups> open = OpenGroupsOf(m_tree);
    if (!m_editor.remove(path))
        return;
    TreeRemove(open, path);
    // The removed entry was the selection, so nothing is selected afterwards.
    rebuild({}, open);
}

void MenuEditorPage::showMoved(const TreePath &moved, const std::function<void(std::vector<OpenGroups> &)> &sameMove)
{
    // An empty path means the move was refused, so the tree is not rebuilt.
    if (moved.empty())
        return;
    std::vector<OpenGroups> open = OpenGroupsOf(m_tree);
    // sameMove repeats the model's move on the open-group list, so expanded groups move with their
    // entries.
    sameMove(open);
    rebuild(moved, open);
}

void MenuEditorPage::dropOn(QTreeWidgetItem *source, QTreeWidgetItem *target)
{
    const TreePath from = ItemPath(source);
    const TreePath onto = ItemPath(target);
    // from and onto are captured by reference, which works because showMoved calls the lambda
    // before this function returns.
    showMoved(m_editor.drop(from, onto), [&](std::vector<OpenGroups> &open) { TreeDrop(open, from, onto); });
}

void MenuEditorPage::moveSelected(TreeStep step)
{
    const TreePath from = selectedPath();
    showMoved(m_editor.move(from, step), [&](std::vector<OpenGroups> &open) { TreeMove(open, from, step); });
}

void MenuEditorPage::chooseMenu(int entry)
{
    // Choosing the current file again does nothing, unless its load failed, in which case the load
    // is retried.
    if (entry == m_editor.currentEntry() && m_editor.loaded())
        return;
    QString error;
    if (!m_editor.switchTo(m_res.programDir, entry, error)) {
        // The message box is modal and may delete the page while it is open.
        QPointer<MenuEditorPage> self(this);
        messageService().showMessage(error);
        if (!self)
            return;
        // A failed write keeps the edits on screen and the chooser on their file.
        if (error.startsWith(QStringLiteral("Błąd 1:"))) {
            // The chooser goes back to the file whose edits are still on screen.
            m_choose->setCurrentIndex(m_editor.currentEntry());
            return;
        }
    }
    // After a failed load ("Błąd 2:") the editor is already on the new entry, so the chooser shows
    // it with an empty, disabled tree.
    m_choose->setCurrentIndex(m_editor.currentEntry());
    rebuild({});
}

bool MenuEditorPage::writePending(QString &error)
{
    // Writes pending edits at once, outside OK's batch. If nothing changed, it returns true
    // without writing. The error carries "Błąd 1:" like a failed switch.
    if (!m_editor.modified())
        return true;
    if (!m_editor.save(error)) {
        error = QStringLiteral("Błąd 1:") + error;
        return false;
    }
    return true;
}

void MenuEditorPage::stage(FileBatch &batch)
{
    m_editor.stage(batch);
}

void MenuEditorPage::written()
{
    // The flag is cleared only once the whole OK batch is written, so a failed OK keeps the edits
    // pending.
    m_editor.markSaved();
}

void MenuEditorPage::chooseDocKinds()
{
    if (!selectedNode())
        return;
    // The chooser starts with the kinds the typed docs text already names.
    QString flags = DocKindFlags(m_docs->text());
    // The path is kept across the modal call so the node can be found again afterwards.
    const TreePath path = selectedPath();
    QPointer<MenuEditorPage> self(this);
    if (!CallUIGetBoolTab(QStringLiteral("Wybierz rodzaj dokumentów"), 0, DocKindChooserList(), flags) || !self)
        return;
    // The modal call may have closed the dialog's page.
    MenuTreeNode *n = m_editor.node(path);
    if (!n)
        return;
    const QString docs = DocsFromKindFlags(flags);
    // The field shows the chooser's result, and the node stores it in upper case like typed text.
    m_docs->setText(docs);
    n->rec.docs = docs.toUpper();
    m_editor.setModified();
}

void MenuEditorPage::chooseScript()
{
    QPointer<MenuEditorPage> self(this);
    const QString chosen = ChooseFileRelative(QStringLiteral("$Data\\Skrypty\\"), QStringLiteral("*.scr;"),
                                              QStringLiteral("Wybierz skrypt..."), m_res.programDir);
    // An empty result changes nothing.
    if (!self || chosen.isEmpty())
        return;
    // The node is looked up again after the modal chooser. If no entry is selected any more,
    // nothing is stored.
    if (MenuTreeNode *n = selectedNode()) {
        m_script->setText(chosen);
        n->rec.data = chosen;
        m_editor.setModified();
    }
}

void MenuEditorPage::chooseExecFile()
{
    QPointer<MenuEditorPage> self(this);
    const QString chosen = ChooseFileRelative(QString(), QStringLiteral("*.*;"), QStringLiteral("Wybierz plik..."),
                                              m_res.programDir);
    // An empty result changes nothing, and the selected node is looked up only after the chooser
    // closes.
    if (!self || chosen.isEmpty())
        return;
    if (MenuTreeNode *n = selectedNode()) {
        m_exec->setText(chosen);
        n->rec.data = chosen;
        m_editor.setModified();
    }
}

} // namespace zolvi
