// The default user-dialog library through dlopen, each export driven by a timer.
#include "support/dialogs/DialogDriver.h"
#include "addons/abi/zolvi_abi.h"
#include "platform/files/DynamicLibrary.h"
#include "platform/desktop/ComboBoxNames.h"

#include "support/AccessibleTree.h"
#include "support/Buddies.h"
#include "support/ShownText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

using namespace testing_dialogs;
using zolvi::DynamicLibrary;
using zolvi::InOutString;

namespace {

// ZOLVI_PROGRAM_DIR is a string literal pasted in front of the library's relative path.
const QString dravikPath = QStringLiteral(ZOLVI_PROGRAM_DIR "/Data/dll/interface/uilib/Dravik.so");

// Each prompt names its editing widget "value". This finds it by type and name and returns null
// when the dialog uses another widget type, which lets the text test tell a line edit from a
// plain-text editor.
template <class W> W *value(QWidget *dialog)
{
    return dialog->findChild<W *>(QStringLiteral("value"));
}

// One call of a text export: whether the driver clicks OK, the text expected afterwards, and the
// result flag expected.
struct TextCase
{
    const char *exportName;
    bool accept;
    const char *expected;
    zolvi_bool expectedResult;
};

// The library is opened anew for each test as a fixture member, and SetUp runs app() before any
// export shows a dialog.
class DravikTest : public ::testing::Test
{
protected:
    void SetUp() override { app(); }
    DynamicLibrary lib{dravikPath, dravikPath};
};

} // namespace

TEST_F(DravikTest, TextPromptsAcceptOrKeepTheText)
{
    // Both exports share zolvi_ui_get_text_fn. Cancel must leave the in-out text as it was and set
    // result to 0, while OK writes back the edited text and sets 1.
    const TextCase cases[] = {
        {"UIGetText", true, "nowy", 1},
        {"UIGetText", false, "stary", 0},
        {"UIGetLongText", true, "nowy", 1},
        {"UIGetLongText", false, "stary", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.exportName) + (c.accept ? " OK" : " Anuluj"));
        auto fn = lib.function<zolvi_ui_get_text_fn>(QLatin1String(c.exportName));
        ASSERT_TRUE(fn);
        // The handler checks that the prompt labels the value field, then edits whichever of a
        // line edit or a plain-text editor the export shows.
        whenModalShows([&](QWidget *d) {
            EXPECT_EQ(zolvi::test::FieldsWithoutLabel(d), QStringList());
            EXPECT_EQ(zolvi::test::LabelOf(d, d->findChild<QWidget *>(QStringLiteral("value"))), "Podaj tekst");
            if (auto *line = value<QLineEdit>(d)) {
                EXPECT_EQ(line->text(), "stary");
                line->setText(QStringLiteral("nowy"));
            } else if (auto *memo = value<QPlainTextEdit>(d)) {
                EXPECT_EQ(memo->toPlainText(), "stary");
                memo->setPlainText(QStringLiteral("nowy"));
            }
            click(d, c.accept ? "OK" : "Anuluj");
        });
        InOutString text(QStringLiteral("stary"));
        // 7 is neither 0 nor 1, so the export must write result on both paths.
        zolvi_bool result = 7;
        // The return value is a status, 0 on OK and on Cancel alike; the answer comes through
        // result.
        EXPECT_EQ(fn("Podaj tekst", text.slot(), &result), 0);
        EXPECT_EQ(result, c.expectedResult);
        EXPECT_EQ(text.text(), c.expected);
    }
}

