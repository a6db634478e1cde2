/*
 * Maps the system's paths onto the native file system and builds the file operations declared in
 * PathLayer.h on that mapping. nativePath turns every separator into "/" and looks each component
 * up by lstat, falling back to a case-insensitive search of its folder. Most public calls pass
 * their path through it first, or through operandPath, which also cleans the result so that a
 * trailing "/" or "." names the entry itself. Deletes must pass isDeleteRefused before
 * removeNative walks the tree with lstat, so no link is followed. Whole-file reads and writes hand
 * the native path to BoundedFile and FileReplacer, and programDir reads the override that
 * setProgramDir keeps in one global string.
 */
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"
#include "platform/files/BoundedFile.h"

#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"
#include "platform/files/FileReplacer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zolvi {

namespace {

// Empty unless setProgramDir was given a folder; otherwise that folder, cleaned and ending in "/".
QString g_programDir;

QString withSlash(QString dir)
{
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// lstat: true for anything at the path, a dangling link included.
bool entryExists(const QString &native)
{
    struct stat st;
    return ::lstat(QFile::encodeName(native).constData(), &st) == 0;
}

// The entry of `dir` whose name equals `name` without regard to case; "" when there is none.
QString findCaseVariant(const QString &dir, const QString &name)
{
    // An empty folder means the relative path built so far is still empty, so the current folder
    // is searched.
    QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList names =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    QString best;
    for (const QString &n : names) {
        if (n.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // With several matches nameLess keeps the smallest, so the choice does not depend on the
        // order the system lists entries in (NoSort). For "Readme" and "README" it keeps "README":
        // ignoring case they tie, and by code point "E" comes before "e".
        if (best.isEmpty() || nameLess(n, best))
            best = n;
    }
    return best;
}

QString systemErrorText(int err)
{
    return failureReason(err);
}

QString canonicalOrClean(const QString &native)
{
    // canonicalFilePath is empty for a path that does not exist; the cleaned absolute path is used
    // then, with no links resolved.
    const QString c = QFileInfo(native).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QDir(native).absolutePath()) : c;
}

// Declared ahead because removeNative and removeChildren call each other to walk a tree.
bool removeNative(const QString &native, QString *error);

// Notes what could not be removed and why; the first failure is the one kept.
bool removeFailed(const QString &native, int err, QString *error)
{
    // Only the first failure is stored; later ones still make the result false.
    if (error && error->isEmpty())
        *error = QStringLiteral("„%1”: %2").arg(native, systemErrorText(err));
    return false;
}

// The path an operation acts on: "link/" or "link/." name the link itself, never its target.
QString operandPath(const QString &systemPath)
{
    const QString native = nativePath(systemPath);
    // cleanPath drops a trailing "/" and "." parts, so "link/" becomes "link" and the link's own
    // entry is acted on. An empty path stays empty so that callers refuse it.
    return native.isEmpty() ? native : QDir::cleanPath(native);
}

bool removeChildren(const QString &dir, QString *error)
{
    QDir d(dir);
    const QStringList names =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    bool ok = true;
    for (const QString &n : names)
        ok = removeNative(dir + QLatin1Char('/') + n, error) && ok;
    return ok;
}

bool removeNative(const QString &native, QString *error)
{
    const QByteArray enc = QFile::encodeName(native);
    struct stat st;
    // lstat reports a link as a link, so a link to a folder is unlinked here and never entered.
    if (::lstat(enc.constData(), &st) != 0)
        return removeFailed(native, errno, error);
    if (S_ISDIR(st.st_mode)) {
        // A real folder (lstat: never a link to one): empty it first.
        bool ok = removeChildren(native, error);
        // rmdir is tried even when a child was left behind; it then fails, and its reason is
        // stored only if no earlier one was.
        if (::rmdir(enc.constData()) != 0)
            ok = removeFailed(native, errno, error);
        return ok;
    }
    if (::unlink(enc.constData()) != 0)
        return removeFailed(native, errno, error);
    return true;
}

} // namespace

QString programDir()
{
    if (!g_programDir.isEmpty())
        return g_programDir;
    if (QCoreApplication::instance())
        return withSlash(QCoreApplication::applicationDirPath());
    // Without a QCoreApplication, the executable's path is read from the /proc/self/exe link.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return withSlash(QFileInfo(exe).absolutePath());
}

void setProgramDir(const QString &dir)
{
    // An empty dir clears the override, so programDir falls back to the executable's folder.
    g_programDir = dir.isEmpty() ? QString() : withSlash(QDir::cleanPath(dir));
}

QString nativePath(const QString &systemPath)
{
    if (systemPath.isEmpty())
        return systemPath;
    QString path = systemPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = path.startsWith(QLatin1Char('/'));
    // A lone "/" is not marked trailing, so the final step does not turn it into an empty path.
    const bool trailing = path.endsWith(QLatin1Char('/')) && path.size() > 1;
    // SkipEmptyParts folds runs of separators: "a//b" and "a\\\\b" both give the parts "a" and
    // "b".
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString result = absolute ? QStringLiteral("/") : QString();
    bool resolving = true; // false once a folder is missing: the rest stays as written
    for (const QString &part : parts) {
        QString name = part;
        // "." and ".." are kept as written and never looked up. A component that exists exactly as
        // written keeps its case, and entryExists uses lstat, so a dangling link counts as
        // existing.
        if (resolving && part != QLatin1String(".") && part != QLatin1String("..")) {
            if (!entryExists(result + part)) {
                // For "/Home/x" with no "/Home" entry, this may return "home", and the next lookup
                // then runs inside "/home/".
                const QString variant = findCaseVariant(result, part);
                // Once a component has no match, nothing below it can exist, so lookups stop and
                // the rest is copied as typed.
                if (variant.isEmpty())
                    resolving = false;
                else
                    name = variant;
            }
        }
        result += name;
        result += QLatin1Char('/');
    }
    // Drops the "/" added after the last part unless the input ended with one; "a\\b" gives "a/b",
    // while "/" alone stays "/".
    if (!trailing && result.size() > 1)
        result.chop(1);
    return result;
}

bool pathExists(const QString &systemPath)
{
    return !systemPath.isEmpty() && entryExists(nativePath(systemPath));
}

bool fileExists(const QString &systemPath)
{
    if (systemPath.isEmpty())
        return false;
    const QFileInfo fi(nativePath(systemPath));
    // QFileInfo follows links, so a link to a file counts and a dangling link does not.
    return fi.exists() && !fi.isDir();
}

bool directoryExists(const QString &systemPath)
{
    return !systemPath.isEmpty() && QFileInfo(nativePath(systemPath)).isDir();
}

bool makePath(const QString &systemPath, QString *error)
{
    const QString native = nativePath(systemPath);
    // errno is cleared first so that a value left by an earlier call is not reported when mkpath
    // fails.
    errno = 0;
    if (QDir().mkpath(native))
        return true;
    const int err = errno; // of the folder that could not be made
    if (error)
        *error = QStringLiteral("Cannot create folder \"%1\": %2").arg(native, systemErrorText(err));
    return false;
}

int compareNames(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Case is compared first, and only names equal without regard to case are then ordered by code
    // point. This gives "a" < "B" < "b", and two different names never compare equal.
    return c != 0 ? c : a.compare(b, Qt::CaseSensitive);
}

bool nameLess(const QString &a, const QString &b)
{
    return compareNames(a, b) < 0;
}

void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), nameLess);
}

