#pragma once
// A window's own size on the screen it opens on.
#include <QSize>

class QScreen;

namespace zolvi {

// `own` where the screen's free area holds it with a window frame around it; on a smaller screen as
// large as that area leaves room for (the frame's title bar and edges included).
QSize SizeOnScreen(const QSize &own, const QScreen *screen);

} // namespace zolvi