// A prompt shows its whole title and question, and a screen reader names each of its controls once.
TEST_F(DravikTest, PromptsFitTheirTitleAndNameTheirControls)
{
    const zolvi::ComboBoxNames names; // as the main window holds for the whole program
    const QString caption = QStringLiteral("Podaj nazwę nowego pliku projektu w katalogu projektów");
    const QByteArray utf8 = caption.toUtf8();
    // Each export is called with a minimal set of valid arguments; only the dialog it shows is
    // checked.
    const std::pair<const char *, std::function<void()>> prompts[] = {
        {"UIGetText",
         [&] {
             InOutString v(QStringLiteral("x"));
             zolvi_bool r = 0;
             lib.function<zolvi_ui_get_text_fn>(QStringLiteral("UIGetText"))(utf8, v.slot(), &r);
         }},
        {"UIGetInteger",
         [&] {
             int32_t v = 1;
             zolvi_bool r = 0;
             lib.function<zolvi_ui_get_integer_fn>(QStringLiteral("UIGetInteger"))(utf8, 0, 0, &v, &r);
         }},
        {"UIGetChoosedValue",
         [&] {
             InOutString v(QStringLiteral("a"));
             zolvi_bool r = 0;
             lib.function<zolvi_ui_get_choosed_value_fn>(QStringLiteral("UIGetChoosedValue"))(utf8, 1, "a\r\nb\r\n",
                                                                                           v.slot(), &r);
         }},
        {"UIGetBoolTab",
         [&] {
             InOutString v(QStringLiteral("10"));
             zolvi_bool r = 0;
             // UIGetBoolTab takes its flags as a string of '1' and '0' characters, one per value
             // line.
             lib.function<zolvi_ui_get_bool_tab_fn>(QStringLiteral("UIGetBoolTab"))(utf8, 0, "a\r\nb\r\n", v.slot(), &r);
         }},
    };
    for (const auto &[name, call] : prompts) {
        SCOPED_TRACE(name);
        whenModalShows([&](QWidget *d) {
            // The dialog must be wider than the caption by at least 100 pixels, so the whole title
            // and question show.
            EXPECT_GE(d->width(), d->fontMetrics().horizontalAdvance(caption) + 100);
            // Every control needs an accessible name, and no two controls may share one.
            EXPECT_EQ(zolvi::test::UnnamedControls(d), QStringList());
            EXPECT_EQ(zolvi::test::SameNamedControls(d), QStringList());
            click(d, "Anuluj");
        });
        call();
    }
}

TEST_F(DravikTest, IntegerPrompt)
{
    auto fn = lib.function<zolvi_ui_get_integer_fn>(QStringLiteral("UIGetInteger"));
    ASSERT_TRUE(fn);
    // Both outcomes start from 5: OK must bring back the negative value that the open range
    // allows, and Cancel must leave 5.
    for (bool accept : {true, false}) {
        whenModalShows([&](QWidget *d) {
            auto *spin = value<QSpinBox>(d);
            ASSERT_TRUE(spin);
            EXPECT_EQ(spin->value(), 5);
            spin->setValue(-42); // bounds 0, 0 leave the range open
            click(d, accept ? "OK" : "Anuluj");
        });
        int32_t v = 5;
        zolvi_bool result = 7;
        EXPECT_EQ(fn("Liczba", 0, 0, &v, &result), 0);
        EXPECT_EQ(result, accept ? 1 : 0);
        EXPECT_EQ(v, accept ? -42 : 5);
    }
}

TEST_F(DravikTest, FontNamePrompt)
{
    auto fn = lib.function<zolvi_ui_get_text_fn>(QStringLiteral("UIGetFontName"));
    ASSERT_TRUE(fn);
    QString chosen;
    whenModalShows([&](QWidget *d) {
        auto *fonts = value<QComboBox>(d);
        ASSERT_TRUE(fonts);
        // Picks the last font in the list, so the test depends on no particular font being
        // installed.
        fonts->setCurrentIndex(fonts->count() - 1);
        chosen = fonts->currentText();
        click(d, "OK");
    });
    InOutString name(QStringLiteral("Courier New"));
    zolvi_bool result = 0;
    EXPECT_EQ(fn("Czcionka", name.slot(), &result), 0);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(name.text().isEmpty());

    // Cancel keeps the given name and reports 0.
    whenModalShows([](QWidget *d) { click(d, "Anuluj"); });
    InOutString kept(QStringLiteral("Courier New"));
    EXPECT_EQ(fn("Czcionka", kept.slot(), &result), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(kept.text(), "Courier New");
}

TEST_F(DravikTest, BooleanIsTrueForTheFirstButtonOnly)
{
    auto fn = lib.function<zolvi_ui_get_boolean_fn>(QStringLiteral("UIGetBoolean"));
    ASSERT_TRUE(fn);
    // The first button's text gives 1 and the other gives 0.
    for (const char *choice : {"Tak", "Nie"}) {
        whenModalShows([&](QWidget *d) { click(d, choice); });
        zolvi_bool result = 7;
        EXPECT_EQ(fn("Czy zamknąć program?", "Tak", "Nie", &result), 0);
        EXPECT_EQ(result, std::strcmp(choice, "Tak") == 0 ? 1 : 0) << choice;
    }
}

// Escape or the close box chooses neither button: a success status that says so, the answer false.
TEST_F(DravikTest, BooleanClosedWithoutAButtonSaysCancelled)
{
    auto fn = lib.function<zolvi_ui_get_boolean_fn>(QStringLiteral("UIGetBoolean"));
    ASSERT_TRUE(fn);
    // Two ways to close without a button: an Escape key press sent to the dialog, and closing the
    // window.
    const std::pair<const char *, std::function<void(QWidget *)>> closings[] = {
        {"Escape",
         [](QWidget *d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &esc);
         }},
        {"close box", [](QWidget *d) { d->close(); }},
    };
    for (const auto &[how, close] : closings) {
        whenModalShows(close);
        zolvi_bool result = 7;
        // The status is ZOLVI_UI_CANCELLED rather than 0, and result is still written as 0 rather
        // than left at 7.
        EXPECT_EQ(fn("Plik x jest niezapisany. Zapisać?", "Tak", "nie", &result), ZOLVI_UI_CANCELLED) << how;
        EXPECT_EQ(result, 0) << how;
    }
}

