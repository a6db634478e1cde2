/*
 * Builds and runs the form generator dialog, which has five tabs (form properties, the element
 * editor, generated code, a browser preview and saved schemas) and insert and cancel buttons. The
 * HTML always comes from the properties tab's controls and the editor's elements. properties()
 * collects the controls, and generate() passes them with the elements to GenerateFormHtml. The
 * code, preview and insert paths each call generate() afresh. Entering a tab starts its work
 * through pageChanged, and F2 to F6 switch tabs through an application-wide key filter. Host must
 * be set before preview or any schema action; without it those paths fill nothing from disk and
 * write nothing.
 */
#include "addons/formgen/FormWindow.h"

#include "addons/formgen/ElementEditor.h"
#include "addons/formgen/FormHost.h"
#include "addons/formgen/FormHtml.h"
#include "addons/formgen/FormPrompts.h"
#include "addons/formgen/FormSchema.h"
#include "platform/files/PlainName.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"
#include "platform/desktop/WindowSize.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zolvi::tessan {

namespace {

// The order matches the addTab calls in the constructor, so each value is also a tab index: F2
// maps to 0 (TabProperties) and F6 to 4 (TabSchemas).
enum Tab { TabProperties, TabElements, TabCode, TabPreview, TabSchemas };

// %1 receives the rejected name, as typed, in saveSchema.
const QString InvalidSchemaName = QStringLiteral(
    "Niepoprawna nazwa schematu: \"%1\". Nazwa nie może być pusta, nie może być \".\" ani \"..\" "
    "i nie może zawierać znaków \"/\" ani \"\\\".");

// A dialog frame: title and close box, no minimise or maximise button (the flags say exactly that).
constexpr Qt::WindowFlags DialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                        | Qt::MSWindowsFixedSizeDialogHint;

// Used for the properties tab's three groups; the schema tab's group is a plain QGroupBox.
QGroupBox *boldGroup(const QString &title, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }")); // the caption only
    return g;
}

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Both the index and the edit text are cleared, so the field starts blank instead of showing the
// first value of the list.
QComboBox *choiceBox(const char *name, const QStringList &values, QWidget *parent)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->addItems(values);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    return combo;
}

// A user's typing or choice in the combo box (never a change made by code) switches the check box on.
// The check box is the combo box's caption: choosing a value ticks it.
void switchOnByUser(QComboBox *combo, QCheckBox *check)
{
    NameCaptionedField(combo, check);
    // activated is emitted only for a user's choice, and textEdited only for typing, so
    // setEditText in setProperties never ticks the check box.
    QObject::connect(combo, &QComboBox::activated, check, [check] { check->setChecked(true); });
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, check, [check] { check->setChecked(true); });
}

} // namespace

