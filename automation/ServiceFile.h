#pragma once
// The bus activation file $XDG_DATA_HOME/dbus-1/services/Zolvi.Edytor.service, which lets the
// session bus start the editor (with -Embedding) for a client.
#include <QString>

namespace zolvi::automation {

QString serviceFilePath();
// The file's text for the program file `program`.
QString serviceFileText(const QString &program);
// Writes the file (replacing an older one); false with `error` set when it cannot.
bool writeServiceFile(const QString &program, QString *error);
// Removes the file; a file that is not there is no failure.
bool removeServiceFile();

} // namespace zolvi::automation
