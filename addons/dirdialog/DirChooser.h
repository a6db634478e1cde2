#pragma once
// The folder chooser of Katalor: a modal window listing folders only.
#include <QString>

class QWidget;

namespace zolvi::katalor {

// Shows the chooser over owner, starting in startFolder (the home folder when that is no folder).
// True when the user chose a folder: `folder` holds its full path with a trailing "/".
bool ChooseFolder(QWidget *owner, const QString &startFolder, QString &folder);

// The texts of Info.
extern const char *const InfoCaption;
QString InfoText(const QString &libraryPath);

} // namespace zolvi::katalor
