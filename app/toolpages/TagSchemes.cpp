/*
 * Reads HTML tag schemes from disk. A TagScheme is bound to one scheme folder when it is built,
 * and every file path is made from that folder. Tag names come from its ".par" listing, while
 * parameters, values and help come from per-name files. Missing files give empty lists or a
 * fallback message instead of failing.
 */
#include "app/toolpages/TagSchemes.h"

#include "app/program/PathMacros.h"
#include "app/config/DirListing.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"

namespace zolvi {

namespace {

// The file's lines, or none when it does not exist.
QStringList fileLines(const QString &fileName)
{
    // A missing file gives an empty list, so callers need no existence check.
    if (!fileExists(fileName))
        return {};
    StringList lines;
    lines.LoadFromFile(fileName);
    return lines.toStringList();
}

} // namespace

QString TagSchemesFolder()
{
    return FormatPath(QStringLiteral("$Data\\Typy\\HTML\\Wersje"));
}

TagScheme::TagScheme(const QString &name)
    : m_folder(TagSchemesFolder() + QLatin1Char('\\') + name)
{
}

QString TagScheme::path(const QString &fileName) const
{
    return m_folder + QLatin1Char('\\') + fileName;
}

QStringList TagScheme::Tags() const
{
    // The listing arrives as one "\r\n"-separated string. Empty pieces are dropped, so an empty
    // folder gives no tags.
    return ListFiles(m_folder, QStringLiteral("*.par"), false).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList TagScheme::TagsIn(const QString &folder)
{
    // Only the ".par" goes: a tag named "a.b" keeps its dot.
    QStringList tags = ListFiles(folder, QStringLiteral("*.par"), true).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString &tag : tags)
        tag.chop(4);
    return tags;
}

QStringList TagScheme::Params(const QString &tag) const
{
    return fileLines(path(tag + QStringLiteral(".par")));
}

QStringList TagScheme::Values(const QString &param) const
{
    return fileLines(path(param + QStringLiteral(".val")));
}

TagHelp TagScheme::Help(const QString &tag) const
{
    const QString htm = path(tag + QStringLiteral(".htm"));
    // The ".htm" file is tried first, so HTML help wins when both files exist.
    if (fileExists(htm))
        return {QStringLiteral("SIMPLEHTML"), ReadTextFile(htm)};
    const QString txt = path(tag + QStringLiteral(".txt"));
    if (fileExists(txt))
        return {QStringLiteral("TEXT"), ReadTextFile(txt)};
    return {QStringLiteral("TEXT"), QStringLiteral("Brak pomocy dla elementu ") + tag};
}

} // namespace zolvi
