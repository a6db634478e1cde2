#include "app/project/ProjectPage.h"

#include "app/documents/DocumentKinds.h"
#include "app/mainwindow/MainForm.h"

#include <QListWidget>

namespace zolvi {

void MainFormProjectHost::refillProjectList()
{
    if (!m_form.lbProjekty)
        return;
    m_form.lbProjekty->clear();
    m_form.lbProjekty->addItems(TProject::ProjectFileNames());
}

void MainFormProjectHost::openAutoOpened(const QString &file)
{
    MakeNewDoc(-1, file);
}

} // namespace zolvi
