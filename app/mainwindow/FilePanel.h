#pragma once
// The file panel (tool page "Pliki"): the folder tree DirTree above the file list FileList, the four
// view buttons, the filter button "[*.?]" and the check box "Menu systemowe".
#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QFileSystemModel;
class QItemSelectionModel;
class QListView;
class QMenu;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

namespace zolvi {

// The file list: files only (no folders) of one folder matching a mask, several selectable, in four
// view styles. It reads the folder when the folder or mask changes and does not watch it.
class TFileListView : public QWidget
{
    Q_OBJECT
public:
    enum ViewStyle { vsIcon = 0, vsList = 1, vsSmallIcon = 2, vsReport = 3 };

    explicit TFileListView(QWidget *parent = nullptr);

    QString directory() const;                 // with a trailing "/"
    void setDirectory(const QString &dir);
    QString mask() const { return m_mask; }
    void setMask(const QString &mask);         // "*.*", "*.htm;*.html", ...
    int viewStyle() const { return m_style; }
    void setViewStyle(int style);
    void refresh();

    QStringList fileNames() const;             // names in list order
    QStringList selectedFiles() const;         // directory() + name, in selection order
    void selectFile(const QString &name, bool add = true);
    QString focusedFile() const;               // name of the focused item, or empty
    void setFocusedFile(const QString &name);  // focus without changing the selection
    QString fileAt(const QPoint &pos) const;   // name under a point of this widget, or empty

    QWidget *currentView() const;

signals:
    void doubleClicked();
    void rightButtonReleased(const QPoint &globalPos, const QPoint &localPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStandardItemModel *m_model;
    QItemSelectionModel *m_selection;
    QStackedWidget *m_stack;
    QListView *m_listView;
    QTreeView *m_detailView;
    QString m_dir;
    QString m_mask = QStringLiteral("*.*");
    int m_style = vsSmallIcon;
};

class TFilePanel : public QWidget
{
    Q_OBJECT
public:
    // Popups of the main window, shown by right clicks and the filter button.
    struct Menus
    {
        QMenu *dirPopup = nullptr;
        QMenu *filelistPopup = nullptr;
        QMenu *filtersPopup = nullptr;
    };

    explicit TFilePanel(QWidget *parent = nullptr);

    void setMenus(const Menus &menus) { m_menus = menus; }
    // Opens one file as a document (the main window's MakeNewDoc with kind -1).
    std::function<void(const QString &file)> openDocument;

    QTreeView *DirTree = nullptr;
    TFileListView *FileList = nullptr;
    QCheckBox *UseSysMenu = nullptr;

    QString directory() const { return FileList->directory(); }
    void setDirectory(const QString &dir);     // selects the folder in the tree and lists it
    bool useSystemMenu() const;

    // Handlers.
    void DirTreeChange();
    void FileListDblClick();
    // Right button released: show the popup for the point (panel coordinates).
    void DirTreeMouseUp(const QPoint &localPos);
    void FileListMouseUp(const QPoint &localPos);
    void FiltersButtonClick();

    // The menu a right click shows (built, not shown); tests look at it.
    QMenu *contextMenuForFileList(const QPoint &localPos, QWidget *owner);
    QMenu *contextMenuForDirTree(const QPoint &localPos, QWidget *owner);

    // Shows a menu at a global position; tests replace it.
    std::function<void(QMenu *menu, const QPoint &globalPos)> popupMenu;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChosenFolder(); // brings the tree's current folder into view
    QMenu *systemMenu(const QString &target, QWidget *owner);
    QFileSystemModel *m_dirModel = nullptr;
    bool m_revealPending = false; // keep the chosen folder in view while the tree fills
    Menus m_menus;
};

} // namespace zolvi
