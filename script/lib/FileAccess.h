#pragma once
// Files that scripts read: regular files of bounded size, failures raised as EFOpenError.
#include <QByteArray>
#include <QString>

namespace zolvi {

constexpr qint64 kMaxScriptFile = 64 * 1024 * 1024;

// "Cannot open file \"%s\". <reason>" unless the path names a regular file of at most kMaxScriptFile bytes
// (a missing file passes when mayBeMissing).
void checkReadableFile(const QString &systemPath, bool mayBeMissing = false);
QByteArray readScriptFile(const QString &systemPath);
[[noreturn]] void cannotOpen(const QString &systemPath, const QString &reason);

} // namespace zolvi
