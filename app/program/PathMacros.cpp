/*
 * Expands path macros as plain text. A leading "$" stands for the program folder. "{$NAME}" is
 * looked up in a table of names, each paired with a function that yields the replacement. "{$PRJ}"
 * asks the provider set by SetProjectDirProvider, so it is empty until one is set. TreeNodePath
 * builds on FormatPath by adding the names of tree nodes.
 */
#include "app/program/PathMacros.h"
#include "app/config/DirListing.h"
#include "platform/files/PathLayer.h"

#include <QDir>
#include <QTreeWidgetItem>

namespace zolvi {

namespace {

std::function<QString()> &projectDirProvider()
{
    static std::function<QString()> provider;
    return provider;
}

QString projectDir()
{
    const auto &provider = projectDirProvider();
    return provider ? provider() : QString();
}

// name is compared with the upper-cased text between "{$" and the first "}".
struct Macro {
    const char *name;
    QString (*expand)();
};

const Macro kMacros[] = {
    {"WIN", [] { return GetWindowsDir() + QLatin1Char('\\'); }},
    {"SYSTEM", [] { return GetSystemDir() + QLatin1Char('\\'); }},
    {"WINTEMP", [] { return GetTempFolder(); }},
    {"PRJ", [] { return projectDir(); }},
    {"PRD", [] { return FormatPath(QStringLiteral("$Projekty\\")); }},
    {"TEMP", [] { return FormatPath(QStringLiteral("$Data\\Temp\\")); }},
};

} // namespace

QString GetWindowsDir() { return QStringLiteral("/usr"); }
QString GetSystemDir() { return QStringLiteral("/usr/lib"); }
QString GetTempFolder() { return QDir::tempPath() + QLatin1Char('/'); }

void SetProjectDirProvider(std::function<QString()> provider)
{
    projectDirProvider() = std::move(provider);
}

QString FormatPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // The rest is appended directly, so "$Data\Log" becomes programDir() + "Data\Log".
    if (path.front() == QLatin1Char('$'))
        return programDir() + path.mid(1);
    // Unknown names and texts without a "}" are returned unchanged.
    if (path.size() < 5 || !path.startsWith(QLatin1String("{$")))
        return path;
    const qsizetype close = path.indexOf(QLatin1Char('}'));
    if (close < 0)
        return path;
    const QString name = path.mid(2, close - 2).toUpper();
    for (const Macro &m : kMacros) {
        if (name == QLatin1String(m.name))
            return m.expand() + path.mid(close + 1);
    }
    return path;
}

QString TreeNodePath(const QString &base, const QTreeWidgetItem *node, int skip)
{
    QString result = FormatPath(base);
    if (!node)
        return result;
    QStringList names; // node first, top-level node last
    for (const QTreeWidgetItem *n = node; n; n = n->parent())
        names.append(TreeNodeName(n));
    if (names.size() > 1) {
        // Example: top T, middle M and node N give names [N, M, T]. With skip 1, i starts at 1,
        // giving base + "M\" + "N". With skip 0, the result is base + "T\M\N". A single node, or a
        // skip at least as large as the ancestor count, gives base + the node's own name.
        for (qsizetype i = names.size() - 1 - qMax(0, skip); i >= 1; --i)
            result += names.at(i) + QLatin1Char('\\');
    }
    return result + names.front();
}

} // namespace zolvi
