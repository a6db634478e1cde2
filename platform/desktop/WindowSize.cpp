#include "platform/desktop/WindowSize.h"

#include <QScreen>

namespace zolvi {

namespace {

// What a window manager's frame takes at most: the edges and the title bar.
const QSize kFrame(8, 32);

} // namespace

QSize SizeOnScreen(const QSize &own, const QScreen *screen)
{
    if (!screen)
        return own;
    return own.boundedTo(screen->availableGeometry().size() - kFrame);
}

} // namespace zolvi
