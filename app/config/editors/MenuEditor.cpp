/*
 * Keeps one menu file as a tree of MenuTreeNode and applies the menu page's edits to it. load
 * fills the tree and sets the loaded flag, which save and stage both check. Each successful edit
 * sets the modified flag, which a successful save clears. The file also holds the table of the
 * nineteen menu files, the path helpers, and the conversion of an entry's docs text to and from
 * the document-kind chooser's flag string.
 */
#include "app/config/editors/MenuEditor.h"

#include "app/documents/DocumentKinds.h"
#include "platform/errors/Errors.h"
#include "platform/files/FileBatch.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <algorithm>

namespace zolvi {

const std::vector<MenuFileEntry> &MenuFileEntries()
{
    // An entry's position here is its chooser index and the entry number that switchTo takes.
    // Entry 0, the main menu, is the file the page loads first.
    static const std::vector<MenuFileEntry> entries = {
        {QStringLiteral("Menu główne"), QStringLiteral("mainmenu.xml")},
        {QStringLiteral("Menu listy katalogów"), QStringLiteral("dirtree.xml")},
        {QStringLiteral("Menu listy plików"), QStringLiteral("filelist.xml")},
        {QStringLiteral("Menu filtrów przy liście plików"), QStringLiteral("filtry.xml")},
        {QStringLiteral("Menu plików tekstowych"), QStringLiteral("pmTEXT.xml")},
        {QStringLiteral("Menu plików HTML"), QStringLiteral("pmHTML.xml")},
        {QStringLiteral("Menu plików CSS"), QStringLiteral("pmCSS.xml")},
        {QStringLiteral("Menu plików JS"), QStringLiteral("pmJS.xml")},
        {QStringLiteral("Menu plików VBS"), QStringLiteral("pmVBS.xml")},
        {QStringLiteral("Menu plików PAS"), QStringLiteral("pmPAS.xml")},
        {QStringLiteral("Menu plików CPP"), QStringLiteral("pmCPP.xml")},
        {QStringLiteral("Menu plików JAVA"), QStringLiteral("pmJAVA.xml")},
        {QStringLiteral("Menu plików PERL"), QStringLiteral("pmPERL.xml")},
        {QStringLiteral("Menu plików SQL"), QStringLiteral("pmSQL.xml")},
        {QStringLiteral("Menu plików PHP"), QStringLiteral("pmPHP.xml")},
        {QStringLiteral("Menu plików ASMPC"), QStringLiteral("pmASMPC.xml")},
        {QStringLiteral("Menu plików DFM"), QStringLiteral("pmDFM.xml")},
        {QStringLiteral("Menu plików INI"), QStringLiteral("pmINI.xml")},
        {QStringLiteral("Menu plików PYTHON"), QStringLiteral("pmPYTHON.xml")},
    };
    return entries;
}

QString MenuFilePath(const QString &programDir, int entry)
{
    // programDir is joined without adding a separator, so it must already end with one. at()
    // throws std::out_of_range for an entry outside 0..18.
    return programDir + QStringLiteral("data\\config\\XML\\") + MenuFileEntries().at(size_t(entry)).file;
}

// Example: folder "C:\App\" with path "C:\App\Data\a.scr" gives "$Data\a.scr". A path outside the
// folder, or one differing only in letter case, comes back unchanged.
QString ProgramRelativePath(const QString &path, const QString &programDir)
{
    QString folder = programDir;
    // A folder without a trailing separator gets "/". This keeps "C:/App" from matching
    // "C:/Apps/x" as a prefix.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    if (path.startsWith(folder))
        return QStringLiteral("$") + path.mid(folder.size());
    return path;
}

namespace {

// The chooser offers the kinds from TXT to INI, the first fourteen names.
constexpr size_t kChooserKinds = 14;
// Keeps both loops below from reading past the end of KindNames.
static_assert(kChooserKinds <= std::tuple_size_v<decltype(KindNames)>);

} // namespace

QString DocKindChooserList()
{
    QString list = QStringLiteral("Wszystkie\r\n");
    for (size_t i = 0; i < kChooserKinds; ++i)
        list += KindNames[i] + QStringLiteral("\r\n");
    return list;
}

// Returns fifteen characters: position 0 is ALL, and position i+1 tells whether the docs text
// contains KindNames[i]. Example: docs text "ALL" starts the string with "1".
QString DocKindFlags(const QString &docs)
{
    QString flags = docs.contains(QLatin1String("ALL")) ? QStringLiteral("1") : QStringLiteral("0");
    for (size_t i = 0; i < kChooserKinds; ++i)
        flags += docs.contains(KindNames[i]) ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QString DocsFromKindFlags(const QString &flags)
{
    // A ticked "Wszystkie" overrides every ticked kind. Missing positions in a short flag string
    // count as unticked.
    if (flags.startsWith(QLatin1Char('1')))
        return QStringLiteral("ALL");
    QString docs;
    for (size_t i = 0; i < kChooserKinds; ++i) {
        // Each ticked kind is followed by a comma, so two ticked kinds give "A,B,". No ticks give
        // an empty text.
        const qsizetype f = qsizetype(i) + 1;
        if (f < flags.size() && flags.at(f) == QLatin1Char('1'))
            docs += KindNames[i] + QLatin1Char(',');
    }
    return docs;
}

namespace {

// Runs a file operation; false and the error text when it throws.
template<typename Operation>
bool caught(Operation operation, QString &error)
{
    // An Error's message goes through userText. Other standard exceptions give their what() text.
    // Any other exception type is not caught here.
    try {
        operation();
        return true;
    } catch (const Error &e) {
        error = userText(e.message());
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    return false;
}

} // namespace

// typ "script" is index 1 of the page's kind list. imageIndex -1 means no icon.
MenuTreeNode MenuEditor::newEntry()
{
    MenuTreeNode n;
    n.text = QStringLiteral("nowa pozycja");
    n.imageIndex = -1;
    n.rec.typ = QStringLiteral("script");
    n.rec.docs = QStringLiteral("ALL");
    return n;
}

MenuTreeNode *MenuEditor::node(const TreePath &path)
{
    return TreeNode(m_nodes, path);
}

// The state is reset before reading, so a failed read leaves an empty, unloaded tree.
// m_currentFile still names the file, so save's error can name it.
bool MenuEditor::load(const QString &file, int entry, QString &error)
{
    m_currentFile = file;
    m_entry = entry;
    m_modified = false;
    m_nodes.clear();
    m_loaded = caught([&] { m_nodes = LoadMenuToTree(nativePath(file)); }, error);
    if (!m_loaded)
        m_nodes.clear();
    return m_loaded;
}

bool MenuEditor::save(QString &error)
{
    if (!m_loaded) {
        error = QStringLiteral("Plik menu nie został wczytany: ") + m_currentFile;
        return false;
    }
    // A one-file batch, so a direct save goes through the same write path as OK's batch.
    FileBatch batch;
    batch.add(m_currentFile, LinesBytes(MenuTreeLines(m_nodes)));
    QString failed;
    if (!batch.commit(failed, &error))
        return false;
    // The flag stays set when the write fails, so a later switch or OK tries again.
    m_modified = false;
    return true;
}

void MenuEditor::stage(FileBatch &batch) const
{
    // An unchanged or unloaded tree adds nothing, so OK never writes a tree that did not come from
    // its file.
    if (m_modified && m_loaded)
        batch.add(m_currentFile, LinesBytes(MenuTreeLines(m_nodes)));
}

bool MenuEditor::switchTo(const QString &programDir, int entry, QString &error)
{
    // If this save fails, load is not called, so m_entry and the tree stay on the old file.
    if (m_modified) {
        QString text;
        if (!save(text)) {
            error = QStringLiteral("Błąd 1:") + text;
            return false;
        }
    }
    QString text;
    // A failed load has already set m_entry to the new entry and left the tree empty.
    if (!load(MenuFilePath(programDir, entry), entry, text)) {
        error = QStringLiteral("Błąd 2:") + text;
        return false;
    }
    return true;
}

TreePath MenuEditor::addEntry(const TreePath &selected)
{
    // With nothing selected, an entry is added only to an empty tree. A tree that has entries gets
    // nothing.
    if (selected.empty()) {
        if (!m_nodes.empty())
            return {};
        m_nodes.push_back(newEntry());
        m_modified = true;
        return {0};
    }
    // The new entry goes to the end of the selected entry's sibling list. Example: {2,1} in a list
    // of four entries gives {2,4}.
    std::vector<MenuTreeNode> *list = TreeSiblings(m_nodes, selected);
    if (!list || !node(selected))
        return {};
    list->push_back(newEntry());
    m_modified = true;
    TreePath path = selected;
    path.back() = int(list->size()) - 1;
    return path;
}

TreePath MenuEditor::addSubEntry(const TreePath &selected)
{
    MenuTreeNode *parent = node(selected);
    if (!parent)
        return {};
    parent->children.push_back(newEntry());
    m_modified = true;
    TreePath path = selected;
    // Example: selecting {1} when it has three children gives {1,3}.
    path.push_back(int(parent->children.size()) - 1);
    return path;
}

bool MenuEditor::remove(const TreePath &selected)
{
    if (!TreeRemove(m_nodes, selected))
        return false;
    m_modified = true;
    return true;
}

TreePath MenuEditor::drop(const TreePath &source, const TreePath &target)
{
    // An empty path means the rules allowed no drop. Only a real change marks the file modified.
    const TreePath moved = TreeDrop(m_nodes, source, target);
    if (!moved.empty())
        m_modified = true;
    return moved;
}

TreePath MenuEditor::move(const TreePath &path, TreeStep step)
{
    const TreePath moved = TreeMove(m_nodes, path, step);
    if (!moved.empty())
        m_modified = true;
    return moved;
}

} // namespace zolvi