Tform_Form1::Tform_Form1(QWidget *owner, FormPrompts &prompts, FormBrowserFactory browserFactory)
    : QDialog(owner, DialogFrame),
      m_prompts(prompts), m_browserFactory(std::move(browserFactory))
{
    setObjectName(QStringLiteral("form_Form1"));
    setWindowTitle(QStringLiteral("Ekspert formularzy"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6); // narrow edges leave the tab captions the room they need

    m_tabs = named(new QTabWidget(this), "Page95Control1");
    m_tabs->setAccessibleName(QStringLiteral("Karty eksperta"));
    m_tabs->addTab(buildPropertiesTab(), QStringLiteral("Właściwości formularza [F2]"));
    // The lambda reads Host at call time, not at construction, because Host is set only after the
    // window is built.
    m_editor = new ElementEditor(m_prompts, [this] { return Host; }, m_tabs);
    m_editor->setObjectName(QStringLiteral("Tab95Sheet2"));
    m_tabs->addTab(m_editor, QStringLiteral("Elementy formularza [F3]"));

    auto *codeTab = named(new QWidget(m_tabs), "tabkod");
    auto *codeLayout = new QVBoxLayout(codeTab);
    m_code = named(new QsciScintilla(codeTab), "Kod");
    m_code->setAccessibleName(QStringLiteral("Kod formularza"));
    QFont mono(QStringLiteral("Courier New"), 10);
    mono.setStyleHint(QFont::TypeWriter);
    m_code->setFont(mono);
    m_code->setMarginsFont(mono);
    m_code->setMarginType(0, QsciScintilla::NumberMargin);
    // The margin is sized for four digits of line numbers.
    m_code->setMarginWidth(0, QStringLiteral("0000"));
    m_code->setMarginLineNumbers(0, true);
    // New lines typed in the editor are CR LF.
    m_code->setEolMode(QsciScintilla::EolWindows);
    codeLayout->addWidget(m_code);
    m_tabs->addTab(codeTab, QStringLiteral("Kod [F4]"));

    m_viewPage = named(new QWidget(m_tabs), "ViewPage");
    // The layout is owned by the page, where the preview browser is later created by
    // m_browserFactory.
    new QVBoxLayout(m_viewPage);
    m_tabs->addTab(m_viewPage, QStringLiteral("Podgląd [F5]"));
    m_tabs->addTab(buildSchemaTab(), QStringLiteral("Schematy [F6]"));
    layout->addWidget(m_tabs, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *insertButton = named(new QToolButton(this), "Office97Button1");
    insertButton->setText(QStringLiteral("&Wstaw"));
    auto *cancelButton = named(new QToolButton(this), "Office97Button2");
    cancelButton->setText(QStringLiteral("&Cofnij"));
    for (QToolButton *b : {insertButton, cancelButton}) {
        b->setMinimumSize(90, 30);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    // Insert goes through guarded; cancel only clears OK and closes with reject.
    connect(insertButton, &QToolButton::clicked, this, [this] { guarded([this] { insert(); }); });
    connect(cancelButton, &QToolButton::clicked, this, [this] {
        OK = false;
        reject();
    });

    // The window sees every key before its controls.
    qApp->installEventFilter(this);
    // A dialog frame of fixed size: larger only where the controls need it or every tab caption to be
    // shown, and never larger than the screen when the controls can do with less (the tabs then scroll).
    const QMargins margins = layout->contentsMargins();
    // Example: with a tab bar hint of 700 pixels, the width becomes 700 + 6 + 6 = 712, since 651
    // is smaller.
    QSize size = QSize(651, 365).expandedTo(minimumSizeHint());
    size.setWidth(std::max(size.width(), m_tabs->tabBar()->sizeHint().width() + margins.left() + margins.right()));
    // The second expandedTo lets the controls' minimum win over the screen bound applied by
    // SizeOnScreen.
    setFixedSize(SizeOnScreen(size, screen()).expandedTo(minimumSizeHint()));
    // Connected only after every addTab, so the currentChanged emitted when the first tab was
    // added never reached pageChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { guarded([this, index] { pageChanged(index); }); });
}

Tform_Form1::~Tform_Form1() = default;

bool Tform_Form1::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the whole application, so it sees key presses for every object of
    // every window.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    // The cast is sound because isWidgetType was checked above.
    auto *target = static_cast<QWidget *>(watched);
    if (target->window() != this) // the window's own controls only, not its input and message boxes
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Relies on Qt::Key_F2 to Key_F6 being consecutive: F4 gives 2, the code tab.
    if (key >= Qt::Key_F2 && key <= Qt::Key_F6) {
        m_tabs->setCurrentIndex(key - Qt::Key_F2);
        return true;
    }
    if (key == Qt::Key_Escape) {
        // Escape closes the window without touching OK, which stays false unless insert ran.
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event); // F7 and every other key go on to the control
}

QWidget *Tform_Form1::buildPropertiesTab()
{
    auto *tab = named(new QFrame(m_tabs), "Tab95Sheet1");
    static_cast<QFrame *>(tab)->setFrameShape(QFrame::Panel);
    auto *layout = new QVBoxLayout(tab);
    auto *title = new QLabel(QStringLiteral("Ekspert Formularzy"), tab);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(48);
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    auto *formGroup = boldGroup(QStringLiteral("Właściwości formularza"), tab);
    auto *g = new QGridLayout(formGroup);
    // The address starts as real text, not a placeholder, so properties() returns it until the
    // user changes it.
    m_address = named(new QLineEdit(QStringLiteral("Wpisz adres pocztowy"), formGroup), "Edit1");
    auto *addressLabel = new QLabel(QStringLiteral("Adres"), formGroup);
    addressLabel->setBuddy(m_address);
    g->addWidget(addressLabel, 0, 0);
    g->addWidget(m_address, 0, 1, 1, 2);
    m_address->setMinimumWidth(160);
    m_post = named(new QRadioButton(QStringLiteral("Post"), formGroup), "post");
    m_get = named(new QRadioButton(QStringLiteral("Get"), formGroup), "get");
    m_post->setChecked(true);
    auto *methodLabel = new QLabel(QStringLiteral("Metoda"), formGroup);
    // The label's mnemonic moves focus to the Post button.
    methodLabel->setBuddy(m_post);
    g->addWidget(methodLabel, 1, 0);
    g->addWidget(m_post, 1, 1);
    g->addWidget(m_get, 1, 2);
    m_targetOn = named(new QCheckBox(QStringLiteral("Okno docelowe"), formGroup), "fr_cel");
    m_target = choiceBox("fr_targ", TargetValues(), formGroup);
    g->addWidget(m_targetOn, 2, 0);
    g->addWidget(m_target, 2, 1, 1, 2);
    m_plainText = named(new QCheckBox(QStringLiteral("Wysyłaj jako plain tekst"), formGroup), "fr_plaintxt");
    m_plainText->setToolTip(QStringLiteral("enctype=\"text/plain\""));
    g->addWidget(m_plainText, 3, 0, 1, 3);
    row->addWidget(formGroup);
    auto *buttonsColumn = new QVBoxLayout; // the two button groups one above the other: a narrow window
    row->addLayout(buttonsColumn);

    // Both button groups caption their fields "Napis" and "Wyrównanie": the accessible names say whose.
    const auto buttonGroup = [&](const QString &title, const QString &whose, const char *textName, const QString &text,
                                 const char *checkName, const char *alignName, QLineEdit *&edit, QCheckBox *&check,
                                 QComboBox *&align) {
        auto *group = boldGroup(title, tab);
        auto *grid = new QGridLayout(group);
        edit = named(new QLineEdit(text, group), textName);
        check = named(new QCheckBox(QStringLiteral("Wyrównanie"), group), checkName);
        align = choiceBox(alignName, AlignValues(), group);
        auto *textLabel = new QLabel(QStringLiteral("Napis"), group);
        textLabel->setBuddy(edit);
        edit->setAccessibleName(QStringLiteral("Napis ") + whose);
        check->setAccessibleName(QStringLiteral("Wyrównanie ") + whose);
        grid->addWidget(textLabel, 0, 0);
        grid->addWidget(edit, 0, 1);
        grid->addWidget(check, 1, 0);
        grid->addWidget(align, 1, 1);
        buttonsColumn->addWidget(group);
    };
    buttonGroup(QStringLiteral("Przycisk wymazujący  [reset]"), QStringLiteral("przycisku wymazującego"), "rs_text",
                QStringLiteral("Zresetuj"), "rs_isalign", "rs_align", m_resetText, m_resetIsAlign, m_resetAlign);
    buttonGroup(QStringLiteral("Przycisk wysyłający  [submit]"), QStringLiteral("przycisku wysyłającego"), "sb_text",
                QStringLiteral("Wyślij dane"), "sb_isalign", "sb_align", m_submitText, m_submitIsAlign,
                m_submitAlign);
    // Called only after all three combo boxes and their check boxes exist.
    switchOnByUser(m_target, m_targetOn);
    switchOnByUser(m_resetAlign, m_resetIsAlign);
    switchOnByUser(m_submitAlign, m_submitIsAlign);
    layout->addStretch();
    return tab;
}

QWidget *Tform_Form1::buildSchemaTab()
{
    auto *tab = named(new QWidget(m_tabs), "SchPage");
    auto *layout = new QVBoxLayout(tab);
    auto *group = new QGroupBox(QStringLiteral("Schematy"), tab);
    auto *g = new QVBoxLayout(group);
    auto *buttons = new QHBoxLayout;
    auto *save = named(new QToolButton(group), "RxSpeedButton22");
    save->setText(QStringLiteral("Zapisz aktualny formularz"));
    auto *remove = named(new QToolButton(group), "RxSpeedButton21");
    remove->setText(QStringLiteral("Usuń schemat"));
    for (QToolButton *b : {save, remove})
        buttons->addWidget(b);
    buttons->addStretch();
    g->addLayout(buttons);
    m_themes = named(new QListWidget(group), "Themes");
    m_themes->setAccessibleName(QStringLiteral("Lista schematów"));
    g->addWidget(m_themes);
    layout->addWidget(group);
    connect(save, &QToolButton::clicked, this, [this] { guarded([this] { saveSchema(); }); });
    connect(remove, &QToolButton::clicked, this, [this] { guarded([this] { deleteSchema(); }); });
    // A single click on a name loads that schema at once.
    connect(m_themes, &QListWidget::itemClicked, this, [this] { guarded([this] { loadSchema(); }); });
    return tab;
}

FormProperties Tform_Form1::properties() const
{
    FormProperties form;
    form.address = m_address->text();
    form.post = m_post->isChecked();
    form.get = m_get->isChecked();
    form.targetOn = m_targetOn->isChecked();
    // For an editable combo box, currentText is the typed edit text, which may not be one of the
    // listed values.
    form.target = m_target->currentText();
    form.plainText = m_plainText->isChecked();
    form.resetText = m_resetText->text();
    form.resetIsAlign = m_resetIsAlign->isChecked();
    form.resetAlign = m_resetAlign->currentText();
    form.submitText = m_submitText->text();
    form.submitIsAlign = m_submitIsAlign->isChecked();
    form.submitAlign = m_submitAlign->currentText();
    return form;
}

void Tform_Form1::setProperties(const FormProperties &form)
{
    m_address->setText(form.address);
    // A damaged schema may choose neither method.
    m_post->setAutoExclusive(false);
    m_get->setAutoExclusive(false);
    // Post is checked only when Get is not, so both are never checked. Example: post and get both
    // true gives Get checked and Post clear; both false leaves neither checked.
    m_post->setChecked(form.post && !form.get);
    m_get->setChecked(form.get);
    m_post->setAutoExclusive(true);
    m_get->setAutoExclusive(true);
    m_targetOn->setChecked(form.targetOn);
    // setEditText is a change made by code, so it never ticks m_targetOn; the check box keeps only
    // form.targetOn.
    m_target->setEditText(form.target);
    m_plainText->setChecked(form.plainText);
    m_resetText->setText(form.resetText);
    m_resetIsAlign->setChecked(form.resetIsAlign);
    m_resetAlign->setEditText(form.resetAlign);
    m_submitText->setText(form.submitText);
    m_submitIsAlign->setChecked(form.submitIsAlign);
    m_submitAlign->setEditText(form.submitAlign);
}

QString Tform_Form1::generate() const
{
    return GenerateFormHtml(properties(), m_editor->elements());
}

void Tform_Form1::insert()
{
    // Html is set before OK and accept, so the caller reads both after exec returns.
    Html = generate();
    OK = true;
    accept();
}

void Tform_Form1::pageChanged(int index)
{
    switch (index) {
    case TabCode: showCode(); break;
    case TabPreview: preview(); break;
    case TabSchemas: listSchemas(); break;
    // The properties and elements tabs need no work on entry.
    default: break;
    }
}

void Tform_Form1::showCode()
{
    m_code->setText(generate());
}

void Tform_Form1::preview()
{
    const QString page = PreviewPage(generate());
    // The code editor receives the full preview page, which stays there until the code tab is
    // entered again and showCode regenerates it.
    m_code->setText(page);
    // Without Host there is no program path for the preview file, so only the editor text is
    // updated.
    if (!Host)
        return;
    const QString file = PreviewFilePath(Host->programPath());
    writeFileBytes(file, PreviewFileBytes(m_code->text()));
    if (!m_browser)
        m_browser = m_browserFactory(m_viewPage);
    if (m_browser)
        m_browser->navigate(nativePath(file));
}

QString Tform_Form1::schemaFolder() const
{
    // An empty folder without Host; each caller checks Host first.
    return Host ? SchemaFolder(Host->programPath()) : QString();
}

void Tform_Form1::listSchemas()
{
    // Cleared first so that repeated visits do not repeat the names.
    m_themes->clear();
    if (Host)
        m_themes->addItems(ListSchemas(schemaFolder()));
}

void Tform_Form1::saveSchema()
{
    if (!Host)
        return;
    QString name = QStringLiteral("Nowy schemat");
    // The name field starts as "Nowy schemat"; returning false from inputQuery means the user
    // cancelled, and nothing is saved.
    if (!m_prompts.inputQuery(this, QStringLiteral("Zapis schematu"), QStringLiteral("podaj nazwę schematu"), name))
        return;
    // Names that isPlainName refuses are reported and never reach SchemaFile.
    if (!isPlainName(name)) {
        m_prompts.showError(this, InvalidSchemaName.arg(name));
        return;
    }
    SaveSchema(SchemaFile(schemaFolder(), name), properties(), m_editor->elements());
    // Refreshes the list so the new schema appears at once.
    listSchemas();
}

void Tform_Form1::loadSchema()
{
    QListWidgetItem *item = m_themes->currentItem();
    // The clicked item must still be selected; a current item without a selection loads nothing.
    if (!Host || !item || !item->isSelected())
        return;
    // LoadSchema starts from the current controls, so on success setProperties writes back
    // whatever LoadSchema left in form.
    FormProperties form = properties();
    if (!LoadSchema(SchemaFile(schemaFolder(), item->text()), form, m_editor->elements())) {
        listSchemas(); // the file is gone: the list follows, the form stays
        return;
    }
    setProperties(form);
    // Refreshes the editor's list after its elements were loaded.
    m_editor->rebuildList();
}

void Tform_Form1::deleteSchema()
{
    QListWidgetItem *item = m_themes->currentItem();
    if (!Host || !item || !item->isSelected())
        return;
    // The name is taken before the question, which runs through Host while the item is still
    // current.
    const QString name = item->text();
    // getBoolean returning 1 stands for the first button, "&Tak"; any other value keeps the
    // schema.
    if (Host->getBoolean(QStringLiteral("Czy na pewno usunąć ten schemat"), QStringLiteral("&Tak"),
                         QStringLiteral("&Nie")) != 1)
        return;
    DeleteSchema(SchemaFile(schemaFolder(), name));
    listSchemas();
}

void Tform_Form1::guarded(const std::function<void()> &action)
{
    // Insert, the schema buttons, the list click and tab changes all reach their work through
    // here, with m_prompts and this window.
    runGuarded(m_prompts, this, action);
}

} // namespace zolvi::tessan
