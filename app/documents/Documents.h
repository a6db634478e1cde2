#pragma once
// The documents object: all open documents by index (document i is line i of the main window's list of
// open documents and tab i), and the program's two file lists, the recent files and the favourite files.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace zolvi {

class DocumentHost;
class StringList;
class TTextFile;

// The most entries a single added path leaves in the recent-files list.
constexpr int RecentLimit = 10;

// "$Data\LastOpenedFiles.txt" and "$Data\MostLikedFiles.txt", expanded.
QString LastOpenedFilesPath();
QString MostLikedFilesPath();
// Writes a list file: windows-1250 when every name fits it, else UTF-8 after a byte order mark (a
// reading takes both). Errors raise EFileError.
void SaveFileList(const StringList &list, const QString &path);

class TDocuments
{
public:
    // Loads the recent-files list, then the favourite-files list (a missing file is an empty list; one
    // that cannot be read too, and loadProblem() says why: such a list is never written back over its
    // file), then keeps the recent list sorted without regard to case, duplicates ignored.
    explicit TDocuments(DocumentHost &host);
    // Frees the lists without writing them (a copy ended by automation writes nothing).
    ~TDocuments();
    TDocuments(const TDocuments &) = delete;
    TDocuments &operator=(const TDocuments &) = delete;

    // The end of a granted close: writes the recent-files list, then the favourite-files list, then frees
    // the object and clears the pointer. A write error passes to the caller and leaves the object alive
    // (the favourites are not written when the recent list failed).
    static void Destroy(TDocuments *&documents);
    // The two writes of Destroy.
    void SaveLists() const;
    // The lists Destroy writes, each with its file: those whose file could be read at creation.
    struct ListFile
    {
        StringList *list;
        QString path;
    };
    QList<ListFile> listsToSave() const;
    // A sentence for each list that is not written although it holds entries now (its file could not be
    // read at creation), naming the file and those entries: the user is told what the close leaves out.
    QStringList unsavedLists() const;
    // What the user is to read about lists that could not be read at creation; empty when both were.
    const QString &loadProblem() const { return m_loadProblem; }

    // ---- the two lists ----
    StringList *LastOpenedFiles() const { return m_lastOpened.get(); }
    // Takes the text of `list` (sorted, duplicates dropped), then trims the list to RecentLimit entries.
    void SetLastOpenedFiles(const StringList &list);
    StringList *MostLikedFiles() const { return m_mostLiked.get(); }
    // The favourites become a copy of the entries of `list`; the list stays the caller's.
    void SetMostLikedFiles(const StringList &list);
    // A document adds a path: added unless present, then entry 0 goes once if the list is over the limit.
    void AddRecentFile(const QString &path);

    // ---- over all documents ----
    int Count() const;
    QString Names() const; // each file name followed by CR LF
    bool IsCurrent() const;
    int SaveAll();         // Save of the modified ones of 0 .. count-1; -1 when any answered negative, else 0
    int CloseAll();        // Close from the last to the first; -1 when any answered negative, else 0

    // ---- by index: "List index out of bounds (i)" outside 0 .. count-1 ----
    TTextFile *Document(int i) const;
    QString GetName(int i) const;
    void SetName(int i, const QString &name);
    QString GetText(int i);
    void SetText(int i, const QString &text);
    bool Modified(int i) const;
    int Kind(int i) const;
    int Save(int i);
    int SaveAs(int i);
    int Close(int i);
    void Refresh(int i);
    int Load(int i, const QString &fileName);
    void Find(int i);
    void FindNext(int i);
    void Replace(int i);
    void Undo(int i);
    void Redo(int i);
    void Copy(int i);
    void Paste(int i);
    void Cut(int i);
    void SelectAll(int i);
    void MegaCopy(int i);
    void MegaPaste(int i);
    void SetFocus(int i);
    int Print(int i);
    QString GetSelectedText(int i);
    void SetSelectedText(int i, const QString &text);
    int GetSelStart(int i);
    void SetSelStart(int i, int position);
    int GetSelEnd(int i);
    void SetSelEnd(int i, int position);
    int GetRow(int i);
    int GetCol(int i);
    void SetRow(int i, int row);
    void SetCol(int i, int col);
    bool SpecialString(int i, const QString &command, const QString &param, QString &value);
    bool SpecialInteger(int i, const QString &command, const QString &param, int &value);
    void Update(int i);
    // Only switches the visible tab: Current and the menus stay as they are.
    void SetCurrent(int i);

    // Tells holders (scripts) whether the object still exists.
    std::weak_ptr<void> aliveToken() const { return m_alive; }

private:
    DocumentHost &m_host;
    std::unique_ptr<StringList> m_mostLiked;
    std::unique_ptr<StringList> m_lastOpened;
    QString m_loadProblem;
    QList<ListFile> allLists() const;
    QStringList m_unreadFiles; // list files that could not be read: never written
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace zolvi
