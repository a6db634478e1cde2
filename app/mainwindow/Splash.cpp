/*
 * Keeps one splash window behind the pointer that frmSplash() returns, a function-local static.
 * showSplash replaces any earlier window and paints it before returning, and closeSplash deletes
 * it and resets the pointer, so closing twice does nothing. SplashYieldsToMessages installs itself
 * as the message service when built, remembering the one in use, and puts that one back when
 * destroyed; each of its calls closes the splash and then forwards to the remembered service.
 */
#include "app/mainwindow/Splash.h"

#include "app/mainwindow/AboutBox.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace zolvi {

TfrmSplash *&frmSplash()
{
    static TfrmSplash *splash = nullptr;
    return splash;
}

TfrmSplash::TfrmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(301, 201);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *picture = new QLabel;
    picture->setPixmap(programPicture(QSize(301, 181)));
    layout->addWidget(picture);
    auto *label = new QLabel(QStringLiteral("Zolvi 4.0"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void showSplash()
{
    delete frmSplash();
    frmSplash() = new TfrmSplash;
    frmSplash()->show();
    // repaint paints at once and processEvents lets the window system map it, so the splash shows
    // even if the caller then runs long without returning to the event loop.
    frmSplash()->repaint();
    QApplication::processEvents();
}

void closeSplash()
{
    delete std::exchange(frmSplash(), nullptr);
}

SplashYieldsToMessages::SplashYieldsToMessages() : m_inner(messageService())
{
    setMessageService(this);
}

SplashYieldsToMessages::~SplashYieldsToMessages()
{
    setMessageService(&m_inner);
}

void SplashYieldsToMessages::showMessage(const QString &text)
{
    closeSplash();
    m_inner.showMessage(text);
}

int SplashYieldsToMessages::messageDlg(const QString &text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    closeSplash();
    return m_inner.messageDlg(text, type, buttons);
}

bool SplashYieldsToMessages::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    closeSplash();
    return m_inner.inputQuery(caption, prompt, value);
}

} // namespace zolvi
