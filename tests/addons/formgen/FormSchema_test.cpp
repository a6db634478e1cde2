// Schema files: written and read back in windows-1250, listed, deleted.
#include "addons/formgen/FormHtml.h"
#include "addons/formgen/FormSchema.h"
#include "platform/text/Cp1250.h"
#include "platform/errors/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "support/dialogs/DialogDriver.h" // readable QString values

#include <gtest/gtest.h>

using namespace zolvi::tessan;

namespace {

// Each test gets a temporary program folder holding the schema subfolder, and SchemaFolder derives
// the folder the tests pass to SchemaFile.
class FormSchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing "/" lets folder names be appended directly, as the mkpath call does.
        program = dir.path() + "/";
        ASSERT_TRUE(QDir().mkpath(program + "Data/schematy/forms"));
        folder = SchemaFolder(program);
    }
    // This reads the raw file, skipping LoadSchema. A missing file gives an empty array, so
    // contains checks fail instead of stopping the test.
    QByteArray bytes(const QString &name) const
    {
        QFile f(dir.path() + "/Data/schematy/forms/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // This writes raw bytes to imitate files from other writers. An ASSERT failure here returns
    // from this helper only, not from the test.
    void write(const QString &name, const QByteArray &content) const
    {
        QFile f(dir.path() + "/Data/schematy/forms/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QTemporaryDir dir;
    QString program, folder;
};

// One element of every kind with every field changed from its default.
FormElementList everyKind()
{
    FormElementList list;
    for (int kind = 0; kind < KindCount; ++kind) {
        TCForm &e = list.Add(kind);
        int n = 0;
        // Each flag becomes true and each text becomes its key, "ż" and a running number. For
        // example, the text element's first field becomes "name2 ż 1". This makes every text
        // distinct and non-ASCII. Slots holding lines are set below.
        for (const FieldSlot &f : Fields(e)) {
            if (f.flag)
                *f.flag = true;
            else if (f.text)
                *f.text = QStringLiteral("%1 ż %2").arg(QLatin1String(f.schemaKey)).arg(++n);
        }
    }
    auto &area = static_cast<TFLongtx &>(*list.Element(KindTextArea));
    // "[ELEM0]" on a line of its own checks that a start text can never produce a section header
    // in the file.
    area.StartText = "Hej!\r\n[ELEM0]\r\nkoniec";
    auto &select = static_cast<TFLista &>(*list.Element(KindSelect));
    // One option holds "=" and one is empty; both must survive the key=value format.
    select.Options = QStringList{"<OPTION>Ąę", "<OPTION>b=c", "<OPTION>"};
    return list;
}

} // namespace

TEST_F(FormSchemaTest, EveryKindAndPropertyComesBack)
{
    FormProperties form;
    form.address = "ja@example.pl";
    form.post = false;
    form.get = true;
    form.targetOn = true;
    form.target = "_blank";
    form.plainText = true;
    form.resetText = "Wyczyść";
    form.resetIsAlign = true;
    form.resetAlign = "left";
    form.submitText = "Ślij";
    form.submitIsAlign = false;
    form.submitAlign = "right";
    const FormElementList saved = everyKind();
    SaveSchema(SchemaFile(folder, "pełny"), form, saved);

    FormProperties readForm;
    FormElementList read;
    read.Add(KindButton); // replaced by the load
    ASSERT_TRUE(LoadSchema(SchemaFile(folder, "pełny"), readForm, read));
    // The whole generated HTML is compared first, then each field on its own.
    EXPECT_EQ(GenerateFormHtml(readForm, read), GenerateFormHtml(form, saved));
    ASSERT_EQ(read.Count(), KindCount);
    for (int kind = 0; kind < KindCount; ++kind) {
        EXPECT_EQ(read.at(kind).caption, KindCaption(kind, true));
        // Fields returns the slots of one kind in the same order each time, so saved and read
        // slots pair up by index. A slot that is neither flag nor text holds lines.
        auto a = Fields(*saved.Element(kind));
        auto b = Fields(*read.Element(kind));
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].flag)
                EXPECT_EQ(*a[i].flag, *b[i].flag) << a[i].schemaKey;
            else if (a[i].text)
                EXPECT_EQ(*a[i].text, *b[i].text) << a[i].schemaKey;
            else
                EXPECT_EQ(*a[i].lines, *b[i].lines) << a[i].schemaKey;
        }
    }
    EXPECT_EQ(readForm.address, form.address);
    EXPECT_FALSE(readForm.post);
    EXPECT_TRUE(readForm.get);
    EXPECT_EQ(readForm.target, "_blank");
    EXPECT_EQ(readForm.resetAlign, "left");
    EXPECT_TRUE(readForm.resetIsAlign);
    EXPECT_EQ(readForm.submitAlign, "right");
    EXPECT_FALSE(readForm.submitIsAlign);

    // The file: windows-1250, keys in their order, options and start text on one line each.
    const QByteArray file = bytes("pełny.sch");
    // The [FORM] section comes first, with its keys in a fixed order, booleans as 0 or 1, and text
    // in windows-1250.
    EXPECT_TRUE(file.startsWith("[FORM]\r\nadres=ja@example.pl\r\npost=0\r\nget=1\r\ncel=1\r\ncelvl=_blank\r\ncp=1\r\n"
                                "rs=Wyczy\x9C\xE6\r\n"));
    // count holds the last element index, one less than the number of elements; an empty list
    // writes -1.
    EXPECT_TRUE(file.contains("count=9\r\n"));
    // ELEM3 is the text element, typ=3. Its "name" key holds the opening tag, "name2" holds the
    // element's name, and the fields follow in Fields order.
    EXPECT_TRUE(file.contains("[ELEM3]\r\nname=<INPUT TYPE=\"Text\"\r\ntyp=3\r\nname2=name2 \xBF 1\r\nvalue=value \xBF 2\r\n"
                              "align=align \xBF 3\r\nisalign=1\r\nismaxlength=1\r\nissize=1\r\nmaxlength=maxlength \xBF 4\r\n"
                              "size=size \xBF 5\r\n"));
    // Each option, the last and the empty one included, is followed by the two-byte line-break
    // code, so the whole list stays on one line.
    EXPECT_TRUE(file.contains("options=<OPTION>\xA5\xEA\xFE\xFF<OPTION>b=c\xFE\xFF<OPTION>\xFE\xFF\r\n"));
    EXPECT_TRUE(file.contains("start=Hej!\xFE\xFF[ELEM0]\xFE\xFFkoniec\r\n"));
    EXPECT_FALSE(file.contains("\n[ELEM0]\r\nkoniec"));
}

