#pragma once
// The units SysUtils, StrUtils and DateUtils beyond the interpreter's built-in routines: folder
// searches (FindFirst, FindNext, FindClose with TSearchRec), file dates, the environment, the string
// routines of StrUtils and the date arithmetic of DateUtils.
#include <QFileInfo>
#include <QList>
#include <QString>

namespace zolvi {

class HostRegistry;

// One folder search: the entry found last, and what is left to find.
struct TSearchRec
{
    QString Name;
    qint64 Size = 0;
    int Attr = 0;
    int Time = 0; // packed date and time of the last change
    int ExcludeAttr = 0;
    QList<QFileInfo> pending;
};

// File attribute bits of TSearchRec.Attr and FindFirst.
enum FileAttr : int { faReadOnly = 1, faHidden = 2, faSysFile = 4, faVolumeID = 8, faDirectory = 16,
                      faArchive = 32, faAnyFile = 63 };

void RegisterSysUtilsUnit(HostRegistry &adapter);

// Packed date and time (seconds in steps of two) of a local time, and back.
int fileDateOf(const QDateTime &local);
double fileDateToDateTime(int fileDate);

} // namespace zolvi
