#pragma once
// The page "Paski narzędziowe": the toolbars of toolbars.xml and their buttons as a two-level tree,
// with the properties of the selected toolbar or button. A thin view over ToolbarEditor; nothing is
// written before OK.
#include "app/config/dialog/KonfigPage.h"
#include "app/config/editors/PageWidgets.h"
#include "app/config/editors/ToolbarEditor.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

namespace zolvi {

class ToolbarEditorPage : public QWidget, public KonfigPage
{
    Q_OBJECT
public:
    // OK: the whole tree to toolbars.xml.
    void stage(FileBatch &batch) override;
    // Reads toolbars.xml; throws EFileError when it cannot (the dialog does not open then).
    explicit ToolbarEditorPage(EditorPageResources resources, QWidget *parent = nullptr);

    ToolbarEditor &editor() { return m_editor; }
    PageTree *tree() const { return m_tree; }
    QString fileName() const;

    void addToolbar();
    void removeToolbar();
    void addButton();
    void removeButton();
    void chooseExecFile();
    void dropOn(QTreeWidgetItem *source, QTreeWidgetItem *target);
    // Moves the chosen button one place (Ctrl+Up, Ctrl+Down in the tree).
    void moveSelected(TreeStep step);

private:
    void rebuild(const TreePath &select);
    void showSelected();
    ToolbarTreeNode *selectedToolbar();
    ToolbarTreeNode *selectedButton();
    void setButtonData(const QString &data);

    EditorPageResources m_res;
    ToolbarEditor m_editor;
    bool m_showing = false;
    PageTree *m_tree = nullptr;
    QStackedWidget *m_book = nullptr;
    QComboBox *m_place = nullptr;
    QSpinBox *m_row = nullptr;
    QLineEdit *m_caption = nullptr;
    QSpinBox *m_left = nullptr;
    QSpinBox *m_top = nullptr;
    QLineEdit *m_hint = nullptr;
    QComboBox *m_icon = nullptr;
    QComboBox *m_typ = nullptr;
    QStackedWidget *m_dataBook = nullptr;
    QComboBox *m_action = nullptr;
    QLineEdit *m_script = nullptr;
    QLineEdit *m_dll = nullptr;
    QLineEdit *m_exec = nullptr;
};

} // namespace zolvi
