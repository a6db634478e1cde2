/*
 * Lets the project page refill the main window's project list from the project files, and open an
 * auto-opened file as a new document; refilling does nothing before the list exists.
 */
#include "app/ProjectPage.h"

#include "app/DocumentKinds.h"
#include "app/MainForm.h"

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
