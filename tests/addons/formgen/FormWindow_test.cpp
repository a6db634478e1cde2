// The generator window over stand-ins: properties, element pages, code, preview and schemas.
#include "support/formgen/FormFakes.h"
#include "support/dialogs/DialogDriver.h"
#include "addons/formgen/ElementEditor.h"
#include "addons/formgen/FormHtml.h"
#include "addons/formgen/FormWindow.h"

#include "support/AccessibleTree.h"
#include "support/Buddies.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace testing_dialogs;
using namespace testing_formgen;
using namespace zolvi::tessan;

namespace {

const QString Head = QStringLiteral("<!-- Formularz wstawiony z programu \"ZOLVI\"  -->\r\n");

// Each test gets a fresh temporary program folder that already holds Data/Temp and
// Data/schematy/forms. It also gets a shown window wired to the host, the prompts and a browser
// factory kept as members, so a test can read back what was asked, which files were navigated to
// and how many browsers were built.
class FormWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        // The trailing slash lets relative names such as "Data/Temp/form.html" be appended
        // directly, both here and in fileBytes.
        program = dir.path() + "/";
        // Both folders must exist before the window writes into them. CodeAndPreviewAreBuiltAfresh
        // later removes Data/Temp to make the preview fail.
        ASSERT_TRUE(QDir().mkpath(program + "Data/Temp"));
        ASSERT_TRUE(QDir().mkpath(program + "Data/schematy/forms"));
        // The host gets the same folder, so the paths the window uses and the paths these tests
        // check are the same.
        host.path = program;
        // The browser factory appends each navigated path to navigated and counts each browser
        // made in browsersMade. No browser exists until a preview is shown.
        window = std::make_unique<Tform_Form1>(nullptr, prompts, fakeBrowsers(navigated, browsersMade));
        window->Host = &host;
        // The window is shown so that visibility, tab bar geometry and item rectangles are real.
        // Tests check isVisible after Wstaw or Esc, and clickRow needs laid-out rows.
        window->show();
    }
    // Looks a widget up by object name. A missing one records a failure that names it, and the
    // call returns null.
    template <class T> T *find(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QListWidget *list() const { return window->editor().list(); }
    // The object name of the page the Set1 stack shows, such as "None" when no element is
    // selected, or "Tekst3" and "Image6" for element pages.
    QString shownPage() const { return find<QStackedWidget>("Set1")->currentWidget()->objectName(); }
    // Clicks any button by object name. It is used for adding, deleting, saving and choosing
    // alike, not only for adding.
    void add(const char *button) { find<QAbstractButton>(button)->click(); }
    // A mouse click on an item of a list (press selects, release shows the page).
    static void clickRow(QListWidget *l, int row)
    {
        // The point is the centre of the item's rectangle in viewport coordinates. The events go
        // to the viewport because that is the widget that receives a list's mouse input.
        const QPoint p = l->visualItemRect(l->item(row)).center();
        // The press carries LeftButton in its held buttons and the release carries NoButton, as a
        // real click does. The selection changes on press and the page changes on release.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, l->viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(l->viewport(), &e);
        }
    }
    // Sends a press and then a release to the same target. Both are needed because some handlers,
    // such as the element list's page switch, act on the release.
    static void key(QWidget *target, int k, const QString &text = QString())
    {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, k, Qt::NoModifier, text);
            QApplication::sendEvent(target, &e);
        }
    }
    // Each character goes as a key event with key code 0 and the character as its text. A line
    // edit then inserts it as typed input, which counts as a user's edit: typing into rs_align
    // switches rs_isalign on, while setEditText on t_align leaves t_isalign off.
    static void type(QWidget *target, const QString &text)
    {
        for (QChar c : text)
            key(target, 0, QString(c));
    }
    QByteArray fileBytes(const QString &relative) const
    {
        QFile f(program + relative);
        // A missing or unreadable file yields an empty array, so a comparison fails instead of the
        // test stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString program;
    FakeHost host;
    FakePrompts prompts;
    QStringList navigated;
    int browsersMade = 0;
    // Declared last, so it is destroyed first, before the host, the prompts and the navigated list
    // it refers to.
    std::unique_ptr<Tform_Form1> window;
};

} // namespace

