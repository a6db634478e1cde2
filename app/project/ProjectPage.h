#pragma once
// The page "Projekt" of the main window: the project list, the open project's facts and the files
// of its folder. A view over the project object: edits go to the object, its changes come back
// through MainFormProjectHost.
#include "app/project/Project.h"

#include <QWidget>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zolvi {

class TMainForm1;

class TProjectPage : public QWidget
{
    Q_OBJECT
public:
    explicit TProjectPage(TMainForm1 &form, QWidget *parent = nullptr);

    // Group " Projekty: "
    QGroupBox *gbProjekty = nullptr;
    QListWidget *lbProjekty = nullptr;   // project files of "$Projekty\"
    QPushButton *RxSpeedButton3 = nullptr; // "Nowy"
    QPushButton *RxSpeedButton4 = nullptr; // "Zapisz"
    QPushButton *RxSpeedButton5 = nullptr; // "Usuń"
    QPushButton *RxSpeedButton6 = nullptr; // "Otwórz"
    QPushButton *Btn_CloseProject = nullptr; // "Zamknij"

    // Group " Aktualny projekt: "
    QGroupBox *Prj_options = nullptr;
    QLineEdit *Prj_Name = nullptr;
    QLineEdit *Prj_version = nullptr;
    QLineEdit *Prj_Dir = nullptr;          // read-only
    QPushButton *RxSpeedButton10 = nullptr; // folder chooser
    QLineEdit *Prj_Autor = nullptr;
    QLineEdit *Prj_CrDate = nullptr;
    QLineEdit *Prj_LmDate = nullptr;
    QLineEdit *Prj_WebAdress = nullptr;
    QPlainTextEdit *Prj_Comment = nullptr;

    // Group " Pliki projektu: "
    QGroupBox *Prj_Files = nullptr;
    QPushButton *RxSpeedButton9 = nullptr; // "Edytuj"
    QPushButton *RxSpeedButton7 = nullptr; // "Edytuj przy otwarciu projektu"
    QPushButton *RxSpeedButton8 = nullptr; // "Usuń" (from disk)
    QLabel *lb_prSize = nullptr;
    QTreeWidget *tvProject = nullptr;
    QListWidget *Prj_open = nullptr;
    QPushButton *AutoOpen_Buton = nullptr; // "-"
    QListWidget *Prj_append = nullptr;
    QPushButton *RxSpeedButton13 = nullptr; // "+"
    QPushButton *RxSpeedButton12 = nullptr; // "-"

    // The project object changed: every field shows it again (a field already showing its text is
    // left alone, so typing keeps its place).
    void showProject();
    // The folder tree shows `folder` (expanded), or nothing for "".
    void showFolder(const QString &folder);

    // Handlers.
    void RxSpeedButton3Click();   // new project
    void RxSpeedButton4Click();   // save
    void RxSpeedButton5Click();   // delete the project
    void RxSpeedButton6Click();   // open the selected project
    void Btn_CloseProjectClick(); // close (a modified project is saved first; kept open when that fails)
    void RxSpeedButton10Click();  // choose the folder ("GetDirDlg")
    void tvProjectClick();        // size label
    void RxSpeedButton9Click();   // edit the selected file
    void RxSpeedButton7Click();   // open the selected file with the project
    void RxSpeedButton8Click();   // delete the selected file or folder from disk
    void AutoOpen_ButonClick();
    void RxSpeedButton12Click();
    void RxSpeedButton13Click();  // add external files

private:
    TProject *project() const;
    // The project object while the project open at `session` is still the open one, else null: what
    // the user chose in a dialog belongs to the project the dialog was opened for.
    TProject *sameProject(int session) const;
    // The selected node's path below the project folder; empty without one.
    QString selectedNodePath(bool filesOnly) const;
    // false when the page went away during the question or the project could not be saved
    bool askSaveOpenProject();
    void buildProjectsGroup(QBoxLayout *row);
    void buildOptionsGroup(QBoxLayout *row);
    void buildFilesGroup(QBoxLayout *row);
    void fieldEdited(QLineEdit *field);

    TMainForm1 &m_form;
    bool m_showing = false;
    int m_treeGeneration = 0; // counts refills: a node taken before a question is still valid
};

// The main window's side of the project object: the project list, the page and the documents
// opened with a project.
class MainFormProjectHost : public ProjectHost
{
public:
    explicit MainFormProjectHost(TMainForm1 &form) : m_form(form) {}
    void refillProjectList() override;
    void openAutoOpened(const QString &file) override;
    void projectFolderChanged(const QString &folder) override;
    void projectChanged() override;

private:
    TMainForm1 &m_form;
};

} // namespace zolvi
