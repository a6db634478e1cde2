/*
 * Builds the font page: a font name and size written straight into the model's settings, a preview
 * editor with a sample text, and lists of languages and their highlighter attributes. Choosing a
 * language fills the attribute list and gives the preview that language's lexer; choosing an
 * attribute loads its flags and colours into the style boxes and swatches. Every edit of those
 * controls goes through editAttribute, which changes the attribute named by m_language and
 * m_attribute on the host's live highlighters, recolours the preview and tells the host. Only a
 * name and a row are kept, so language() and attribute() look the highlighter up afresh on each
 * call.
 */
#include "app/config/dialog/CzcionkiPage.h"

#include "app/config/Highlighters.h"
#include "app/config/StruckStyles.h"
#include "app/config/dialog/ColorSwatch.h"
#include "app/config/dialog/KonfigHost.h"
#include "app/config/dialog/KonfigModel.h"
#include "platform/desktop/ListChoice.h"
#include "platform/desktop/FieldTabKeys.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zolvi {

namespace {

// Pairs a list caption with the highlighter name that LangBox1 keeps in the item's UserRole and
// language() looks up.
struct Language
{
    const char *name;
    const char *highlighter;
};

const Language kLanguages[] = {
    {"HTML", "Stx_HTML"}, {"CSS", "Stx_CSS"},   {"JS", "Stx_JSC"},     {"VBS", "Stx_VBS"},   {"PAS", "Stx_PAS"},
    {"CPP", "Stx_CPP"},   {"JAVA", "Stx_JAVA"}, {"PERL", "Stx_PERL"},  {"SQL", "Stx_SQL"},   {"PHP", "Stx_PHP"},
    {"ASMPC", "Stx_ASM"}, {"DFM", "Stx_DFM"},   {"INI", "Stx_INI"},    {"PYTHON", "Stx_Python"},
};

const char *const kSample =
    "Wpisz tu fragment tekstu aby zobaczyć, jak będzie podświetlany:\n"
    "<html><body bgcolor=\"#FFFFFF\"><!-- komentarz --><p class=a>Tekst &amp; znaki</p></body></html>\n"
    "program Test; { komentarz }\nbegin\n  WriteLn('Tekst', 10);\nend.\n"
    "[SEKCJA]\n; komentarz\nklucz=wartość\n";

} // namespace

