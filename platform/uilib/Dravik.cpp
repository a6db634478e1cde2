// Dravik: the default user-dialog library. Every export shows one modal Qt dialog over the
// editor's active window and deletes it before returning.
#include "addons/abi/zolvi_abi.h"
#include "addons/abi/AbiStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

namespace {

using zolvi::abi::replace;
using zolvi::abi::text;

// Text of the latest failure, cleared at the start of each guarded export. UIGetLastErrorText
// hands out a pointer into it.
std::string lastError;

// A list dialog shows at most kMaxItems items, each cut to kMaxItemText characters: a list given a
// huge text still opens at once.
constexpr int kMaxItems = 5000;
constexpr int kMaxItemText = 300;

// The first kMaxItems lines of a list text (CR LF or LF).
QStringList items(const char *list)
{
    // Splits on LF and drops a CR before it, stopping at kMaxItems lines, so 6000 lines give the
    // first 5000. A trailing line break adds no empty item, and an empty text gives none.
    const QString all = text(list);
    QStringList lines;
    for (qsizetype from = 0; from < all.size() && lines.size() < kMaxItems;) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = all.size();
        QStringView line = QStringView(all).sliced(from, end - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines << line.toString();
        from = end + 1;
    }
    return lines;
}

// Only the displayed text is cut; callers keep the full item as item data. A 400-character item
// shows its first 300 characters and an ellipsis.
QString shown(const QString &item)
{
    return item.size() > kMaxItemText ? item.left(kMaxItemText) + QChar(0x2026) : item;
}

// A prompt: the caption as title and label above one input widget, "OK" and "Anuluj" below.
class Prompt : public QDialog
{
public:
    // Parented to the active window so the dialog is modal over it; with no active window it has
    // no parent.
    explicit Prompt(const QString &caption) : QDialog(QApplication::activeWindow())
    {
        setObjectName(QStringLiteral("DravikPrompt"));
        setWindowTitle(caption);
        m_layout = new QVBoxLayout(this);
        // Plain text, so markup characters in the caption are shown literally.
        m_label = new QLabel(caption, this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(true);
        m_layout->addWidget(m_label);
        setMinimumWidth(widthFor(caption));
    }
    // Wide enough for the caption in the title bar (which also shows the window's buttons) and in
    // the label, within the screen.
    int widthFor(const QString &caption) const
    {
        const QFontMetrics metrics(font());
        // At least 360 pixels, otherwise the caption's width plus 160, capped at nine tenths of
        // the screen's available width. A 500-pixel caption asks for 660, which a 1920-pixel
        // screen allows.
        int wanted = std::max(360, metrics.horizontalAdvance(caption) + 160);
        if (const QScreen *s = screen())
            wanted = std::min(wanted, s->availableGeometry().width() * 9 / 10);
        return wanted;
    }
    // The widget becomes the label's buddy and takes the focus. It sits above the buttons only
    // because run adds those afterwards.
    template <class W> W *add(W *widget)
    {
        widget->setObjectName(QStringLiteral("value"));
        m_label->setBuddy(widget);
        widget->setAccessibleName(m_label->text()); // lists take no name from their label
        m_layout->addWidget(widget);
        widget->setFocus();
        return widget;
    }
    // The button box is added last, so it lies below the input. Only OK returns true; Escape or
    // closing the window rejects.
    bool run()
    {
        auto *buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        m_layout->addWidget(buttons);
        return exec() == QDialog::Accepted;
    }

private:
    QVBoxLayout *m_layout;
    QLabel *m_label;
};

// Runs one export: any error becomes a failure status with its text kept for UIGetLastErrorText.
template <class F> int32_t guarded(F body)
{
    // Cleared first, so a success leaves no stale text from an earlier failure.
    lastError.clear();
    try {
        body();
        return 0;
    } catch (const std::exception &e) {
        lastError = e.what();
    } catch (...) {
        lastError = "Nieznany błąd okna dialogowego";
    }
    // No C++ exception crosses the exported boundary; any throw becomes -1, with its text kept.
    return -1;
}

// *value is read as the preset and replaced with the answer only on OK. On cancel it keeps its old
// content and *result becomes false.
int32_t textPrompt(const char *caption, char **value, zolvi_bool *result, bool longText)
{
    return guarded([&] {
        Prompt dialog(text(caption));
        QString answer;
        bool ok;
        if (longText) {
            auto *edit = dialog.add(new QPlainTextEdit(text(*value), &dialog));
            // The multi-line editor gets a larger starting size; the single-line one keeps the
            // width set by Prompt.
            dialog.resize(480, 320);
            ok = dialog.run();
            // Read after exec returns; the editor is a child of dialog, which is still alive on
            // the stack.
            answer = edit->toPlainText();
        } else {
            auto *edit = dialog.add(new QLineEdit(text(*value), &dialog));
            // Preselected, so typing replaces the preset.
            edit->selectAll();
            ok = dialog.run();
            answer = edit->text();
        }
        if (ok)
            replace(value, answer);
        *result = ok;
    });
}

} // namespace

ZOLVI_EXPORT int32_t UIShowText(const char *caption, const char *message)
{
    return guarded([&] {
        // The box has only an OK button and its result is ignored, so the export reports success
        // however the box closes.
        QMessageBox box(QMessageBox::Information, text(caption), text(message), QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
    });
}

ZOLVI_EXPORT int32_t UIGetLongText(const char *caption, char **value, zolvi_bool *result)
{
    return textPrompt(caption, value, result, true);
}

ZOLVI_EXPORT int32_t UIGetText(const char *caption, char **value, zolvi_bool *result)
{
    return textPrompt(caption, value, result, false);
}

ZOLVI_EXPORT int32_t UIGetInteger(const char *caption, int32_t min, int32_t max, int32_t *value,
                                  zolvi_bool *result)
{
    return guarded([&] {
        Prompt dialog(text(caption));
        auto *spin = dialog.add(new QSpinBox(&dialog));
        // Bounds that enclose nothing (the editor passes 0 and 0) leave the whole range open.
        if (min < max)
            spin->setRange(min, max);
        else
            spin->setRange(INT_MIN, INT_MAX);
        // QSpinBox clamps to its range, so a preset outside min..max shows the nearest bound and
        // is written back as that bound on OK.
        spin->setValue(*value);
        const bool ok = dialog.run();
        if (ok)
            *value = spin->value();
        *result = ok;
    });
}

ZOLVI_EXPORT int32_t UIGetFontName(const char *caption, char **value, zolvi_bool *result)
{
    return guarded([&] {
        Prompt dialog(text(caption));
        auto *fonts = dialog.add(new QFontComboBox(&dialog));
        // Not editable, so the answer is always a family that the combo lists.
        fonts->setEditable(false);
        fonts->setCurrentFont(QFont(text(*value)));
        const bool ok = dialog.run();
        if (ok)
            replace(value, fonts->currentFont().family());
        *result = ok;
    });
}

ZOLVI_EXPORT int32_t UIGetBoolean(const char *question, const char *button1, const char *button2,
                                  zolvi_bool *result)
{
    // Set inside the body and read after guarded returns, so a cancel maps to ZOLVI_UI_CANCELLED
    // only when no exception occurred.
    bool cancelled = false;
    const int32_t status = guarded([&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Pytanie"), text(question), QMessageBox::NoButton,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        QPushButton *first = box.addButton(text(button1), QMessageBox::YesRole);
        box.addButton(text(button2), QMessageBox::NoRole);
        // Escape and the close box press this hidden button: neither answer was chosen.
        QPushButton *none = box.addButton(QMessageBox::Cancel);
        none->hide();
        box.setDefaultButton(first);
        box.setEscapeButton(none);
        box.exec();
        *result = box.clickedButton() == first;
        // No clicked button at all also counts as cancelled; *result is then false because first
        // was not clicked.
        cancelled = box.clickedButton() == none || !box.clickedButton();
    });
    return status == 0 && cancelled ? ZOLVI_UI_CANCELLED : status;
}

ZOLVI_EXPORT int32_t UIGetChoosedValue(const char *caption, int32_t canBeOther, const char *values,
                                       char **value, zolvi_bool *result)
{
    return guarded([&] {
        Prompt dialog(text(caption));
        auto *combo = dialog.add(new QComboBox(&dialog));
        // Editable only when canBeOther is set. NoInsert keeps typed text out of the item list, so
        // that text is read back from currentText.
        combo->setEditable(canBeOther != 0);
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const QString &item : items(values))
            combo->addItem(shown(item), item);
        const QString preset = text(*value);
        // The preset is matched against full items. If it is absent, it becomes the edit text only
        // in an editable combo; otherwise the combo's default current item stays.
        const int index = combo->findData(preset);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (canBeOther)
            combo->setEditText(preset);
        const bool ok = dialog.run();
        // A chosen item returns its full data only while the edit text still equals its shown
        // text; otherwise the typed text is returned. An item cut to 300 characters and left
        // untouched returns all of it.
        const int chosen = combo->currentIndex();
        if (ok)
            replace(value, chosen >= 0 && combo->currentText() == combo->itemText(chosen) ? combo->itemData(chosen).toString()
                                                                                         : combo->currentText());
        *result = ok;
    });
}

ZOLVI_EXPORT int32_t UIGetBoolTab(const char *caption, int32_t selectOne, const char *names,
                                  char **flags, zolvi_bool *result)
{
    return guarded([&] {
        Prompt dialog(text(caption));
        auto *list = dialog.add(new QListWidget(&dialog));
        const QStringList entries = items(names);
        // *flags holds one character per item, '1' for checked, and missing positions count as
        // unchecked: "10" with three items checks only the first.
        const QString preset = text(*flags);
        for (int i = 0; i < entries.size(); ++i) {
            auto *item = new QListWidgetItem(shown(entries[i]), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(i < preset.size() && preset[i] == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
        }
        // Limits the checks to at most one; nothing forces one item to be checked.
        if (selectOne) {
            // Radio-like: checking one item clears the others.
            QObject::connect(list, &QListWidget::itemChanged, list, [list](QListWidgetItem *changed) {
                // Unchecking needs no action; only a newly checked item clears the rest.
                if (changed->checkState() != Qt::Checked)
                    return;
                // The list's signals are blocked while the others are cleared, so those
                // setCheckState calls do not re-enter this handler.
                const QSignalBlocker block(list);
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i) != changed)
                        list->item(i)->setCheckState(Qt::Unchecked);
            });
        }
        const bool ok = dialog.run();
        if (ok) {
            // One character per listed item, so the result's length follows the items shown, not
            // the preset's length.
            QString out;
            for (int i = 0; i < list->count(); ++i)
                out += list->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
            replace(flags, out);
        }
        *result = ok;
    });
}

ZOLVI_EXPORT const char *UIGetLastErrorText(void)
{
    // The pointer stays valid until the next export clears or reassigns lastError.
    return lastError.c_str();
}
