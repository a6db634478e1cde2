// Steps of the creation sequence that fill lists and trees from the program's folders.
#include "app/mainwindow/MainForm.h"

#include "app/toolpages/AddonsTree.h"
#include "app/toolpages/Snippets.h"
#include "app/project/Project.h"

#include <QListWidget>
#include <QTreeWidget>

namespace zolvi {

void TMainForm1::fillProjectList()
{
    lbProjekty->clear();
    lbProjekty->addItems(TProject::ProjectFileNames()); // "$Projekty\*.zpr", extension kept
}

void TMainForm1::fillSnippetsAndScripts()
{
    RefreshSnippets(tvZasoby);
    ReloadUserScripts(PluginsTree, ScriptsRoot);
}

} // namespace zolvi
