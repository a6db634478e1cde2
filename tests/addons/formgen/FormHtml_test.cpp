// The form's HTML, exactly as it goes into the document.
#include "addons/formgen/FormHtml.h"

#include <QStringList>
#include <functional>
#include "support/dialogs/DialogDriver.h" // readable QString values

#include <gtest/gtest.h>

using namespace zolvi::tessan;

namespace {

// Every string GenerateFormHtml returns begins with this comment line, so each exact comparison
// below starts from it.
const QString Head = QStringLiteral("<!-- Formularz wstawiony z programu \"ZOLVI\"  -->\r\n");
// These are the reset and submit lines with their default captions, followed by the form's closing
// tag and end comment, as written for a default FormProperties.
const QString Tail = QStringLiteral("<INPUT TYPE=\"RESET\" VALUE=\"Zresetuj\"><BR>\r\n"
                                    "<INPUT TYPE=\"SUBMIT\" VALUE=\"Wyślij dane\"><BR>\r\n"
                                    "</FORM>\r\n<!-- Koniec formularza -->\r\n");
// This is the form's opening line for a default FormProperties: METHOD is POST, the mailto address
// is a placeholder, and there is no enctype or TARGET.
const QString InitialForm =
    QStringLiteral("<FORM ACTION=\"mailto:Wpisz adres pocztowy\" METHOD=\"POST\"><BR>\r\n");

// static_cast does not check the element's real class, so the caller must name the class that
// matches the element's kind.
template <class T> T &as(TCForm &e)
{
    return static_cast<T &>(e);
}

// Each row creates an element of the given kind with NewElement, applies the optional edit to it,
// and then compares the whole ElementToHtml string.
struct ElementCase
{
    // This label is streamed into every failure message so a failure names its row.
    const char *what;
    int kind;
    std::function<void(TCForm &)> edit; // applied to a new element with its defaults
    // This is a UTF-8 literal, turned into a QString before comparing so that the Polish letters
    // compare as characters.
    const char *html;
};

} // namespace

// Attribute order is part of the checked output. ALIGN goes before checked=true and before
// MAXLENGTH and SIZE, and those last three go unquoted.
TEST(FormHtml, EveryKindWritesItsAttributesInOrder)
{
    const ElementCase cases[] = {
        {"button, defaults", KindButton, {}, "<INPUT TYPE=\"Button\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\"><BR>\r\n"},
        {"button aligned", KindButton, [](TCForm &e) { as<TFButton>(e).IsAlign = true; as<TFButton>(e).Align = "left"; },
         "<INPUT TYPE=\"Button\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\" ALIGN=\"left\"><BR>\r\n"},
        {"check box on and aligned: ALIGN before checked", KindCheckbox,
         [](TCForm &e) {
             auto &c = as<TFCheckbox>(e);
             // The chained assignment sets both flags true at once.
             c.Checked = c.IsAlign = true;
             c.Align = "top";
         },
         "<INPUT TYPE=\"Checkbox\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\" ALIGN=\"top\" checked=true><BR>\r\n"},
        {"radio button on", KindRadio, [](TCForm &e) { as<TFRadio>(e).Checked = true; },
         "<INPUT TYPE=\"Radio\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\" checked=true><BR>\r\n"},
        {"text, flags off", KindText, {}, "<INPUT TYPE=\"Text\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\"><BR>\r\n"},
        {"text, letters as maximum length kept bare", KindText,
         [](TCForm &e) {
             auto &t = as<TFTekst>(e);
             // With the flags on, ElementToHtml writes MaxLength and Size unquoted exactly as
             // typed, so the letters appear bare in the attribute.
             t.IsMaxLength = t.IsSize = t.IsAlign = true;
             t.MaxLength = "dziesięć";
             t.Size = "20";
             t.Align = "right";
         },
         "<INPUT TYPE=\"Text\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\" ALIGN=\"right\" MAXLENGTH=dziesięć SIZE=20><BR>\r\n"},
        {"password, size only", KindPassword, [](TCForm &e) { as<TFHaslo>(e).IsSize = true; },
         "<INPUT TYPE=\"Password\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\" SIZE=0><BR>\r\n"},
        {"hidden ends without a line-break tag", KindHidden, {},
         "<INPUT TYPE=\"Hidden\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\">\r\n"},
        {"image button", KindImage, [](TCForm &e) { as<TFImage>(e).IsAlign = true; },
         "<INPUT TYPE=\"Image\" NAME=\"wpisz_nazwe\" VALUE=\"wpisz_napis\" SRC=\"Podaj_adres\" ALIGN=\"\"><BR>\r\n"},
        {"file", KindFile, {}, "<INPUT TYPE=\"File\" NAME=\"wpisz_nazwe\"><BR>\r\n"},
        {"text area, two start lines", KindTextArea, {},
         "<TEXTAREA>\r\nHej!\r\nNapisz tu coś o sobie!\r\n</TEXTAREA><BR>\r\n"},
        {"text area, every attribute; its title is not written", KindTextArea,
         [](TCForm &e) {
             // TitleText is set and IsTitle is on, yet the expected HTML has no TITLE attribute.
             auto &t = as<TFLongtx>(e);
             t.IsRows = t.IsCols = t.IsWrap = t.IsAlign = t.IsTitle = true;
             t.Rows = "5";
             t.Cols = "40";
             t.Wrap = "OFF";
             t.Align = "middle";
             t.TitleText = "tytuł";
             // An empty start text still leaves its own line break, giving an empty line between
             // the tags.
             t.StartText.clear();
         },
         "<TEXTAREA ROWS=5 COLS=40 WRAP=OFF ALIGN=\"middle\">\r\n\r\n</TEXTAREA><BR>\r\n"},
        {"select list, one option", KindSelect, {}, "<SELECT>\r\n<OPTION>Opcja1\r\n</SELECT><BR>\r\n"},
        {"select list, every attribute", KindSelect,
         [](TCForm &e) {
             auto &l = as<TFLista>(e);
             l.Multiple = l.IsSize = l.IsOpis = l.IsAlign = true;
             l.Size = "3";
             l.Opis = "Wybierz";
             l.Align = "left";
             // Options hold their "<OPTION>" prefix themselves and are written one per line, in
             // list order, after the default "Opcja1".
             l.Options << "<OPTION>Druga";
         },
         "<SELECT MULTIPLE SIZE=3 TITLE=\"Wybierz\" ALIGN=\"left\">\r\n<OPTION>Opcja1\r\n<OPTION>Druga\r\n"
         "</SELECT><BR>\r\n"},
        {"select list without options", KindSelect, [](TCForm &e) { as<TFLista>(e).Options.clear(); },
         "<SELECT>\r\n</SELECT><BR>\r\n"},
        {"markup in a value goes through as typed", KindButton,
         [](TCForm &e) { as<TFButton>(e).ValueAttr = "a\"<b>"; },
         "<INPUT TYPE=\"Button\" NAME=\"wpisz_nazwe\" VALUE=\"a\"<b>\"><BR>\r\n"},
    };
    for (const ElementCase &c : cases) {
        // A fresh element is made for each row, so one row's edit never reaches the next row.
        std::unique_ptr<TCForm> e = NewElement(c.kind);
        ASSERT_TRUE(e) << c.what;
        // A row written as {} holds an empty std::function, which tests false, so its element
        // keeps every default.
        if (c.edit)
            c.edit(*e);
        EXPECT_EQ(ElementToHtml(*e), QString::fromUtf8(c.html)) << c.what;
    }
}