bool isHiddenName(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

namespace {

// "*" stands for any run of characters, "?" for one, every other character for itself without
// regard to case. Linear in name x mask: a mask of many stars cannot stall a listing.
bool wildcardMatch(QStringView name, QStringView mask)
{
    // Two characters match when they are equal or equal after case folding.
    const auto same = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    qsizetype n = 0, m = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            // star remembers the last "*" seen and resume the place in the name where it began to
            // match.
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == QLatin1Char('?') || same(mask[m], name[n]))) {
            ++n;
            ++m;
        } else if (star >= 0) {
            // On a mismatch after a "*", the star takes one more character of the name and
            // matching restarts after the star. For "ab.txt" against "*.txt", "." is tried against
            // "a" and then "b" before it meets the ".".
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty rest of the name, so "abc" matches
    // "abc**".
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

} // namespace

bool matchesMask(const QString &name, const QString &mask)
{
    // These masks match every name without scanning it.
    if (mask.isEmpty() || mask == QLatin1String("*") || mask == QLatin1String("*.*"))
        return true;
    // "name.*" also matches a name without an extension, as Windows masks do.
    QStringView pattern(mask);
    // For example, "README" against "READ*.*" becomes "READ*", which matches.
    if (pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')))
        pattern.chop(2);
    return wildcardMatch(name, pattern);
}

QList<QFileInfo> listEntries(const QString &systemDir, unsigned flags, const QString &mask)
{
    QList<QFileInfo> result;
    const QString dir = nativePath(systemDir);
    // An empty folder path lists the current folder.
    QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList names =
        d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &n : names) {
        // Hidden names are dropped before the mask is tried.
        if (isHiddenName(n) && !(flags & ListHidden))
            continue;
        if (!matchesMask(n, mask))
            continue;
        const QFileInfo fi(d.filePath(n));
        bool take;
        // exists follows the link, so only a link whose target is missing comes here, and it is
        // taken only with ListDanglingLinks. Any other link counts as the kind of entry it points
        // to.
        if (fi.isSymLink() && !fi.exists())
            take = flags & ListDanglingLinks;
        else
            take = fi.isDir() ? (flags & ListDirs) : (flags & ListFileEntries);
        if (take)
            result.append(fi);
    }
    // Sorted after filtering because entryList was asked for no order.
    std::sort(result.begin(), result.end(),
              [](const QFileInfo &a, const QFileInfo &b) { return nameLess(a.fileName(), b.fileName()); });
    return result;
}

QStringList listNames(const QString &systemDir, unsigned flags, const QString &mask)
{
    QStringList names;
    for (const QFileInfo &fi : listEntries(systemDir, flags, mask))
        names.append(fi.fileName());
    return names;
}

bool isDeleteRefused(const QString &systemPath)
{
    const QString native = operandPath(systemPath);
    // An empty path is refused outright.
    if (native.isEmpty())
        return true;
    const QFileInfo fi(native);
    // The path as it would be removed: a link itself is removed, not its target.
    QString target;
    if (fi.isSymLink())
        target = canonicalOrClean(fi.absolutePath()) + QLatin1Char('/') + fi.fileName();
    else
        target = canonicalOrClean(native);
    target = QDir::cleanPath(target);
    // The root is refused, and so is a path that cleans to nothing.
    if (target == QLatin1String("/") || target.isEmpty())
        return true;
    const QString guarded[] = {canonicalOrClean(QDir::homePath()), canonicalOrClean(programDir())};
    for (const QString &g : guarded) {
        const QString p = QDir::cleanPath(g);
        // Refused when a guarded folder is the target or lies under it. With the home folder at
        // "/home/u", deleting "/home" is refused, but deleting "/home/other" is not.
        if (p == target || p.startsWith(target + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool removeTree(const QString &systemPath, QString *error)
{
    if (error)
        error->clear();
    const QString native = operandPath(systemPath);
    if (isDeleteRefused(native)) {
        if (error)
            *error = QStringLiteral("Refusing to delete \"%1\"").arg(native);
        return false;
    }
    return removeNative(native, error);
}

bool removeContents(const QString &systemDir, QString *error)
{
    if (error)
        error->clear();
    const QString native = operandPath(systemDir);
    // Emptying "/", the home folder or the program folder is as bad as removing it.
    if (isDeleteRefused(native)) {
        if (error)
            *error = QStringLiteral("Refusing to delete \"%1\"").arg(native);
        return false;
    }
    const QFileInfo fi(native);
    // A link to a folder is not emptied, and isSymLink is tested first because isDir follows
    // links.
    if (fi.isSymLink() || !fi.isDir()) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a folder").arg(native);
        return false;
    }
    return removeChildren(native, error);
}

bool renameNoReplace(const QString &fromSystemPath, const QString &toSystemPath, QString *error)
{
    const QString from = operandPath(fromSystemPath);
    const QString to = operandPath(toSystemPath);
    if (!entryExists(from)) {
        if (error)
            *error = QStringLiteral("\"%1\" does not exist").arg(from);
        return false;
    }
    QString target = to;
    // nativePath has already matched the target without regard to case, so renaming "doc.txt" to
    // "DOC.TXT" finds "doc.txt" itself here, and to equals from.
    if (entryExists(to)) {
        // The target found without regard to case is the source itself: a new case of its name, as written.
        const QString written = QFileInfo(QString(toSystemPath).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        // Refused when the target is another entry, when no name was typed (a trailing "/"), or
        // when the typed name already has the source's case, so nothing would change.
        if (to != from || written.isEmpty() || written == QFileInfo(from).fileName()) {
            if (error)
                *error = QStringLiteral("\"%1\" already exists").arg(to);
            return false;
        }
        // For example, "dir/doc.txt" renamed to "DIR/DOC.TXT" renames the source to "dir/DOC.TXT".
        target = QFileInfo(to).path() + QLatin1Char('/') + written;
    }
    const QFileInfo fi(from);
    // A real folder goes through QDir::rename, and everything else, links to folders included,
    // through QFile::rename.
    const bool ok = (fi.isDir() && !fi.isSymLink()) ? QDir().rename(from, target) : QFile::rename(from, target);
    if (!ok && error)
        *error = QStringLiteral("Cannot rename \"%1\" to \"%2\"").arg(from, target);
    return ok;
}

// Only a regular file of bounded size (BoundedFile): a FIFO or a device never hangs a reader.
bool tryReadFile(const QString &systemPath, QByteArray &bytes, QString *error)
{
    const QString native = nativePath(systemPath); // a failure names the file as it is on the disk
    return readBoundedFile(native, DataFileSizeLimit, native, bytes, error);
}

bool tryWriteFile(const QString &systemPath, const QByteArray &bytes, QString *error, bool syncToDisk)
{
    ReplaceOptions how;
    // With sync false, the replacement still happens whole but is not flushed.
    how.sync = syncToDisk;
    // A failure names the file as it is on the disk.
    return replaceFile(nativePath(systemPath), bytes, how, error);
}

QByteArray readFileBytes(const QString &systemPath)
{
    QByteArray bytes;
    QString error;
    // The message from tryReadFile becomes the exception text unchanged.
    if (!tryReadFile(systemPath, bytes, &error))
        throw EFileError(error);
    return bytes;
}

void writeFileBytes(const QString &systemPath, const QByteArray &bytes)
{
    QString error;
    if (!tryWriteFile(systemPath, bytes, &error))
        throw EFileError(error);
}

QString readTextCp1250(const QString &systemPath)
{
    return Cp1250::decode(readFileBytes(systemPath));
}

void writeTextCp1250(const QString &systemPath, const QString &text, bool *lossy)
{
    writeFileBytes(systemPath, Cp1250::encode(text, lossy));
}

} // namespace zolvi