TEST_F(FormWindowTest, InsertHandsBackTheFormAndCancelNothing)
{
    EXPECT_EQ(window->windowTitle(), "Ekspert formularzy");
    EXPECT_EQ(find<QTabWidget>("Page95Control1")->currentIndex(), 0);
    EXPECT_FALSE(window->OK);
    EXPECT_TRUE(window->Html.isEmpty());
    click(window.get(), "Wstaw");
    EXPECT_TRUE(window->OK);
    // Wstaw with nothing changed hands back exactly what GenerateFormHtml gives for default
    // properties and an empty element list.
    EXPECT_EQ(window->Html, GenerateFormHtml(FormProperties(), FormElementList()));
    EXPECT_FALSE(window->isVisible());

    // This second window has no Host assigned and is only cancelled.
    Tform_Form1 other(nullptr, prompts, fakeBrowsers(navigated, browsersMade));
    other.show();
    click(&other, "Cofnij");
    EXPECT_FALSE(other.OK);
    EXPECT_TRUE(other.Html.isEmpty());
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_EQ(browsersMade, 0); // no browser without a preview
}

// The schema's name prompt is wide enough for its title: the text in bold beside a frame's icon and
// three buttons.
TEST_F(FormWindowTest, TheSchemaPromptShowsItsWholeTitle)
{
    int width = 0;
    QString title;
    // Runs when the prompt opens. It records the prompt's width and caption, then cancels so
    // inputQuery returns.
    whenModalShows([&](QWidget *d) {
        width = d->width();
        title = d->windowTitle();
        click(d, "Anuluj");
    });
    QString name = "Nowy schemat";
    EXPECT_FALSE(zolvi::tessan::makeQtPrompts()->inputQuery(window.get(), "Zapis schematu", "podaj nazwę schematu", name));
    EXPECT_EQ(title, "Zapis schematu");
    QFont bold = window->font();
    bold.setBold(true);
    // The bound is the bold caption's advance plus 4 * 32 pixels. For example, a caption 150
    // pixels wide needs a prompt of at least 278.
    EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 4 * 32);
}

TEST_F(FormWindowTest, EveryFieldHasItsLabel)
{
    EXPECT_EQ(zolvi::test::FieldsWithoutLabel(window.get()), QStringList());
    EXPECT_EQ(zolvi::test::LabelOf(window.get(), find<QLineEdit>("bt_nam")), QStringLiteral("Nazwa:"));
    EXPECT_EQ(zolvi::test::LabelOf(window.get(), find<QLineEdit>("Edit1")), QStringLiteral("Adres"));
}

// A dialog frame without minimise and maximise; buttons that look like buttons; every control of every
// tab and element page named once for a screen reader.
TEST_F(FormWindowTest, AFixedDialogWhoseControlsAreNamedOnce)
{
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // With autoRaise off, these tool buttons draw their frame at all times, not only under the
    // mouse.
    for (const char *name : {"Office97Button1", "Office97Button2", "RxSpeedButton22", "RxSpeedButton21",
                             "RxSpeedButton14", "RxSpeedButton12"})
        EXPECT_FALSE(find<QToolButton>(name)->autoRaise()) << name;

    // Runs both name checks and tags any failure with the tab or page it was found on.
    const auto noFaults = [this](const std::string &where) {
        EXPECT_EQ(zolvi::test::UnnamedControls(window.get()), QStringList()) << where;
        EXPECT_EQ(zolvi::test::SameNamedControls(window.get()), QStringList()) << where;
    };
    auto *tabs = find<QTabWidget>("Page95Control1");
    // Each tab is made current in turn, so the checks run once for each tab.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        noFaults("tab " + std::to_string(tab));
    }
    tabs->setCurrentIndex(1);
    // RxSpeedButton1 to RxSpeedButton10 are clicked in turn. Each row this adds is then clicked
    // below, so the page of each element kind is shown and checked.
    for (int i = 1; i <= 10; ++i)
        add(("RxSpeedButton" + std::to_string(i)).c_str());
    for (int row = 0; row < list()->count(); ++row) {
        clickRow(list(), row);
        noFaults(shownPage().toStdString());
    }
}

