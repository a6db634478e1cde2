/*
 * Reads menu and toolbar files, which are windows-1250 text of GROUP and ITEM tags, and turns them
 * into live Qt menus or into a MenuTreeNode tree for the configuration dialog; it also writes such
 * a tree back. Every reader goes through ForEachTagInText, which hands each tag's upper-case name
 * and raw parameters to a callback and refuses a text that was cut off. LoadMenuFromText builds
 * into a staged menu and moves the result into the real menu only after the whole text has passed.
 * The writer side turns a tree into lines and encodes them with CR LF in windows-1250.
 */
#include "app/config/MenuFiles.h"

#include "app/plugins/PlugRec.h"
#include "app/config/TagParser.h"
#include "app/config/XmlValues.h"
#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/PlainText.h"
#include "platform/text/ShortcutText.h"
#include "platform/text/StringList.h"
#include "platform/text/UserText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>

namespace zolvi {

// Cutting at the first "=" plus two drops the key, the "=" and the opening quote, and chop drops
// the closing quote. Example: in caption="Plik" the "=" is at index 7, mid(9) gives Plik" and chop
// gives Plik. With no "=" at all, indexOf gives -1, so only the first and last characters go.
QString GetParamValue(const QString &param)
{
    QString value = param.mid(param.indexOf(QLatin1Char('=')) + 2);
    value.chop(1);
    return value;
}

// This is a substring search anywhere in the parameter, value included, so when several key texts
// occur the first key in list order wins.
int MatchParamKey(const QString &param, const QStringList &keys)
{
    for (int i = 0; i < keys.size(); ++i)
        if (param.contains(keys.at(i) + QLatin1Char('=')))
            return i;
    return -1;
}

// Only base 10 is accepted. An empty value fails, and a value with blanks at either end is refused
// whatever toInt makes of it.
int ParamToInt(const QString &key, const QString &value)
{
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    if (!ok || value.trimmed() != value)
        throw EConvertError(QString::fromUtf8("wartość „%1” musi być liczbą całkowitą, a jest „%2”").arg(key, value));
    return n;
}

QString MenuFileFault(const QString &fileName, const QString &entry, const QString &what)
{
    const QString file = shownPath(nativePath(fileName));
    if (entry.isEmpty())
        return QString::fromUtf8("Plik „%1”: %2.").arg(file, what);
    return QString::fromUtf8("Plik „%1”, pozycja „%2”: %3.").arg(file, entry, what);
}

QString CutMenuFileFault(const QString &fileName, const QString &what)
{
    return QString::fromUtf8("Plik „%1” jest niepełny: %2.").arg(shownPath(nativePath(fileName)), what);
}

QString XmlAttribute(const char *key, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(key) + QStringLiteral("=\"") + XmlEscaped(value) + QLatin1Char('"');
}

namespace {

// The caption of the entry a tag makes, or the hint of a toolbar button, which has none.
QString entryCaption(const QStringList &params)
{
    // found[0] takes the caption and found[1] the hint, and a later match overwrites an earlier
    // one. The result only names the entry in messages and may be empty.
    static const QStringList keys = {QStringLiteral("caption"), QStringLiteral("hint")};
    QString found[2];
    ApplyParamsByName(params, keys, [&](int key, const QString &v) { found[key] = v; });
    return found[0].isEmpty() ? found[1] : found[0];
}

void checkLastLineEnded(const QString &text, const QString &fileName)
{
    // Every line a writer puts in these files ends with its line break: a file that stops right after
    // a tag was cut there, though every tag and group in it may be whole.
    const QString tail = text.right(text.size() - text.lastIndexOf(QLatin1Char('>')) - 1);
    // tail is the text after the last ">". With no ">" at all, tail would be the whole text, hence
    // the first test. Example: a text ending in <ITEM caption="A"> has an empty tail and throws,
    // while one ending in >\r\n passes.
    if (text.contains(QLatin1Char('>')) && !tail.contains(QLatin1Char('\n')) && !tail.contains(QLatin1Char('\r'))) {
        const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
        throw EFileError(CutMenuFileFault(
            fileName, QString::fromUtf8("plik urywa się za znacznikiem „%1”, przed końcem wiersza. Jeśli w pliku jest "
                                        "wszystko, wystarczy zakończyć jego ostatni wiersz znakiem nowego "
                                        "wiersza (Enter)")
                          .arg(quotedPiece(text.mid(open, text.lastIndexOf(QLatin1Char('>')) - open + 1)))));
    }
}

} // namespace

// An EConvertError from onTag is thrown again with the file and the entry's caption or hint in
// front; an EFileError or any other exception passes through unchanged.
void ForEachTagInText(const QString &text, const QString &fileName,
                      const std::function<void(const QString &name, const QStringList &params)> &onTag)
{
    StringList lines; // line breaks as a file read gives them
    lines.SetText(text);
    THtmlParser parser;
    parser.SetText(lines.Text());
    while (parser.NextTag()) {
        const TTag *tag = parser.Tag();
        const QStringList params = tag->Params().toStringList();
        try {
            onTag(tag->Name(), params);
        } catch (const EConvertError &e) {
            throw EConvertError(MenuFileFault(fileName, entryCaption(params), e.message()));
        }
    }
    // The walk ends at a "<" with no ">" behind it, which leaves the rest of the text between.
    const QString rest = parser.TextBetween().trimmed();
    if (rest.isEmpty()) {
        checkLastLineEnded(text, fileName);
        return;
    }
    // A "<" in the rest means the walk stopped at a tag without ">". Otherwise the rest is plain
    // text after the last tag.
    const qsizetype open = rest.indexOf(QLatin1Char('<'));
    if (open >= 0)
        throw EFileError(CutMenuFileFault(
            fileName, QString::fromUtf8("znacznik „%1” nie ma zamykającego „>”").arg(quotedPiece(rest.mid(open)))));
    throw EFileError(CutMenuFileFault(
        fileName, QString::fromUtf8("za ostatnim znacznikiem stoi tekst „%1”").arg(quotedPiece(rest))));
}

QString ReadMenuFileText(const QString &fileName)
{
    return Cp1250::decode(readFileBytes(fileName));
}

void ForEachTagInFile(const QString &fileName,
                      const std::function<void(const QString &name, const QStringList &params)> &onTag)
{
    ForEachTagInText(ReadMenuFileText(fileName), fileName, onTag);
}

namespace {

// Removes every item of a menu at once and deletes it once control is back in the event loop.
void clearMenu(QWidget *menu)
{
    const QList<QAction *> items = menu->actions();
    // Actions are detached at once but deleted later, so an item whose triggered signal is still
    // running may reload its own menu. A group's action belongs to its QMenu and goes with it, so
    // only actions the menu itself owns are deleted directly.
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        QAction *a = *it;
        menu->removeAction(a);
        if (QMenu *sub = a->menu())
            sub->deleteLater();
        if (a->parent() == menu)
            a->deleteLater();
    }
}

// The "imageIndex" property lets RefreshItemIcons ask for the icon again later. A negative index
// or a target without an icon function gives no icon.
void setImageIndex(QAction *a, int index, const MenuCommandTarget &target)
{
    a->setProperty("imageIndex", index);
    a->setIcon(index >= 0 && target.icon ? target.icon(index) : QIcon());
}

void setHint(QAction *a, const QString &hint)
{
    a->setStatusTip(hint);
    a->setToolTip(plainToolTip(hint));
    a->setProperty("hint", hint);
}

} // namespace

