#pragma once
// Code templates ("$szablony\<kind>\", one file per template) and the start texts of new documents
// ("$Data\StartText\<kind>.txt"): the files both template pages read and write.
#include <QString>
#include <QStringList>

#include <functional>

namespace zolvi {

// The kind names both pages list: TXT ... INI ("ASMPC" for the assembler, no Python).
const QStringList &TemplateKinds();

// The folder of a kind's code templates, expanded.
QString CodeTemplateFolder(const QString &kind);
// The templates of a kind: its file names, extension included, in listing order.
QStringList ListCodeTemplates(const QString &kind);
QString CodeTemplateFile(const QString &kind, const QString &name);


// Text for a memo: lines joined by "\n". A missing, unreadable, irregular or too large file throws EFileError.
QString ReadTemplateText(const QString &file);
// Writes the memo's lines, each ended by CR LF (an empty memo gives an empty file), in one piece;
// the folder is made when missing. Throws EFileError.
void WriteTemplateText(const QString &file, const QString &text);
// Template files are windows-1250: a text holding characters it lacks is written (with "?" for them)
// only when the user agrees to `confirm`'s question. True when the text may be written.
bool TemplateTextMayBeWritten(const QString &text, const std::function<bool(const QString &question)> &confirm);

// Why a typed template name cannot be used; empty when it can.
QString TemplateNameError(const QString &name);

} // namespace zolvi
