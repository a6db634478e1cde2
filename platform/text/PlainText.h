#pragma once
// Text a user or a file supplied, shown as it is written: never read as formatting.
#include <QString>

class QLabel;

namespace zolvi {

// A tool tip that shows `text` as written: text that Qt would take for formatting ("<i>x</i>", "<a>")
// comes back escaped in a plain paragraph that keeps its line breaks; any other text unchanged.
QString plainToolTip(const QString &text);
// The text a tool tip made by plainToolTip was made from; any other tool tip unchanged.
QString plainToolTipText(const QString &toolTip);

// A caption of a tab, menu entry or button that shows `text` as written: no "&" takes a key.
QString plainCaption(const QString &text);
// A window title that shows `text` as written: no "[*]" stands for the mark of a changed window.
QString plainWindowTitle(const QString &text);

// Sets a label to show its text as written (the label's text itself is left as it is).
QLabel *plainLabel(QLabel *label);

} // namespace zolvi