// A smaller save over a larger one leaves the old ELEM sections in the file. The count of -1 makes
// the loader ignore them.
TEST_F(FormSchemaTest, EmptyFormAndOverwriting)
{
    const QString file = SchemaFile(folder, "a");
    SaveSchema(file, FormProperties(), everyKind());
    SaveSchema(file, FormProperties(), FormElementList());
    EXPECT_TRUE(bytes("a.sch").contains("count=-1\r\n"));
    EXPECT_TRUE(bytes("a.sch").contains("[ELEM9]")); // sections beyond the count stay, unread
    FormProperties form;
    FormElementList list;
    ASSERT_TRUE(LoadSchema(file, form, list));
    EXPECT_EQ(list.Count(), 0);
    // A form with no keys changed loads with post on and the default reset caption.
    EXPECT_TRUE(form.post);
    EXPECT_EQ(form.resetText, "Zresetuj");
}

TEST_F(FormSchemaTest, OldAndDamagedFilesReadWithDefaults)
{
    // A file of the old writer: "rsa" only; a section of an unknown kind; a text field without keys.
    write("stary.sch", "[FORM]\r\nadres=x\r\nrsa=1\r\ncount=2\r\n[ELEM0]\r\nname=<INPUT\r\ntyp=12\r\n"
                       "[ELEM1]\r\nname=<INPUT TYPE=\"Text\"\r\ntyp=3\r\n[ELEM2]\r\ntyp=9\r\n"
                       "options=<OPTION>a\xFE" "b\xFE\xFF\r\nstart=x\r\n");
    FormProperties form;
    FormElementList list;
    ASSERT_TRUE(LoadSchema(SchemaFile(folder, "stary"), form, list));
    EXPECT_FALSE(form.post);
    EXPECT_FALSE(form.get);
    EXPECT_TRUE(form.resetIsAlign);
    EXPECT_TRUE(form.submitIsAlign);
    EXPECT_TRUE(form.resetAlign.isEmpty());
    // The section of unknown typ=12 is skipped, and the sections after it are still read.
    ASSERT_EQ(list.Count(), 2); // the unknown kind is left out
    const auto &text = static_cast<const TFTekst &>(*list.Element(0));
    // Missing keys load as empty strings, not as NewElement defaults: MaxLength is empty instead
    // of "0".
    EXPECT_TRUE(text.NameAttr.isEmpty());
    EXPECT_TRUE(text.MaxLength.isEmpty());
    // A lone 254 byte also ends an option, and the empty piece after the final break is dropped.
    EXPECT_EQ(static_cast<const TFLista &>(*list.Element(1)).Options, QStringList({"<OPTION>a", "b"}));
    EXPECT_TRUE(GenerateFormHtml(form, list).contains("METHOD=\"GET\""));

    // A missing file changes nothing.
    EXPECT_FALSE(LoadSchema(SchemaFile(folder, "brak"), form, list));
    EXPECT_EQ(list.Count(), 2);
}

