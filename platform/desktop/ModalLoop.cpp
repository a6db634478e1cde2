/*
 * Runs script-built dialogs through a swappable ModalLoop: QtModalLoop blocks in exec, while
 * FakeModalLoop shows the dialog, lets onShow act, then hides it.
 */
#include "platform/desktop/ModalLoop.h"

#include <QDialog>
#include <QPointer>

namespace zolvi {

namespace {

ModalLoop *g_loop = nullptr;

} // namespace

void QtModalLoop::run(QDialog &dialog)
{
    dialog.exec();
}

void FakeModalLoop::run(QDialog &dialog)
{
    ++shownCount;
    // onShow may delete the dialog; the guard then turns null.
    QPointer<QDialog> guard(&dialog);
    dialog.show();
    if (onShow)
        onShow(dialog);
    if (guard)
        guard->hide();
}

ModalLoop &modalLoop()
{
    static QtModalLoop production;
    return g_loop ? *g_loop : production;
}

void setModalLoop(ModalLoop *loop)
{
    g_loop = loop;
}

} // namespace zolvi
