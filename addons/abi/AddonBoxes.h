#pragma once
// The message and input boxes the add-on libraries show over a given parent, with Polish buttons.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QString>

#include "platform/text/PlainText.h"
#include "platform/text/UserText.h"

namespace zolvi::abi {

// An input box with "OK" and "Anuluj": true on OK, with the typed text in `value` (which holds the
// initial text).
inline bool inputBox(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    for (QLabel *label : box.findChildren<QLabel *>())
        plainLabel(label);
    box.setTextValue(value);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Anuluj"));
    // Wide enough for its caption in the title bar, beside the frame's icon and three buttons.
    QFont title = box.font();
    title.setBold(true);
    if (auto *edit = box.findChild<QLineEdit *>()) {
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        edit->setMinimumWidth(QFontMetrics(title).horizontalAdvance(caption) + 4 * 32 - margins.left() - margins.right());
    }
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

// A message box with a caption, an icon and one "OK".
inline void messageBox(QWidget *parent, const QString &caption, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption, zolvi::userText(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

} // namespace zolvi::abi
