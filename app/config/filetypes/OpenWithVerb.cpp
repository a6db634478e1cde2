/*
 * Keeps the verb in two files under the user's data folder: a desktop entry whose MimeType line
 * lists the types of the chosen extensions, and a MIME package that defines types of its own for
 * extensions the database does not know. Both add and remove go through change. It rereads the two
 * files as the current state, applies the edit to each literal extension, and rewrites both files
 * after each extension that changed something. It then runs the desktop and MIME updaters. An
 * empty list removes its file instead of writing it empty.
 */
#include "app/config/filetypes/OpenWithVerb.h"

#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/text/UserText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zolvi {

namespace {

const QString kAllFilesType = QStringLiteral("application/octet-stream");
const QString kOwnTypePrefix = QStringLiteral("application/x-zolvi-");
const QString kMimeTypeKey = QStringLiteral("MimeType=");

// The MIME type of our own for an extension the database does not know. Type names are ASCII: other
// letters go in as "u" and their four hexadecimal digits ("żółw": "u017cu00f3u0142w").
QString ownType(const QString &extension)
{
    // The dot is dropped and the rest lowercased, with "~" turned to "_": ".Tar~GZ" becomes
    // "tar_gz", giving "application/x-zolvi-tar_gz".
    QString sub = extension.mid(1).toLower();
    sub.replace(QLatin1Char('~'), QLatin1Char('_'));
    QString type = kOwnTypePrefix;
    for (const QChar c : sub)
        type += c.unicode() < 0x80 ? QString(c) : QStringLiteral("u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return type;
}

// A path for the Exec key: quoted, with the quoting and field-code escapes of desktop entries.
QString execArgument(const QString &path)
{
    // Escapes run in this order: a backslash before quote, backtick, dollar and backslash, then
    // "%" doubled for field codes, then every backslash doubled again for the value escape. For
    // example, "/a$b" becomes "/a\$b" and then "/a\\$b", and that is quoted.
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")); // the string escape of the entry's values
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void makeFolder(const QString &folder)
{
    QString error;
    // The error text from makePath becomes an EFileError, so a folder that cannot be made aborts
    // change.
    if (!makePath(folder, &error))
        throw EFileError(error);
}

// Removes one of the verb's files; a file that is not there is already gone.
void removeFile(const QString &path)
{
    QFile file(path);
    // The existence check makes removing an absent file a no-op, so writing an empty list twice
    // does not fail.
    if (QFileInfo::exists(path) && !file.remove())
        throw EFileError(QStringLiteral("Nie mogę usunąć pliku „%1”: %2.").arg(shownPath(path), failureReason(file)));
}

void runIfPresent(const QString &program, const QString &folder)
{
    // An updater not found on the search path is skipped. execute waits for the program, and its
    // exit status is ignored.
    const QString exe = QStandardPaths::findExecutable(program);
    if (!exe.isEmpty())
        QProcess::execute(exe, {folder});
}

} // namespace

QStringList VerbExtensions(const QStringList &extensionLists)
{
    // Trace: "*.htm;*.html;" becomes "*.htm*.html" once ";" is removed, then "\n.htm\n.html" once
    // "*" becomes a newline, then splits to "", ".htm" and ".html"; the first piece is dropped.
    // Because the lists are joined without a separator, a list not ending in ";" still splits at
    // the next "*".
    QString joined = extensionLists.join(QString());
    joined.remove(QLatin1Char(';'));
    joined.replace(QLatin1Char('*'), QLatin1Char('\n'));
    QStringList lines = joined.split(QLatin1Char('\n'));
    lines.removeFirst(); // what stands before the first "*"
    QStringList extensions;
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            extensions.append(l.trimmed());
    return extensions;
}

bool isLiteralExtension(const QString &extension)
{
    // The character after the dot may not be a dot, so ".tar.gz" passes while ".", "..x" and ".h?"
    // do not.
    static const QRegularExpression literal(QStringLiteral("^\\.[\\p{L}\\p{N}_+~-][\\p{L}\\p{N}._+~-]*$"));
    return literal.match(extension).hasMatch();
}

OpenWithVerb::OpenWithVerb(QString dataHome, QString programFile)
    : m_dataHome(std::move(dataHome)), m_programFile(std::move(programFile))
{
}

OpenWithVerb OpenWithVerb::forUser()
{
    return OpenWithVerb(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                        QCoreApplication::applicationFilePath());
}

QString OpenWithVerb::desktopFile() const
{
    return m_dataHome + QStringLiteral("/applications/zolvi-open-with.desktop");
}

QString OpenWithVerb::mimePackageFile() const
{
    return m_dataHome + QStringLiteral("/mime/packages/zolvi-extensions.xml");
}

QStringList OpenWithVerb::registeredTypes() const
{
    QByteArray bytes;
    // A missing or unreadable entry reads as no types. Only the first MimeType line counts, and
    // dropping empty parts absorbs the trailing ";" that write adds.
    if (!QFileInfo(desktopFile()).isFile() || !tryReadFile(desktopFile(), bytes))
        return {};
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
        if (line.startsWith(kMimeTypeKey))
            return line.mid(kMimeTypeKey.size()).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return {};
}

QStringList OpenWithVerb::ownExtensions() const
{
    QByteArray bytes;
    if (!QFileInfo(mimePackageFile()).isFile() || !tryReadFile(mimePackageFile(), bytes))
        return {};
    QStringList extensions;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("glob"))
            continue;
        const QString pattern = xml.attributes().value(QLatin1String("pattern")).toString();
        // Only globs of "*" plus a literal extension are read back, which is the form write gives
        // them.
        if (pattern.startsWith(QLatin1Char('*')) && isLiteralExtension(pattern.mid(1)))
            extensions.append(pattern.mid(1));
    }
    return extensions;
}