TEST(FormHtml, FormLineAndButtonsFollowTheProperties)
{
    FormElementList none;
    FormProperties form;
    // Head, InitialForm and the four Tail lines give six lines. Splitting on "\r\n" leaves an
    // empty seventh piece after the final break.
    EXPECT_EQ(GenerateFormHtml(form, none), Head + InitialForm + Tail);
    EXPECT_EQ(GenerateFormHtml(form, none).split("\r\n").size(), 7); // six lines and the final break

    form.post = false; // neither method chosen: GET
    // plainText puts enctype="text/plain" first in the FORM tag, before ACTION.
    form.plainText = true;
    form.targetOn = true; // an empty target is still written
    // The address goes after "mailto:" verbatim.
    form.address = "ja@example.com";
    form.resetIsAlign = true;
    form.resetAlign = "center";
    form.submitText = "Wyślij";
    // Turning on submitIsAlign with the default empty submitAlign still writes ALIGN="". The reset
    // caption stays "Zresetuj" because only its alignment changed.
    form.submitIsAlign = true;
    EXPECT_EQ(GenerateFormHtml(form, none),
              Head +
                  "<FORM enctype=\"text/plain\" ACTION=\"mailto:ja@example.com\" METHOD=\"GET\" TARGET=\"\"><BR>\r\n"
                  "<INPUT TYPE=\"RESET\" VALUE=\"Zresetuj\" ALIGN=\"center\"><BR>\r\n"
                  "<INPUT TYPE=\"SUBMIT\" VALUE=\"Wyślij\" ALIGN=\"\"><BR>\r\n"
                  "</FORM>\r\n<!-- Koniec formularza -->\r\n");
}

TEST(FormHtml, ElementsFollowTheListOrder)
{
    FormElementList list;
    for (int i = 0; i < 10; ++i)
        list.Add(KindHidden);
    // Element takes a zero-based index, so 3 is the fourth hidden element.
    as<TFHidden>(*list.Element(3)).NameAttr = "czwarty";
    // The file element is added after the ten hidden ones. Unlike them, its line ends with a
    // line-break tag.
    list.Add(KindFile);
    QString elements;
    for (int i = 0; i < 10; ++i)
        elements += QStringLiteral("<INPUT TYPE=\"Hidden\" NAME=\"%1\" VALUE=\"wpisz_napis\">\r\n")
                        .arg(i == 3 ? "czwarty" : "wpisz_nazwe");
    elements += "<INPUT TYPE=\"File\" NAME=\"wpisz_nazwe\"><BR>\r\n";
    EXPECT_EQ(GenerateFormHtml(FormProperties(), list), Head + InitialForm + elements + Tail);
}

TEST(FormHtml, PreviewFileHoldsThePageLinesInWindows1250)
{
    const QString page = PreviewPage("<B>ż</B>\r\nx\ny\r\n");
    // PreviewPage only wraps the text in HTML and BODY tags. The lone "\n" is kept as it is.
    EXPECT_EQ(page, "<HTML><BODY><B>ż</B>\r\nx\ny\r\n</BODY></HTML>");
    // In the file bytes, each bare "\n" becomes "\r\n", a final "\r\n" is added, and the text is
    // encoded as windows-1250, so "ż" takes a single byte.
    EXPECT_EQ(PreviewFileBytes(page), QByteArray("<HTML><BODY><B>\xBF</B>\r\nx\r\ny\r\n</BODY></HTML>\r\n"));
    // The rest of the path is appended with backslashes, whatever separator the given folder uses.
    EXPECT_EQ(PreviewFilePath("/opt/Zolvi/"), "/opt/Zolvi/Data\\temp\\form.html");
}