void LoadMenuFromXML(const QString &fileName, QWidget *menu, const MenuCommandTarget &target)
{
    LoadMenuFromText(ReadMenuFileText(fileName), fileName, menu, target);
}

namespace {

[[noreturn]] void throwGroupLeftOpen(const QString &fileName, const QString &caption)
{
    throw EFileError(CutMenuFileFault(
        fileName, QString::fromUtf8("grupa „%1” nie ma zamykającego znacznika „</GROUP>”").arg(caption)));
}

} // namespace

// Every new group and item is parented to staged or to an open group inside it, so a throw
// destroys the whole new tree with staged and the running menu is untouched.
void LoadMenuFromText(const QString &text, const QString &fileName, QWidget *menu, const MenuCommandTarget &target)
{
    // Key indexes are positions in these lists, so each list must stay in step with the switch
    // that reads it below.
    static const QStringList groupKeys = {QStringLiteral("caption"), QStringLiteral("hint"),
                                          QStringLiteral("shortcut"), QStringLiteral("bitmap"),
                                          QStringLiteral("docs")};
    static const QStringList itemKeys = {QStringLiteral("caption"), QStringLiteral("hint"),
                                         QStringLiteral("docs"),    QStringLiteral("shortcut"),
                                         QStringLiteral("bitmap"),  QStringLiteral("typ"),
                                         QStringLiteral("data")};
    QList<QMenu *> open; // innermost open group last
    // The new items are made in a menu of their own and take the running ones' place only once the
    // whole text is read: a bad value leaves the running menu as it was.
    QMenu staged;
    auto parentWidget = [&]() -> QWidget * { return open.isEmpty() ? &staged : open.last(); };

    ForEachTagInText(text, fileName, [&](const QString &name, const QStringList &params) {
        if (name == QLatin1String("GROUP")) {
            // Owned here until its attributes are applied: a bad value leaves nothing behind.
            std::unique_ptr<QMenu> group(new QMenu(parentWidget()));
            QAction *a = group->menuAction();
            PlugRec &rec = attachPlugRec(a);
            group->setTitle(QStringLiteral("-"));
            ApplyParamsByName(params, groupKeys, [&](int key, const QString &v) {
                switch (key) {
                case 0: group->setTitle(v); break;
                case 1: setHint(a, v); break;
                case 2: a->setShortcut(textToKeySequence(v)); break;
                case 3: setImageIndex(a, ParamToInt(groupKeys.at(key), v), target); break;
                case 4: rec.docs = v; break;
                }
            });
            // The action joins its parent before the group is pushed, so later tags land inside
            // it. release leaves ownership with the QObject parent, not with open.
            parentWidget()->addAction(a);
            open.append(group.release());
        } else if (name == QLatin1String("/GROUP")) {
            if (!open.isEmpty()) // a stray closing tag has no group to close
                open.removeLast();
        } else if (name == QLatin1String("ITEM")) {
            std::unique_ptr<QAction> item(new QAction(QStringLiteral("-"), parentWidget()));
            QAction *a = item.get();
            PlugRec &rec = attachPlugRec(a);
            setHelpContext(a, -1);
            ApplyParamsByName(params, itemKeys, [&](int key, const QString &v) {
                switch (key) {
                case 0: a->setText(v); break;
                case 1: setHint(a, v); break;
                case 2: rec.docs = v; break;
                case 3:
                    // rec.shortcut gets the parsed sequence, not the text as written.
                    a->setShortcut(textToKeySequence(v));
                    rec.shortcut = a->shortcut();
                    break;
                case 4: setImageIndex(a, ParamToInt(itemKeys.at(key), v), target); break;
                case 5: rec.typ = v; break;
                case 6: rec.data = v; break;
                }
            });
            // A separator keeps no text: styles draw a separator's text as a section title.
            if (a->text() == QLatin1String("-")) {
                a->setText(QString());
                a->setSeparator(true);
            }
            // The action itself is the connection's context, so the connection ends when the
            // action is deleted; run receives the clicked action.
            if (target.run) {
                auto run = target.run;
                QObject::connect(a, &QAction::triggered, a, [run, a] { run(a); });
            }
            parentWidget()->addAction(item.release());
        }
    });
    if (!open.isEmpty())
        throwGroupLeftOpen(fileName, open.last()->title());
    // Only top-level entries of staged count, and a separator is an entry.
    if (target.entriesRequired && staged.actions().isEmpty())
        throw EFileError(QString::fromUtf8("Plik „%1” jest pusty: nie ma w nim żadnej pozycji menu.")
                             .arg(shownPath(nativePath(fileName))));
    // A top-level group's QMenu gets its own window flags passed back, because QWidget::setParent
    // with a parent alone resets them and the menu would stop being a popup. An action is
    // reparented only when staged owns it, and nested entries move with their group.
    clearMenu(menu);
    for (QAction *a : staged.actions()) {
        staged.removeAction(a);
        if (QMenu *sub = a->menu(); sub && sub->parent() == &staged)
            sub->setParent(menu, sub->windowFlags());
        if (a->parent() == &staged)
            a->setParent(menu);
        menu->addAction(a);
    }
    menu->setProperty(kMenuLoadedProperty, true);
}