// The window fits a 1024x768 screen at scale 1.5 (683x512 logical) and, where the screen has room,
// shows every tab caption without scrolling.
TEST_F(FormWindowTest, FitsASmallScreenAndShowsEveryTab)
{
    const QSize least = window->minimumSizeHint();
    // Integer division gives 1024 * 2 / 3 = 682 and 768 * 2 / 3 = 512, so the bounds are 666 wide
    // and 472 high.
    EXPECT_LE(least.width(), 1024 * 2 / 3 - 16);
    EXPECT_LE(least.height(), 768 * 2 / 3 - 40);
    EXPECT_LE(window->width(), window->screen()->availableGeometry().width());

    auto *bar = find<QTabWidget>("Page95Control1")->tabBar();
    // The tab caption checks only make sense on a screen at least 700 wide, so a narrower screen
    // stops the test here.
    ASSERT_GE(window->screen()->availableGeometry().width(), 700);
    EXPECT_GE(window->width(), 651);
    // The last tab's right edge lies inside the bar, and the bar's scroll button, found by its
    // object name, stays hidden.
    EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width());
    EXPECT_FALSE(bar->findChild<QToolButton *>("ScrollRightButton")->isVisible());
}

TEST_F(FormWindowTest, ChoosingATargetOrAlignmentSwitchesItsCheckBoxOn)
{
    auto *targ = find<QComboBox>("fr_targ");
    auto *cel = find<QCheckBox>("fr_cel");
    targ->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
    // would emit it.
    emit targ->activated(2); // the user's choice
    EXPECT_TRUE(cel->isChecked());
    cel->setChecked(false);
    // setEditText counts as a change by code, so fr_cel stays off.
    targ->setEditText("_top"); // a change by code switches nothing
    EXPECT_FALSE(cel->isChecked());
    type(find<QComboBox>("rs_align")->lineEdit(), "left");
    EXPECT_TRUE(find<QCheckBox>("rs_isalign")->isChecked());
    // Each field has its own alignment check box, so typing into rs_align leaves sb_isalign alone.
    EXPECT_FALSE(find<QCheckBox>("sb_isalign")->isChecked());

    FormProperties form;
    form.post = false;
    form.get = false;
    form.submitAlign = "right";
    // Neither method is chosen and only the alignment text is set. Both radios end up off, and the
    // text alone does not switch sb_isalign on.
    window->setProperties(form);
    EXPECT_FALSE(find<QRadioButton>("post")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("get")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("sb_isalign")->isChecked());
    // With neither POST nor GET chosen, the generated form uses GET.
    EXPECT_TRUE(window->generate().contains("METHOD=\"GET\""));
    find<QRadioButton>("post")->click();
    // Clicking post still turns get off, so the two stay one exclusive group after setProperties
    // cleared both.
    EXPECT_FALSE(find<QRadioButton>("get")->isChecked()); // still one group
}

