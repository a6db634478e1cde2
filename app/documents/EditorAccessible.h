#pragma once
// The accessible object of an editor control: its text, caret and selection for screen readers.
//
// The library's own accessible counts the characters from the document's start for every offset it
// reports, a pass over the whole text of a large document at each key and caret move. This one answers
// offsets from the control's character index of line starts and the line at hand only. Offsets count
// UTF-16 code units, a line break as one.

#include <QString>

namespace zolvi {

class EditorControl;

// Installs the factory that gives every editor control this accessible. Runs once.
void useEditorAccessible();

// Reports a change of the text that the control makes without its change notices (while a key is
// handled), just before it is made; an insertion is sent to clients once it is made, at the next report
// or at `reportEditorChangesMade`. Does nothing while no accessibility client listens.
void reportEditorChange(EditorControl *editor, bool insertion, long position, long length);
void reportEditorChangesMade(EditorControl *editor);

} // namespace zolvi
