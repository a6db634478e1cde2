#pragma once
// Message boxes: every one the program shows goes through messageService(), so tests swap in
// FakeMessageService.
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace zolvi {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = unsigned; // a set: bit (1u << TMsgDlgBtn)
constexpr TMsgDlgButtons msgButton(TMsgDlgBtn b) { return 1u << unsigned(b); }
constexpr TMsgDlgButtons mbYesNo = msgButton(mbYes) | msgButton(mbNo);
constexpr TMsgDlgButtons mbYesNoCancel = mbYesNo | msgButton(mbCancel);
constexpr TMsgDlgButtons mbOKCancel = msgButton(mbOK) | msgButton(mbCancel);
constexpr TMsgDlgButtons mbAbortRetryIgnore = msgButton(mbAbort) | msgButton(mbRetry) | msgButton(mbIgnore);

// Modal results.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                    mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10 };

class MessageService
{
public:
    virtual ~MessageService() = default;
    // The platform's plain message box (the application's title, one "OK").
    virtual void showMessage(const QString &text) = 0;
    // The message dialog: its type sets the caption and icon; answers the chosen button's result
    // (closing the box answers mrCancel when there is a Cancel button, else mrNo / mrOk).
    virtual int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;

    // The input box: true on OK, with the typed text in value; cancelling leaves value as it was.
    virtual bool inputQuery(const QString &caption, const QString &prompt, QString &value) = 0;
    // The typed text, or def when cancelled.
    QString inputBox(const QString &caption, const QString &prompt, const QString &def)
    {
        QString value = def;
        return inputQuery(caption, prompt, value) ? value : def;
    }

    void information(const QString &text) { messageDlg(text, mtInformation, msgButton(mbOK)); }
    void warning(const QString &text) { messageDlg(text, mtWarning, msgButton(mbOK)); }
    void error(const QString &text) { messageDlg(text, mtError, msgButton(mbOK)); }
};

// QMessageBox with Polish captions and buttons ("Tak", "Nie", "OK", "Anuluj", ...).
class QtMessageService : public MessageService
{
public:
    void showMessage(const QString &text) override;
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;
    static QString buttonText(TMsgDlgBtn button);
    static QString captionText(TMsgDlgType type);
};

// Records every message as the user reads it (userText) and answers questions from a queue (then
// defaultAnswer), input boxes from the queue inputs (empty: cancelled).
class FakeMessageService : public MessageService
{
public:
    struct Shown
    {
        QString text; // an input box: its prompt
        bool plain = false; // showMessage
        bool input = false; // inputQuery
        QString caption;    // inputQuery
        TMsgDlgType type = mtInformation;
        TMsgDlgButtons buttons = 0;
        int answer = mrOk;
    };
    void showMessage(const QString &text) override;
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;

    QList<Shown> shown;
    QQueue<int> answers;
    int defaultAnswer = mrOk;
    QQueue<QString> inputs;
    QStringList texts() const;
};

MessageService &messageService();
// Replaces the service (not owned); nullptr restores the production one.
void setMessageService(MessageService *service);

// Installs a fake for the lifetime of a scope (tests).
class ScopedMessageService
{
public:
    explicit ScopedMessageService(MessageService *service) { setMessageService(service); }
    ~ScopedMessageService() { setMessageService(nullptr); }
};

} // namespace zolvi
