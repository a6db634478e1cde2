/*
 * Implements the message boxes behind messageService(). QtMessageService builds a QMessageBox or
 * QInputDialog, taking Polish button texts and captions from the two tables below.
 * FakeMessageService records each call in shown and answers from its queues. messageDlg turns the
 * requested button set into buttons in table order and remembers the result each button stands
 * for. After exec it returns the clicked button's result, or closeAnswer's when none was clicked.
 */
#include "platform/desktop/MessageService.h"
#include "platform/text/PlainText.h"
#include "platform/text/UserText.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace zolvi {

namespace {

// One row per button bit: its Polish text, the role QMessageBox lays it out by, and the modal
// result clicking it returns.
struct ButtonRow
{
    TMsgDlgBtn button;
    const char *text; // UTF-8
    QMessageBox::ButtonRole role;
    TModalResult result;
};

// In the order the dialog shows them.
const ButtonRow kButtons[] = {
    {mbYes, "Tak", QMessageBox::YesRole, mrYes},
    {mbNo, "Nie", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Anuluj", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "Przerwij", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "Ponów", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "Ignoruj", QMessageBox::AcceptRole, mrIgnore},
    {mbAll, "Wszystkie", QMessageBox::AcceptRole, mrAll},
    {mbNoToAll, "Nie dla wszystkich", QMessageBox::NoRole, mrNoToAll},
    {mbYesToAll, "Tak dla wszystkich", QMessageBox::YesRole, mrYesToAll},
    {mbHelp, "Pomoc", QMessageBox::HelpRole, mrNone},
};

struct TypeRow
{
    TMsgDlgType type;
    const char *caption;
    QMessageBox::Icon icon;
};

// mtCustom's empty caption is never shown: captionText puts the application title in its place.
const TypeRow kTypes[] = {
    {mtWarning, "Ostrzeżenie", QMessageBox::Warning},
    {mtError, "Błąd", QMessageBox::Critical},
    {mtInformation, "Informacja", QMessageBox::Information},
    {mtConfirmation, "Potwierdzenie", QMessageBox::Question},
    {mtCustom, "", QMessageBox::NoIcon},
};

// The answer when the box is closed without a button.
int closeAnswer(TMsgDlgButtons buttons)
{
    // Example: mbYesNoCancel closed by the title bar answers mrCancel, mbYesNo answers mrNo, a
    // lone OK answers mrOk.
    if (buttons & msgButton(mbCancel))
        return mrCancel;
    if (buttons & msgButton(mbNo))
        return mrNo;
    return buttons & msgButton(mbOK) ? mrOk : mrCancel;
}

QString applicationTitle()
{
    return QStringLiteral("Zolvi");
}

QtMessageService g_production;
MessageService *g_current = nullptr;

} // namespace

QString QtMessageService::buttonText(TMsgDlgBtn button)
{
    for (const ButtonRow &row : kButtons)
        if (row.button == button)
            return QString::fromUtf8(row.text);
    return QString();
}

QString QtMessageService::captionText(TMsgDlgType type)
{
    // A type missing from the table also gets the application title.
    for (const TypeRow &row : kTypes)
        if (row.type == type)
            return row.type == mtCustom ? applicationTitle() : QString::fromUtf8(row.caption);
    return applicationTitle();
}

void QtMessageService::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), userText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Plain text, so markup characters in a message show as typed.
    box.setTextFormat(Qt::PlainText);
    box.addButton(buttonText(mbOK), QMessageBox::AcceptRole);
    box.exec();
}

int QtMessageService::messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    for (const TypeRow &row : kTypes)
        if (row.type == type)
            icon = row.icon;
    QMessageBox box(icon, captionText(type), userText(text), QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // An empty set shows a single OK, as showMessage does.
    if (buttons == 0)
        buttons = msgButton(mbOK);
    QList<QPair<QAbstractButton *, int>> results;
    // Buttons follow kButtons order, not the order the caller thought of, so every box lists them
    // the same way.
    for (const ButtonRow &row : kButtons) {
        if (!(buttons & msgButton(row.button)))
            continue;
        QPushButton *b = box.addButton(QString::fromUtf8(row.text), row.role);
        results.append({b, row.result});
        // Escape then clicks Cancel, and the loop below answers mrCancel for it.
        if (row.button == mbCancel)
            box.setEscapeButton(b);
    }
    box.exec();
    // Matched by pointer: each added button stands for exactly one row's result.
    for (const auto &r : results)
        if (box.clickedButton() == r.first)
            return r.second;
    return closeAnswer(buttons);
}

bool QtMessageService::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    for (QLabel *label : dialog.findChildren<QLabel *>())
        plainLabel(label);
    dialog.setTextValue(value);
    dialog.setOkButtonText(buttonText(mbOK));
    dialog.setCancelButtonText(buttonText(mbCancel));
    // Cancel or closing the dialog leaves value untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

void FakeMessageService::showMessage(const QString &text)
{
    Shown s;
    s.text = userText(text);
    s.plain = true;
    // Recorded like a one-OK messageDlg, with plain set so a test tells the two apart.
    s.buttons = msgButton(mbOK);
    s.answer = mrOk;
    shown.append(s);
}

int FakeMessageService::messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    Shown s;
    s.text = userText(text);
    s.type = type;
    s.buttons = buttons;
    // Queued answers are used in order, one per call; once they run out each call answers
    // defaultAnswer, whatever buttons were asked for.
    s.answer = answers.isEmpty() ? defaultAnswer : answers.dequeue();
    shown.append(s);
    return s.answer;
}

bool FakeMessageService::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    Shown s;
    s.text = prompt;
    s.caption = caption;
    s.input = true;
    // An empty inputs queue acts as Cancel: value stays as it was and false is returned; otherwise
    // the next queued text becomes value.
    s.answer = inputs.isEmpty() ? mrCancel : mrOk;
    if (!inputs.isEmpty())
        value = inputs.dequeue();
    shown.append(s);
    return s.answer == mrOk;
}

QStringList FakeMessageService::texts() const
{
    QStringList t;
    for (const Shown &s : shown)
        t.append(s.text);
    return t;
}

MessageService &messageService()
{
    // After setMessageService(nullptr) this is g_production again.
    return g_current ? *g_current : g_production;
}

void setMessageService(MessageService *service)
{
    g_current = service;
}

} // namespace zolvi
