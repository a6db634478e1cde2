// The file dialog's rules: filter lines, default extensions, accepting, closing, list files.
#include "support/dialogs/DialogDriver.h"
#include "addons/filedialog/OknorModel.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zolvi::oknor;

TEST(OknorFilterLine, MaskAndExtension)
{
    struct Case
    {
        const char *line;
        const char *mask;
        const char *extension;
    };
    // Each row holds a filter line, the mask FilterMask cuts from it, and the extension
    // MaskExtension takes from that mask. An extension needs a "." before the first ";" and a ";"
    // after it, as the last rows show.
    const Case cases[] = {
        {"Skrypty (*.scr;)", "*.scr;", ".scr"},
        {"Strony (*.html;*.htm;)", "*.html;*.htm;", ".html"},
        {"*.txt;x", "*.txt;", ".txt"},                    // no "(": the line less its last character
        {"Dziwny (a(b) (*.pas;)", "*.pas;", ".pas"},      // the last "("
        {"Nawias na końcu (", "Nawias na końcu ", ""},  // "(" as last character is not searched
        {"Wszystkie (*;*.txt;)", "*;*.txt;", ""},        // "." after the first ";"
        {"Bez średnika (*.txt)", "*.txt", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        // Names the failing line in the test output.
        SCOPED_TRACE(c.line);
        const QString mask = FilterMask(QString::fromUtf8(c.line));
        EXPECT_EQ(mask, QString::fromUtf8(c.mask));
        // The extension is taken from the mask, not from the whole line, which is how the form
        // chains the two calls.
        EXPECT_EQ(MaskExtension(mask), QString::fromUtf8(c.extension));
    }
}

TEST(OknorFilterLine, WildcardExtensionsAreNeverAppended)
{
    EXPECT_TRUE(IsAppendableExtension(".scr"));
    // Only a plain extension is appended to a saved name: an empty one, or one containing * or ?,
    // is not.
    for (const char *ext : {"", ".*", ".ht?", ".h*"})
        EXPECT_FALSE(IsAppendableExtension(QString::fromLatin1(ext))) << ext;
}

TEST(OknorFilterLine, MaskListMatching)
{
    struct Case
    {
        const char *name;
        const char *masks;
        bool matches;
    };
    // The rows show these rules. "*.*;" matches names without a dot, and case is ignored. A mask
    // must match the whole name, so *.scr does not match a.scrx. An empty mask list matches
    // everything.
    const Case cases[] = {
        {"Makefile", "*.*;", true}, // no dot, still every file
        {"a.txt", "*.*;", true},
        {"INDEX.HTML", "*.htm;*.html;", true},
        {"a.txt", "*.htm;*.html;", false},
        {"a.scr", "*.scr;", true},
        {"a.scrx", "*.scr;", false},
        {"a.txt", "", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MatchesMaskList(QString::fromLatin1(c.name), QString::fromLatin1(c.masks)), c.matches)
            << c.name << " " << c.masks;
}

// Dot files are listed only where a mask beginning with "." names them.
TEST(OknorFilterLine, DotFilesAreListedWhenTheFilterNamesThem)
{
    struct Case
    {
        const char *name;
        const char *masks;
        bool listed;
    };
    // Masks starting with "*" never list a dot file, even "*.htaccess". A mask starting with "."
    // has to match the name itself, so ".git*" does not list .htaccess. Such a mask does not list
    // ordinary files either.
    const Case cases[] = {
        {".htaccess", "*.*;", false},
        {".htaccess", "*;", false},
        {".htaccess", "*.htaccess;", false},
        {".htaccess", "*.txt;.htaccess;", true},
        {".htaccess", ".*;", true},
        {".htaccess", ".git*;", false},
        {"a.txt", "*.*;", true},
        {"a.txt", ".*;", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListsFile(QString::fromLatin1(c.name), QString::fromLatin1(c.masks)), c.listed)
            << c.name << " " << c.masks;
}

TEST(OknorAccept, OpenAndSaveModes)
{
    struct Case
    {
        const char *what;
        AcceptInput in;
        QStringList openList, resultList;
        QString resultName, nameBox;
    };
    // The folder is given without a trailing slash, and the results join it with "/".
    const QString d = QStringLiteral("/dane/");
    // Judging by the case texts, each input reads: open list, selected names, folder, save mode,
    // typed name, default extension. The expected values that follow are the open list, result
    // list, result name and name box.
    const Case cases[] = {
        {"open list empty: the selected files are added",
         {{}, {"a.txt", "b.txt"}, "/dane", false, "", ""},
         {d + "a.txt", d + "b.txt"}, {d + "a.txt", d + "b.txt"}, d + "a.txt", ""},
        {"open list wins over the selection",
         {{"/inne/c.txt"}, {"a.txt"}, "/dane", false, "", ""},
         {"/inne/c.txt"}, {"/inne/c.txt"}, "/inne/c.txt", ""},
        {"nothing selected, nothing listed",
         {{}, {}, "/dane", false, "", ""}, {}, {}, "", ""},
        {"save: extension appended to a name without a dot",
         {{}, {}, "/dane", true, "skrypt", ".scr"}, {}, {}, d + "skrypt.scr", "skrypt.scr"},
        {"save: a name with a dot keeps it",
         {{}, {}, "/dane", true, "skrypt.txt", ".scr"}, {}, {}, d + "skrypt.txt", "skrypt.txt"},
        {"save: a wildcard extension is not appended",
         {{}, {}, "/dane", true, "skrypt", ".*"}, {}, {}, d + "skrypt", "skrypt"},
        {"save: an empty name stays empty",
         {{}, {}, "/dane", true, "", ".scr"}, {}, {}, d, ""},
        {"save: a typed full path is that path",
         {{}, {}, "/dane", true, "/tmp/x.d/wynik", ".txt"}, {}, {}, "/tmp/x.d/wynik.txt", "/tmp/x.d/wynik.txt"},
        {"save: a full path with backslashes too",
         {{}, {}, "/dane", true, "\\tmp\\wynik.html", ".txt"}, {}, {}, "\\tmp\\wynik.html", "\\tmp\\wynik.html"},
    };
    // Every case checks all four outputs, so a case also proves that the fields it does not
    // exercise stay empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const AcceptResult out = Accept(c.in);
        EXPECT_EQ(out.openList, c.openList);
        EXPECT_EQ(out.resultList, c.resultList);
        EXPECT_EQ(out.resultName, c.resultName);
        EXPECT_EQ(out.nameBox, c.nameBox);
    }
}

TEST(OknorClose, SaveModeChecksTheName)
{
    struct Case
    {
        bool saveMode;
        const char *nameBox;
        bool exists;
        CloseCheck expected;
    };
    // In open mode closing is always allowed. In save mode an empty name is refused whether or not
    // a file exists, and an existing name asks before overwriting.
    const Case cases[] = {
        {false, "", false, CloseCheck::Allow},
        {false, "", true, CloseCheck::Allow},
        {true, "", false, CloseCheck::RefuseEmptyName},
        {true, "", true, CloseCheck::RefuseEmptyName},
        {true, "a.txt", false, CloseCheck::Allow},
        {true, "a.txt", true, CloseCheck::AskOverwrite},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckClose(c.saveMode, QString::fromLatin1(c.nameBox), c.exists), c.expected)
            << c.saveMode << " '" << c.nameBox << "' " << c.exists;
}

TEST(OknorListFiles, WindowsCp1250WithCrLf)
{
    // The temporary folder plays the host, and the list files live below it.
    QTemporaryDir dir;
    const QString host = dir.path() + "/";
    // The target folder is created first, in the case the path layer gives it.
    ASSERT_TRUE(zolvi::makePath(host + "Data/config/dirs"));
    const QStringList lines{QStringLiteral("Źródła Pascala (*.pas;)"), QStringLiteral("/home/ąę/")};
    WriteListFile(FiltersFile(host), lines); // "data\config\dirs" lands in the one Data folder
    QFile file(host + "Data/config/dirs/filters.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A byte-for-byte check of the stored encoding and line ends, each line ending with CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("\x8F" "r\xF3" "d\xB3" "a Pascala (*.pas;)\r\n/home/\xB9\xEA/\r\n"));
    // Reading back gives exactly the texts written.
    EXPECT_EQ(ReadListFile(FiltersFile(host)), lines);
    // A missing list file throws zolvi::Error rather than giving an empty list.
    EXPECT_THROW(ReadListFile(FavFilesFile(host)), zolvi::Error);
}

TEST(OknorListFiles, ShippedFiltersFollowTheDocumentKinds)
{
    // Reads the filter file shipped with the sources, not a test copy.
    const QString host = QStringLiteral(ZOLVI_SOURCE_DIR "/data/");
    const QStringList filters = ReadListFile(FiltersFile(host));
    // One line is needed for each document kind 0..14.
    ASSERT_GE(filters.size(), 15);
    // Line k is the filter of documents of kind k; line 0 also serves Open.
    const char *kindExtension[] = {".txt", ".html", ".css", ".js", ".vbs", ".pas", ".cpp", ".java",
                                   ".pl", ".sql", ".php", ".asm", ".dfm", ".ini", ".py"};
    // Kind 0 is skipped here, because its filter includes all files and has no single extension;
    // the line after the loop checks it.
    for (int kind = 1; kind < 15; ++kind)
        EXPECT_EQ(MaskExtension(FilterMask(filters[kind])), QLatin1String(kindExtension[kind])) << kind;
    EXPECT_TRUE(FilterMask(filters[0]).contains(QLatin1String("*.*;")));
}
