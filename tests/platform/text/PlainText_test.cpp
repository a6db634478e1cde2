// Text a user or a file supplied, in the platform's message boxes, prompts, labels and tool tips:
// shown as written, never as formatting.
#include "support/ShownText.h"
#include "support/dialogs/DialogDriver.h"

#include "addons/abi/AddonBoxes.h"
#include "platform/desktop/MessageService.h"
#include "platform/text/PlainText.h"

#include <QInputDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <functional>

using namespace zolvi;
using namespace testing_dialogs;
using zolvi::test::kTypedMarkup;
using zolvi::test::shownMessage;
using zolvi::test::shownText;
using zolvi::test::shownToolTip;

namespace {

// Runs `open` (which shows a modal box), reads what the box shows with `read` and closes it.
QString shownBy(const std::function<void()> &open, const std::function<QString(QWidget *)> &read)
{
    // Stays as this marker if no modal appears, so a call that shows nothing fails with a readable
    // value instead of an empty string.
    QString shown = QStringLiteral("(nothing shown)");
    // open() does not return until the box is closed, so the handler must be in place before it is
    // called.
    whenModalShows([&](QWidget *d) {
        shown = read(d);
        // Message boxes are accepted and other dialogs, such as the input prompts, are rejected as
        // with Cancel.
        if (auto *box = qobject_cast<QMessageBox *>(d))
            box->accept();
        else
            static_cast<QDialog *>(d)->reject();
    });
    open();
    return shown;
}

QString inputPrompt(QWidget *dialog)
{
    // Reads the prompt from the first QLabel that findChild returns.
    return shownText(dialog->findChild<QLabel *>());
}

} // namespace

TEST(PlainText, BoxesLabelsAndToolTipsShowTextAsWritten)
{
    app();
    QtMessageService service;
    QString value;
    QWidget tipped;
    // The tool tip and the label are set up once, outside the cases, and are read back directly
    // without any dialog.
    tipped.setToolTip(plainToolTip(kTypedMarkup));
    QLabel label(kTypedMarkup);
    plainLabel(&label);
    const struct
    {
        const char *what;
        std::function<QString()> shown;
    } cases[] = {
        {"message", [&] { return shownBy([&] { service.showMessage(kTypedMarkup); }, shownMessage); }},
        {"message dialog", [&] { return shownBy([&] { service.messageDlg(kTypedMarkup, mtError, msgButton(mbOK)); }, shownMessage); }},
        {"input box's prompt", [&] { return shownBy([&] { service.inputQuery("Tytuł", kTypedMarkup, value); }, inputPrompt); }},
        {"add-on's message", [&] { return shownBy([&] { zolvi::abi::messageBox(nullptr, "T", kTypedMarkup, QMessageBox::Information); }, shownMessage); }},
        {"add-on's input box", [&] { return shownBy([&] { zolvi::abi::inputBox(nullptr, "T", kTypedMarkup, value); }, inputPrompt); }},
        {"label", [&] { return shownText(&label); }},
        {"tool tip", [&] { return shownToolTip(&tipped); }},
    };
    // Each case must show kTypedMarkup character for character; a box that rendered it as rich
    // text would show less than was typed.
    for (const auto &c : cases)
        EXPECT_EQ(c.shown(), kTypedMarkup) << c.what;
}

TEST(PlainText, ToolTipsKeepLinesAndLeaveOtherTextAlone)
{
    app();
    const struct
    {
        QString text;
        bool escaped;
    } cases[] = {
        {QStringLiteral("<b>1</b>\n  <a> 2"), true},
        {QStringLiteral("Zapisz <b>teraz</b>"), true},
        {QStringLiteral("<a> Moja strona \"v2\" & b.zpr"), true},
        {QStringLiteral("Zapisz teraz"), false},
        {QStringLiteral("a < b && c > d"), true}, // Qt takes it for formatting too
        {QString(), false},
    };
    for (const auto &c : cases) {
        const QString tip = plainToolTip(c.text);
        // Only text that Qt would treat as formatting gets changed: plain words and the empty
        // string come back identical.
        EXPECT_EQ(tip != c.text, c.escaped) << c.text.toStdString();
        // Rendered with Qt::AutoText, as a tool tip is, the escaped tip must still show the
        // original, line breaks and leading spaces included.
        EXPECT_EQ(shownText(tip, Qt::AutoText), c.text) << c.text.toStdString();
        // plainToolTipText undoes the escaping, so the original text can be recovered from a
        // stored tip.
        EXPECT_EQ(plainToolTipText(tip), c.text) << c.text.toStdString();
    }
}
