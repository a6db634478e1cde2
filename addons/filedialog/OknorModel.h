#pragma once
// The rules of the file dialog that do not depend on its widgets: filter lines, default
// extensions, accepting, the close check and the three list files.
#include <QString>
#include <QStringList>

namespace zolvi::oknor {

// The list files: hostDir + "data\config\dirs\" + "filters.dat", "favdirs.dat", "favfiles.dat".
QString FiltersFile(const QString &hostDir);
QString FavDirsFile(const QString &hostDir);
QString FavFilesFile(const QString &hostDir);

// The masks of a filter line: the text after the last "(" (searched from the next-to-last
// character back) without the line's last character; the whole line less its last character
// when it has no "(".
QString FilterMask(const QString &line);
// The extension a mask list proposes: from its first "." up to its first ";" when the "."
// comes first; empty otherwise.
QString MaskExtension(const QString &maskList);
// An extension that may be appended to a typed name: not empty, no "*" and no "?".
bool IsAppendableExtension(const QString &extension);
// A file name against a mask list ("*.htm;*.html;"): any mask matches; "*.*" matches every name,
// also one without a dot.
bool MatchesMaskList(const QString &fileName, const QString &maskList);
// Whether the file list shows a file under a mask list: a dot file (".htaccess") only where a mask
// that begins with "." names it (".htaccess;", ".*;"), any other file where a mask matches it.
bool ListsFile(const QString &fileName, const QString &maskList);
// A folder path with one trailing "/".
QString WithSlash(const QString &folder);

// What the name box holds when "Otwórz"/"Zapisz" (or Enter) takes it.
struct TypedPath
{
    enum Kind {
        Name,          // a plain name (or nothing): the window goes on as usual
        Folder,        // an existing folder: the window moves there
        File,          // a file in an existing folder: `folder` + `name`
        Missing,       // opening: no such file or folder
        MissingFolder, // saving: the folder part does not exist
    };
    Kind kind = Name;
    QString folder; // with a trailing "/"; the whole path for Folder, Missing and MissingFolder
    QString name;
};
// A typed absolute path, a path relative to `currentFolder` ("sub/x.txt", "../x"; "\" or "/"),
// or a plain name. A plain name only counts as a path when it names a folder, or, when opening,
// a file other than `selectedName`.
TypedPath ResolveTypedPath(const QString &typed, const QString &currentFolder, bool saveMode,
                           const QString &selectedName);

struct AcceptInput
{
    QStringList openList;      // the list of files to open
    QStringList selectedFiles; // names selected in the file list
    QString folder;            // the file list's folder
    bool saveMode = false;
    QString nameBox;
    QString defaultExt;
};

struct AcceptResult
{
    QStringList openList;   // after the selected files were added to an empty list
    QStringList resultList; // what an open answers
    QString resultName;     // what a save answers (and the first file of an open)
    QString nameBox;        // with the default extension appended
};

// "Otwórz" / "Zapisz".
AcceptResult Accept(const AcceptInput &in);

enum class CloseCheck { Allow, RefuseEmptyName, AskOverwrite };
// The close check of the save mode (whatever closes the window).
CloseCheck CheckClose(bool saveMode, const QString &nameBox, bool resultExists);

// Each line followed by CR LF, windows-1250. Reading a missing file throws EFileError; a failed
// write throws too and leaves the old file as it was.
QStringList ReadListFile(const QString &path);
void WriteListFile(const QString &path, const QStringList &lines);

// Paths each followed by CR LF.
QString JoinPaths(const QStringList &paths);

} // namespace zolvi::oknor
