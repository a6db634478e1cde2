/*
 * Builds the form generator's element editor: add buttons on the left, the list of chosen elements
 * in the middle, and on the right a stack holding a help page plus one property page per element
 * kind. Rows of m_list follow m_elements by index, so adding and deleting change both. Each
 * property control is bound to a kind and a key taken from its object name. Its change signal
 * writes through writeBack into the matching field of the selected element. showSelectedPage fills
 * the controls of the selected kind from those fields after a mouse or key release in the list.
 */
#include "addons/formgen/ElementEditor.h"

#include "addons/formgen/FormHost.h"
#include "addons/formgen/FormPrompts.h"
#include "platform/errors/Errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace zolvi::tessan {

namespace {

// Property name under which bind stores each bound control's kind number.
const char *const kKindProperty = "tessanKind";

// The add buttons, top to bottom.
struct AddButton
{
    // Object name of the tool button.
    const char *name;
    const char *caption;
    // Kind passed to addElement when the button is clicked; it also picks the button's picture
    // through KindIcon.
    int kind;
};
// The order here is the order on screen; the button names are not in step with that order.
const std::array<AddButton, 10> kAddButtons{{
    {"RxSpeedButton1", "Przycisk", KindButton},
    {"RxSpeedButton2", "Pole zaznaczenia", KindCheckbox},
    {"RxSpeedButton3", "Pole grupowe", KindRadio},
    {"RxSpeedButton4", "Tekst krótki", KindText},
    {"RxSpeedButton7", "Tekst długi", KindTextArea},
    {"RxSpeedButton6", "Pole ukryte", KindHidden},
    {"RxSpeedButton5", "Pole hasła", KindPassword},
    {"RxSpeedButton8", "Lista rozwijana", KindSelect},
    {"RxSpeedButton9", "Obrazek", KindImage},
    {"RxSpeedButton10", "Plik", KindFile},
}};

// One row of a property page: a label or a check box, then an edit, a combo box or nothing.
enum class Ctl { None, Edit, Combo, Wrap, Rich, Src };
// A row with a checkName gets a check box captioned with text; without one it gets a plain label,
// except Rich rows, which get their own label outside the form.
struct Row
{
    // For Rich rows this is the caption of the label placed above the multi-line edit.
    const char *text;      // label, or the caption of the check box
    // Object name of the check box; its text after the first "_" becomes the key of its field.
    const char *checkName; // nullptr: a label
    // Edit is a line edit. Combo and Wrap are editable combo boxes filled with AlignValues or
    // WrapValues. Src is a line edit with a "..." picker. Rich is a plain-text multi-line edit.
    // None means no field.
    Ctl ctl;
    // Object name of the field; bind uses its text after the first "_" as the key, e.g. "bt_val"
    // gives "val".
    const char *name;
};
// One property page: a bold heading, then its rows in order.
struct PageSpec
{
    const char *heading;
    std::vector<Row> rows;
};

// String literal concatenation makes, e.g., ALIGN_ROW("bt") a check box "bt_isalign" captioning
// the combo "bt_align", giving the keys "isalign" and "align".
#define ALIGN_ROW(p) {"Wyrównanie", p "_isalign", Ctl::Combo, p "_align"}

// buildPage takes entry kind of this array, so the entries must stay in the order of the kind
// numbers.
const std::array<PageSpec, KindCount> &pageSpecs()
{
    static const std::array<PageSpec, KindCount> specs{{
        {"Przycisk", {{"Nazwa:", nullptr, Ctl::Edit, "bt_nam"}, {"Napis:", nullptr, Ctl::Edit, "bt_val"}, ALIGN_ROW("bt")}},
        {"Pole zaznaczenia",
         {{"Nazwa", nullptr, Ctl::Edit, "ch_nam"}, {"Napis", nullptr, Ctl::Edit, "ch_val"}, ALIGN_ROW("ch"),
          {"Zaznaczenie", "ch_sel", Ctl::None, nullptr}}},
        {"Pole grupowe",
         {{"Nazwa", nullptr, Ctl::Edit, "r_nam"}, {"Napis", nullptr, Ctl::Edit, "r_val"}, ALIGN_ROW("r"),
          {"Zaznaczenie", "r_sel", Ctl::None, nullptr}}},
        {"Tekst krótki",
         {{"Nazwa", nullptr, Ctl::Edit, "t_nam"},
          {"Napis", nullptr, Ctl::Edit, "t_val"},
          {"Maks. długość", "t_ismaxlength", Ctl::Edit, "t_maxlength"},
          {"Długość", "t_issize", Ctl::Edit, "t_size"},
          ALIGN_ROW("t")}},
        {"Pole wpisywania hasła",
         {{"Nazwa", nullptr, Ctl::Edit, "h_nam"},
          {"Napis", nullptr, Ctl::Edit, "h_val"},
          {"Maks. długość", "h_isMaxLength", Ctl::Edit, "h_maxlength"},
          {"Długość", "h_issize", Ctl::Edit, "h_size"},
          ALIGN_ROW("h")}},
        {"Pole ukryte", {{"Nazwa", nullptr, Ctl::Edit, "hdd_nam"}, {"Wartość", nullptr, Ctl::Edit, "hdd_val"}}},
        {"Obrazek",
         {{"Name", nullptr, Ctl::Edit, "img_nam"},
          {"Wartość", nullptr, Ctl::Edit, "img_val"},
          {"Żródło", nullptr, Ctl::Src, "Img_src"},
          ALIGN_ROW("img")}},
        {"Plik", {{"Nazwa", nullptr, Ctl::Edit, "f_nam"}, ALIGN_ROW("f")}},
        {"Tekst długi  [ Wieloliniowy ]",
         {{"Liczba wierszy", "tx_isrows", Ctl::Edit, "tx_rows"},
          {"Liczba kolumn", "tx_iscols", Ctl::Edit, "tx_cols"},
          {"Zawijanie wierszy", "tx_iswrap", Ctl::Wrap, "tx_wrap"},
          ALIGN_ROW("tx"),
          {"Opis", "tx_istitle", Ctl::Edit, "tx_title"},
          {"Tekst początkowy", nullptr, Ctl::Rich, "tx_start"}}},
        {"Lista rozwijana",
         {{"Pozwól wybierać kilku opcji naraz", "ls_multiple", Ctl::None, nullptr},
          {"Wysokość", "ls_issize", Ctl::Edit, "ls_size"},
          {"Opis", "ls_isopis", Ctl::Edit, "ls_opis"},
          ALIGN_ROW("ls")}},
    }};
    return specs;
}

#undef ALIGN_ROW

// Text of the "None" page, shown while no element is selected; joined with line breaks and
// word-wrapped.
const QStringList HelpLines{
    "Opis Eksperta Formularzy",
    "Z lewej strony znajduje się lista elementów",
    "formularza, które możesz wstawić na stronę.",
    "Kliknij na wybranym elemencie, a zostanie on",
    "dodany do listy wybranych elementów.",
    "Z prawej strony umieszczony jest wykaz",
    "właściwości wybranego elementu",
    " - możesz je w prosty sposób zmieniać.",
    "Wpisz tylko wymagane parametry i gotowe.",
};

// Every option of a select element is stored and shown with this prefix; changeOption strips its
// length before prompting.
const QString OptionPrefix = QStringLiteral("<OPTION>");

// A button with a caption is drawn as a button; only picture buttons without one are flat.
QToolButton *flatButton(const QString &name, const QString &text, QWidget *parent)
{
    // The parent owns the button.
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    // A button with no caption is auto-raised, so it shows only its picture until hovered.
    b->setAutoRaise(text.isEmpty());
    return b;
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Text of the rich-text edit with CR LF line ends, and back.
QString editText(const QTextEdit *e)
{
    // Qt keeps plain text with "\n". Elements hold CR LF, so "a\nb" becomes "a\r\nb";
    // showSelectedPage converts the other way.
    return e->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString fileNamePart(const QString &path)
{
    // Takes whichever separator comes last. For "C:\img/a.gif" the cut is at "/", giving "a.gif".
    // With no separator both searches give -1, the cut is 0 and the whole path is kept.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

} // namespace

void NameCaptionedField(QWidget *field, const QCheckBox *check)
{
    // Falls back to the check box's caption when it has no accessible name. For "Maks. długość"
    // the field is named "Maks. długość: wartość".
    const QString caption = check->accessibleName().isEmpty() ? check->text() : check->accessibleName();
    field->setAccessibleName(caption + QStringLiteral(": wartość"));
    // An editable combo box reads out through its inner line edit, so that edit gets the same
    // name.
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(field->accessibleName());
}

QIcon ElementPicture(int icon, int size)
{
    // The letter and colour are picked by icon modulo 10, e.g. icon 12 gives index 2, "D" on dark
    // green.
    static const char *const letters[] = {"P", "T", "D", "Z", "B", "H", "R", "O", "L", "U"};
    static const QColor colours[] = {Qt::darkCyan, Qt::darkBlue, Qt::darkGreen, Qt::darkMagenta, Qt::darkRed,
                                     Qt::darkYellow, Qt::blue, Qt::darkGray, Qt::red, Qt::gray};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[icon % 10]);
    p.setPen(Qt::NoPen);
    // Inset by one pixel on each side; the corner radius is a fifth of the size, 3.2 for 16
    // pixels.
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.setPen(Qt::white);
    QFont f;
    f.setBold(true);
    // Integer arithmetic: 16 pixels give a 10-pixel letter and 32 give 21.
    f.setPixelSize(size * 2 / 3);
    p.setFont(f);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QLatin1String(letters[icon % 10]));
    return QIcon(pixmap);
}

// The host is reached through a function, so choosePicture asks for it each time; a null answer
// makes the picker do nothing.
ElementEditor::ElementEditor(FormPrompts &prompts, std::function<FormHost *()> host, QWidget *parent)
    : QWidget(parent), m_prompts(prompts), m_host(std::move(host))
{
    auto *layout = new QHBoxLayout(this);

    auto *left = new QGroupBox(QStringLiteral("Elementy"), this);
    auto *leftLayout = new QVBoxLayout(left);
    for (const AddButton &a : kAddButtons) {
        QToolButton *b = flatButton(QLatin1String(a.name), QString::fromUtf8(a.caption), left);
        b->setIcon(ElementPicture(KindIcon(a.kind), 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const int kind = a.kind;
        // The kind is copied into the lambda, because the loop variable does not outlive the loop.
        connect(b, &QToolButton::clicked, this, [this, kind] { addElement(kind); });
        leftLayout->addWidget(b);
    }
    leftLayout->addStretch();
    layout->addWidget(left);

    auto *middle = new QGroupBox(QStringLiteral("Wybrane"), this);
    auto *middleLayout = new QVBoxLayout(middle);
    auto *styleRow = new QHBoxLayout;
    m_list = new QListWidget(middle);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setToolTip(QStringLiteral("Lista wybranych elementów formularza"));
    m_list->setAccessibleName(m_list->toolTip());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setIconSize(QSize(16, 16));
    // View styles for the element list. Items are drawn from 32-pixel pictures, and each button
    // sets the view mode and the icon size they are shown at.
    const struct
    {
        const char *name;
        QListView::ViewMode mode;
        int size;
        QStyle::StandardPixmap picture;
        const char *what; // the picture button's name and hint
    } styles[] = {{"RxSpeedButton15", QListView::IconMode, 32, QStyle::SP_FileDialogContentsView, "Duże ikony"},
                  {"RxSpeedButton16", QListView::IconMode, 16, QStyle::SP_FileDialogListView, "Małe ikony"},
                  {"RxSpeedButton17", QListView::ListMode, 16, QStyle::SP_FileDialogDetailedView, "Lista"}};
    for (const auto &s : styles) {
        QToolButton *b = flatButton(QLatin1String(s.name), QString(), middle);
        b->setIcon(style()->standardIcon(s.picture));
        b->setAccessibleName(QString::fromUtf8(s.what));
        b->setToolTip(QString::fromUtf8(s.what));
        const auto mode = s.mode;
        const int size = s.size;
        connect(b, &QToolButton::clicked, this, [this, mode, size] {
            m_list->setViewMode(mode);
            m_list->setIconSize(QSize(size, size));
        });
        styleRow->addWidget(b);
    }
    styleRow->addStretch();
    middleLayout->addLayout(styleRow);
    // "Usuń element" on a row of its own keeps the group narrow.
    QToolButton *remove = flatButton(QStringLiteral("RxSpeedButton14"), QStringLiteral("Usuń element"), middle);
    connect(remove, &QToolButton::clicked, this, &ElementEditor::deleteSelected);
    middleLayout->addWidget(remove, 0, Qt::AlignLeft);
    middleLayout->addWidget(m_list);
    // Mouse releases arrive at the viewport and key releases at the list itself, so both need the
    // filter that calls showSelectedPage.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    layout->addWidget(middle, 1);

    auto *right = new QGroupBox(QStringLiteral("Właściwości"), this);
    auto *rightLayout = new QVBoxLayout(right);
    // Narrow side margins: the help text's lines keep their breaks in a small window.
    const QMargins m = rightLayout->contentsMargins();
    rightLayout->setContentsMargins(2, m.top(), 2, m.bottom());
    m_pages = new QStackedWidget(right);
    m_pages->setObjectName(QStringLiteral("Set1"));
    auto *none = new QLabel(HelpLines.join(QLatin1Char('\n')), m_pages);
    none->setObjectName(QStringLiteral("None"));
    none->setAlignment(Qt::AlignCenter);
    none->setWordWrap(true);
    m_pages->addWidget(none);
    // Pages are added in kind order after the help page, so kind k sits at index k + 1; showPage
    // still looks them up by object name.
    for (int kind = 0; kind < KindCount; ++kind)
        m_pages->addWidget(buildPage(kind));
    rightLayout->addWidget(m_pages);
    layout->addWidget(right, 2);
}

// m_bound lists every control connected by bind, so each of them is disconnected here.
ElementEditor::~ElementEditor()
{
    // The controls go before the elements; their signals must not reach freed elements.
    for (const Bound &b : m_bound)
        b.control->disconnect(this);
}

QWidget *ElementEditor::buildPage(int kind)
{
    const PageSpec &spec = pageSpecs().at(std::size_t(kind));
    auto *page = new QWidget(m_pages);
    page->setObjectName(KindPageName(kind));
    auto *v = new QVBoxLayout(page);
    v->addWidget(boldLabel(QString::fromUtf8(spec.heading), page));
    auto *form = new QFormLayout;
    // Where a caption and its field do not fit side by side, the field goes below the caption.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    v->addLayout(form);
    for (const Row &r : spec.rows) {
        QWidget *first = nullptr;
        if (r.checkName) {
            auto *check = new QCheckBox(QString::fromUtf8(r.text), page);
            check->setObjectName(QLatin1String(r.checkName));
            // The check box is bound before its field, so within a kind m_bound keeps the order of
            // the page's controls.
            bind(check, kind);
            first = check;
        } else if (r.ctl != Ctl::Rich) {
            first = new QLabel(QString::fromUtf8(r.text), page);
        }
        QWidget *second = nullptr;
        switch (r.ctl) {
        case Ctl::None: break;
        case Ctl::Edit: second = new QLineEdit(page); break;
        case Ctl::Combo:
        case Ctl::Wrap: {
            auto *combo = new QComboBox(page);
            combo->setEditable(true);
            combo->addItems(r.ctl == Ctl::Wrap ? WrapValues() : AlignValues());
            // The combo starts with no item chosen and empty text. bind runs afterwards, so these
            // calls write nothing into an element.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            second = combo;
            break;
        }
        case Ctl::Src: {
            auto *holder = new QWidget(page);
            auto *h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            auto *edit = new QLineEdit(holder);
            // In a Src row the inner line edit, not the holder, carries the name and the binding,
            // which gives the key "src".
            edit->setObjectName(QLatin1String(r.name));
            bind(edit, kind);
            h->addWidget(edit);
            QToolButton *pick = flatButton(QStringLiteral("RxSpeedButton18"), QStringLiteral("..."), holder);
            pick->setAccessibleName(QStringLiteral("Wybierz obrazek"));
            connect(pick, &QToolButton::clicked, this, [this] { guarded([this] { choosePicture(); }); });
            h->addWidget(pick);
            second = holder;
            if (auto *label = qobject_cast<QLabel *>(first)) {
                label->setBuddy(edit);
                // Because of this buddy, the buddy test after the switch finds it set and does not
                // point the label at the holder.
                edit->setAccessibleName(label->text()); // the label is no sibling of the field
            }
            break;
        }
        case Ctl::Rich: {
            auto *label = new QLabel(QString::fromUtf8(r.text), page);
            v->addWidget(label);
            auto *rich = new QTextEdit(page);
            label->setBuddy(rich);
            rich->setAcceptRichText(false);
            rich->setObjectName(QLatin1String(r.name));
            bind(rich, kind);
            v->addWidget(rich, 1);
            // A Rich row lives outside the form layout with stretch 1, so it skips the form code
            // below; it has no check box to caption it.
            continue;
        }
        }
        // Src rows are excluded because their line edit was already named and bound inside the
        // case.
        if (second && r.ctl != Ctl::Src) {
            second->setObjectName(QLatin1String(r.name));
            bind(second, kind);
        }
        if (auto *label = qobject_cast<QLabel *>(first); label && second && !label->buddy())
            label->setBuddy(second);
        else if (auto *check = qobject_cast<QCheckBox *>(first); check && second)
            NameCaptionedField(second, check);
        if (second)
            form->addRow(first, second);
        else
            form->addRow(first);
    }
    // Only the select page gets option buttons and a list, so m_options stays null until this page
    // is built.
    if (kind == KindSelect) {
        auto *caption = boldLabel(QStringLiteral("Opcje"), page);
        QFont f = caption->font();
        f.setUnderline(true);
        caption->setFont(f);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(caption);
        const struct
        {
            const char *name, *text;
            void (ElementEditor::*action)();
        } optionButtons[] = {{"RxSpeedButton12", "Dodaj", &ElementEditor::addOption},
                             {"RxSpeedButton11", "Usuń", &ElementEditor::deleteOption},
                             {"RxSpeedButton13", "Zmień", &ElementEditor::changeOption}};
        for (const auto &o : optionButtons) {
            QToolButton *b = flatButton(QLatin1String(o.name), QString::fromUtf8(o.text), page);
            const auto action = o.action;
            connect(b, &QToolButton::clicked, this, [this, action] { guarded([this, action] { (this->*action)(); }); });
            buttons->addWidget(b);
        }
        buttons->addStretch();
        v->addLayout(buttons);
        m_options = new QListWidget(page);
        m_options->setObjectName(QStringLiteral("ls_options"));
        m_options->setAccessibleName(QStringLiteral("Lista opcji"));
        v->addWidget(m_options, 1);
    } else if (kind != KindTextArea) {
        v->addStretch();
    }
    return page;
}

void ElementEditor::bind(QWidget *control, int kind)
{
    const QString name = control->objectName();
    control->setProperty(kKindProperty, kind);
    // The key is the name after the first "_", e.g. "t_ismaxlength" gives "ismaxlength". With no
    // "_", indexOf gives -1 and the whole name is the key.
    m_bound.push_back({control, kind, name.mid(name.indexOf(QLatin1Char('_')) + 1)});
    const std::size_t index = m_bound.size() - 1;
    // The lambda keeps an index, not a reference: later push_back calls may move the vector's
    // elements, and a stored reference would then dangle.
    const auto write = [this, index] { writeBack(m_bound[index]); };
    if (auto *check = qobject_cast<QCheckBox *>(control))
        connect(check, &QCheckBox::toggled, this, write);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textChanged, this, write);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        connect(combo, &QComboBox::editTextChanged, this, write);
    else if (auto *rich = qobject_cast<QTextEdit *>(control))
        connect(rich, &QTextEdit::textChanged, this, write);
}

void ElementEditor::writeBack(const Bound &b)
{
    TCForm *element = selectedElement();
    // Controls of other kinds' pages stay connected, so their changes are dropped unless the
    // selected element is of their kind.
    if (!element || element->ElementKind != b.kind)
        return;
    const std::vector<FieldSlot> fields = Fields(*element);
    const FieldSlot *f = FindPageField(fields, b.key);
    if (!f)
        return;
    // Check boxes write the field's flag; every other control writes its text.
    if (auto *check = qobject_cast<QCheckBox *>(b.control))
        *f->flag = check->isChecked();
    else if (auto *edit = qobject_cast<QLineEdit *>(b.control))
        *f->text = edit->text();
    else if (auto *combo = qobject_cast<QComboBox *>(b.control))
        *f->text = combo->currentText();
    else if (auto *rich = qobject_cast<QTextEdit *>(b.control))
        *f->text = editText(rich);
}

int ElementEditor::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // With single selection, -1 means no row is selected.
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

TCForm *ElementEditor::selectedElement() const
{
    return m_elements.Element(selectedRow());
}

void ElementEditor::rebuildList()
{
    m_list->clear();
    for (int i = 0; i < m_elements.Count(); ++i) {
        const FormElementList::Item &item = m_elements.at(i);
        // Row i shows element i at 32 pixels; the style buttons may show it smaller.
        m_list->addItem(new QListWidgetItem(ElementPicture(item.icon, 32), item.caption));
    }
    // No selection is made, so the property stack keeps whatever page it showed until the next
    // click or key in the list.
    m_list->clearSelection();
}

void ElementEditor::addElement(int kind)
{
    m_elements.Add(kind);
    // Add appends, so the new element is the last one and its row goes at the end of m_list,
    // keeping the two in step.
    const FormElementList::Item &item = m_elements.at(m_elements.Count() - 1);
    m_list->addItem(new QListWidgetItem(ElementPicture(item.icon, 32), item.caption));
}

void ElementEditor::deleteSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The same row is removed from the model and the widget, so the index match between them
    // holds.
    m_elements.Delete(row);
    delete m_list->takeItem(row);
    m_list->clearSelection();
}

void ElementEditor::showPage(const QString &name)
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
            m_pages->setCurrentIndex(i);
}

