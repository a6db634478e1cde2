// The element kinds, their defaults and the element list.
#include "addons/formgen/FormModel.h"

#include "support/dialogs/DialogDriver.h" // readable QString values

#include <gtest/gtest.h>

using namespace zolvi::tessan;

// Each kind has two captions: the one for an element just added (false) and the one for an element
// loaded from a schema (true). In this table they differ only for the password kind.
TEST(FormModel, KindTable)
{
    struct Row
    {
        int kind;
        const char *added, *loaded;
        int icon;
        const char *tag;
    };
    const Row rows[] = {
        {KindButton, "Przycisk", "Przycisk", 4, "<INPUT TYPE=\"Button\""},
        {KindCheckbox, "Pole zaznaczenia", "Pole zaznaczenia", 3, "<INPUT TYPE=\"Checkbox\""},
        {KindRadio, "Pole grupowe", "Pole grupowe", 6, "<INPUT TYPE=\"Radio\""},
        {KindText, "Tekst krótki", "Tekst krótki", 1, "<INPUT TYPE=\"Text\""},
        {KindPassword, "Pola hasła", "Pole hasła", 5, "<INPUT TYPE=\"Password\""},
        {KindHidden, "Pole ukryte", "Pole ukryte", 9, "<INPUT TYPE=\"Hidden\""},
        {KindImage, "Obrazek", "Obrazek", 7, "<INPUT TYPE=\"Image\""},
        {KindFile, "Plik", "Plik", 0, "<INPUT TYPE=\"File\""},
        {KindTextArea, "Tekst długi", "Tekst długi", 2, "<TEXTAREA"},
        {KindSelect, "Lista rozwijana", "Lista rozwijana", 8, "<SELECT"},
    };
    for (const Row &r : rows) {
        std::unique_ptr<TCForm> e = NewElement(r.kind);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->ElementKind, r.kind);
        EXPECT_EQ(e->OpenTag, QString::fromLatin1(r.tag));
        EXPECT_EQ(KindCaption(r.kind, false), QString::fromUtf8(r.added));
        EXPECT_EQ(KindCaption(r.kind, true), QString::fromUtf8(r.loaded));
        EXPECT_EQ(KindIcon(r.kind), r.icon);
    }
    // Only the ten kinds listed above create elements: 10 is one past the last one and -1 is below
    // the first.
    EXPECT_FALSE(CreateElement(10));
    EXPECT_FALSE(CreateElement(-1));
}

TEST(FormModel, NewElementsTakeTheirDefaults)
{
    auto text = NewElement(KindText);
    auto &t = static_cast<TFTekst &>(*text);
    EXPECT_EQ(t.NameAttr, "wpisz_nazwe");
    EXPECT_EQ(t.ValueAttr, "wpisz_napis");
    // MaxLength and Size default to "0" even though their flags are off.
    EXPECT_EQ(t.MaxLength, "0");
    EXPECT_EQ(t.Size, "0");
    EXPECT_FALSE(t.IsMaxLength || t.IsSize || t.IsAlign);
    EXPECT_TRUE(t.Align.isEmpty());

    auto image = NewElement(KindImage);
    EXPECT_EQ(static_cast<TFImage &>(*image).Src, "Podaj_adres");
    auto area = NewElement(KindTextArea);
    EXPECT_EQ(static_cast<TFLongtx &>(*area).StartText, "Hej!\r\nNapisz tu coś o sobie!");
    // The text area's Rows and the list's Size start empty, unlike the text element's "0".
    EXPECT_TRUE(static_cast<TFLongtx &>(*area).Rows.isEmpty());
    auto list = NewElement(KindSelect);
    EXPECT_EQ(static_cast<TFLista &>(*list).Options, QStringList{"<OPTION>Opcja1"});
    EXPECT_TRUE(static_cast<TFLista &>(*list).Size.isEmpty());
    auto file = NewElement(KindFile);
    EXPECT_EQ(static_cast<TFFile &>(*file).NameAttr, "wpisz_nazwe");
}

TEST(FormModel, ElementListAddsDeletesAndClears)
{
    FormElementList list;
    // Add returns a reference to the new element, which the list keeps. Each element gets its own
    // defaults, so renaming one leaves the other as it was.
    TCForm &first = list.Add(KindPassword);
    TCForm &second = list.Add(KindPassword);
    EXPECT_NE(&first, &second);
    static_cast<TFHaslo &>(first).NameAttr = "pierwsze";
    EXPECT_EQ(static_cast<TFHaslo &>(second).NameAttr, "wpisz_nazwe");
    EXPECT_EQ(list.at(0).caption, "Pola hasła");
    EXPECT_EQ(list.at(0).icon, 5);

    // An index equal to Count or below zero is ignored, and nothing is removed.
    list.Delete(2);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 2);
    list.Delete(0);
    ASSERT_EQ(list.Count(), 1);
    // After Delete(0) the second element moves to index 0 as the same object. Element returns
    // nullptr past the end.
    EXPECT_EQ(list.Element(0), &second);
    EXPECT_EQ(list.Element(1), nullptr);

    // An element passed to Append gets the loaded caption.
    list.Append(CreateElement(KindPassword));
    EXPECT_EQ(list.at(1).caption, "Pole hasła");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Fields binds each page key to a pointer into the element's own members: flag for a bool, text
// for a QString.
TEST(FormModel, PageKeysNameTheFields)
{
    auto password = NewElement(KindPassword);
    const auto fields = Fields(*password);
    const FieldSlot *f = FindPageField(fields, "isMaxLength");
    ASSERT_TRUE(f && f->flag);
    EXPECT_EQ(f->flag, &static_cast<TFHaslo &>(*password).IsMaxLength);
    EXPECT_EQ(FindPageField(fields, "size")->text, &static_cast<TFHaslo &>(*password).Size);
    // A key this kind does not have gives nullptr rather than a slot.
    EXPECT_EQ(FindPageField(fields, "opis"), nullptr);

    auto radio = NewElement(KindRadio);
    // For the radio button, the "sel" key is bound to Checked.
    EXPECT_EQ(FindPageField(Fields(*radio), "sel")->flag, &static_cast<TFRadio &>(*radio).Checked);
    auto image = NewElement(KindImage);
    EXPECT_EQ(FindPageField(Fields(*image), "src")->text, &static_cast<TFImage &>(*image).Src);
}
