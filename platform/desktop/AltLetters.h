#pragma once
// Alt with a letter is a key to a labelled field or a button, never text: a mnemonic that names no
// shown control (its field is hidden) does nothing instead of typing its letter into the focused field.
class QWidget;

namespace zolvi {

// Every text field under `window` at the time of the call (line edits, editable combo and spin
// boxes, multi-line fields and source editors) drops the Alt+letter keys that no shortcut took.
void KeepAltLettersOutOfFields(QWidget *window);

} // namespace zolvi