TEST_F(DravikTest, ChoiceListEditableOnlyWhenOtherValuesAllowed)
{
    auto fn = lib.function<zolvi_ui_get_choosed_value_fn>(QStringLiteral("UIGetChoosedValue"));
    ASSERT_TRUE(fn);
    struct Case
    {
        int32_t canBeOther;
        bool accept;
        const char *expected;
    };
    // Values arrive as CRLF-ended lines, and the current value "dwa" must be preselected. With
    // canBeOther set the combo is editable and free text comes back; otherwise the third item is
    // picked, and Cancel keeps "dwa".
    for (const Case c : {Case{1, true, "inna"}, Case{0, true, "trzy"}, Case{0, false, "dwa"}}) {
        whenModalShows([&](QWidget *d) {
            auto *combo = value<QComboBox>(d);
            ASSERT_TRUE(combo);
            EXPECT_EQ(combo->currentText(), "dwa");
            EXPECT_EQ(combo->isEditable(), c.canBeOther != 0);
            EXPECT_EQ(combo->count(), 3);
            if (c.canBeOther)
                combo->setEditText(QStringLiteral("inna"));
            else
                combo->setCurrentIndex(2);
            click(d, c.accept ? "OK" : "Anuluj");
        });
        InOutString v(QStringLiteral("dwa"));
        zolvi_bool result = 7;
        EXPECT_EQ(fn("Wybierz", c.canBeOther, "jeden\r\ndwa\r\ntrzy\r\n", v.slot(), &result), 0);
        EXPECT_EQ(result, c.accept ? 1 : 0);
        EXPECT_EQ(v.text(), c.expected);
    }
}

TEST_F(DravikTest, CheckListFlagsInAndOut)
{
    auto fn = lib.function<zolvi_ui_get_bool_tab_fn>(QStringLiteral("UIGetBoolTab"));
    ASSERT_TRUE(fn);
    struct Case
    {
        int32_t selectOne;
        bool accept;
        const char *expected;
    };
    // Item 2 is checked by the driver; SelectOne clears item 0.
    for (const Case c : {Case{1, true, "001"}, Case{0, true, "101"}, Case{0, false, "100"}}) {
        whenModalShows([&](QWidget *d) {
            auto *list = value<QListWidget>(d);
            ASSERT_TRUE(list);
            ASSERT_EQ(list->count(), 3);
            EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
            list->item(2)->setCheckState(Qt::Checked);
            click(d, c.accept ? "OK" : "Anuluj");
        });
        // The flags "100" check the first item on entry, and the flags written back have one
        // character per listed item.
        InOutString flags(QStringLiteral("100"));
        zolvi_bool result = 7;
        EXPECT_EQ(fn("Wybierz rodzaj dokumentów", c.selectOne, "Wszystkie\r\nTXT\r\nHTML\r\n", flags.slot(),
                     &result),
                  0);
        EXPECT_EQ(result, c.accept ? 1 : 0);
        EXPECT_EQ(flags.text(), c.expected);
    }
}

