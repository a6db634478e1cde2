// Word lists of the "Listy" page.
#include "app/toolpages/WordLists.h"

#include "app/plugins/DialogLibraries.h"
#include "app/program/PathMacros.h"
#include "app/documents/TextFile.h"
#include "app/config/DirListing.h"
#include "platform/text/StringList.h"

namespace zolvi {

namespace {
// The folder is kept as a path macro, and FormatPath expands it at each use. The chooser listing,
// the file picker's start folder and the path of a listed file therefore all name the same folder.
const QString kListFolder = QStringLiteral("$Listy\\");
}

// Item 0 is always the file-picker entry, so chooser index k (k ≥ 1) lines up with file k−1 of the
// listing. ChooseWordList depends on this layout.
QStringList WordListChoices()
{
    QStringList items{QStringLiteral("Z pliku...")};
    // ListFiles answers one string with CRLF between names. SkipEmptyParts drops the empty piece
    // that a trailing CRLF would leave.
    items += ListFiles(FormatPath(kListFolder), QStringLiteral("*.*;"), true).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return items;
}

QStringList LoadWordList(const QString &fileName)
{
    StringList list;
    list.LoadFromFile(fileName);
    return list.toStringList();
}

bool ChooseWordList(int index, const QString &item,
                    const std::function<bool(const QString &basedir, QStringList &files)> &pickFile,
                    QStringList &lines)
{
    if (index < 0)
        return false;
    QString fileName;
    if (index == 0) {
        QStringList files;
        // A cancelled dialog and a confirmed but empty selection both end here, and `lines` keeps
        // its old contents.
        if (!pickFile(FormatPath(kListFolder), files) || files.isEmpty())
            return false;
        // When several names come back, only the first one is read.
        fileName = files.front();
    } else {
        fileName = FormatPath(kListFolder) + item;
    }
    // `lines` is assigned only after LoadWordList returns. If it throws, the caller's list stays
    // as it was.
    lines = LoadWordList(fileName);
    return true;
}

bool PickWordListFile(const QString &basedir, QStringList &files)
{
    QString chosen;
    if (!CallLoadFile(basedir, 0, QStringLiteral("*.*;"), false, QStringLiteral("Otwórz plik..."), chosen))
        return false;
    // The dialog answers its names separated by CRLF, the same form as the folder listing.
    files = chosen.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return true;
}

bool InsertWordListLine(TTextFile *doc, const QString &line)
{
    if (!doc)
        return false;
    doc->SetSelectedText(line);
    return true;
}

} // namespace zolvi
