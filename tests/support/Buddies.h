#pragma once
// The input fields of a window that no label names as its buddy (nor, where a check box is the
// caption, carry its text as their accessible name), so that neither a screen reader nor a test finds
// them by their caption.
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QStringList>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWidget>

namespace zolvi::test {

inline bool isInputField(const QWidget *w)
{
    // The line edit inside a combo or spin box belongs to it.
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parent()) && !qobject_cast<const QAbstractSpinBox *>(w->parent());
    if (auto *rich = qobject_cast<const QTextEdit *>(w))
        return !qobject_cast<const QTextBrowser *>(rich) && !rich->isReadOnly();
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QPlainTextEdit *>(w);
}

// Object names of the fields without a label, sorted.
inline QStringList FieldsWithoutLabel(const QWidget *window)
{
    QSet<const QWidget *> labelled;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->buddy())
            labelled.insert(label->buddy());
    QStringList missing;
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (isInputField(w) && !labelled.contains(w) && w->accessibleName().isEmpty())
            missing.append(w->objectName());
    missing.sort();
    return missing;
}

// The caption of the label whose buddy is the field, its mnemonic marks left out ("" when none is).
inline QString LabelOf(const QWidget *window, const QWidget *field)
{
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (field && label->buddy() == field)
            return label->text().replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'))
                .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return QString();
}

} // namespace zolvi::test
