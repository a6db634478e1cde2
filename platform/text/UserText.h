#pragma once
// What a user reads about paths and failures: paths in the system's native form, and the
// system's English failure messages (which scripts and automation clients receive as they are) as Polish
// sentences that name the file and the reason.
#include <QByteArrayView>
#include <QString>

class QFileDevice;

namespace zolvi {

// A path as the user sees it: "\" and "/" both become the native separator.
QString shownPath(const QString &systemPath);

// A name's bytes as the user reads them: UTF-8 text, with every byte that is no part of it written as
// "\xHH". `utf8` (optional) tells whether the bytes were UTF-8 throughout.
QString legibleBytes(QByteArrayView bytes, bool *utf8 = nullptr);

// A piece of a file's text quoted in a message: its first line, trimmed, at most 60 characters (a
// shortened piece ends with "…").
QString quotedPiece(QString text);

// The reason of a failed file operation, in Polish: from an errno value taken right after the failed
// system call, or from a file device's last error, which the device keeps from the call that failed.
// `err` is used only when the device names no reason of its own: errno read later may belong to any
// call made since (a stat that finds no file after an open refused for permissions).
QString failureReason(int err);
QString failureReason(const QFileDevice &file, int err = 0);

// A reason the system gave in English ("Permission denied"), as a Polish one when it is a known one;
// any other text is returned unchanged.
QString polishReason(const QString &reason);

// A message as the user reads it: the system's English failure messages ("Cannot open file \"x\". reason",
// "Unable to write to x", "List index out of bounds (n)", ...) become Polish sentences, English
// reasons become Polish ones, and every absolute path in the text is shown in native form (the "\xHH"
// of a name's stray bytes, as legibleBytes writes them, stays as written). Any other text is returned
// unchanged.
QString userText(const QString &message);

} // namespace zolvi