TEST_F(FormWindowTest, ElementPagesWriteIntoTheSelectedElement)
{
    add("RxSpeedButton4"); // Tekst krótki
    add("RxSpeedButton9"); // Obrazek
    add("RxSpeedButton7"); // Tekst długi
    ASSERT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->item(0)->text(), "Tekst krótki");
    EXPECT_TRUE(list()->selectedItems().isEmpty()); // adding selects nothing
    EXPECT_EQ(shownPage(), "None");

    // No selection: typing into a page changes no element.
    find<QLineEdit>("t_nam")->setText("nic");
    // Clicking the row loads its element into the page, replacing the earlier "nic" with the
    // element's own "wpisz_nazwe". This proves the earlier typing changed nothing.
    clickRow(list(), 0);
    EXPECT_EQ(shownPage(), "Tekst3");
    EXPECT_EQ(find<QLineEdit>("t_nam")->text(), "wpisz_nazwe");
    // Each edit below writes straight into the selected element. MaxLength is kept as text, so
    // "abc" is stored as it is.
    find<QCheckBox>("t_ismaxlength")->setChecked(true);
    find<QLineEdit>("t_maxlength")->setText("abc");
    find<QCheckBox>("t_issize")->setChecked(true);
    find<QComboBox>("t_align")->setEditText("top"); // its check box stays off
    EXPECT_FALSE(find<QCheckBox>("t_isalign")->isChecked());
    // Rows follow the element order, so row 0 is the "Tekst krótki" element added first, and the
    // cast matches it.
    auto &text = static_cast<TFTekst &>(*window->editor().elements().Element(0));
    EXPECT_TRUE(text.IsMaxLength);
    EXPECT_EQ(text.MaxLength, "abc");
    EXPECT_TRUE(text.IsSize);
    EXPECT_EQ(text.Align, "top");
    EXPECT_FALSE(text.IsAlign);

    // The image page: the value edit writes only the value.
    clickRow(list(), 1);
    EXPECT_EQ(shownPage(), "Image6");
    find<QLineEdit>("img_val")->setText("v");
    auto &image = static_cast<TFImage &>(*window->editor().elements().Element(1));
    EXPECT_EQ(image.NameAttr, "wpisz_nazwe");
    EXPECT_EQ(image.ValueAttr, "v");

    // The picture chooser: its full path ends up as the file name only; other answers change nothing.
    host.pictureValue = "/home/ja/obrazy/logo.gif";
    // An answer of 1 accepts the chosen path. Only the part after the last slash is stored in Src.
    host.pictureAnswer = 1;
    add("RxSpeedButton18");
    EXPECT_EQ(image.Src, "logo.gif");
    // The host records each call as its name and arguments joined by "|".
    EXPECT_EQ(host.asked.last(), "Program_SpecialString|GetPicture|");
    host.pictureAnswer = 0;
    host.pictureValue = "/x/inny.gif";
    add("RxSpeedButton18");
    EXPECT_EQ(image.Src, "logo.gif");

    // The text area: arrow keys move the selection, the page follows on release; showing changes nothing.
    auto &area = static_cast<TFLongtx &>(*window->editor().elements().Element(2));
    // These values are set on the element directly, before its page is shown, to prove that
    // showing the page reads them and does not change them.
    area.Rows = "5";
    area.Cols = "40";
    // Down moves the selection from row 1 to row 2. key() also sends the release, on which the
    // page follows.
    key(list(), Qt::Key_Down);
    EXPECT_EQ(shownPage(), "tekstdlugi8");
    EXPECT_EQ(find<QLineEdit>("tx_rows")->text(), "5");
    EXPECT_EQ(find<QLineEdit>("tx_cols")->text(), "40");
    EXPECT_EQ(area.Rows, "5");
    EXPECT_EQ(area.Cols, "40");
    EXPECT_EQ(area.StartText, "Hej!\r\nNapisz tu coś o sobie!");
    find<QTextEdit>("tx_start")->setPlainText("a\nb");
    // A bare newline typed into the page is stored in the element as CRLF.
    EXPECT_EQ(area.StartText, "a\r\nb");

    // Deleting: nothing is selected afterwards, the page stays, typing changes nothing.
    add("RxSpeedButton14");
    EXPECT_EQ(list()->count(), 2);
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(shownPage(), "tekstdlugi8");
    add("RxSpeedButton14"); // nothing selected: nothing deleted
    EXPECT_EQ(list()->count(), 2);
}

