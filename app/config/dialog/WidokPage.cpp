/*
 * Builds the "Widok" page and the editable library chooser it uses. The check boxes, the tool-tab
 * list, the gutter colour swatch, the two library choosers and the font button each write into the
 * model's settings as soon as the user changes them. The page therefore keeps only a reference to
 * the model, not copies of its values. Each chooser rereads its folder every time its list drops
 * down.
 */
#include "app/config/dialog/WidokPage.h"

#include "app/config/dialog/ColorSwatch.h"
#include "app/config/dialog/KonfigControls.h"
#include "app/config/dialog/KonfigModel.h"
#include "app/plugins/DialogLibraries.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// The captions of the tool-tab list, in the order of KonfigSettings::toolTabs. An item's row is
// the index of its flag.
const char *const kToolTabs[KonfigToolTabCount] = {"Pliki", "Otwarte", "Dodatki", "Snippety", "HTML", "Listy", "Znajdź"};

} // namespace

// The lambda holds value, a field of the model's settings, by reference, so that field must
// outlive the chooser.
LibraryChooser::LibraryChooser(const QString &objectName, QString folder, QString &value) : m_folder(std::move(folder))
{
    setObjectName(objectName);
    setEditable(true);
    // This is set before the connect, so the starting text is not written back into value.
    setEditText(value);
    connect(this, &QComboBox::editTextChanged, this, [&value](const QString &text) { value = text; });
}

void LibraryChooser::showPopup()
{
    // clear() and addItems change the edit text of an editable combo box. The typed text is
    // therefore saved here and put back after the list is refreshed.
    const QString text = currentText();
    clear();
    // The list is read afresh here, so a library added to the folder while the dialog is open
    // shows up at the next drop-down.
    addItems(KonfigModel::libraryNames(m_folder));
    setEditText(text);
    QComboBox::showPopup();
}

