#pragma once
// The second start: a copy of the editor already runs (its single-instance lock is held), so this
// process hands its command-line arguments over to it and ends.

#include <QString>
#include <QStringList>

namespace zolvi {

// Call from main() with the raw argv, before the application object exists, when the lock is
// held by another copy. A name that is not UTF-8 is refused (see StartArguments); each other
// argument is made absolute and opened in the running copy with
// MakeNewDoc(-1, ...), in order, each on its own, then the running copy comes to the front; with no
// argument nothing is called. Never starts a copy through the bus; a copy that does not answer a
// call within a few seconds counts as unreachable. Answers the process's exit code: 0, or 1 after a
// message on stderr, and in a window where one can be seen, when the running copy cannot be reached
// (the files not handed over) or refused some files (those, with the reason).
int RunSecondStart(int argc, char **argv);

// Whether a failure is shown in a window too: a window application on a screen someone can see
// (not the offscreen or minimal platform).
bool ShowsWindows(const QString &platformName, bool windowApplication);

// The running copy could not be reached: the reason on stderr and, with inWindow, the files (in the
// system's native form) in the program's message box.
void ReportUnreachableCopy(const QStringList &files, const QString &reason, bool inWindow);

// The running copy refused some files ("„path”: reason", one each): on stderr and, with inWindow, in
// the program's message box.
void ReportRefusedFiles(const QStringList &refusals, bool inWindow);

} // namespace zolvi
