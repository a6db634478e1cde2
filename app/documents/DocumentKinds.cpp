/*
 * Defines the names and extension mask lists of the fifteen document kinds, picks a kind from a
 * file name's extension, locates start-text files and creates new documents through the host.
 * ExtensionLists is a changeable copy of the built-in lists that ResetExtensionLists restores, and
 * GetKindByExt reads whatever that copy holds at the time. MakeNewDoc logs the request, turns kind
 * -1 into the kind the extension gives, and builds a TTextFile against the current host.
 */
#include "app/documents/DocumentKinds.h"

#include "app/documents/DocumentHost.h"
#include "app/program/EventLog.h"
#include "app/program/PathMacros.h"
#include "app/documents/TextFile.h"

namespace zolvi {

// The order follows the DocumentKind enum, so a kind value indexes its name.
const std::array<QString, KindCount> KindNames = {
    QStringLiteral("TXT"), QStringLiteral("HTML"), QStringLiteral("CSS"), QStringLiteral("JS"),
    QStringLiteral("VBS"), QStringLiteral("PAS"), QStringLiteral("CPP"), QStringLiteral("JAVA"),
    QStringLiteral("PERL"), QStringLiteral("SQL"), QStringLiteral("PHP"), QStringLiteral("ASM"),
    QStringLiteral("DFM"), QStringLiteral("INI"), QStringLiteral("PYTHON"),
};

const std::array<QString, KindCount> &DefaultExtensionLists()
{
    // Every list ends its masks with ";" so GetKindByExt can search for ".ext;".
    static const std::array<QString, KindCount> lists = {
        QStringLiteral("*.txt;*.doc;*.me;"),
        QStringLiteral("*.htm;*.html;*.shtm;*.shtml;"),
        QStringLiteral("*.css;"),
        QStringLiteral("*.js;*.jsc;"),
        QStringLiteral("*.vbs;*.vb;"),
        QStringLiteral("*.pas;*.fpp;*.dpr;*.scr;"),
        QStringLiteral("*.cpp;*.c;"),
        QStringLiteral("*.java;"),
        QStringLiteral("*.perl;"),
        QStringLiteral("*.sql;"),
        QStringLiteral("*.php;"),
        QStringLiteral("*.asm;"),
        QStringLiteral("*.dfm;"),
        QStringLiteral("*.ini;"),
        QStringLiteral("*.py;"),
    };
    return lists;
}

std::array<QString, KindCount> ExtensionLists = DefaultExtensionLists();

void ResetExtensionLists()
{
    ExtensionLists = DefaultExtensionLists();
}

bool IsValidKind(int kind)
{
    return kind >= 0 && kind < KindCount;
}

namespace {

// Answers the index of the last "\", "/" or ":", or -1 when there is none.
qsizetype lastSeparator(const QString &path)
{
    qsizetype i = path.size() - 1;
    while (i >= 0 && path.at(i) != QLatin1Char('\\') && path.at(i) != QLatin1Char('/')
           && path.at(i) != QLatin1Char(':'))
        --i;
    return i;
}

// Only A to Z are lowered, so the result does not depend on the locale and other letters keep
// their case.
QString asciiLower(QString text)
{
    for (QChar &c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return text;
}

} // namespace

QString FileNamePart(const QString &path)
{
    // With no separator the index is -1 and the whole path is answered; "C:a.txt" gives "a.txt".
    return path.mid(lastSeparator(path) + 1);
}

int GetKindByExt(const QString &fileName)
{
    const QString name = FileNamePart(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "D:\x\Page.HTML" is tested as ".html;", which the HTML list holds. A name without a dot is
    // tested as ";", which the TXT list holds, so it gives 0.
    const QString tested = asciiLower(dot < 0 ? QString() : name.mid(dot)) + QLatin1Char(';');
    // PYTHON (14) is tested before INI (13), so an extension listed under both gives PYTHON.
    static const int order[KindCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13};
    for (int kind : order)
        if (ExtensionLists[kind].contains(tested))
            return kind;
    return 0;
}

QString StartTextFile(int kind)
{
    // A kind outside 0..14 gives an empty path rather than indexing past KindNames.
    if (!IsValidKind(kind))
        return QString();
    return FormatPath(QStringLiteral("$Data\\StartText\\")) + KindNames[kind] + QStringLiteral(".txt");
}

QString StartTextFileForName(const QString &kindName)
{
    // The dialog's "ASMPC" is mapped to the assembler's kind name, so its file is "ASM.txt".
    const QString name = kindName == QLatin1String("ASMPC") ? KindNames[KindASM] : kindName;
    return FormatPath(QStringLiteral("$Data\\StartText\\")) + name + QStringLiteral(".txt");
}

TTextFile *MakeNewDoc(int kind, const QString &name)
{
    // The log records the kind as requested, -1 included, before it is resolved.
    LogEvent(QStringLiteral("Zolvi"), QStringLiteral("program"),
             QStringLiteral("NewDocumentRequest:") + name + QLatin1Char(':') + QString::number(kind),
             QStringLiteral("info"), 7);
    if (kind == -1)
        kind = GetKindByExt(name);
    DocumentHost *host = documentHost();
    if (!host)
        return nullptr;
    TTextFile *doc = nullptr;
    // An invalid kind makes no document, yet the menu is still filtered for it.
    if (IsValidKind(kind))
        doc = new TTextFile(*host, kind, FormatPath(name));
    host->showMenuForDocType(kind);
    return doc;
}

} // namespace zolvi
