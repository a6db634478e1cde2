#pragma once
// The open/save window of the file dialog library: folder tree, file list, filters, favourite
// folders and files, the list of files to open and, when saving, the name box.
#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolvi::oknor {

// The window's questions and messages (tests answer them without a screen).
class OknorPrompts
{
public:
    virtual ~OknorPrompts() = default;
    // An input box; true and the text when confirmed.
    virtual bool inputBox(QWidget *parent, const QString &caption, const QString &prompt, QString &value) = 0;
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    // Yes/No; true for Yes.
    virtual bool confirm(QWidget *parent, const QString &text, const QString &caption) = 0;
};

// QInputDialog and QMessageBox with Polish buttons.
std::unique_ptr<OknorPrompts> makeQtPrompts();

class TOknorForm : public QDialog
{
public:
    explicit TOknorForm(QWidget *owner = nullptr, std::unique_ptr<OknorPrompts> prompts = makeQtPrompts(),
                        const QString &hostDir = QString());
    ~TOknorForm() override;

    // Set by the export before PrepareDialog.
    QString DialogCaption;
    QString InitialDir;
    int FilterIndex = -1;
    QString FilterMask;
    bool MultiSelect = false;
    bool SaveMode = false;
    QString DefaultExt;
    bool DeriveExt = false;
    QString ResultName;
    QString DefName; // shown in the name box when saving
    QStringList ResultList;
    bool OK = false;

    void PrepareDialog();

    // The controls' operations (buttons, keys and clicks end here).
    QString currentFolder() const;   // with a trailing "/"
    void setFolder(const QString &folder);
    QStringList selectedFiles() const; // names in the file list
    void selectFiles(const QStringList &names);
    QStringList fileNames() const;      // every name the file list shows
    QString fileMask() const { return m_mask; }
    void selectFilter(int row);         // filtersClick
    void newFilter();                   // F2
    void editFilter();                  // F3
    void deleteFilter();                // F4
    void newFolder();                   // "Katalog"
    void addSelected();                 // F5
    void removeFromOpenList();          // F6
    void showFavouriteFolders();        // F7
    void showFavouriteFiles();          // F8
    void removeFavourites();            // F9
    void addCurrentFavourite();         // F10
    void favouriteClicked(int row);
    void fileClicked();                 // plikiClick / PlikiKeyUp
    void fileDoubleClicked();
    void setViewStyle(int style);       // 1 large icons, 2 small icons, 3 list, 4 details
    int viewStyle() const { return m_viewStyle; }
    void OpenBtnClick();
    void CloseBtnClick();

    QListWidget *filters() const { return m_filters; }
    QListWidget *forOpen() const { return m_forOpen; }
    QListWidget *favs() const { return m_favs; }
    QLineEdit *nameBox() const { return m_nameBox; }
    QLabel *folderLabel() const { return m_label; }
    bool favouriteFilesMode() const { return m_favFilesMode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildLayout();
    void buildKeys();
    void loadLists();
    void reloadFiles();
    void showFavourites(bool files);
    QTreeWidgetItem *folderNode(const QString &folder);
    void fillNode(QTreeWidgetItem *node);
    bool mayClose();
    bool takeTypedPath();
    void finish();
    void writeList(const QString &path, const QStringList &lines);
    QStringList listLines(const QListWidget *list) const;
    QStringList selectedLines(const QListWidget *list) const;
    void removeSelectedLines(QListWidget *list);

    std::unique_ptr<OknorPrompts> m_prompts;
    QString m_hostDir;
    QString m_mask = QStringLiteral("*.*");
    int m_viewStyle = 3;
    bool m_favFilesMode = false;

    QLabel *m_label = nullptr;
    QTreeWidget *m_dirTree = nullptr;
    QStandardItemModel *m_files = nullptr;
    QStackedWidget *m_fileViews = nullptr;
    QListView *m_fileList = nullptr;
    QTreeView *m_fileDetails = nullptr;
    QListWidget *m_filters = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QListWidget *m_forOpen = nullptr;
    QListWidget *m_favs = nullptr;
    QPushButton *m_favDirsBtn = nullptr;
    QPushButton *m_favFilesBtn = nullptr;
    QPushButton *m_openBtn = nullptr;
    QWidget *m_nameRow = nullptr;  // the name box and its label
    QWidget *m_openPage = nullptr;
    int m_appliedFilter = -1; // the filter line whose mask the file list shows
    QString m_typedName;      // a typed file of the shown folder, listed whatever the mask
};

} // namespace zolvi::oknor
