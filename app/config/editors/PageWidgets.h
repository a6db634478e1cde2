#pragma once
// Pieces the menu and toolbar pages share: the icon chooser, labelled rows, a tree node's path and
// the file chooser that writes the program folder as "$".
#include "app/config/editors/MenuEditor.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <functional>

class QComboBox;
class QFormLayout;
class QMenu;
class QWidget;

namespace zolvi {

// What the pages take from the main window.
struct EditorPageResources
{
    QString programDir;
    QList<QIcon> icons;       // the menu icon list
    QStringList actionNames;  // the action list, in order
};

// "Bez ikony" followed by one item per icon: item i + 1 shows icon i, named "Ikona i".
void FillIconChooser(QComboBox *box, const QList<QIcon> &icons);
// Adds "label" and field as a form row, the label being the field's buddy.
void AddLabeledRow(QFormLayout *form, const QString &label, QWidget *field);
// The node's path of child indexes; empty for none.
TreePath ItemPath(const QTreeWidgetItem *item);
QTreeWidgetItem *ItemAt(QTreeWidget *tree, const TreePath &path);
// CallLoadFile with a single selection; the chosen path with the program folder as "$", or empty.
QString ChooseFileRelative(const QString &baseFolder, const QString &filter, const QString &title,
                           const QString &programDir);

// The open state of a tree view's groups, shaped like the tree: edited by the rules of TreeEdits.h
// along with the entries, and given back to the rebuilt view.
struct OpenGroups
{
    bool open = false;
    std::vector<OpenGroups> children;
};
std::vector<OpenGroups> OpenGroupsOf(const QTreeWidget *tree);
void OpenGroupsAgain(QTreeWidget *tree, const std::vector<OpenGroups> &groups);
// The current item when it is selected; null when the tree has no selected entry.
QTreeWidgetItem *SelectedItem(const QTreeWidget *tree);

// A tree whose drops are decided by the page: dropped(source, target) runs instead of Qt's move. Ctrl
// with an arrow key asks the page to move the chosen entry (stepRequested): Ctrl+Up and Ctrl+Down one
// place, Ctrl+Right into the group above it, Ctrl+Left out of its group. Its popup (right click, the
// context-menu key, Shift+F10) is a menu of its own, named for a screen reader.
class PageTree : public QTreeWidget
{
    Q_OBJECT
public:
    PageTree(const char *popupObjectName, const QString &popupName, QWidget *parent = nullptr);

    // The width that shows every name of the tree whole, its open and closed groups alike.
    int wholeNamesWidth() const;
    // Adds a command to the popup.
    void addPopupCommand(const QString &caption, const std::function<void()> &run);
    QMenu *popup() const { return m_popup; }

signals:
    void dropped(QTreeWidgetItem *source, QTreeWidgetItem *target);
    void keyReleased();
    void stepRequested(zolvi::TreeStep step);

protected:
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_popup;
};

} // namespace zolvi