void ElementEditor::showSelectedPage()
{
    TCForm *element = selectedElement();
    if (!element) {
        showPage(QStringLiteral("None"));
        return;
    }
    // Only controls bound with this kind are filled; the other pages keep their old contents.
    const int kind = element->ElementKind;
    showPage(KindPageName(kind));
    const std::vector<FieldSlot> fields = Fields(*element);
    for (const Bound &b : m_bound) {
        if (b.kind != kind)
            continue;
        const FieldSlot *f = FindPageField(fields, b.key);
        if (!f)
            continue;
        // Setting a control writes the same value back into its field.
        if (auto *check = qobject_cast<QCheckBox *>(b.control))
            check->setChecked(*f->flag);
        else if (auto *edit = qobject_cast<QLineEdit *>(b.control))
            edit->setText(*f->text);
        else if (auto *combo = qobject_cast<QComboBox *>(b.control))
            combo->setEditText(*f->text);
        else if (auto *rich = qobject_cast<QTextEdit *>(b.control))
            rich->setPlainText(QString(*f->text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    if (kind == KindSelect) {
        m_options->clear();
        // The static cast relies on an element of KindSelect being a TFLista, as the option
        // handlers' dynamic_cast also expects.
        m_options->addItems(static_cast<TFLista *>(element)->Options);
    }
}

void ElementEditor::addOption()
{
    auto *list = dynamic_cast<TFLista *>(selectedElement());
    if (!list)
        return;
    QString text;
    // A cancelled prompt adds nothing. An empty answer still adds an option made of the prefix
    // alone.
    if (!m_prompts.inputQuery(this, QStringLiteral("Nowa opcja"), QStringLiteral("Podaj opis opcji"), text))
        return;
    list->Options.append(OptionPrefix + text);
    m_options->addItem(OptionPrefix + text);
}

void ElementEditor::deleteOption()
{
    auto *list = dynamic_cast<TFLista *>(selectedElement());
    const int row = m_options->currentRow();
    // A current row can stay set after its selection is cleared; the check requires it to be both
    // current and selected.
    if (!list || row < 0 || !m_options->currentItem()->isSelected())
        return;
    // Only removes from the model when it holds that row, so a shorter Options list is left as it
    // is while the shown item still goes.
    if (row < list->Options.size())
        list->Options.removeAt(row);
    delete m_options->takeItem(row);
}

void ElementEditor::changeOption()
{
    auto *list = dynamic_cast<TFLista *>(selectedElement());
    const int row = m_options->currentRow();
    if (!list || row < 0 || !m_options->currentItem()->isSelected())
        return;
    // Strips the prefix length whatever the text starts with, e.g. "<OPTION>Red" is offered as
    // "Red".
    QString text = m_options->item(row)->text().mid(OptionPrefix.size());
    if (!m_prompts.inputQuery(this, QStringLiteral("Zmiana opcji"), QStringLiteral("Podaj nową opcję"), text))
        return;
    if (row < list->Options.size())
        list->Options[row] = OptionPrefix + text;
    m_options->item(row)->setText(OptionPrefix + text);
}

void ElementEditor::choosePicture()
{
    FormHost *host = m_host();
    if (!host)
        return;
    QString path;
    // Per FormHost, 1 means `path` holds the answer; any other result leaves the field as it was.
    if (host->specialString(QStringLiteral("GetPicture"), QString(), path) != 1)
        return;
    if (auto *src = findChild<QLineEdit *>(QStringLiteral("Img_src")))
        src->setText(fileNamePart(path)); // writes Src of a selected image element
}

bool ElementEditor::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) ||
        (watched == m_list && event->type() == QEvent::KeyRelease))
        showSelectedPage();
    // The event is not consumed, so the list still handles the click or key itself first.
    return QWidget::eventFilter(watched, event);
}

void ElementEditor::guarded(const std::function<void()> &action)
{
    // The option buttons and the picture picker run through here with the window's prompts and
    // this widget.
    runGuarded(m_prompts, this, action);
}

} // namespace zolvi::tessan