TEST_F(FormWindowTest, OptionsAreEditedWithTheirPrefix)
{
    // RxSpeedButton8 adds a list element, the TFLista cast below.
    add("RxSpeedButton8");
    auto *options = find<QListWidget>("ls_options");
    prompts.answers.enqueue(QString("nic")); // no element selected: no prompt at all
    add("RxSpeedButton12");
    EXPECT_TRUE(prompts.inputs.isEmpty());
    // The unused answer is dropped so that a later prompt does not take it.
    prompts.answers.clear();

    clickRow(list(), 0);
    EXPECT_EQ(options->count(), 1);
    auto &select = static_cast<TFLista &>(*window->editor().elements().Element(0));
    prompts.answers.enqueue(QString("Druga"));
    // An empty answer counts as an answer, not a cancel. It adds a bare "<OPTION>", and each
    // stored option keeps that prefix.
    prompts.answers.enqueue(QString());
    add("RxSpeedButton12");
    add("RxSpeedButton12");
    EXPECT_EQ(select.Options, QStringList({"<OPTION>Opcja1", "<OPTION>Druga", "<OPTION>"}));
    // Prompts are recorded as caption, prompt text and default value, joined by "|".
    EXPECT_EQ(prompts.inputs.first(), "Nowa opcja|Podaj opis opcji|");
    // With no answer queued, the prompt counts as cancelled and no option is added.
    add("RxSpeedButton12"); // cancelled
    EXPECT_EQ(select.Options.size(), 3);

    options->setCurrentRow(0);
    prompts.inputs.clear();
    prompts.answers.enqueue(QString("Pierwsza"));
    add("RxSpeedButton13");
    // The edit prompt offers the option's text without its "<OPTION>" prefix as the default, and
    // the new text goes back with the prefix into both the element and the list.
    EXPECT_EQ(prompts.inputs, QStringList{"Zmiana opcji|Podaj nową opcję|Opcja1"});
    EXPECT_EQ(select.Options.first(), "<OPTION>Pierwsza");
    EXPECT_EQ(options->item(0)->text(), "<OPTION>Pierwsza");

    options->setCurrentRow(1);
    // RxSpeedButton11 removes the current option, row 1 ("<OPTION>Druga") here.
    add("RxSpeedButton11");
    EXPECT_EQ(select.Options, QStringList({"<OPTION>Pierwsza", "<OPTION>"}));
    EXPECT_EQ(options->count(), 2);
}

