#pragma once
// The second start: a copy of the editor already runs (its single-instance lock is held), so this
// process hands its command-line arguments over to it and ends.

namespace zolvi {

// Call from main() with the raw argv, before the application object exists, when the lock is
// held by another copy. Each argument is made absolute and opened in the running copy with
// MakeNewDoc(-1, ...), in order, then the running copy comes to the front; with no argument
// nothing is called. Never starts a copy through the bus. Answers the process's exit code:
// 0, or 1 after a message on stderr, and in a window where one can be seen, when the running copy
// cannot be reached.
int RunSecondStart(int argc, char **argv);

} // namespace zolvi
