/*
 * Turns the toolbar file into a tree of toolbar and button nodes, writes such a tree back as GROUP
 * and ITEM lines, and rebuilds the window's toolbars from the tree through the callbacks of a
 * ToolbarTarget. The whole tree is read before buildToolbars runs, so the old toolbars are removed
 * only after the file has been read. Each item of the add-ons branch carries its toolbar or action
 * in Qt::UserRole and its image index in kImageRole. toolbarTag separates the plug-in toolbars
 * that are kept from the file's own.
 */
#include "app/config/ToolbarFiles.h"

#include "app/plugins/PlugRec.h"
#include "app/config/MenuFiles.h"
#include "app/config/XmlValues.h"
#include "platform/text/PlainText.h"
#include "platform/text/StringList.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVariant>

#include <algorithm>

namespace zolvi {

namespace {

// Roles beside Qt::UserRole, which holds the node's object; kLoadedRole is the flag ToolbarsLoaded
// reads.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kLoadedRole = Qt::UserRole + 2; // on the toolbars' root: the file's toolbars were built once
// Name of the dynamic property holding a toolbar's tag; a toolbar without it reads as 0, so only a
// tag set to -1 marks a kept toolbar.
constexpr const char *kTag = "tag";

// The image index is stored either way; the icon is set only when treeIcon is given.
QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &text, QObject *object, int image,
                         const ToolbarTarget &target)
{
    auto *node = new QTreeWidgetItem(parent, QStringList{text});
    node->setData(0, Qt::UserRole, QVariant::fromValue<QObject *>(object));
    node->setData(0, kImageRole, image);
    if (target.treeIcon)
        node->setIcon(0, target.treeIcon(image));
    return node;
}

// A key's position in this list is the number applyToolbarKey switches on: index 1 is "row", so
// reordering the list without the switch would put values in the wrong fields.
const QStringList &groupKeys()
{
    static const QStringList keys = {QStringLiteral("place"), QStringLiteral("row"), QStringLiteral("caption"),
                                     QStringLiteral("left"), QStringLiteral("top")};
    return keys;
}

// Same rule for buttons: the list index is the case in applyButtonKey.
const QStringList &itemKeys()
{
    static const QStringList keys = {QStringLiteral("hint"), QStringLiteral("bitmap"), QStringLiteral("typ"),
                                     QStringLiteral("data")};
    return keys;
}

void applyToolbarKey(kfToolbarRec &rec, int key, const QString &v)
{
    switch (key) {
    case 0: rec.place = v; break;
    // Numeric keys go through ParamToInt with their own name, looked up by the same index.
    case 1: rec.row = ParamToInt(groupKeys().at(key), v); break;
    case 2: rec.caption = v; break;
    case 3: rec.left = ParamToInt(groupKeys().at(key), v); break;
    case 4: rec.top = ParamToInt(groupKeys().at(key), v); break;
    }
}

void applyButtonKey(kfButtonRec &rec, int key, const QString &v)
{
    switch (key) {
    case 0: rec.hint = v; break;
    case 1: rec.bitmap = ParamToInt(itemKeys().at(key), v); break;
    case 2: rec.typ = v; break;
    case 3: rec.data = v; break;
    }
}

} // namespace

QObject *toolbarNodeObject(const QTreeWidgetItem *node)
{
    return node ? node->data(0, Qt::UserRole).value<QObject *>() : nullptr;
}

int toolbarTag(const QObject *toolbar)
{
    return toolbar ? toolbar->property(kTag).toInt() : 0;
}

void setToolbarTag(QObject *toolbar, int tag)
{
    if (toolbar)
        toolbar->setProperty(kTag, tag);
}

namespace {

// The file's toolbars in place of the running ones.
void buildToolbars(const std::vector<ToolbarTreeNode> &bars, const ToolbarTarget &target)
{

    // Toolbars of plug-ins and scripts keep their nodes, so they can still be found by name.
    if (QTreeWidgetItem *root = target.root) {
        // Walks backwards because takeChild shifts the later children down; going forward would
        // skip the node after each removed one.
        for (int i = root->childCount() - 1; i >= 0; --i) {
            QTreeWidgetItem *node = root->child(i);
            QObject *bar = toolbarNodeObject(node);
            // A node tagged -1 stays with its toolbar; a node with no object, or with an object
            // that is not a toolbar, is dropped without touching the object.
            if (bar && toolbarTag(bar) == -1)
                continue;
            if (auto *tb = qobject_cast<QToolBar *>(bar)) {
                if (target.discard) {
                    target.discard(tb);
                } else {
                    tb->hide();
                    tb->deleteLater();
                }
            }
            // Deleting the tree item frees its button children too; the QToolBar itself is left to
            // discard or deleteLater.
            delete root->takeChild(i);
        }
    }

    for (const ToolbarTreeNode &bar : bars) {
        if (!bar.isToolbar) // a button before the first toolbar has nowhere to go
            continue;
        const kfToolbarRec &tb = bar.toolbar;
        // Without a create callback, or when it returns null, the toolbar and all its buttons are
        // skipped.
        QToolBar *current = target.create ? target.create(tb.place, tb.row, tb.caption, tb.left, tb.top) : nullptr;
        if (!current)
            continue;
        // Toolbar nodes get image 3, button nodes image 2.
        QTreeWidgetItem *currentNode = target.root ? addNode(target.root, tb.caption, current, 3, target) : nullptr;
        for (const ToolbarTreeNode &button : bar.children) {
            const kfButtonRec &rec = button.button;
            // The action is parented to the toolbar, so it is freed with the toolbar.
            auto *a = new QAction(current);
            PlugRec &plug = attachPlugRec(a);
            plug.typ = rec.typ;
            plug.data = rec.data;
            setHelpContext(a, -1);
            markToolbarButton(a);
            a->setText(rec.hint); // shown only when the button has no image
            a->setToolTip(plainToolTip(rec.hint));
            a->setStatusTip(rec.hint);
            a->setProperty("hint", rec.hint);
            a->setProperty("imageIndex", rec.bitmap);
            // A negative bitmap, or no icon callback, leaves the button without an image.
            if (rec.bitmap >= 0 && target.icon)
                a->setIcon(target.icon(rec.bitmap));
            if (target.run) {
                // run is copied into the lambda so the connection does not depend on target after
                // this call; with the action as context object, the connection ends when the
                // action goes.
                auto run = target.run;
                QObject::connect(a, &QAction::triggered, a, [run, a] { run(a); });
            }
            current->addAction(a);
            if (currentNode)
                addNode(currentNode, rec.hint, a, 2, target);
        }
    }
    // Set after every build, even one that created no toolbar.
    if (target.root)
        target.root->setData(0, kLoadedRole, true);
}

} // namespace