TWidokPage::TWidokPage(KonfigModel &model) : m_model(model)
{
    setObjectName(QStringLiteral("KFWidok"));
    KonfigSettings &k = model.settings;
    KFWidok_MaxWin = boundCheckBox("KFWidok_MaxWin", "Uruchamiaj w zmaksymalizowanym oknie", k.maxWin);
    KFWidok_Buttons = boundCheckBox("KFWidok_Buttons", "Wyświetlaj nazwy dokumentów jako przyciski", k.buttons);
    KFWidok_RightTabs = boundCheckBox("KFWidok_RightTabs", "Wyświetlaj zakładki narzędziowe z prawej strony", k.rightTabs);
    KFWidok_Hints = boundCheckBox("KFWidok_Hints", "Wyświetlaj okienko podpowiedzi", k.hints);
    KFWidok_hidemenus = boundCheckBox("KFWidok_hidemenus", "Ukrywaj zbędne pozycje w menu", k.hideMenus);
    // This box is never put in a layout, so it takes the page as its parent here instead.
    KFWidok_HideBars = boundCheckBox("KFWidok_HideBars", "Ukrywaj zbędne paski narzędziowe", k.hideBars, this);
    KFWidok_HideBars->setVisible(false);

    KFWidok_ToolTabs = new QListWidget;
    KFWidok_ToolTabs->setObjectName(QStringLiteral("KFWidok_ToolTabs"));
    KFWidok_ToolTabs->setAccessibleName(QStringLiteral("Widoczne zakładki"));
    // Each item is user-checkable, and it starts in the state of its toolTabs flag.
    for (int i = 0; i < KonfigToolTabCount; ++i) {
        auto *item = new QListWidgetItem(QString::fromUtf8(kToolTabs[i]), KFWidok_ToolTabs);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(k.toolTabs[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    }
    // This is connected after the loop, so the setCheckState calls above do not write back. Row i
    // of the list updates toolTabs[i].
    connect(KFWidok_ToolTabs, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        m_model.settings.toolTabs[size_t(KFWidok_ToolTabs->row(item))] = item->checkState() == Qt::Checked;
    });
    auto *tabsBox = new QGroupBox(QStringLiteral("Widoczne zakładki"));
    (new QVBoxLayout(tabsBox))->addWidget(KFWidok_ToolTabs);

    KFGutter_show = boundCheckBox("KFGutter_show", "Wyświetlaj", k.gutterShow);
    KFGutter_Numbers = boundCheckBox("KFGutter_Numbers", "Pokazuj numer linii", k.gutterNumbers);
    KFGutter_ZeroStart = boundCheckBox("KFGutter_ZeroStart", "Numeruj linie od zera", k.gutterZeroStart);
    KFGutter_Color = new ColorSwatch(QStringLiteral("KFGutter_Color"));
    KFGutter_Color->setAccessibleName(QStringLiteral("Kolor marginesu"));
    KFGutter_Color->setColor(k.gutterColor);
    // Only a colour the user chooses reaches the model. The initial setColor above comes before
    // this connect.
    connect(KFGutter_Color, &ColorSwatch::colorChosen, this, [this](TColor c) { m_model.settings.gutterColor = c; });
    auto *gutterBox = new QGroupBox(QStringLiteral("Margines"));
    auto *gutter = new QFormLayout(gutterBox);
    gutter->addRow(KFGutter_show);
    gutter->addRow(KFGutter_Numbers);
    gutter->addRow(KFGutter_ZeroStart);
    gutter->addRow(QStringLiteral("&Kolor:"), KFGutter_Color);

    auto *hideBox = new QGroupBox(QStringLiteral("Dopasowywanie interfejsu do edytowanych dokumentów"));
    auto *hide = new QVBoxLayout(hideBox);
    hide->addWidget(KFWidok_hidemenus);

    KFWidok_cbUILib = new LibraryChooser(QStringLiteral("KFWidok_cbUILib"), UILibFolder(), k.uilib);
    KFWidok_cbFilesLib = new LibraryChooser(QStringLiteral("KFWidok_cbFilesLib"), FilesLibFolder(), k.filedlg);
    auto *libBox = new QGroupBox(QStringLiteral(" Interfejst użytkownika "));
    auto *libs = new QFormLayout(libBox);
    libs->addRow(QStringLiteral("&Biblioteka dialogu z użytkownikiem:"), KFWidok_cbUILib);
    libs->addRow(QStringLiteral("&Dialog otwarcia i zapisywania plików:"), KFWidok_cbFilesLib);

    KFWidok_Font = new QPushButton(QStringLiteral("Czcionka programu"));
    KFWidok_Font->setObjectName(QStringLiteral("KFWidok_Font"));
    // The button shows the window font in that font. Its font is also the starting choice of the
    // dialog in KFWidok_FontClick.
    KFWidok_Font->setFont(QFont(k.formFontName, k.formFontSize));
    connect(KFWidok_Font, &QPushButton::clicked, this, [this] { KFWidok_FontClick(); });

    auto *gutterColumn = new QVBoxLayout;
    gutterColumn->addWidget(gutterBox);
    gutterColumn->addWidget(KFWidok_Font, 0, Qt::AlignLeft);
    gutterColumn->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(tabsBox, 1);
    bottom->addLayout(gutterColumn, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The casts give the initializer list a single element type.
    for (QWidget *w : {static_cast<QWidget *>(KFWidok_MaxWin), static_cast<QWidget *>(KFWidok_Buttons),
                       static_cast<QWidget *>(KFWidok_RightTabs), static_cast<QWidget *>(KFWidok_Hints),
                       static_cast<QWidget *>(hideBox), static_cast<QWidget *>(libBox)})
        layout->addWidget(w);
    layout->addLayout(bottom, 1);
}

void TWidokPage::KFWidok_FontClick()
{
    // The modal font dialog runs its own event loop, in which the page may be deleted. After a
    // cancel (ok false) or a deletion, nothing is stored.
    QPointer<TWidokPage> self(this);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, KFWidok_Font->font(), this, QStringLiteral("Czcionka programu"));
    if (!ok || !self)
        return;
    KFWidok_Font->setFont(font);
    m_model.settings.formFontName = font.family();
    m_model.settings.formFontSize = font.pointSize();
}

QWidget *makeWidokPage(KonfigModel &model)
{
    return new TWidokPage(model);
}

} // namespace zolvi
