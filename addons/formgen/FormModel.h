#pragma once
// The form generator's form: its own properties and its ordered elements of ten kinds.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace zolvi::tessan {

enum ElementKindNumber : int {
    KindButton = 0,
    KindCheckbox,
    KindRadio,
    KindText,
    KindPassword,
    KindHidden,
    KindImage,
    KindFile,
    KindTextArea,
    KindSelect,
    KindCount
};

bool IsValidKind(int kind);
QString OpenTagFor(int kind);            // "<INPUT TYPE=\"Button\"", "<TEXTAREA", "<SELECT"
QString KindCaption(int kind, bool loaded); // element list caption ("Pola hasła" when added)
int KindIcon(int kind);                  // index into the window's ten element pictures
QString KindPageName(int kind);          // "Button0" ... "Lista9"
QString KindPagePrefix(int kind);        // "bt", "ch", "r", "t", "h", "hdd", "img", "f", "tx", "ls"

// Choices offered by the combo boxes; all of them also take typed text.
QStringList AlignValues();
QStringList TargetValues();
QStringList WrapValues();

// Every value is held as typed (numbers included); nothing is validated.
class TCForm
{
public:
    virtual ~TCForm() = default;
    qint32 ElementKind = 0;
    QString OpenTag;

protected:
    explicit TCForm(int kind) : ElementKind(kind), OpenTag(OpenTagFor(kind)) {}
};

class TFButton : public TCForm
{
public:
    TFButton() : TCForm(KindButton) {}
    QString NameAttr, ValueAttr, Align;
    bool IsAlign = false;
};

class TFCheckbox : public TCForm
{
public:
    TFCheckbox() : TCForm(KindCheckbox) {}
    QString NameAttr, ValueAttr;
    bool Checked = false, IsAlign = false;
    QString Align;

protected:
    explicit TFCheckbox(int kind) : TCForm(kind) {}
};

class TFRadio : public TFCheckbox
{
public:
    TFRadio() : TFCheckbox(KindRadio) {}
};

class TFTekst : public TCForm
{
public:
    TFTekst() : TCForm(KindText) {}
    QString NameAttr, ValueAttr;
    bool IsMaxLength = false;
    QString MaxLength;
    bool IsSize = false;
    QString Size;
    bool IsAlign = false;
    QString Align;

protected:
    explicit TFTekst(int kind) : TCForm(kind) {}
};

class TFHaslo : public TFTekst
{
public:
    TFHaslo() : TFTekst(KindPassword) {}
};

class TFHidden : public TCForm
{
public:
    TFHidden() : TCForm(KindHidden) {}
    QString NameAttr, ValueAttr;
};

class TFImage : public TCForm
{
public:
    TFImage() : TCForm(KindImage) {}
    QString NameAttr, ValueAttr;
    bool IsAlign = false;
    QString Align, Src;
};

class TFFile : public TCForm
{
public:
    TFFile() : TCForm(KindFile) {}
    QString NameAttr;
    bool IsAlign = false;
    QString Align;
};

class TFLongtx : public TCForm
{
public:
    TFLongtx() : TCForm(KindTextArea) {}
    bool IsRows = false;
    QString Rows;
    bool IsCols = false;
    QString Cols;
    bool IsWrap = false;
    QString Wrap;
    bool IsTitle = false;
    QString TitleText, StartText; // StartText: lines separated by CR LF
    bool IsAlign = false;
    QString Align;
};

class TFLista : public TCForm
{
public:
    TFLista() : TCForm(KindSelect) {}
    bool Multiple = false, IsSize = false;
    QString Size;
    bool IsOpis = false;
    QString Opis;
    QStringList Options; // complete option markup per line, normally "<OPTION>" + text
    bool IsAlign = false;
    QString Align;
};

// An element of the kind with every field false or empty (the schema reader fills it).
std::unique_ptr<TCForm> CreateElement(int kind);
// An element of the kind with the defaults of a newly added element.
std::unique_ptr<TCForm> NewElement(int kind);

// One field of an element: its schema key, the key of its property-page control and where it lives.
struct FieldSlot
{
    const char *schemaKey;
    const char *pageKey; // "" when no page control writes it
    QString *text = nullptr;
    bool *flag = nullptr;
    QStringList *lines = nullptr;
};
// The kind's fields in schema order.
std::vector<FieldSlot> Fields(TCForm &element);
// The field whose page key is `key` (without regard to case); nullptr when none.
const FieldSlot *FindPageField(const std::vector<FieldSlot> &fields, const QString &key);

// The element list: items in form order, each with its caption, icon and element.
class FormElementList
{
public:
    struct Item
    {
        QString caption;
        int icon = 0;
        std::unique_ptr<TCForm> element;
    };

    // Appends a new element of the kind with its defaults; answers it.
    TCForm &Add(int kind);
    // Appends a loaded element (its caption is the loaded one).
    TCForm &Append(std::unique_ptr<TCForm> element);
    void Delete(int index); // nothing when out of range
    void Clear();
    int Count() const { return int(m_items.size()); }
    const Item &at(int index) const { return m_items.at(std::size_t(index)); }
    TCForm *Element(int index) const; // nullptr when out of range

private:
    std::vector<Item> m_items;
};

// The form's own properties (the controls of the window's first tab), with their initial values.
struct FormProperties
{
    QString address = QStringLiteral("Wpisz adres pocztowy"); // Edit1
    bool post = true;                                         // post
    bool get = false;                                         // get
    bool targetOn = false;                                    // fr_cel
    QString target;                                           // fr_targ
    bool plainText = false;                                   // fr_plaintxt
    QString resetText = QStringLiteral("Zresetuj");           // rs_text
    bool resetIsAlign = false;                                // rs_isalign
    QString resetAlign;                                       // rs_align
    QString submitText = QStringLiteral("Wyślij dane");       // sb_text
    bool submitIsAlign = false;                               // sb_isalign
    QString submitAlign;                                      // sb_align
};

} // namespace zolvi::tessan
