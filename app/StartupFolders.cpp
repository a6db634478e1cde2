// Steps of the creation sequence that fill lists and trees from the program's folders.
#include "app/MainForm.h"

#include "app/PathMacros.h"
#include "app/config/DirListing.h"
#include "app/config/Project.h"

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
    tvZasoby->clear();
    FillDirectoryTree(FormatPath(QStringLiteral("$Zasoby\\")), QStringLiteral("*.*;"), tvZasoby, nullptr, true);
    FillDirectoryTree(FormatPath(QStringLiteral("$Pascript\\")), QStringLiteral("*.*;"), PluginsTree, ScriptsRoot,
                      true);
}

} // namespace zolvi