// Only actions carrying "imageIndex", which the loads set, get a new icon. Submenus are walked
// recursively, and a null widget does nothing.
void RefreshItemIcons(QWidget *menuOrToolbar, const std::function<QIcon(int)> &icon)
{
    if (!menuOrToolbar)
        return;
    for (QAction *a : menuOrToolbar->actions()) {
        const QVariant index = a->property("imageIndex");
        if (index.isValid())
            a->setIcon(index.toInt() >= 0 && icon ? icon(index.toInt()) : QIcon());
        if (QMenu *sub = a->menu())
            RefreshItemIcons(sub, icon);
    }
}

std::vector<MenuTreeNode> LoadMenuToTree(const QString &fileName)
{
    // The first five groupKeys have the same indexes as in itemKeys, so one apply serves both
    // kinds and bitmap is named through itemKeys.
    static const QStringList groupKeys = {QStringLiteral("caption"), QStringLiteral("hint"),
                                          QStringLiteral("docs"), QStringLiteral("shortcut"),
                                          QStringLiteral("bitmap")};
    static const QStringList itemKeys = {QStringLiteral("caption"), QStringLiteral("hint"),
                                         QStringLiteral("docs"),    QStringLiteral("shortcut"),
                                         QStringLiteral("bitmap"),  QStringLiteral("typ"),
                                         QStringLiteral("data")};
    std::vector<MenuTreeNode> top;
    // Path of child indexes from the top level to the innermost open group.
    std::vector<size_t> open;
    // The list is found again from top for every tag because emplace_back may reallocate, so no
    // node reference survives from one tag to the next. Example: GROUP A, ITEM x, GROUP B leaves
    // open as {0, 1}, and children() gives top[0].children[1].children.
    auto children = [&]() -> std::vector<MenuTreeNode> & {
        std::vector<MenuTreeNode> *list = &top;
        for (size_t i : open)
            list = &(*list)[i].children;
        return *list;
    };
    auto apply = [](MenuTreeNode &node, int key, const QString &v) {
        switch (key) {
        case 0: node.text = v; break;
        case 1: node.rec.hint = v; break;
        case 2: node.rec.docs = v; break;
        case 3: node.rec.shortcut = v; break;
        case 4: node.imageIndex = ParamToInt(itemKeys.at(key), v); break;
        case 5: node.rec.typ = v; break;
        case 6: node.rec.data = v; break;
        }
    };

    ForEachTagInFile(fileName, [&](const QString &name, const QStringList &params) {
        if (name == QLatin1String("GROUP") || name == QLatin1String("ITEM")) {
            const bool group = name == QLatin1String("GROUP");
            std::vector<MenuTreeNode> &list = children();
            list.emplace_back();
            ApplyParamsByName(params, group ? groupKeys : itemKeys,
                        [&](int key, const QString &v) { apply(list.back(), key, v); });
            if (group)
                open.push_back(list.size() - 1);
        } else if (name == QLatin1String("/GROUP")) {
            if (!open.empty())
                open.pop_back();
        }
    });
    if (!open.empty()) {
        // Popping the innermost index first makes children() return the list that holds that
        // group, so its text can name it.
        const size_t innermost = open.back();
        open.pop_back();
        throwGroupLeftOpen(fileName, children()[innermost].text);
    }
    return top;
}