QString OpenWithVerb::mimeTypeFor(const QString &extension) const
{
    if (extension == QLatin1String("*"))
        return kAllFilesType;
    const QMimeDatabase db;
    // The database is asked about the name "x" plus the extension, so ".htm" looks up "x.htm". Our
    // own types are passed over, so an extension keeps the same ownType name whether or not its
    // package is already installed.
    for (const QMimeType &t : db.mimeTypesForFileName(QStringLiteral("x") + extension))
        if (!t.name().startsWith(kOwnTypePrefix))
            return t.name();
    return ownType(extension);
}

QStringList OpenWithVerb::add(const QStringList &extensions)
{
    return change(extensions, [this](const QString &e, QStringList &types, QStringList &own) {
        const QString type = mimeTypeFor(e);
        // Own extensions are kept lowercased, so ".FOO" after ".foo" finds the extension already
        // owned and its type already listed, and it changes nothing.
        const bool newOwn = type.startsWith(kOwnTypePrefix) && !own.contains(e.toLower());
        if (newOwn)
            own.append(e.toLower());
        if (types.contains(type) && !newOwn)
            return false;
        if (!types.contains(type))
            types.append(type);
        return true;
    });
}

QStringList OpenWithVerb::remove(const QStringList &extensions)
{
    return change(extensions, [this](const QString &e, QStringList &types, QStringList &own) {
        // Both removals always run. Removing the type also takes the verb from any other extension
        // that maps to the same type.
        const bool listed = types.removeAll(mimeTypeFor(e)) > 0;
        const bool owned = own.removeAll(e.toLower()) > 0;
        return listed || owned;
    });
}

QString OpenWithVerb::skippedMessage(const QStringList &skipped)
{
    if (skipped.isEmpty())
        return {};
    return QStringLiteral("Pominięto rozszerzenia: %1. Opcję można dodać tylko dla zwykłego rozszerzenia "
                          "(kropka, a po niej litery, cyfry lub znaki . _ + ~ -), nie dla wzorca ze znakami "
                          "? * [ ] ani dla nazwy z odstępem lub ukośnikiem.")
        .arg(skipped.join(QStringLiteral(", ")));
}

QStringList OpenWithVerb::change(const QStringList &extensions, const Edit &edit)
{
    QStringList skipped;
    // Skipped extensions are listed once each, in the order first seen.
    for (const QString &e : extensions)
        if (e != QLatin1String("*") && !isLiteralExtension(e) && !skipped.contains(e))
            skipped.append(e);
    QStringList types = registeredTypes();
    QStringList own = ownExtensions();
    // hadOwn lets the MIME update also run when the last own extension has just been removed.
    const bool hadOwn = !own.isEmpty();
    bool changed = false;
    try {
        // Each extension is written when it is done, so a failure keeps those before it.
        for (const QString &e : extensions) {
            // The edit is never called for a skipped extension. A "*" or literal one that changes
            // nothing causes no write.
            if ((e == QLatin1String("*") || isLiteralExtension(e)) && edit(e, types, own)) {
                write(types, own);
                changed = true;
            }
        }
    } catch (...) {
        // Files already written still get the updaters before the exception goes on to the caller.
        if (changed)
            runUpdates(hadOwn || !own.isEmpty());
        throw;
    }
    if (changed)
        runUpdates(hadOwn || !own.isEmpty());
    return skipped;
}

void OpenWithVerb::runUpdates(bool mimeChanged) const
{
    if (!runUpdaters)
        return;
    runIfPresent(QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications"));
    if (mimeChanged)
        runIfPresent(QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime"));
}

void OpenWithVerb::write(const QStringList &types, const QStringList &ownExtensions) const
{
    if (types.isEmpty()) {
        // With no types left, the entry is deleted rather than written with an empty MimeType
        // line.
        removeFile(desktopFile());
    } else {
        makeFolder(QFileInfo(desktopFile()).absolutePath());
        // "%f" passes one file to the program. NoDisplay keeps the entry out of application menus
        // while its MimeType line still offers it for opening.
        const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=Otwórz w Zolvy\n") +
                              QStringLiteral("Exec=") + execArgument(m_programFile) + QStringLiteral(" %f\n") +
                              QStringLiteral("NoDisplay=true\n") + kMimeTypeKey + types.join(QLatin1Char(';')) +
                              QStringLiteral(";\n");
        writeFileBytes(desktopFile(), entry.toUtf8());
    }

    if (ownExtensions.isEmpty()) {
        removeFile(mimePackageFile());
    } else {
        QByteArray xml;
        QXmlStreamWriter w(&xml);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("mime-info"));
        w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
        for (const QString &e : ownExtensions) {
            w.writeStartElement(QStringLiteral("mime-type"));
            // Each own extension becomes a subtype of text/plain, named by ownType, with the glob
            // "*" plus the extension that ownExtensions reads back.
            w.writeAttribute(QStringLiteral("type"), ownType(e));
            w.writeTextElement(QStringLiteral("comment"), QStringLiteral("Plik ") + e);
            w.writeEmptyElement(QStringLiteral("sub-class-of"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
            w.writeEmptyElement(QStringLiteral("glob"));
            w.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + e);
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndDocument();
        // The desktop entry is written before the package, so a failure here leaves the new entry
        // in place.
        makeFolder(QFileInfo(mimePackageFile()).absolutePath());
        writeFileBytes(mimePackageFile(), xml);
    }
}

} // namespace zolvi
