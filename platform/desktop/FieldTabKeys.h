#pragma once
// Tab keys that take the focus out of fields that keep Tab for themselves. A multi-line field (a plain
// or rich text field, a source editor) types Tab as text: Ctrl+Tab and Ctrl+Shift+Tab leave it for the
// next or previous control, as Tab and Shift+Tab leave any other control.
class QApplication;
class QWidget;

namespace zolvi {

// Ctrl+Tab and Ctrl+Shift+Tab leave every multi-line field of the application, those of windows made
// later included. A shortcut the user gave those keys still comes first.
void LeaveMultiLineFieldsWithCtrlTab(QApplication &app);

// Tab and Shift+Tab leave `field` too: a multi-line field that shows a sample rather than takes a text.
void LeaveFieldWithTab(QWidget *field);

} // namespace zolvi
