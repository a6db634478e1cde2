#pragma once
// The splash window: borderless, on top, centred, 301 by 201 pixels on black, with the program's
// picture and the version at its foot. The creation sequence frees it.
#include "platform/desktop/MessageService.h"

#include <QWidget>

namespace zolvi {

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    TfrmSplash();
};

// The global reference to the splash window (nullptr when there is none).
TfrmSplash *&frmSplash();

// Creates the splash window, shows it and paints it at once.
void showSplash();
// Frees the splash window, if there is one.
void closeSplash();

// While it lives, every message box, question and prompt of the program first closes the splash: the
// splash stays on top of every window and would hide them, so the start would seem to hang.
class SplashYieldsToMessages : public MessageService
{
public:
    SplashYieldsToMessages();
    ~SplashYieldsToMessages() override;
    SplashYieldsToMessages(const SplashYieldsToMessages &) = delete;
    SplashYieldsToMessages &operator=(const SplashYieldsToMessages &) = delete;

    void showMessage(const QString &text) override;
    int messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    bool inputQuery(const QString &caption, const QString &prompt, QString &value) override;

private:
    MessageService &m_inner; // the service in use before, which shows them
};

} // namespace zolvi
