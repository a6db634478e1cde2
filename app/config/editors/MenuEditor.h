#pragma once
// The menu page's model: one menu file as a tree of entries, its edits, the drag rules, the
// document-kind chooser's texts and the switch between the nineteen menu files.
#include "app/config/MenuFiles.h"
#include "app/config/editors/TreeEdits.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zolvi {

class FileBatch;

// The nineteen entries of the menu chooser: caption and file name in "data\config\XML\".
struct MenuFileEntry
{
    QString caption;
    QString file;
};
const std::vector<MenuFileEntry> &MenuFileEntries();

// Program folder + "data\config\XML\" + the entry's file.
QString MenuFilePath(const QString &programDir, int entry);

// A chosen path below the program folder (case-sensitive, the folder itself only) written with "$".
QString ProgramRelativePath(const QString &path, const QString &programDir);

// The document-kind chooser: "Wszystkie" and the kind names, one per line with CR LF; the flags a
// docs text ticks; the docs text the returned flags give.
QString DocKindChooserList();
QString DocKindFlags(const QString &docs);
QString DocsFromKindFlags(const QString &flags);

class MenuEditor
{
public:
    // The entry a new item starts as.
    static MenuTreeNode newEntry();

    std::vector<MenuTreeNode> &nodes() { return m_nodes; }
    const std::vector<MenuTreeNode> &nodes() const { return m_nodes; }
    MenuTreeNode *node(const TreePath &path);

    const QString &currentFile() const { return m_currentFile; }
    int currentEntry() const { return m_entry; }
    bool modified() const { return m_modified; }
    void setModified() { m_modified = true; }
    // False after a failed load: the tree is not the file's, so it is never written.
    bool loaded() const { return m_loaded; }

    // Loads a file into the tree; false and the error text when it cannot be read (the tree is then
    // empty and not writable).
    bool load(const QString &file, int entry, QString &error);
    // Writes the tree to the current file; clears the modified flag on success. A file marked
    // read-only is not written.
    bool save(QString &error);
    // The current file's new content when it has changes to write (OK), else nothing added.
    void stage(FileBatch &batch) const;
    void markSaved() { m_modified = false; }
    // Switches to another chooser entry: a pending change is written first; when that fails, nothing
    // switches and the error is "Błąd 1:" + text. A failed load gives "Błąd 2:" + text.
    bool switchTo(const QString &programDir, int entry, QString &error);

    // Edits of the popup menu; each answers the path of the new entry (empty when nothing was done).
    TreePath addEntry(const TreePath &selected);
    TreePath addSubEntry(const TreePath &selected);
    bool remove(const TreePath &selected);
    // Drops `source` on `target` by the swap and move rules; answers the source's new path (empty when
    // nothing changed).
    TreePath drop(const TreePath &source, const TreePath &target);
    // Moves the entry one step by keyboard (TreeStep); answers its new path (empty when it cannot go).
    TreePath move(const TreePath &path, TreeStep step);

private:
    std::vector<MenuTreeNode> m_nodes;
    QString m_currentFile;
    int m_entry = 0;
    bool m_modified = false;
    bool m_loaded = false;
};

} // namespace zolvi
