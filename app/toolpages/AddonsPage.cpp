// View of the add-ons page: double-click, popups and the reload bar over the tree's model functions.
#include "app/toolpages/AddonsPage.h"

#include "app/toolpages/ItemViewAccess.h"
#include "app/toolpages/AddonsTree.h"
#include "app/mainwindow/ErrorHandler.h"
#include "app/mainwindow/MainForm.h"

#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// Builds a menu owned by owner, with a separator before and after the items; each action runs its
// callback through guardedCall.
QMenu *popup(QWidget *owner, const char *name, const std::vector<std::pair<const char *, std::function<void()>>> &items)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    menu->addSeparator();
    for (const auto &[caption, run] : items) {
        // Each lambda gets its own copy of the callable, because items is a temporary list that is
        // gone when the menu is used.
        auto fn = run;
        menu->addAction(QString::fromUtf8(caption), owner, [fn] { guardedCall(fn); });
    }
    menu->addSeparator();
    return menu;
}

} // namespace

QWidget *BuildAddonsPage(TMainForm1 &form)
{
    TMainForm1 *f = &form;
    QTreeWidget *tree = form.PluginsTree;
    // Reads the three roots from the form on every call, so later changes to those pointers are
    // seen.
    auto roots = [f] { return AddonsRoots{f->ToolbarsRoot, f->PluginsRoot, f->ScriptsRoot}; };
    tree->setSelectionMode(QAbstractItemView::SingleSelection);

    // Acts on the tree's current item and does nothing while the form has no Program.
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [f, tree, roots] {
        guardedCall([&] {
            if (f->Program)
                AddonsTreeDblClick(roots(), tree->currentItem(), *f->Program);
        });
    });
    QMenu *plugins = popup(tree, "pm_Plugins",
                           {{"Uruchom", [tree] { RunPluginNode(tree->currentItem()); }},
                            {"Informacje", [f, tree] {
                                 if (f->Program)
                                     PluginNodeInfo(tree->currentItem(), *f->Program);
                             }}});
    QMenu *toolbars = popup(tree, "pm_ToolBars",
                            {{"Pokaż/Schowaj", [tree, roots] { ToggleToolbarNode(roots(), tree->currentItem()); }}});
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    openPopupFromKeyboard(tree);
    scrollSideways(tree);
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [tree, roots, plugins, toolbars](const QPoint &pos) {
        // A right click on a node first makes it current, so the popup acts on it; a click on
        // empty space keeps the previous current item.
        if (QTreeWidgetItem *node = tree->itemAt(pos))
            tree->setCurrentItem(node);
        const int which = AddonsPopupFor(roots(), tree->currentItem());
        // 1 opens pm_Plugins and 2 opens pm_ToolBars; 0 opens nothing.
        if (which)
            (which == 1 ? plugins : toolbars)->popup(tree->viewport()->mapToGlobal(pos));
    });

    auto *page = new QWidget;
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    // Adding the tree to this layout makes the page its parent.
    lay->addWidget(tree);
    auto *bar = new QPushButton(QString::fromUtf8("Odśwież"));
    bar->setObjectName(QStringLiteral("Panel10"));
    QObject::connect(bar, &QPushButton::clicked, bar, [f, tree] {
        guardedCall([&] {
            // Reloads only when the scripts root exists.
            if (f->ScriptsRoot)
                ReloadUserScripts(tree, f->ScriptsRoot);
        });
    });
    lay->addWidget(bar);
    return page;
}

} // namespace zolvi
