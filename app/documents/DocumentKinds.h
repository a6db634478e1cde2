#pragma once
// The fifteen document kinds, their extension lists and templates, and MakeNewDoc, through which every
// part of the program asks for a document.
#include <QString>
#include <QStringList>

#include <array>

namespace zolvi {

class TTextFile;

constexpr int KindCount = 15;
enum DocumentKind {
    KindTXT, KindHTML, KindCSS, KindJS, KindVBS, KindPAS, KindCPP, KindJAVA, KindPERL, KindSQL, KindPHP,
    KindASM, KindDFM, KindINI, KindPYTHON
};

// The reserved name of a document that has never been saved.
inline const QString NewDocumentName = QStringLiteral("nowy dokument");

// "TXT", "HTML", ... "PYTHON" in kind order.
extern const std::array<QString, KindCount> KindNames;
// One mask list per kind ("*.htm;*.html;"), replaced for kinds 0..13 by the configuration load.
extern std::array<QString, KindCount> ExtensionLists;
// The built-in lists.
const std::array<QString, KindCount> &DefaultExtensionLists();
void ResetExtensionLists();

bool IsValidKind(int kind);

// The kind whose extension list names the file's extension; 0 when none does.
int GetKindByExt(const QString &fileName);

// The new-document template of a kind: "$Data\StartText\" + kind name + ".txt", expanded; empty for a
// kind outside 0..14. The assembler template is "ASM.txt" (its kind name).
QString StartTextFile(int kind);
// The same file for a kind name as the configuration dialog lists it ("ASMPC" names the assembler kind).
QString StartTextFileForName(const QString &kindName);

// The text after the last "\", "/" or ":" of a path (the tab caption of a document).
QString FileNamePart(const QString &path);

// Opens the file Name as a new document of the kind (-1: from the extension), or an empty or template
// document for "nowy dokument"; then filters the main menu for the kind. Answers the document made, or
// nullptr when the kind is outside 0..14 or no main window exists. Errors reading the file pass out.
TTextFile *MakeNewDoc(int kind, const QString &name);

} // namespace zolvi