TCzcionkiPage::TCzcionkiPage(KonfigModel &model) : m_model(model)
{
    setObjectName(QStringLiteral("KFCzcionki"));
    KonfigSettings &k = model.settings;

    edFontName = new QFontComboBox;
    edFontName->setObjectName(QStringLiteral("edFontName"));
    edFontName->setCurrentFont(QFont(k.editorFontName));
    // Shows the stored name itself as the edit text, whether or not the list has that family.
    edFontName->setEditText(k.editorFontName);
    edFontSize = new QSpinBox;
    edFontSize->setObjectName(QStringLiteral("edFontSize"));
    // The range is set before the value, so a stored size outside MinFontSize..MaxFontSize is
    // clamped to these bounds.
    edFontSize->setRange(MinFontSize, MaxFontSize);
    edFontSize->setValue(k.editorFontSize);
    // Only what the user changes reaches the model: a stored name the font list does not know is kept.
    connect(edFontName, &QComboBox::editTextChanged, this, [this](const QString &name) {
        m_model.settings.editorFontName = name;
        fontChanged();
    });
    connect(edFontSize, &QSpinBox::valueChanged, this, [this](int size) {
        m_model.settings.editorFontSize = size;
        fontChanged();
    });

    KFEd1 = new QsciScintilla;
    KFEd1->setObjectName(QStringLiteral("KFEd1"));
    KFEd1->setAccessibleName(QStringLiteral("Podgląd"));
    KFEd1->setText(QString::fromUtf8(kSample));
    KFEd1->setFont(QFont(k.editorFontName, k.editorFontSize));
    ShowStruckStyles(KFEd1);
    LeaveFieldWithTab(KFEd1); // a sample to look at: Tab goes on to the next control

    LangBox1 = new QListWidget;
    LangBox1->setObjectName(QStringLiteral("LangBox1"));
    LangBox1->setAccessibleName(QStringLiteral("Języki"));
    for (const Language &l : kLanguages) {
        auto *item = new QListWidgetItem(QString::fromLatin1(l.name), LangBox1);
        // LangBox1Click copies this name into m_language.
        item->setData(Qt::UserRole, QString::fromLatin1(l.highlighter));
    }
    AttribsBox = new QListWidget;
    AttribsBox->setObjectName(QStringLiteral("AttribsBox"));
    AttribsBox->setAccessibleName(QStringLiteral("Atrybuty"));
    // Languages and attributes chosen by key are chosen as by click: colours need no mouse.
    FollowListChoice(LangBox1, {[this](QListWidgetItem *) { LangBox1Click(); }, {}});
    FollowListChoice(AttribsBox, {[this](QListWidgetItem *) { AttribsBoxClick(); }, {}});

    // box is a reference to the page's member pointer, so the loop below creates each check box
    // straight into faBold, faItalic and the others; flag is a member pointer, so one lambda sets
    // whichever flag the row names.
    struct Style
    {
        QCheckBox *&box;
        const char *name;
        const char *caption;
        bool HighlighterAttribute::*flag;
    };
    const Style styles[] = {
        {faBold, "faBold", "Pogrubiony", &HighlighterAttribute::bold},
        {faItalic, "faItalic", "Kursywa", &HighlighterAttribute::italic},
        {faUnder, "faUnder", "Podkreślony", &HighlighterAttribute::underline},
        {faStrike, "faStrike", "Przekreślony", &HighlighterAttribute::strikeOut},
    };
    auto *styleColumn = new QVBoxLayout;
    for (const Style &s : styles) {
        s.box = new QCheckBox(QString::fromUtf8(s.caption));
        s.box->setObjectName(QString::fromLatin1(s.name));
        // flag is captured by value because styles is a local array gone once the constructor
        // returns; clicked, unlike toggled, is not emitted by setChecked, so loading an attribute
        // writes nothing back.
        connect(s.box, &QCheckBox::clicked, this, [this, flag = s.flag](bool on) {
            editAttribute([flag, on](HighlighterAttribute &a) { a.*flag = on; });
        });
        styleColumn->addWidget(s.box);
    }
    clFont = new ColorSwatch(QStringLiteral("clFont"));
    clBack = new ColorSwatch(QStringLiteral("clBack"));
    clFont->setAccessibleName(QStringLiteral("Kolor tekstu"));
    clBack->setAccessibleName(QString::fromUtf8("Kolor tła"));
    connect(clFont, &ColorSwatch::colorChosen, this,
            [this](TColor c) { editAttribute([c](HighlighterAttribute &a) { a.foreground = c; }); });
    connect(clBack, &ColorSwatch::colorChosen, this,
            [this](TColor c) { editAttribute([c](HighlighterAttribute &a) { a.background = c; }); });
    auto *colours = new QFormLayout;
    colours->addRow(QStringLiteral("&Kolor:"), clFont);
    colours->addRow(QStringLiteral("&Tło:"), clBack);
    styleColumn->addLayout(colours);
    styleColumn->addStretch(1);

    // Disabled until an attribute is chosen; AttribsBoxClick enables them.
    setAttributeControlsEnabled(false);

    auto *fonts = new QFormLayout;
    fonts->addRow(QStringLiteral("&Czcionka:"), edFontName);
    fonts->addRow(QStringLiteral("&Rozmiar:"), edFontSize);

    auto *previewBox = new QGroupBox(QStringLiteral("Podgląd"));
    (new QVBoxLayout(previewBox))->addWidget(KFEd1);

    auto *languagesBox = new QGroupBox(QStringLiteral("Języki"));
    auto *languages = new QHBoxLayout(languagesBox);
    languages->addWidget(LangBox1, 2);
    languages->addWidget(AttribsBox, 3);
    languages->addLayout(styleColumn, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fonts);
    layout->addWidget(previewBox, 1);
    layout->addWidget(languagesBox, 1);
}

