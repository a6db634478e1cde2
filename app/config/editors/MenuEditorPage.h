#pragma once
// The page "Menu": one of the nineteen menu files as a tree, the selected entry's fields, the popup
// that adds and deletes entries, drag and drop. A thin view over MenuEditor.
#include "app/config/editors/MenuEditor.h"
#include "app/config/dialog/KonfigPage.h"
#include "app/config/editors/PageWidgets.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace zolvi {

class MenuEditorPage : public QWidget, public KonfigPage
{
    Q_OBJECT
public:
    // OK: the pending changes of the menu being edited.
    void stage(FileBatch &batch) override;
    void written() override;
    explicit MenuEditorPage(EditorPageResources resources, QWidget *parent = nullptr);

    MenuEditor &editor() { return m_editor; }
    PageTree *tree() const { return m_tree; }

    // Writes pending changes of the current file (OK); false and the message when that fails.
    bool writePending(QString &error);

    // Popup commands and handlers, also for tests.
    void addEntry();
    void addSubEntry();
    void removeEntry();
    void chooseMenu(int entry);
    void chooseDocKinds();
    void chooseScript();
    void chooseExecFile();
    void dropOn(QTreeWidgetItem *source, QTreeWidgetItem *target);
    // Moves the chosen entry one step (Ctrl with an arrow key in the tree).
    void moveSelected(TreeStep step);

private:
    // The tree anew from the model, the groups of `open` open, `select` chosen (and its groups open).
    void rebuild(const TreePath &select, const std::vector<OpenGroups> &open = {});
    TreePath selectedPath() const;
    // After a move of the model's entry to `moved` (none when empty): the same move of the view's open
    // groups, then the tree anew with the entry chosen.
    void showMoved(const TreePath &moved, const std::function<void(std::vector<OpenGroups> &)> &sameMove);
    void showSelected();
    MenuTreeNode *selectedNode();
    // Stores an edit of the selected entry; a text a menu file cannot hold is refused.
    void edit(QLineEdit *field, const std::function<void(MenuTreeNode &, const QString &)> &store);
    void setKind(const QString &typ);
    void report(const QString &message);

    EditorPageResources m_res;
    MenuEditor m_editor;
    bool m_showing = false;
    QComboBox *m_choose = nullptr;
    PageTree *m_tree = nullptr;
    QLineEdit *m_text = nullptr;
    QComboBox *m_icon = nullptr;
    QLineEdit *m_docs = nullptr;
    QToolButton *m_docsButton = nullptr;
    QWidget *m_itemProps = nullptr;
    QLineEdit *m_shortcut = nullptr;
    QLineEdit *m_hint = nullptr;
    QComboBox *m_typ = nullptr;
    QStackedWidget *m_typeBook = nullptr;
    QComboBox *m_action = nullptr;
    QLineEdit *m_script = nullptr;
    QLineEdit *m_dll = nullptr;
    QLineEdit *m_exec = nullptr;
    QLabel *m_message = nullptr;
};

} // namespace zolvi
