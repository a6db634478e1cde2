#pragma once
// The picture chooser's window: folder tree, file list with a filter box, preview and the OK /
// Anuluj buttons; keys (Enter, Esc, F2, F3) are seen by the window first.
#include "addons/picture/PicPrompts.h"
#include "platform/desktop/ComboBoxNames.h"

#include <QDialog>
#include <QSet>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QToolButton;
class QFileSystemModel;
class QTreeView;

namespace zolvi::lumbra {

class TTileImage;

class TPicForm : public QDialog
{
public:
    // startFolder: where the tree opens (empty: the home folder).
    explicit TPicForm(QWidget *owner = nullptr, std::unique_ptr<PicPrompts> prompts = makeQtPrompts(),
                      const QString &startFolder = QString());
    ~TPicForm() override;

    bool OK = false;     // closed by "OK"
    QString ChosenPath;  // the file last clicked in the list
    bool chosen() const; // a file was clicked (the preview's mark)

    // Moves the folder tree (and so the file list) to a folder.
    void setFolder(const QString &folder);
    QString currentFolder() const; // with a trailing "/"
    QStringList fileNames() const;
    // Makes a file of the list the selected one (what a click does before FileList1Click).
    bool selectFile(const QString &name);

    // Handlers of the controls' events.
    void DirTree1Change();
    void FilterComboBox1Change();
    void FileList1Click();
    void cbTiledClick();
    void cbStretchClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void FormKeyUp(int key);

    QTreeView *DirTree1 = nullptr;
    QListWidget *FileList1 = nullptr;
    QComboBox *FilterComboBox1 = nullptr;
    TTileImage *Image1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QCheckBox *cbStretch = nullptr;
    QCheckBox *cbTiled = nullptr;
    QLabel *lbInfo = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    // The current folder open, with its parents, and in the middle of the tree's view.
    void showCurrentFolder();
    void fillFileList();

    ComboBoxNames m_comboBoxNames{this}; // the filter box is read by its name
    std::unique_ptr<PicPrompts> m_prompts;
    QFileSystemModel *m_folders = nullptr;
    QString m_folder;
    QString m_mask;
    bool m_chosen = false;
    bool m_followFolder = false; // the tree keeps the current folder in view while its folders load
    QSet<int> m_pressedKeys; // keys pressed while this window had them, not yet released
};

} // namespace zolvi::lumbra
