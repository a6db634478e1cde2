// The project of the real editor over its private session bus: a project file that opens its
// documents through "{$PRJ}", and one saved back in the project format.
#include "support/e2e/Harness.h"
#include "automation/Edytor.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zolvi::automation;
using namespace zolvi::e2e;

// The project file names its documents through "{$PRJ}" and a directory attribute pointing at the
// "strona" folder. Loading it over the bus must open both documents in file order, leave the last
// one current and leave the project unmodified.
TEST(ProjectE2e, LoadOpensTheAutoOpenFilesInTheProjectFolder)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;

    // The trailing slash is kept because Project_Dir is expected to return exactly this string.
    const QString projectDir = folder.dir() + QStringLiteral("/strona/");
    QDir().mkpath(projectDir + QStringLiteral("img"));
    writeFile(projectDir + QStringLiteral("index.html"), "<p>start</p>\r\n");
    writeFile(projectDir + QStringLiteral("img/styl.css"), "p { }\r\n");
    writeFile(folder.dir() + QStringLiteral("/Projekty/strona.zpr"),
              "<!-- Projekt utworzony programem ZOLVI -->\r\n<PROJECT name=\"Strona\" version=\"1\" directory=\"" +
                  projectDir.toUtf8() +
                  "\" autor=\"A\" webadress=\"\" creationdate=\"2024.01.01\" lastmodified=\"2024.01.02\">\r\n"
                  "<COMMENT>k</COMMENT>\r\n<AUTOOPEN filename=\"{$PRJ}index.html\">\r\n"
                  "<AUTOOPEN filename=\"{$PRJ}img/styl.css\">\r\n</PROJECT>\r\n");

    // The path uses "$Projekty" with a backslash and resolves to the Projekty folder inside the
    // program folder, where the file was just written.
    EXPECT_EQ(client.Project_Load(QStringLiteral("$Projekty\\strona.zpr")), 0);
    EXPECT_EQ(client.Project_Enabled(), 1);
    EXPECT_EQ(client.Project_Dir(), projectDir);
    // Auto-open names come back as written, with "{$PRJ}" not expanded, each ended by CRLF, in
    // file order.
    EXPECT_EQ(client.Project_GetAutoOpenedFiles(), QStringLiteral("{$PRJ}index.html\r\n{$PRJ}img/styl.css\r\n"));
    // ASSERT rather than EXPECT, because the calls below read document 0 and the current document.
    ASSERT_EQ(client.Documents_Count(), 2);
    EXPECT_EQ(client.Documents_Kind(0), 1); // index.html
    QString name;
    EXPECT_EQ(client.Current_FName(name), 0); // the style sheet, opened last
    // Both sides go through cleanPath so that a separator difference from expanding "{$PRJ}"
    // cannot fail the comparison.
    EXPECT_EQ(QDir::cleanPath(name), QDir::cleanPath(projectDir + QStringLiteral("img/styl.css")));
    QString text;
    EXPECT_EQ(client.Current_GetText(text), 0);
    EXPECT_EQ(text, QStringLiteral("p { }\r\n"));
    // A freshly loaded project counts as unmodified.
    EXPECT_EQ(client.Project_Modified(), 0);
}

// A new project is created, changed and saved in the project format, and Remove then deletes its
// file from disk.
TEST(ProjectE2e, NewThenSaveWritesTheProjectFile)
{
    ProgramFolder folder;
    Editor editor(folder);
    ASSERT_TRUE(waitForBusName(true)) << qPrintable(editor.output());
    Edytor client;

    ASSERT_EQ(client.Project_New(QStringLiteral("$Projekty\\nowy.zpr")), 0);
    // A second New with the same name while the first is open answers -2, not 0.
    EXPECT_EQ(client.Project_New(QStringLiteral("$Projekty\\nowy.zpr")), -2);
    client.put_Project_Autor(QStringLiteral("Żaneta"));
    client.Project_AddExternalFile(QStringLiteral("C:\\x.txt"));
    // Setting the author and adding an external file both mark the project modified; Save clears
    // the flag on success.
    EXPECT_EQ(client.Project_Modified(), 1);
    EXPECT_EQ(client.Project_Save(), 0);
    EXPECT_EQ(client.Project_Modified(), 0);
    const QByteArray bytes = readFile(folder.dir() + QStringLiteral("/Projekty/nowy.zpr"));
    EXPECT_TRUE(bytes.contains(" autor=\"\xaf" "aneta\" ")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("<EXTERNALFILE filename=\"C:\\x.txt\">\r\n</PROJECT>\r\n")) << bytes.constData();
    EXPECT_EQ(client.Project_Remove(), 0);
    EXPECT_FALSE(QFile::exists(folder.dir() + QStringLiteral("/Projekty/nowy.zpr")));
}
