/*
 * Maps template kinds and names to files under the expanded "$szablony" folder, lists a kind's
 * files, and converts template text between a memo's "\n" lines and windows-1250 files with CR LF
 * line ends. Reading unifies the line ends and drops one final newline, while writing ends every
 * line with CR LF, so text written and read back comes out the same apart from characters
 * windows-1250 lacks. For example "a\nb" is written as "a\r\nb\r\n" and read back as "a\nb". The
 * page runs the encoding and name checks before it writes.
 */
#include "app/config/templates/Templates.h"

#include "app/config/DirListing.h"
#include "app/program/PathMacros.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/files/PlainName.h"
#include "platform/text/Cp1250.h"

#include <QFileInfo>

namespace zolvi {

namespace {

// 16 * 1024 * 1024 = 16,777,216 bytes; larger files are refused before any reading.
constexpr qint64 MaxTemplateSize = 16 * 1024 * 1024;

} // namespace

const QStringList &TemplateKinds()
{
    // Built once and returned by reference; the page lists the kinds in this order.
    static const QStringList kinds = {
        QStringLiteral("TXT"),  QStringLiteral("HTML"), QStringLiteral("CSS"),   QStringLiteral("JS"),
        QStringLiteral("VBS"),  QStringLiteral("PAS"),  QStringLiteral("CPP"),   QStringLiteral("JAVA"),
        QStringLiteral("PERL"), QStringLiteral("SQL"),  QStringLiteral("PHP"),   QStringLiteral("ASMPC"),
        QStringLiteral("DFM"),  QStringLiteral("INI")};
    return kinds;
}

QString CodeTemplateFolder(const QString &kind)
{
    // The trailing separator lets CodeTemplateFile append a name directly.
    return FormatPath(QStringLiteral("$szablony\\") + kind + QLatin1Char('\\'));
}

QStringList ListCodeTemplates(const QString &kind)
{
    // The listing separates names by CR LF; SkipEmptyParts drops the empty piece after the last
    // one.
    return ListFiles(CodeTemplateFolder(kind), QStringLiteral("*.*;"), true)
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString CodeTemplateFile(const QString &kind, const QString &name)
{
    // The name is appended unchecked, so callers validate new names with TemplateNameError first.
    return CodeTemplateFolder(kind) + name;
}

QString ReadTemplateText(const QString &file)
{
    const QFileInfo fi(nativePath(file));
    // A directory, a missing file or a file over the limit throws; exists() chooses which of the
    // two reasons is reported.
    if (!fi.isFile() || fi.size() > MaxTemplateSize)
        throw EFileError(QStringLiteral("Cannot open file \"%1\". %2")
                             .arg(file, fi.exists() ? QStringLiteral("Not a text file of a usable size")
                                                    : QStringLiteral("No such file or directory")));
    QString text = readTextCp1250(file);
    // CR LF is replaced before lone CR so that each pair becomes one "\n": "a\r\nb\rc" gives
    // "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one newline is removed, the one WriteTemplateText adds after the last line; "a\n"
    // written as "a\r\n\r\n" reads back as "a\n".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void WriteTemplateText(const QString &file, const QString &text)
{
    QString folderError;
    // The folder is the text before the last "/" or "\": for "C:\t\CPP\a.txt" it is "C:\t\CPP".
    const QString folder = file.left(qMax(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))));
    if (!folder.isEmpty() && !makePath(folder, &folderError))
        throw EFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(file, folderError));
    QString lines;
    // An empty text writes zero bytes rather than a single CR LF.
    if (!text.isEmpty())
        for (const QString &line : text.split(QLatin1Char('\n')))
            lines += line + QStringLiteral("\r\n");
    writeTextCp1250(file, lines);
}

bool TemplateTextMayBeWritten(const QString &text, const std::function<bool(const QString &question)> &confirm)
{
    // The question is asked only when the text cannot be encoded.
    return Cp1250::canEncode(text)
           || confirm(QStringLiteral("Szablon zawiera znaki, których nie można zapisać w stronie kodowej windows-1250; "
                                     "zostaną zapisane jako \"?\". Zapisać mimo to?"));
}

QString TemplateNameError(const QString &name)
{
    if (isPlainName(name))
        return QString();
    return QStringLiteral("Nieprawidłowa nazwa szablonu: \"%1\". Nazwa nie może być pusta, być \".\" ani \"..\" "
                          "ani zawierać znaków \"/\" i \"\\\".")
        .arg(name);
}

} // namespace zolvi