// A text area's start text comes back with every character a windows-1250 file holds, those of the
// bytes 254 and 255 ("ţ", "˙") among them; a text without those two is stored as older files hold it.
TEST_F(FormSchemaTest, StartTextsComeBackWithEveryCharacter)
{
    const struct
    {
        const char *text;
        QByteArray stored; // the line in the file
    } cases[] = {
        {"", "start=\r\n"},
        {"a & b <i>x</i> = \"c\" 'd'", "start=a & b <i>x</i> = \"c\" 'd'\r\n"},
        {"Zażółć gęślą jaźń\r\nŻÓŁW\nkoniec", "start=Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\xFE\xFF\xAF\xD3\xA3W\xFF" "koniec\r\n"},
        {"\"w cudzysłowie\"", "start=\"\"w cudzys\xB3owie\"\"\r\n"},
        {"ţ", "start=\"\xFE&#10;\"\r\n"},
        {"˙\n", "start=\"\xFF&#10;&#10;\"\r\n"},
        {" ţ˙ & <b>\r\n= \"q\" 'p' żółć ", "start=\" \xFE\xFF &amp; <b>&#13;&#10;= \"q\" 'p' \xBF\xF3\xB3\xE6 &#10;\"\r\n"},
        {"Hej ˙!\r\n[ELEM0]\r\n&#10;koniec", "start=\"Hej \xFF!&#13;&#10;[ELEM0]&#13;&#10;&amp;#10;koniec&#10;\"\r\n"},
    };
    // Each case overwrites the same file, then checks both the stored line and the text read back
    // from it.
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        FormElementList saved;
        static_cast<TFLongtx &>(saved.Add(KindTextArea)).StartText = text;
        SaveSchema(SchemaFile(folder, "start"), FormProperties(), saved);
        EXPECT_TRUE(bytes("start.sch").contains("\r\n" + c.stored)) << bytes("start.sch").toStdString();
        FormProperties form;
        FormElementList read;
        ASSERT_TRUE(LoadSchema(SchemaFile(folder, "start"), form, read));
        ASSERT_EQ(read.Count(), 1);
        EXPECT_EQ(static_cast<const TFLongtx &>(*read.Element(0)).StartText, text);
    }

    // Files of the older writer: the bytes 254 and 255 are line breaks, whatever else the value holds.
    const struct
    {
        QByteArray stored;
        const char *text;
    } oldFiles[] = {
        {"start=a\xFE\xFF" "b\xFF" "c \xBF\r\n", "a\r\nb\nc ż"},
        {"start=\xFE\r\n", "\r"},
        {"start=\" \xFF \"\r\n", " \n "},
        {"start=x &amp; &#10;\xFF\r\n", "x &amp; &#10;\n"},
    };
    for (const auto &c : oldFiles) {
        SCOPED_TRACE(c.text);
        // Each file has a single section, typ=8, the text area kind. Its value is read the old
        // way: byte 254 alone gives "\r", 255 alone gives "\n", and character references stay as
        // literal text.
        write("stary.sch", "[FORM]\r\ncount=0\r\n[ELEM0]\r\ntyp=8\r\n" + c.stored);
        FormProperties form;
        FormElementList read;
        ASSERT_TRUE(LoadSchema(SchemaFile(folder, "stary"), form, read));
        ASSERT_EQ(read.Count(), 1);
        EXPECT_EQ(static_cast<const TFLongtx &>(*read.Element(0)).StartText, QString::fromUtf8(c.text));
    }
}

