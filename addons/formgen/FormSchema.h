#pragma once
// Form schemas: a form's properties and elements kept as an INI file "<name>.sch" in the folder
// "data\schematy\forms\" under the editor's program folder (windows-1250).
#include "addons/formgen/FormModel.h"

#include <QString>
#include <QStringList>

namespace zolvi::tessan {

// Line feeds become the character of byte 255, carriage returns that of byte 254, and back.
QString EncodeLineBreaks(const QString &text);
QString DecodeLineBreaks(const QString &text);

QString SchemaFolder(const QString &programPath); // with a trailing separator
QString SchemaFile(const QString &folder, const QString &name);
// The schema names of the folder (file names without ".sch"), in listing order.
QStringList ListSchemas(const QString &folder);

// Writes the form over the file, keeping keys and sections it does not write; throws
// EIniFileException when the file cannot be written.
void SaveSchema(const QString &fileName, const FormProperties &form, const FormElementList &elements);
// Replaces the form by the file's; false (and nothing changed) when the file does not exist.
// The elements are ELEM0..ELEM<count>, up to the first section that is missing.
bool LoadSchema(const QString &fileName, FormProperties &form, FormElementList &elements);
// Removes the file; a failure is not reported.
void DeleteSchema(const QString &fileName);

} // namespace zolvi::tessan