THighlighter *TCzcionkiPage::language() const
{
    THighlighters *all = m_model.host().highlighters();
    // Before any language is chosen the name is empty and no lookup is made.
    return all && !m_language.isEmpty() ? all->byName(m_language) : nullptr;
}

HighlighterAttribute *TCzcionkiPage::attribute() const
{
    THighlighter *h = language();
    // -1 or a row outside the current attribute list gives nullptr rather than an out-of-range
    // element.
    return h && m_attribute >= 0 && m_attribute < h->attributes().size() ? &h->attributes()[m_attribute] : nullptr;
}

void TCzcionkiPage::setAttributeControlsEnabled(bool enabled)
{
    // The style boxes and swatches act on a chosen attribute only.
    for (QWidget *w : std::initializer_list<QWidget *>{faBold, faItalic, faUnder, faStrike, clFont, clBack})
        w->setEnabled(enabled);
}

void TCzcionkiPage::LangBox1Click()
{
    const QListWidgetItem *item = ChosenLine(LangBox1);
    if (!item)
        return;
    m_language = item->data(Qt::UserRole).toString();
    // The old row belonged to another language, so the controls stay disabled until a new
    // attribute is chosen.
    m_attribute = -1;
    setAttributeControlsEnabled(false);
    THighlighter *h = language();
    {
        // Clearing and refilling the list emits no signals while the blocker lives.
        const QSignalBlocker quiet(AttribsBox);
        AttribsBox->clear();
        if (h)
            for (const HighlighterAttribute &a : h->attributes())
                AttribsBox->addItem(a.name);
    }
    if (!h)
        return;
    // The old lexer is deleted only after the editor has been given the new one, so the editor
    // never holds a deleted lexer.
    QsciLexer *old = KFEd1->lexer();
    KFEd1->setLexer(createLexer(h->lexerClass(), KFEd1));
    delete old;
    recolourPreview();
}

void TCzcionkiPage::AttribsBoxClick()
{
    const QListWidgetItem *item = ChosenLine(AttribsBox);
    if (!item)
        return;
    // The row is an index into attributes() because LangBox1Click added the names in that order.
    m_attribute = AttribsBox->row(item);
    const HighlighterAttribute *a = attribute();
    setAttributeControlsEnabled(a != nullptr);
    if (!a)
        return;
    // setChecked emits no clicked, so these do not go back through editAttribute.
    faBold->setChecked(a->bold);
    faItalic->setChecked(a->italic);
    faUnder->setChecked(a->underline);
    faStrike->setChecked(a->strikeOut);
    clFont->setColor(a->foreground);
    clBack->setColor(a->background);
}

void TCzcionkiPage::editAttribute(const std::function<void(HighlighterAttribute &)> &edit)
{
    HighlighterAttribute *a = attribute();
    if (!a)
        return;
    // The edit acts on the live highlighters; KonfigForm::reject undoes it through
    // KonfigModel::restoreHighlighters.
    edit(*a);
    recolourPreview();
    m_model.host().highlightersChanged();
}

void TCzcionkiPage::fontChanged()
{
    // Both font lambdas store into the settings first, so this reads the new name and size.
    KFEd1->setFont(QFont(m_model.settings.editorFontName, m_model.settings.editorFontSize));
    recolourPreview();
}

void TCzcionkiPage::recolourPreview()
{
    // Before a language is chosen the preview has no lexer and just shows plain text in the set
    // font.
    if (THighlighter *h = language(); h && KFEd1->lexer())
        h->applyTo(KFEd1->lexer(), QFont(m_model.settings.editorFontName, m_model.settings.editorFontSize));
}

// Returns the page as a plain QWidget for the page table; the caller takes it.
QWidget *makeCzcionkiPage(KonfigModel &model)
{
    return new TCzcionkiPage(model);
}

} // namespace zolvi