namespace {

void walkMenuTree(const std::vector<MenuTreeNode> &nodes, int level,
                  const std::function<void(const MenuTreeNode &, int)> &visit)
{
    for (const MenuTreeNode &n : nodes) {
        visit(n, level);
        walkMenuTree(n.children, level + 1, visit);
    }
}

} // namespace

// GROUP or ITEM is chosen only by whether a node has children, and group lines carry only caption,
// bitmap and docs. One </GROUP> is written for each level a node drops below the previous one.
// Example: A at 0 holding B at 1 holding x at 2, then y at 0: at y two closings are written.
// Groups still open at the end are closed by the last loop.
QStringList MenuTreeLines(const std::vector<MenuTreeNode> &nodes)
{
    QStringList lines;
    int previousLevel = 0;
    int openGroups = 0;
    const QString close = QStringLiteral("</GROUP>");
    walkMenuTree(nodes, 0, [&](const MenuTreeNode &n, int level) {
        for (int i = level; i < previousLevel; ++i) {
            lines << close;
            --openGroups;
        }
        if (!n.children.empty()) {
            lines << QStringLiteral(" <GROUP") + XmlAttribute("caption", n.text)
                         + XmlAttribute("bitmap", QString::number(n.imageIndex)) + XmlAttribute("docs", n.rec.docs)
                         + QLatin1Char('>');
            ++openGroups;
        } else {
            lines << QStringLiteral("     <ITEM") + XmlAttribute("caption", n.text)
                         + XmlAttribute("bitmap", QString::number(n.imageIndex)) + XmlAttribute("typ", n.rec.typ)
                         + XmlAttribute("data", n.rec.data) + XmlAttribute("hint", n.rec.hint)
                         + XmlAttribute("docs", n.rec.docs) + XmlAttribute("shortcut", n.rec.shortcut)
                         + QLatin1Char('>');
        }
        previousLevel = level;
    });
    for (; openGroups > 0; --openGroups)
        lines << close;
    return lines;
}

// The last line gets CR LF too, which the readers' end-of-line check needs.
QByteArray LinesBytes(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return Cp1250::encode(text);
}

void SaveLines(const QStringList &lines, const QString &fileName)
{
    writeFileBytes(fileName, LinesBytes(lines));
}

void SaveMenuTree(const std::vector<MenuTreeNode> &nodes, const QString &fileName)
{
    SaveLines(MenuTreeLines(nodes), fileName);
}

} // namespace zolvi
