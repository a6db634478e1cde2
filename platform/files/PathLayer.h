#pragma once
// The one place where the system's paths ("\" or "/" separated, written in any case) meet the file
// system: native paths, listing order, guarded deletes, no-replace renames and whole-file I/O.
#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zolvi {

// The executable's folder with a trailing "/". setProgramDir (tests) overrides it; "" restores it.
QString programDir();
void setProgramDir(const QString &dir);

// "\" and "/" become "/"; each component that does not exist as written is looked up among its
// folder's entries without regard to case (exact name first, then the first case variant in sorted
// order). Components below a folder that does not exist are kept as written.
QString nativePath(const QString &systemPath);

bool pathExists(const QString &systemPath);      // anything at the path (a dangling link too)
bool fileExists(const QString &systemPath);      // a file (or a link to one)
bool directoryExists(const QString &systemPath); // a folder (or a link to one)
// Creates the folder and its missing parents (found case-insensitively where they exist).
bool makePath(const QString &systemPath, QString *error = nullptr);

// Names compare without regard to case; equal names then by code point, so the order is total.
int compareNames(const QString &a, const QString &b);
bool nameLess(const QString &a, const QString &b);
void sortNames(QStringList &names);
bool isHiddenName(const QString &name); // a leading "."

enum ListFlag : unsigned {
    ListFileEntries = 1, // files (and links to files)
    ListDirs = 2,        // folders (and links to folders); never "." or ".."
    ListHidden = 4,      // names starting with "."
    ListDanglingLinks = 8
};
// The entries of a folder, sorted by compareNames. mask: a Windows wildcard such as "*.txt" or "*.*"
// (matched without regard to case; "" or "*" or "*.*" match every name).
QList<QFileInfo> listEntries(const QString &systemDir, unsigned flags = ListFileEntries | ListDirs | ListHidden,
                             const QString &mask = QString());
QStringList listNames(const QString &systemDir, unsigned flags = ListFileEntries | ListDirs | ListHidden,
                      const QString &mask = QString());
bool matchesMask(const QString &name, const QString &mask);

// True when deleting the path would remove "/", the home folder or the program folder (or a folder
// holding one of them).
bool isDeleteRefused(const QString &systemPath);
// Removes a file, a link (never its target) or a whole folder tree without following links. What
// cannot be removed is passed over; `error` names the first of it and why ("„path”: reason").
bool removeTree(const QString &systemPath, QString *error = nullptr);
// Removes everything inside a folder, keeping the folder; refused where removeTree would be.
bool removeContents(const QString &systemDir, QString *error = nullptr);
// Renames a file or folder; refuses when anything else exists at the target (a name written in another
// letter case, which finds the source itself, gives the source that case).
bool renameNoReplace(const QString &fromSystemPath, const QString &toSystemPath, QString *error = nullptr);

// Whole-file I/O. The try- forms report failure through the result; the others throw EFileError
// ("Cannot open file \"%s\". %s", "Cannot create file \"%s\". %s": the file's path as it is on the
// disk, and the reason of the call that failed).
bool tryReadFile(const QString &systemPath, QByteArray &bytes, QString *error = nullptr);
// Writes go through FileReplacer. syncToDisk false: the file is still replaced whole (a failed write
// keeps the old one) but not flushed to the disk, for files rewritten many times in a row (INI files,
// one write per key).
bool tryWriteFile(const QString &systemPath, const QByteArray &bytes, QString *error = nullptr,
                  bool syncToDisk = true);
QByteArray readFileBytes(const QString &systemPath);
void writeFileBytes(const QString &systemPath, const QByteArray &bytes); // old file kept on failure
QString readTextCp1250(const QString &systemPath);
void writeTextCp1250(const QString &systemPath, const QString &text, bool *lossy = nullptr);

} // namespace zolvi
