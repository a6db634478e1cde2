/*
 * Tests IniFile against profile files on disk. Reading treats sections and keys without regard to
 * case and takes the first of duplicates. Writing edits lines where they stand and keeps the lines
 * it does not touch. Further cases cover a missing file, a second writer, batched updates, failed
 * writes and the integer rules of strToIntDef. Each test gets a fresh temporary folder, and put()
 * and bytes() move raw bytes, so expected file contents are compared byte for byte.
 */
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include "platform/errors/Errors.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathLayer.h"
#include "platform/text/StringList.h"
#include "platform/text/UserText.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zolvi;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    // Only the path is set here, not the file, so a test that never calls put() starts with no
    // file at all.
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); path = tmp.filePath("main.ini"); }
    void put(const QByteArray &bytes) { writeFileBytes(path, bytes); }
    QByteArray bytes() const { return readFileBytes(path); }

    QTemporaryDir tmp;
    QString path;
};

// The sample mixes CRLF and LF endings and has an indented key and comment lines. It also has a
// line without '=', a quoted value, a hex and a malformed integer, a duplicate key, and a second
// section whose name differs only in case. Its non-ASCII bytes are in a single-byte encoding that
// the cases below expect to read as Polish letters.
const QByteArray kSample = "; konfiguracja\r\n"
                           "[WIDOK]\r\n"
                           "  Pasek = 1 \r\n"
                           "Czcionka=Courier New\r\n"
                           "; komentarz w sekcji\r\n"
                           "nieznana linia\r\n"
                           "Cytat=\"  w cudzys\xB3owie  \"\r\n"
                           "Hex=$1F\r\n"
                           "Zle=12abc\r\n"
                           "Pasek=2\r\n"
                           "\r\n"
                           "[Inne]\n"
                           "Klucz=warto\x9C\xE6\n"
                           "[widok]\r\n"
                           "Drugi=x\r\n";

} // namespace

TEST_F(IniFileTest, ReadsWithTheProfileRules)
{
    put(kSample);
    IniFile ini(path);
    const struct { const char *section; const char *key; QString value; } cases[] = {
        {"WIDOK", "Pasek", "1"},                   // trimmed; the first of duplicate keys
        {"widok", "PASEK", "1"},                   // sections and keys without case
        {"Widok", "Czcionka", "Courier New"},
        {"WIDOK", "Cytat", "  w cudzysłowie  "},   // quotes removed, inside kept
        {"Inne", "klucz", QStringLiteral("wartość")},
        {"WIDOK", "Drugi", "def"},                 // a repeated section is not read
        {"WIDOK", "nieznana linia", "def"},
        {"Brak", "Pasek", "def"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.value) << c.section << "/" << c.key;
    // Hex=$1F gives 31. Zle=12abc and Czcionka are not whole integers, so the default 7 comes
    // back.
    EXPECT_EQ(ini.ReadInteger("WIDOK", "Pasek", 7), 1);
    EXPECT_EQ(ini.ReadInteger("WIDOK", "Hex", 7), 31);
    EXPECT_EQ(ini.ReadInteger("WIDOK", "Zle", 7), 7);
    EXPECT_EQ(ini.ReadInteger("WIDOK", "Czcionka", 7), 7);
    EXPECT_EQ(ini.ReadInteger("WIDOK", "Brak", -3), -3);
    EXPECT_TRUE(ini.ReadBool("WIDOK", "Hex", false));  // any non-zero integer
    EXPECT_FALSE(ini.ReadBool("WIDOK", "Zle", false)); // not an integer: the default
    EXPECT_TRUE(ini.ReadBool("WIDOK", "Zle", true));
    // Each section name appears once, in file order, spelled as at its first header. ReadSection
    // keeps both Pasek keys and skips the comment and the line without '='.
    EXPECT_EQ(ini.ReadSections(), QStringList({"WIDOK", "Inne"}));
    EXPECT_EQ(ini.ReadSection("widok"), QStringList({"Pasek", "Czcionka", "Cytat", "Hex", "Zle", "Pasek"}));
    EXPECT_EQ(ini.ReadSectionValues("Inne"), QStringList({QStringLiteral("Klucz=wartość")}));
    StringList sl;
    ini.ReadSection("Inne", sl);
    // Text() ends every item with CRLF, so a one-key section gives "Klucz\r\n".
    EXPECT_EQ(sl.Text(), "Klucz\r\n");
    EXPECT_TRUE(ini.SectionExists("INNE"));
    EXPECT_FALSE(ini.SectionExists("Brak"));
    EXPECT_TRUE(ini.ValueExists("inne", "KLUCZ"));
    EXPECT_FALSE(ini.ValueExists("inne", "Brak"));
}

TEST_F(IniFileTest, WritesUpdateInPlaceKeepingOtherLines)
{
    put(kSample);
    IniFile ini(path);
    // The expected bytes show several things. The replaced line takes the key as spelled in the
    // call and loses its indentation. The LF lines of [Inne] come back with CRLF. A new section is
    // preceded by a blank line. Non-ASCII text is written in the same single-byte encoding.
    // Deleting a missing key changes nothing.
    ini.WriteString("widok", "PASEK", "0");           // replaced where it stands
    ini.WriteInteger("Inne", "Liczba", -5);          // appended to its section
    ini.WriteBool("Nowa", "Flaga", true);            // a new section at the end
    ini.WriteString("Nowa", "Tekst", QStringLiteral("żółw"));
    ini.DeleteKey("WIDOK", "hex");
    ini.DeleteKey("WIDOK", "brak");
    EXPECT_EQ(bytes(), QByteArray("; konfiguracja\r\n"
                                  "[WIDOK]\r\n"
                                  "PASEK=0\r\n"
                                  "Czcionka=Courier New\r\n"
                                  "; komentarz w sekcji\r\n"
                                  "nieznana linia\r\n"
                                  "Cytat=\"  w cudzys\xB3owie  \"\r\n"
                                  "Zle=12abc\r\n"
                                  "Pasek=2\r\n"
                                  "\r\n"
                                  "[Inne]\r\n"
                                  "Klucz=warto\x9C\xE6\r\n"
                                  "Liczba=-5\r\n"
                                  "[widok]\r\n"
                                  "Drugi=x\r\n"
                                  "\r\n"
                                  "[Nowa]\r\n"
                                  "Flaga=1\r\n"
                                  "Tekst=\xBF\xF3\xB3w\r\n"));
    EXPECT_EQ(ini.ReadInteger("Inne", "Liczba", 0), -5);
    EXPECT_TRUE(ini.ReadBool("Nowa", "Flaga", false));

    // Both [WIDOK] and [widok] go, each with all its lines up to the next header. That includes
    // the blank line, which is why [Inne] follows the comment directly.
    ini.EraseSection("WIDOK"); // every section of that name
    EXPECT_EQ(ini.ReadSections(), QStringList({"Inne", "Nowa"}));
    EXPECT_TRUE(bytes().startsWith("; konfiguracja\r\n[Inne]\r\n"));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedByAWrite)
{
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "B", "d"), "d");
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.WriteString("A", "B", "c");
    // In a file created from nothing, the first section gets no leading blank line.
    EXPECT_EQ(bytes(), "[A]\r\nB=c\r\n");
}

