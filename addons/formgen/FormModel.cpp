/*
 * Describes the ten element kinds and holds a form's elements. One table row per kind, indexed by
 * the kind number, gives the opening tag, the list captions, the icon and the property page names.
 * CreateElement makes an empty element of a kind, and NewElement adds the defaults for a newly
 * added one. Fields exposes an element's members as a uniform list of pointers keyed by schema and
 * page keys, so schema reading and writing and the property pages can handle any kind by key.
 * FormElementList owns the elements in form order, each with its caption and icon.
 */
#include "addons/formgen/FormModel.h"

#include <array>

namespace zolvi::tessan {

namespace {

// One row per kind; the order of kKinds must follow ElementKindNumber, since a kind's number is
// its row index.
struct KindRow
{
    const char *addedCaption;
    const char *loadedCaption;
    int icon;
    const char *typeWord; // nullptr: the tag has no TYPE
    const char *tag;
    const char *pageName;
    const char *pagePrefix;
};

// The array's size is KindCount, so adding a kind needs both an enum entry and a row; the added
// and loaded captions differ only for the password kind.
const std::array<KindRow, KindCount> kKinds{{
    {"Przycisk", "Przycisk", 4, "Button", "<INPUT", "Button0", "bt"},
    {"Pole zaznaczenia", "Pole zaznaczenia", 3, "Checkbox", "<INPUT", "Checkbox1", "ch"},
    {"Pole grupowe", "Pole grupowe", 6, "Radio", "<INPUT", "Radio2", "r"},
    {"Tekst krótki", "Tekst krótki", 1, "Text", "<INPUT", "Tekst3", "t"},
    {"Pola hasła", "Pole hasła", 5, "Password", "<INPUT", "haslo4", "h"},
    {"Pole ukryte", "Pole ukryte", 9, "Hidden", "<INPUT", "hidden5", "hdd"},
    {"Obrazek", "Obrazek", 7, "Image", "<INPUT", "Image6", "img"},
    {"Plik", "Plik", 0, "File", "<INPUT", "file7", "f"},
    {"Tekst długi", "Tekst długi", 2, nullptr, "<TEXTAREA", "tekstdlugi8", "tx"},
    {"Lista rozwijana", "Lista rozwijana", 8, nullptr, "<SELECT", "Lista9", "ls"},
}};

const KindRow &row(int kind)
{
    // A kind out of range falls back to row 0, so row(42) answers the button row instead of
    // letting at() throw.
    return kKinds.at(std::size_t(IsValidKind(kind) ? kind : 0));
}

const QString DefaultName = QStringLiteral("wpisz_nazwe");
const QString DefaultValue = QStringLiteral("wpisz_napis");

} // namespace

bool IsValidKind(int kind)
{
    return kind >= 0 && kind < KindCount;
}

QString OpenTagFor(int kind)
{
    const KindRow &r = row(kind);
    QString tag = QString::fromLatin1(r.tag);
    // Only INPUT rows carry a type word: kind 3 gives `<INPUT TYPE="Text"`, while kind 8 gives
    // just `<TEXTAREA`.
    if (r.typeWord)
        tag += QStringLiteral(" TYPE=\"") + QString::fromLatin1(r.typeWord) + QLatin1Char('"');
    return tag;
}

QString KindCaption(int kind, bool loaded)
{
    // The captions are decoded as UTF-8 because they hold Polish letters.
    return QString::fromUtf8(loaded ? row(kind).loadedCaption : row(kind).addedCaption);
}

int KindIcon(int kind)
{
    return row(kind).icon;
}

QString KindPageName(int kind)
{
    return QString::fromLatin1(row(kind).pageName);
}

QString KindPagePrefix(int kind)
{
    return QString::fromLatin1(row(kind).pagePrefix);
}

QStringList AlignValues()
{
    return {"left", "center", "right", "justify", "top", "middle", "bottom", "absmiddle", "absbottom", "texttop",
            "baseline"};
}

QStringList TargetValues()
{
    return {"_self", "_top", "_blank", "_parent"};
}

QStringList WrapValues()
{
    return {"OFF", "VIRTUAL", "PHYSICAL"};
}

// Answers nullptr for a kind outside the ten; NewElement then also answers nullptr, and LoadSchema
// skips the entry.
std::unique_ptr<TCForm> CreateElement(int kind)
{
    switch (kind) {
    case KindButton: return std::make_unique<TFButton>();
    case KindCheckbox: return std::make_unique<TFCheckbox>();
    case KindRadio: return std::make_unique<TFRadio>();
    case KindText: return std::make_unique<TFTekst>();
    case KindPassword: return std::make_unique<TFHaslo>();
    case KindHidden: return std::make_unique<TFHidden>();
    case KindImage: return std::make_unique<TFImage>();
    case KindFile: return std::make_unique<TFFile>();
    case KindTextArea: return std::make_unique<TFLongtx>();
    case KindSelect: return std::make_unique<TFLista>();
    default: return nullptr;
    }
}

std::unique_ptr<TCForm> NewElement(int kind)
{
    std::unique_ptr<TCForm> element = CreateElement(kind);
    if (!element)
        return nullptr;
    // Fields named "name2"/"value" in the schema take the placeholders; the rest per kind.
    for (const FieldSlot &f : Fields(*element)) {
        // Keys are compared as bytes against the schema keys that Fields lists, so renaming a
        // schema key there needs the same change here.
        const QByteArray key(f.schemaKey);
        if (key == "name2")
            *f.text = DefaultName;
        else if (key == "value")
            *f.text = DefaultValue;
        else if (key == "maxlength" || key == "size")
            *f.text = kind == KindSelect ? QString() : QStringLiteral("0");
        else if (key == "src")
            *f.text = QStringLiteral("Podaj_adres");
        else if (key == "start")
            *f.text = QStringLiteral("Hej!\r\nNapisz tu coś o sobie!");
        else if (key == "options")
            *f.lines = QStringList{QStringLiteral("<OPTION>Opcja1")};
    }
    return element;
}

// Each slot points into the given element, so the vector is only valid while that element lives;
// exactly one of text, flag or lines is set per slot. The order is the schema order in which
// SaveSchema writes the keys.
std::vector<FieldSlot> Fields(TCForm &element)
{
    switch (element.ElementKind) {
    case KindButton: {
        auto &e = static_cast<TFButton &>(element);
        return {{"name2", "nam", &e.NameAttr},
                {"value", "val", &e.ValueAttr},
                {"align", "align", &e.Align},
                {"isalign", "isalign", nullptr, &e.IsAlign}};
    }
    case KindCheckbox:
    // Radio shares the checkbox case because TFRadio derives from TFCheckbox and adds no fields;
    // text and password share a case in the same way.
    case KindRadio: {
        auto &e = static_cast<TFCheckbox &>(element);
        return {{"name2", "nam", &e.NameAttr},
                {"value", "val", &e.ValueAttr},
                {"align", "align", &e.Align},
                {"isalign", "isalign", nullptr, &e.IsAlign},
                {"checked", "sel", nullptr, &e.Checked}};
    }
    case KindText:
    case KindPassword: {
        auto &e = static_cast<TFTekst &>(element);
        return {{"name2", "nam", &e.NameAttr},
                {"value", "val", &e.ValueAttr},
                {"align", "align", &e.Align},
                {"isalign", "isalign", nullptr, &e.IsAlign},
                {"ismaxlength", "ismaxlength", nullptr, &e.IsMaxLength},
                {"issize", "issize", nullptr, &e.IsSize},
                {"maxlength", "maxlength", &e.MaxLength},
                {"size", "size", &e.Size}};
    }
    case KindHidden: {
        auto &e = static_cast<TFHidden &>(element);
        return {{"name2", "nam", &e.NameAttr}, {"value", "val", &e.ValueAttr}};
    }
    case KindImage: {
        auto &e = static_cast<TFImage &>(element);
        return {{"name2", "nam", &e.NameAttr},
                {"value", "val", &e.ValueAttr},
                {"align", "align", &e.Align},
                {"isalign", "isalign", nullptr, &e.IsAlign},
                {"src", "src", &e.Src}};
    }
    case KindFile: {
        auto &e = static_cast<TFFile &>(element);
        return {{"name2", "nam", &e.NameAttr}, {"align", "align", &e.Align}, {"isalign", "isalign", nullptr, &e.IsAlign}};
    }
    case KindTextArea: {
        auto &e = static_cast<TFLongtx &>(element);
        return {{"align", "align", &e.Align},
                {"isalign", "isalign", nullptr, &e.IsAlign},
                {"isrows", "isrows", nullptr, &e.IsRows},
                {"rows", "rows", &e.Rows},
                {"iscols", "iscols", nullptr, &e.IsCols},
                {"cols", "cols", &e.Cols},
                {"iswrap", "iswrap", nullptr, &e.IsWrap},
                {"wrap", "wrap", &e.Wrap},
                {"istitle", "istitle", nullptr, &e.IsTitle},
                {"title", "title", &e.TitleText},
                {"start", "start", &e.StartText}};
    }
    case KindSelect: {
        auto &e = static_cast<TFLista &>(element);
        return {{"align", "align", &e.Align},
                {"isalign", "isalign", nullptr, &e.IsAlign},
                {"multiple", "multiple", nullptr, &e.Multiple},
                {"issize", "issize", nullptr, &e.IsSize},
                {"size", "size", &e.Size},
                {"isopis", "isopis", nullptr, &e.IsOpis},
                {"opis", "opis", &e.Opis},
                {"options", "", nullptr, nullptr, &e.Options}};
    }
    default: return {};
    }
}

const FieldSlot *FindPageField(const std::vector<FieldSlot> &fields, const QString &key)
{
    for (const FieldSlot &f : fields)
        if (*f.pageKey && key.compare(QLatin1String(f.pageKey), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

TCForm &FormElementList::Add(int kind)
{
    // The kind must be valid, since the reference is taken from the new element right away.
    std::unique_ptr<TCForm> element = NewElement(kind);
    // The reference is taken before the move; the element stays at the same address when the
    // vector reallocates, because only the owning pointer moves.
    TCForm &added = *element;
    m_items.push_back({KindCaption(kind, false), KindIcon(kind), std::move(element)});
    return added;
}

TCForm &FormElementList::Append(std::unique_ptr<TCForm> element)
{
    TCForm &added = *element;
    const int kind = element->ElementKind;
    // Loaded elements get the loaded caption, and the kind comes from the element itself; the
    // element must not be null.
    m_items.push_back({KindCaption(kind, true), KindIcon(kind), std::move(element)});
    return added;
}

void FormElementList::Delete(int index)
{
    // An index out of range is ignored, as Element does for the same range.
    if (index >= 0 && index < Count())
        m_items.erase(m_items.begin() + index);
}

void FormElementList::Clear()
{
    // Each element is destroyed front to back before the vector is emptied.
    for (Item &item : m_items)
        item.element.reset(); // in list order
    m_items.clear();
}

TCForm *FormElementList::Element(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].element.get() : nullptr;
}

} // namespace zolvi::tessan