TEST_F(FormWindowTest, CodeAndPreviewAreBuiltAfresh)
{
    auto *tabs = find<QTabWidget>("Page95Control1");
    auto *code = find<QsciScintilla>("Kod");
    // An element is added first so the form holds more than the defaults.
    add("RxSpeedButton6");
    tabs->setCurrentIndex(2);
    const QString form = window->generate();
    EXPECT_EQ(code->text(), form);
    code->setText("wpisane");
    // Text typed into the code editor does not feed back into generate().
    EXPECT_EQ(window->generate(), form);

    // F5 opens the preview tab. The same editor then shows the preview page built around the form,
    // that page is written to Data/Temp/form.html, and one browser is made and navigated there.
    key(window.get(), Qt::Key_F5);
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(code->text(), PreviewPage(form));
    EXPECT_EQ(fileBytes("Data/Temp/form.html"), PreviewFileBytes(PreviewPage(form)));
    EXPECT_EQ(navigated, QStringList{program + "Data/Temp/form.html"});
    EXPECT_EQ(browsersMade, 1);

    tabs->setCurrentIndex(2);
    // Returning to the code tab rebuilds the code from the form, not from the preview text.
    EXPECT_EQ(code->text(), form);

    // Without the temp folder the preview fails with a message; the browser keeps its page.
    ASSERT_TRUE(QDir(program + "Data/Temp").removeRecursively());
    tabs->setCurrentIndex(3);
    // The failed write produces exactly one error message, and no second navigation happens.
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(navigated.size(), 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FormWindowTest, KeysChooseTabsAndEscCloses)
{
    auto *tabs = find<QTabWidget>("Page95Control1");
    // The keys are sent to a field on the first tab, so the window acts on them while that field
    // has the key. F2 returns to tab 0.
    const int keys[] = {Qt::Key_F3, Qt::Key_F4, Qt::Key_F6, Qt::Key_F2};
    const int tabsShown[] = {1, 2, 4, 0};
    for (int i = 0; i < 4; ++i) {
        key(find<QLineEdit>("Edit1"), keys[i]);
        EXPECT_EQ(tabs->currentIndex(), tabsShown[i]);
    }
    // F7 leaves the tab where it was and reports nothing.
    key(window.get(), Qt::Key_F7);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(prompts.errors.isEmpty());
    key(find<QLineEdit>("Edit1"), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // Esc hides the window without setting OK.
    EXPECT_FALSE(window->OK);
}

TEST_F(FormWindowTest, SchemasAreSavedListedLoadedAndDeleted)
{
    auto *tabs = find<QTabWidget>("Page95Control1");
    auto *themes = find<QListWidget>("Themes");
    // These values and the two elements added below must come back unchanged when the schema is
    // loaded.
    find<QLineEdit>("Edit1")->setText("ja@example.pl");
    find<QComboBox>("sb_align")->setEditText("center");
    find<QCheckBox>("sb_isalign")->setChecked(true);
    add("RxSpeedButton8");
    add("RxSpeedButton5");
    const QString saved = window->generate();

    // Tab 4 lists the schemas. The forms folder starts out empty, so the list does too.
    tabs->setCurrentIndex(4);
    EXPECT_EQ(themes->count(), 0);
    prompts.answers.enqueue(QString("Kontakt"));
    // RxSpeedButton22 asks for a name, with "Nowy schemat" as the default, then writes <name>.sch
    // and refreshes the list.
    add("RxSpeedButton22");
    EXPECT_EQ(prompts.inputs, QStringList{"Zapis schematu|podaj nazwę schematu|Nowy schemat"});
    ASSERT_EQ(themes->count(), 1);
    EXPECT_EQ(themes->item(0)->text(), "Kontakt");
    // The file starts with a [FORM] section whose lines end in CRLF, holding the address under the
    // key adres.
    EXPECT_TRUE(fileBytes("Data/schematy/forms/Kontakt.sch").startsWith("[FORM]\r\nadres=ja@example.pl\r\n"));

    // Changes made after the save are dropped by a click on the name.
    find<QLineEdit>("Edit1")->setText("inny");
    // With nothing selected this click deletes nothing. Row 0 is then selected and deleted, and
    // RxSpeedButton1 adds another element.
    add("RxSpeedButton14");
    clickRow(list(), 0);
    add("RxSpeedButton14");
    add("RxSpeedButton1");
    // Clicking the schema name reloads it, so the address and both saved elements return and no
    // row is selected.
    clickRow(themes, 0);
    EXPECT_EQ(window->generate(), saved);
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(list()->item(1)->text(), "Pole hasła");
    EXPECT_TRUE(list()->selectedItems().isEmpty());

    // Deleting asks first; only the answer 1 deletes.
    host.booleanAnswer = 0;
    add("RxSpeedButton21");
    EXPECT_EQ(host.asked.last(), "UI_GetBoolean|Czy na pewno usunąć ten schemat|&Tak|&Nie");
    EXPECT_EQ(themes->count(), 1);
    themes->setCurrentRow(0);
    host.booleanAnswer = 1;
    add("RxSpeedButton21");
    EXPECT_EQ(themes->count(), 0);
    EXPECT_FALSE(QFile::exists(program + "Data/schematy/forms/Kontakt.sch"));

    // An unwritable name: the message, no list refresh.
    prompts.answers.enqueue(QString("brak/x"));
    // A name containing a slash gives one error message.
    add("RxSpeedButton22");
    EXPECT_EQ(prompts.errors.size(), 1);
}

TEST_F(FormWindowTest, SchemaNamesThatAreNoPlainFileNameAreRefused)
{
    find<QTabWidget>("Page95Control1")->setCurrentIndex(4);
    // %1 is filled with the refused name, so the empty name appears as "".
    const QString message = "Niepoprawna nazwa schematu: \"%1\". Nazwa nie może być pusta, nie może być \".\" "
                            "ani \"..\" i nie może zawierać znaków \"/\" ani \"\\\".";
    // Each name is given its own trace, and errors are cleared before each one, so every case must
    // give exactly one message.
    for (const char *name : {"", ".", "..", "../../../x", "..\\..\\x", "a/b", "/tmp/x"}) {
        SCOPED_TRACE(name);
        prompts.errors.clear();
        prompts.answers.enqueue(QString(name));
        add("RxSpeedButton22");
        EXPECT_EQ(prompts.errors, QStringList{message.arg(name)});
    }
    // Nothing is written into the forms folder. No x.sch appears at the program root or in
    // Data/schematy either, which are places the relative names could point to.
    EXPECT_EQ(QDir(program + "Data/schematy/forms").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.sch"));
    EXPECT_FALSE(QFile::exists(program + "Data/schematy/x.sch"));
    EXPECT_EQ(find<QListWidget>("Themes")->count(), 0);
}