TEST_F(FormSchemaTest, ElementsEndAtTheFirstMissingSection)
{
    // "count" is only an upper bound: a damaged count neither loops for long nor invents elements.
    const QByteArray elements = "[ELEM0]\r\ntyp=3\r\n[ELEM1]\r\ntyp=3\r\n[ELEM3]\r\ntyp=3\r\n";
    const struct
    {
        const char *count;
        int loaded;
    } cases[] = {
        {"2147483647", 2}, {"1000000000", 2}, {"5", 2}, {"1", 2}, {"0", 1}, {"-1", 0}, {"-2147483648", 0},
    };
    // Sections are read from ELEM0 until the first missing one. Count 0 loads ELEM0 only, a larger
    // count stops at the missing ELEM2 so ELEM3 is never read, and a negative count loads nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        write("licznik.sch", "[FORM]\r\ncount=" + QByteArray(c.count) + "\r\n" + elements);
        FormProperties form;
        FormElementList list;
        ASSERT_TRUE(LoadSchema(SchemaFile(folder, "licznik"), form, list));
        EXPECT_EQ(list.Count(), c.loaded);
    }
}

TEST_F(FormSchemaTest, ListingAndDeleting)
{
    EXPECT_TRUE(ListSchemas(folder).isEmpty());
    SaveSchema(SchemaFile(folder, "Zeta"), FormProperties(), FormElementList());
    SaveSchema(SchemaFile(folder, "alfa.v2"), FormProperties(), FormElementList());
    SaveSchema(SchemaFile(folder, "alfa"), FormProperties(), FormElementList());
    // A file without the .sch extension is not listed.
    write("inny.txt", "x");
    // Names are listed without their last extension and sorted regardless of case, so "Zeta" comes
    // after "alfa.v2".
    EXPECT_EQ(ListSchemas(folder), QStringList({"alfa", "alfa.v2", "Zeta"}));

    DeleteSchema(SchemaFile(folder, "alfa.v2")); // the dotted name deletes its own file only
    EXPECT_EQ(ListSchemas(folder), QStringList({"alfa", "Zeta"}));
    // Deleting a file that does not exist changes nothing and does not throw.
    DeleteSchema(SchemaFile(folder, "brak"));
    EXPECT_EQ(ListSchemas(folder).size(), 2);
}

TEST_F(FormSchemaTest, UnwritableFileThrows)
{
    // The folder "brak\" does not exist. SaveSchema throws zolvi::Error and does not create the
    // folder.
    EXPECT_THROW(SaveSchema(SchemaFile(program + "brak\\", "x"), FormProperties(), everyKind()), zolvi::Error);
    EXPECT_FALSE(QFile::exists(program + "brak"));
}

TEST(LineBreakCodes, ReplaceByteByByte)
{
    // EncodeLineBreaks turns "\r" into "ţ" and "\n" into "˙" one character at a time. So a CRLF
    // becomes that pair, which windows-1250 encodes as bytes 254 and 255, and DecodeLineBreaks
    // turns each character back.
    const QString t = QStringLiteral("a\r\nb\nc\r");
    const QString encoded = EncodeLineBreaks(t);
    EXPECT_EQ(zolvi::Cp1250::encode(encoded), QByteArray("a\xFE\xFF" "b\xFF" "c\xFE"));
    EXPECT_EQ(DecodeLineBreaks(encoded), t);
    EXPECT_EQ(DecodeLineBreaks(QStringLiteral("ţ˙")), "\r\n");
}
