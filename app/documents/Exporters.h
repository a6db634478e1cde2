#pragma once
// The coloured text of an editor leaving it: as an HTML document, as RTF, and on the printer. The
// exporters walk the editor's style runs, so they show what the highlighter shows.
#include <QString>

class QsciPrinter;
class QsciScintilla;

namespace zolvi {

// A complete HTML document: title "Untitled", charset windows-1250 (the bytes the program writes), the
// style definitions of the styles used, the text in a preformatted block; <, > and & escaped.
QString ExportAsHtml(QsciScintilla &editor);

// A complete RTF document in code page 1250 with font Courier New.
QString ExportAsRtf(QsciScintilla &editor);

// The print component's page margins (left 25, right 15, top 25, bottom 25 mm), set once on the
// program's printer; the user's later choices stay.
void SetPrintDefaults(QsciPrinter &printer);

// Prints the editor's text with its highlighter and font at once, with the printer's page margins, on
// a white background. False when it failed.
bool PrintEditor(QsciPrinter &printer, QsciScintilla &editor, const QString &title);

} // namespace zolvi