void LoadToolbarsFromXML(const QString &fileName, const ToolbarTarget &target)
{
    // The file is read whole before the running toolbars go: one that cannot be read or holds a bad
    // value leaves them as they are.
    buildToolbars(LoadToolbarsToTree(fileName), target);
}

void LoadToolbarsFromText(const QString &text, const QString &fileName, const ToolbarTarget &target)
{
    buildToolbars(ToolbarTreeFromText(text, fileName), target);
}

bool ToolbarsLoaded(const QTreeWidgetItem *root)
{
    return root && root->data(0, kLoadedRole).toBool();
}

std::vector<ToolbarTreeNode> LoadToolbarsToTree(const QString &fileName)
{
    return ToolbarTreeFromText(ReadMenuFileText(fileName), fileName);
}

std::vector<ToolbarTreeNode> ToolbarTreeFromText(const QString &text, const QString &fileName)
{
    std::vector<ToolbarTreeNode> top;
    // Tags other than GROUP and ITEM are ignored.
    ForEachTagInText(text, fileName, [&](const QString &name, const QStringList &params) {
        if (name == QLatin1String("GROUP")) {
            ToolbarTreeNode node;
            node.isToolbar = true;
            ApplyParamsByName(params, groupKeys(), [&](int key, const QString &v) { applyToolbarKey(node.toolbar, key, v); });
            node.text = node.toolbar.caption;
            top.push_back(std::move(node));
        } else if (name == QLatin1String("ITEM")) {
            ToolbarTreeNode node;
            ApplyParamsByName(params, itemKeys(), [&](int key, const QString &v) { applyButtonKey(node.button, key, v); });
            node.text = node.button.hint;
            node.imageIndex = node.button.bitmap;
            // Below the last toolbar; a top-level node while there is none.
            auto lastToolbar = std::find_if(top.rbegin(), top.rend(), [](const ToolbarTreeNode &n) { return n.isToolbar; });
            if (lastToolbar != top.rend())
                lastToolbar->children.push_back(std::move(node));
            else
                top.push_back(std::move(node));
        }
    });
    return top;
}

QStringList ToolbarTreeLines(const std::vector<ToolbarTreeNode> &nodes)
{
    QStringList lines;
    // A GROUP is closed only when the next one opens, so the closing line is held back until then.
    bool groupOpen = false;
    auto item = [&](const kfButtonRec &b) {
        lines << QStringLiteral("     <ITEM") + XmlAttribute("hint", b.hint)
                     + XmlAttribute("bitmap", QString::number(b.bitmap)) + XmlAttribute("typ", b.typ)
                     + XmlAttribute("data", b.data) + QLatin1Char('>');
    };
    // A top-level button that follows a toolbar is written while that toolbar's group is still
    // open, so it reads back as that toolbar's last child.
    for (const ToolbarTreeNode &bar : nodes) {
        // A button before the first toolbar stays a button.
        if (!bar.isToolbar) {
            item(bar.button);
            continue;
        }
        if (groupOpen)
            lines << QStringLiteral("</GROUP>");
        groupOpen = true;
        const kfToolbarRec &t = bar.toolbar;
        lines << QStringLiteral("<GROUP") + XmlAttribute("row", QString::number(t.row))
                     + XmlAttribute("left", QString::number(t.left)) + XmlAttribute("top", QString::number(t.top))
                     + XmlAttribute("caption", t.caption) + XmlAttribute("place", t.place) + QLatin1Char('>');
        for (const ToolbarTreeNode &btn : bar.children)
            item(btn.button);
    }
    return lines;
}

void SaveToolbarsFromTree(const std::vector<ToolbarTreeNode> &nodes, const QString &fileName)
{
    SaveLines(ToolbarTreeLines(nodes), fileName);
}

} // namespace zolvi