// A huge values text: the lists show its first 5000 lines, a long line cut; the choice answers the whole line.
TEST_F(DravikTest, HugeListsShowTheirFirstLinesCut)
{
    // One line of 1 MiB of 'x', then 20000 short lines, w0 to w19999, each after a CRLF, giving
    // 20001 lines.
    QByteArray values(1 << 20, 'x');
    for (int i = 0; i < 20000; ++i)
        values += "\r\nw" + QByteArray::number(i);
    whenModalShows([&](QWidget *d) {
        auto *combo = value<QComboBox>(d);
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->count(), 5000);
        // The long line is shown cut to 301 characters.
        EXPECT_EQ(combo->itemText(0).size(), 301);
        EXPECT_EQ(combo->itemText(4999), "w4998");
        combo->setCurrentIndex(0);
        click(d, "OK");
    });
    InOutString v(QStringLiteral("w7"));
    zolvi_bool result = 0;
    auto choose = lib.function<zolvi_ui_get_choosed_value_fn>(QStringLiteral("UIGetChoosedValue"));
    ASSERT_TRUE(choose);
    EXPECT_EQ(choose("Wybierz", 0, values.constData(), v.slot(), &result), 0);
    EXPECT_EQ(result, 1);
    // Choosing the cut item answers the full 1 MiB line, not the text that was shown.
    EXPECT_EQ(v.text().toUtf8(), values.left(1 << 20));

    whenModalShows([&](QWidget *d) {
        auto *list = value<QListWidget>(d);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), 5000);
        EXPECT_EQ(list->item(0)->text().size(), 301);
        click(d, "OK");
    });
    InOutString flags(QStringLiteral("01"));
    auto tick = lib.function<zolvi_ui_get_bool_tab_fn>(QStringLiteral("UIGetBoolTab"));
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick("Wybierz", 0, values.constData(), flags.slot(), &result), 0);
    // The flags "01" come back padded with '0' to 5000 characters, one per listed line rather than
    // one per line of the 20001.
    EXPECT_EQ(flags.text(), QStringLiteral("01") + QString(4998, u'0'));
}

// A script's message, question and prompt show as written.
TEST_F(DravikTest, TextsShowAsWritten)
{
    // The same typed markup goes to three exports, and the text each one shows must equal it
    // exactly.
    const QByteArray typed = zolvi::test::kTypedMarkup.toUtf8();
    auto show = lib.function<zolvi_ui_show_text_fn>(QStringLiteral("UIShowText"));
    auto ask = lib.function<zolvi_ui_get_boolean_fn>(QStringLiteral("UIGetBoolean"));
    auto prompt = lib.function<zolvi_ui_get_text_fn>(QStringLiteral("UIGetText"));
    ASSERT_TRUE(show && ask && prompt);
    QStringList shown;
    whenModalShows([&](QWidget *d) {
        shown << zolvi::test::shownMessage(d);
        click(d, "OK");
    });
    EXPECT_EQ(show("Tytuł", typed.constData()), 0);
    whenModalShows([&](QWidget *d) {
        shown << zolvi::test::shownMessage(d);
        click(d, "Tak");
    });
    zolvi_bool result = 0;
    EXPECT_EQ(ask(typed.constData(), "Tak", "Nie", &result), 0);
    whenModalShows([&](QWidget *d) {
        // The text prompt shows its question in a label rather than as a message.
        shown << zolvi::test::shownText(d->findChild<QLabel *>());
        click(d, "Anuluj");
    });
    InOutString text(QStringLiteral("stary"));
    EXPECT_EQ(prompt(typed.constData(), text.slot(), &result), 0);
    EXPECT_EQ(shown, QStringList(3, zolvi::test::kTypedMarkup));
}

TEST_F(DravikTest, ShowTextClosesWithOk)
{
    auto fn = lib.function<zolvi_ui_show_text_fn>(QStringLiteral("UIShowText"));
    ASSERT_TRUE(fn);
    QString shown;
    whenModalShows([&](QWidget *d) {
        // The first argument of UIShowText becomes the window title.
        shown = d->windowTitle();
        click(d, "OK");
    });
    EXPECT_EQ(fn("Ważna wiadomość", "Nie znaleziono wyrażenia"), 0);
    EXPECT_EQ(shown, "Ważna wiadomość");
    auto lastError = lib.function<zolvi_ui_get_last_error_text_fn>(QStringLiteral("UIGetLastErrorText"));
    ASSERT_TRUE(lastError);
    // After a call that succeeded, the last-error text is empty.
    EXPECT_STREQ(lastError(), "");
}
