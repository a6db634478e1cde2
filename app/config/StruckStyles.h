#pragma once
// Struck-out text in an editor. The editor component draws a style's font bold, italic and underlined
// but never struck out, so the text of every highlighter style whose font is struck out carries an
// indicator that strikes it through in the style's own colour. The indicator is brought up to date
// over the lines in view after each paint, so it follows typing, scrolling and highlighter changes.
class QsciScintilla;

namespace zolvi {

// Shows the struck-out styles of `editor`'s highlighter (once per editor; later calls do nothing).
void ShowStruckStyles(QsciScintilla *editor);

// The indicator that strikes the text of `editor`; -1 before ShowStruckStyles.
int StruckStylesIndicator(const QsciScintilla *editor);

} // namespace zolvi
