/*
 * Creates and removes run-time toolbars and buttons and mirrors each one as a node under the
 * host's toolbars root. Toolbars are found by caption through those nodes, and buttons by their
 * "hint" property among the toolbar's directly owned actions that carry the toolbar-button mark. A
 * created button gets a command record and runs host.runMenuCommand when triggered. Removal takes
 * the tree node away at once and leaves deleting the Qt objects to the event loop.
 */
#include "app/plugins/PluginToolbars.h"
#include "app/plugins/PlugRec.h"
#include "app/config/Configuration.h"
#include "app/config/ToolbarFiles.h"
#include "platform/files/BoundedFile.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/PlainText.h"

#include <QAction>
#include <QPixmap>
#include <QToolBar>
#include <QTreeWidgetItem>

namespace zolvi {

namespace {

constexpr int kToolbarImage = 3;
constexpr int kButtonImage = 2;

QTreeWidgetItem *addNode(ConfigurationHost &host, QTreeWidgetItem *parent, const QString &text, QObject *object,
                         int image)
{
    auto *node = new QTreeWidgetItem(parent, QStringList{text});
    // The object is stored under Qt::UserRole and the image index under Qt::UserRole + 1. The
    // stored pointer is what ties a node to its toolbar or button when they are looked up or
    // removed.
    node->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(object));
    node->setData(0, Qt::UserRole + 1, image);
    node->setIcon(0, host.pluginsTreeIcon(image));
    return node;
}

QToolBar *nodeToolbar(const QTreeWidgetItem *node)
{
    // qobject_cast yields nullptr for a node whose object is not a QToolBar, so callers skip such
    // nodes.
    return node ? qobject_cast<QToolBar *>(toolbarNodeObject(node)) : nullptr;
}

} // namespace

QTreeWidgetItem *FindToolbarNode(ConfigurationHost &host, const QString &caption, Qt::CaseSensitivity cs)
{
    QTreeWidgetItem *root = host.toolbarsRoot();
    if (!root)
        return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        QToolBar *bar = nodeToolbar(root->child(i));
        if (bar && QString::compare(bar->windowTitle(), caption, cs) == 0)
            return root->child(i);
    }
    return nullptr;
}

QAction *FindToolbarButton(QToolBar *toolbar, const QString &hint)
{
    if (!toolbar || hint.isEmpty())
        return nullptr;
    // Only the buttons made for the toolbar count: the toolbar's own actions (its show and hide
    // action) have no hint and are never found.
    const auto owned = toolbar->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction *a : owned)
        if (isToolbarButton(a) && a->property("hint").toString().compare(hint, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

int Plugins_CreateToolbar(ConfigurationHost &host, const QString &tlbName, const QString &tlbPlace, int tlbRow,
                          int tlbLeft, int tlbTop, int, const QString &)
{
    // Duplicates are checked case-sensitively here, while buttons are added and removed through a
    // case-insensitive lookup. With "Edit" and "edit" both present, Plugins_CreateButton reaches
    // whichever comes first under the root.
    if (FindToolbarNode(host, tlbName, Qt::CaseSensitive))
        return -2;
    try {
        QToolBar *bar = host.createToolbar(tlbPlace, tlbRow, tlbName, tlbLeft, tlbTop);
        if (!bar)
            return -1;
        setToolbarTag(bar, -1);
        bar->setWindowTitle(tlbName);
        QTreeWidgetItem *root = host.toolbarsRoot();
        if (!root)
            return -1;
        addNode(host, root, tlbName, bar, kToolbarImage);
        host.arrangeToolbars();
        return 0;
    } catch (const std::exception &) {
        return -1;
    }
}

int Plugins_CreateButton(ConfigurationHost &host, const QString &tlbName, const QString &btnName,
                         const QString &btnType, const QString &data, const QString &iconFile, const QString &,
                         const QString &)
{
    QTreeWidgetItem *barNode = FindToolbarNode(host, tlbName, Qt::CaseInsensitive);
    QToolBar *bar = nodeToolbar(barNode);
    if (!bar)
        return -1;
    if (FindToolbarButton(bar, btnName))
        return -3;

    auto *button = new QAction(bar);
    setHelpContext(button, -1);
    markToolbarButton(button);
    button->setText(btnName); // shown only when the button has no image; also its accessible name
    button->setToolTip(plainToolTip(btnName));
    button->setStatusTip(btnName);
    button->setProperty("hint", btnName);
    bar->addAction(button);
    if (QWidget *shown = bar->widgetForAction(button))
        shown->setObjectName(btnName); // scripts and tests find it by its name, as the toolbar
    // The action is already on the bar when the glyph is loaded. If loading throws, the button
    // stays without record, connection or node, and a second create with the same name answers -3.
    if (!iconFile.isEmpty()) {
        QPixmap glyph;
        if (!loadBoundedPixmap(glyph, nativePath(iconFile)))
            throw EFileError(QStringLiteral("Cannot open file \"%1\".").arg(iconFile));
        button->setIcon(QIcon(glyph));
    }
    PlugRec &rec = attachPlugRec(button);
    rec.typ = btnType;
    rec.data = data;
    // The lambda holds host by reference, so host must outlive the button. Passing the button as
    // the context object ends the connection when the button is destroyed.
    QObject::connect(button, &QAction::triggered, button, [&host, button] { host.runMenuCommand(button); });
    addNode(host, barNode, btnName, button, kButtonImage);
    return 0;
}

int Plugins_RemoveButton(ConfigurationHost &host, const QString &tlbName, const QString &btnName)
{
    QTreeWidgetItem *barNode = FindToolbarNode(host, tlbName, Qt::CaseInsensitive);
    QToolBar *bar = nodeToolbar(barNode);
    if (!bar)
        return -2;
    QAction *button = FindToolbarButton(bar, btnName);
    if (!button)
        return -3;
    for (int i = 0; i < barNode->childCount(); ++i) {
        if (toolbarNodeObject(barNode->child(i)) == button) {
            delete barNode->takeChild(i);
            break;
        }
    }
    // The button's own click may be what removes it: gone from the bar now, freed later.
    bar->removeAction(button);
    button->setVisible(false);
    // Clearing the parent drops the action from the bar's direct children at once, so
    // FindToolbarButton stops finding it before deleteLater runs.
    button->setParent(nullptr);
    button->deleteLater();
    return 0;
}

int Plugins_RemoveToolBar(ConfigurationHost &host, const QString &tlbName)
{
    QTreeWidgetItem *barNode = FindToolbarNode(host, tlbName, Qt::CaseSensitive);
    if (!barNode)
        return -1;
    QToolBar *bar = nodeToolbar(barNode);
    delete barNode; // its button nodes with it
    if (bar) {
        // One of its buttons may be running the removal: hidden now, freed with its buttons later.
        bar->hide();
        bar->deleteLater();
    }
    // -2 is the success answer here, as the header states; -1 is returned only when no node
    // matches.
    return -2;
}

int Plugins_ChangeButtonProperties(ConfigurationHost &, const QString &, const QString &, const QString &,
                                   const QString &, int)
{
    return -1;
}

int Plugins_ChangeToolBarProperties(ConfigurationHost &, const QString &, const QString &, const QString &, int)
{
    return -1;
}

} // namespace zolvi
