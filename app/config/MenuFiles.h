#pragma once
// Menu files (data\config\XML\*.xml): the reader that fills a menu of the main window, the reader
// and writer of the configuration dialog's menu tree, and the parameter value rule of every reader.
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace zolvi {

// The value of one raw tag parameter: everything up to and including the first "=" and the one
// character after it removed, and the last character removed (caption="Plik" gives Plik).
QString GetParamValue(const QString &param);

// The key among `keys` (tested in order) whose text followed by "=" occurs in `param`; -1 when none.
int MatchParamKey(const QString &param, const QStringList &keys);

// Decimal integer of the numeric attribute `key`; throws EConvertError saying in Polish that the
// attribute must be a number.
int ParamToInt(const QString &key, const QString &value);

// What is wrong in a menu or toolbar file, as the user reads it: the file's real path, the entry (its
// caption) when there is one, and `what`.
QString MenuFileFault(const QString &fileName, const QString &entry, const QString &what);
// The same for a file that is not whole: "Plik „…” jest niepełny: " + `what`.
QString CutMenuFileFault(const QString &fileName, const QString &what);

// Calls `apply(keyIndex, value)` for each parameter that matches one of `keys` (tested in order).
template<typename Apply>
void ApplyParams(const QStringList &params, const QStringList &keys, Apply apply)
{
    for (const QString &p : params) {
        const int k = MatchParamKey(p, keys);
        if (k >= 0)
            apply(k, GetParamValue(p));
    }
}

// One attribute as the writers put it: a blank, the key, "=" and the escaped value in double quotes.
QString XmlAttribute(const char *key, const QString &value);

// The bytes of a configuration file's lines, each followed by CR LF, in windows-1250; and writing them.
QByteArray LinesBytes(const QStringList &lines);
void SaveLines(const QStringList &lines, const QString &fileName);

// Walks the tags of a menu or toolbar file's text (`fileName` names it in messages) and calls `onTag`
// with each tag's name in upper case and its raw parameters. A text that is not whole (a tag with no
// ">", text behind the last tag, or a text that stops right after its last tag, before the end of that
// line: every line the program writes there ends with a line break) throws EFileError; a bad value of
// a tag throws EConvertError that names the file and the entry.
void ForEachTagInText(const QString &text, const QString &fileName,
                      const std::function<void(const QString &name, const QStringList &params)> &onTag);

// The text of a menu or toolbar file (windows-1250), its line breaks as they are. Throws EFileError when
// the file cannot be read.
QString ReadMenuFileText(const QString &fileName);

// The same over a file (windows-1250). Throws EFileError when the file cannot be read.
void ForEachTagInFile(const QString &fileName,
                      const std::function<void(const QString &name, const QStringList &params)> &onTag);

// What the built items need from the main window.
struct MenuCommandTarget
{
    std::function<QIcon(int)> icon;            // menu icon by index
    std::function<void(QObject *)> run;        // the dispatcher, called with the clicked item
    // A menu that is no menu without entries (the main menu bar, the way to everything else): a file
    // that gives it none cannot be read.
    bool entriesRequired = false;
};

// Rebuilds `menu` (a QMenuBar or a QMenu) from a menu file. Items are QActions carrying a
// PlugRec; groups are QMenus whose menuAction() carries one. The file is read whole first: one that
// cannot be read, is not whole (also a group left open) or holds a bad value throws and leaves the
// menu as it was. Old items are removed at once and deleted later, so a command of the menu itself
// may reload it.
void LoadMenuFromXML(const QString &fileName, QWidget *menu, const MenuCommandTarget &target);
// The same from the text of a menu file; `fileName` names it in messages.
void LoadMenuFromText(const QString &text, const QString &fileName, QWidget *menu, const MenuCommandTarget &target);
// The property (true) of a menu that a load has filled at least once.
inline constexpr char kMenuLoadedProperty[] = "zolviMenuLoaded";

// Gives every configured item of a menu or toolbar (submenus included) the icon of its image
// index again, after the icon list changed.
void RefreshItemIcons(QWidget *menuOrToolbar, const std::function<QIcon(int)> &icon);

// Record of a node of the dialog's menu tree.
struct kfPlugRec
{
    QString hint;
    QString shortcut;   // the shortcut text as written
    int bitmap = 0;     // never filled: the node's image index carries the value
    QString docs;
    QString typ;
    int spare = 0;
    QString data;
};

struct MenuTreeNode
{
    QString text = QStringLiteral("-");
    int imageIndex = -1;   // no icon
    kfPlugRec rec;
    std::vector<MenuTreeNode> children;
};

// The dialog's reader: the top-level nodes of a menu file. Throws as LoadMenuFromXML does.
std::vector<MenuTreeNode> LoadMenuToTree(const QString &fileName);
// The dialog's writer: the lines of a menu file for a tree, and writing them (CR LF, windows-1250).
QStringList MenuTreeLines(const std::vector<MenuTreeNode> &nodes);
void SaveMenuTree(const std::vector<MenuTreeNode> &nodes, const QString &fileName);

} // namespace zolvi