TEST_F(IniFileTest, SeesChangesMadeByAnotherWriter)
{
    put("[A]\r\nB=1\r\n");
    IniFile first(path), second(path);
    EXPECT_EQ(first.ReadInteger("A", "B", 0), 1);
    second.WriteInteger("A", "B", 22);
    // The value is not served from what was read before: first sees the 22 written by second. Its
    // own write is then merged into that newer content, keeping B=22.
    EXPECT_EQ(first.ReadInteger("A", "B", 0), 22);
    first.WriteString("A", "C", "x");
    EXPECT_EQ(bytes(), "[A]\r\nB=22\r\nC=x\r\n");
}

TEST_F(IniFileTest, AnUpdateWritesTheFileOnce)
{
    put("[A]\r\nB=1\r\n");
    {
        IniFile ini(path);
        // Updates nest. Only the outermost EndUpdate writes the file, while reads in the meantime
        // already see the pending changes. UpdateFile writes at once without closing the update.
        ini.BeginUpdate();
        ini.WriteInteger("A", "B", 2);
        ini.BeginUpdate();
        ini.WriteString("C", "D", "x");
        ini.EndUpdate();
        EXPECT_EQ(bytes(), "[A]\r\nB=1\r\n"); // nothing written yet
        EXPECT_EQ(ini.ReadInteger("A", "B", 0), 2);
        ini.EndUpdate();
        EXPECT_EQ(bytes(), "[A]\r\nB=2\r\n\r\n[C]\r\nD=x\r\n");
        ini.BeginUpdate();
        ini.DeleteKey("A", "B");
        ini.UpdateFile();
        EXPECT_EQ(bytes(), "[A]\r\n\r\n[C]\r\nD=x\r\n");
        ini.WriteString("C", "E", "y");
    } // an update left open is written when the object goes
    EXPECT_EQ(bytes(), "[A]\r\n\r\n[C]\r\nD=x\r\nE=y\r\n");

    // The folder does not exist, but the write is held back by the update, so the error surfaces
    // only at EndUpdate.
    IniFile broken(tmp.filePath("brak/x.ini"));
    broken.BeginUpdate();
    broken.WriteString("A", "B", "c");
    EXPECT_THROW(broken.EndUpdate(), EIniFileException);
}

TEST_F(IniFileTest, AFailedWriteThrows)
{
    IniFile ini(tmp.filePath("brak/main.ini"));
    try {
        ini.WriteString("A", "B", "c");
        FAIL() << "no error";
    } catch (const EIniFileException &e) {
        // The message names the path and the system's reason for the failure.
        EXPECT_EQ(userText(e.message()), QStringLiteral("Nie mogę utworzyć pliku „%1”: plik lub katalog nie istnieje.")
                                             .arg(tmp.filePath("brak/main.ini")));
    }
}

TEST(StrToIntDef, PascalNumberRules)
{
    // Hex takes $ or 0x and wraps to 32 bits: $80000000 gives INT_MIN, and -$FFFFFFFF is -(-1),
    // which is 1. Decimal overflow, a sign after $, a doubled sign, a fraction or empty text give
    // the default 99.
    const struct { const char *text; int value; } cases[] = {
        {"12", 12}, {" 12 ", 12}, {"-12", -12}, {"+7", 7}, {"$FF", 255}, {"0x10", 16}, {"$80000000", INT_MIN},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", 99}, {"", 99}, {"abc", 99},
        {"1.5", 99}, {"$", 99}, {"--1", 99}, {"$-1", 99},
        {"-$80000000", INT_MIN}, {"-$FFFFFFFF", 1}, {"-$1", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(strToIntDef(c.text, 99), c.value) << c.text;
}
