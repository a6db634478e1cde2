// Steps of the creation sequence that fill lists and trees from the program's folders.
#include "app/MainForm.h"

#include "app/PathMacros.h"
#include "app/config/DirListing.h"

#include <QListWidget>
#include <QTreeWidget>

namespace zolvi {

void TMainForm1::fillProjectList()
{
    lbProjekty->clear();
    const QString list = ListFiles(FormatPath(QStringLiteral("$Projekty\\")), QStringLiteral("*.zpr;"), true);
    for (const QString &name : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lbProjekty->addItem(name);
}

void TMainForm1::fillSnippetsAndScripts()
{
    tvZasoby->clear();
    FillDirectoryTree(FormatPath(QStringLiteral("$Zasoby\\")), QStringLiteral("*.*;"), tvZasoby, nullptr, true);
    FillDirectoryTree(FormatPath(QStringLiteral("$Pascript\\")), QStringLiteral("*.*;"), PluginsTree, ScriptsRoot,
                      true);
}

} // namespace zolvi
