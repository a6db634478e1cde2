/*
 * Holds the file dialog's logic that needs no widgets. It builds the paths of its list files under
 * the host folder and pulls masks out of filter lines. It matches file names against
 * semicolon-separated mask lists and turns the selection, open list and name box into the dialog's
 * result. It also decides whether closing needs a question, reads and writes CRLF list files in
 * cp1250, and sorts a typed path into a folder, a file or a missing target.
 */
#include "addons/filedialog/OknorModel.h"

#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace zolvi::oknor {

namespace {

QString listFile(const QString &hostDir, const char *name)
{
    return WithSlash(hostDir) + QStringLiteral("data/config/dirs/") + QLatin1String(name);
}

} // namespace

QString FiltersFile(const QString &hostDir)
{
    return listFile(hostDir, "filters.dat");
}

QString FavDirsFile(const QString &hostDir)
{
    return listFile(hostDir, "favdirs.dat");
}

QString FavFilesFile(const QString &hostDir)
{
    return listFile(hostDir, "favfiles.dat");
}

// Takes the text between the last "(" before the final character and that final character: "Text
// (*.txt)" gives "*.txt". With no "(", the whole line except its last character is the mask.
QString FilterMask(const QString &line)
{
    if (line.isEmpty())
        return QString();
    const qsizetype open = line.lastIndexOf(QLatin1Char('('), line.size() - 2);
    if (open < 0)
        return line.left(line.size() - 1);
    return line.mid(open + 1, line.size() - 1 - (open + 1));
}

// Gives the text from the first dot up to the first semicolon, so "*.txt;*.doc" gives ".txt". A
// lone "*.txt" has no semicolon and gives an empty extension.
QString MaskExtension(const QString &maskList)
{
    const qsizetype dot = maskList.indexOf(QLatin1Char('.'));
    const qsizetype semi = maskList.indexOf(QLatin1Char(';'));
    if (dot < 0 || semi < 0 || dot > semi)
        return QString();
    return maskList.mid(dot, semi - dot);
}

bool IsAppendableExtension(const QString &extension)
{
    return !extension.isEmpty() && !extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?'));
}

// A list that is empty or holds only semicolons matches every name. "*.*" is accepted without
// calling matchesMask.
bool MatchesMaskList(const QString &fileName, const QString &maskList)
{
    const QStringList masks = maskList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (masks.isEmpty())
        return true;
    for (const QString &mask : masks) {
        const QString m = mask.trimmed();
        if (m == QLatin1String("*.*") || matchesMask(fileName, m))
            return true;
    }
    return false;
}

// A name starting with a dot is listed only by a mask that itself starts with a dot, so "*.*"
// hides ".bashrc" but ".b*" shows it.
bool ListsFile(const QString &fileName, const QString &maskList)
{
    if (!fileName.startsWith(QLatin1Char('.')))
        return MatchesMaskList(fileName, maskList);
    const QStringList masks = maskList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::any_of(masks.cbegin(), masks.cend(), [&](const QString &mask) {
        const QString m = mask.trimmed();
        return m.startsWith(QLatin1Char('.')) && matchesMask(fileName, m);
    });
}

// Backslashes become slashes. An empty folder becomes "/".
QString WithSlash(const QString &folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/');
}

// The open list wins. Only when it is empty do the selected names, prefixed with the folder,
// become the result list.
AcceptResult Accept(const AcceptInput &in)
{
    AcceptResult out;
    out.openList = in.openList;
    out.nameBox = in.nameBox;
    const QString folder = WithSlash(in.folder);
    if (out.openList.isEmpty())
        for (const QString &name : in.selectedFiles)
            out.openList.append(folder + name);
    out.resultList = out.openList;
    if (!out.openList.isEmpty())
        out.resultName = out.openList.first();
    else if (!in.selectedFiles.isEmpty())
        out.resultName = folder + in.selectedFiles.first();
    // In save mode the name box replaces any result name. With folder "/home/a", name "raport" and
    // default ".txt", the result is "/home/a/raport.txt". Only a last segment without a dot gets
    // the extension, and never one with wildcards.
    if (in.saveMode) {
        // A typed full path ("/" or "\" first) names the file itself; any other name is in the folder.
        const bool fullPath = out.nameBox.startsWith(QLatin1Char('/')) || out.nameBox.startsWith(QLatin1Char('\\'));
        const QString fileName = out.nameBox.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
        if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('.')) && IsAppendableExtension(in.defaultExt))
            out.nameBox += in.defaultExt;
        out.resultName = fullPath ? out.nameBox : folder + out.nameBox;
    }
    return out;
}

CloseCheck CheckClose(bool saveMode, const QString &nameBox, bool resultExists)
{
    if (!saveMode)
        return CloseCheck::Allow;
    if (nameBox.isEmpty())
        return CloseCheck::RefuseEmptyName;
    return resultExists ? CloseCheck::AskOverwrite : CloseCheck::Allow;
}

// Dropping the empty piece after the final CRLF makes "a\r\nb\r\n" two lines and an empty file no
// lines.
QStringList ReadListFile(const QString &path)
{
    QString text = readTextCp1250(path);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void WriteListFile(const QString &path, const QStringList &lines)
{
    writeTextCp1250(path, JoinPaths(lines));
}

// Every path gets a CRLF terminator, so an empty list writes empty text.
QString JoinPaths(const QStringList &paths)
{
    QString text;
    for (const QString &p : paths)
        text += p + QStringLiteral("\r\n");
    return text;
}

// "~" becomes the home folder and relative text is joined to the current folder before cleanPath.
// An existing folder wins over every other case.
TypedPath ResolveTypedPath(const QString &typed, const QString &currentFolder, bool saveMode,
                           const QString &selectedName)
{
    TypedPath out;
    if (typed.isEmpty())
        return out;
    QString path = typed;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool hasFolderPart = path.contains(QLatin1Char('/'));
    const bool namesFolder = path.endsWith(QLatin1Char('/'));
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    else if (!path.startsWith(QLatin1Char('/')))
        path = WithSlash(currentFolder) + path;
    path = QDir::cleanPath(path);
    if (directoryExists(path)) {
        out.kind = TypedPath::Folder;
        out.folder = WithSlash(path);
        return out;
    }
    // A trailing slash names a folder. When that folder is missing, saving reports MissingFolder
    // and opening reports Missing.
    if (namesFolder) {
        out.kind = saveMode ? TypedPath::MissingFolder : TypedPath::Missing;
        out.folder = WithSlash(path);
        return out;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = WithSlash(slash <= 0 ? QStringLiteral("/") : path.left(slash));
    const QString name = path.mid(slash + 1);
    // A bare name while saving, or the name already selected, returns the default result, so the
    // caller treats it as a plain name.
    if (!hasFolderPart && (saveMode || typed == selectedName))
        return out;
    // For a missing folder, saving reports the folder to create, while opening reports the whole
    // typed path.
    if (!directoryExists(folder)) {
        out.kind = saveMode ? TypedPath::MissingFolder : TypedPath::Missing;
        out.folder = saveMode ? folder : path;
        return out;
    }
    if (!saveMode && !fileExists(path)) {
        out.kind = TypedPath::Missing;
        out.folder = path;
        return out;
    }
    out.kind = TypedPath::File;
    out.folder = folder;
    out.name = name;
    return out;
}

} // namespace zolvi::oknor
