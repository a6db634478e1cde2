// A window's own size on the screen: kept where the screen holds it with a frame, cut down otherwise.
#include "platform/desktop/WindowSize.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(WindowSize, OwnSizeWhereTheScreenHoldsItWithAFrame)
{
    static int argc = 1;
    static char name[] = "t";
    static char *argv[] = {name, nullptr};
    // The screen list needs an application object.
    QApplication app(argc, argv);
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize room = screen->availableGeometry().size();
    // A frame takes 8 in width and 32 in height: a size within room minus that frame is kept, and
    // a larger one is cut to room minus the frame in that dimension only, so room itself shrinks
    // by (8, 32).
    const struct
    {
        QSize own, shown;
    } cases[] = {
        {QSize(300, 200), QSize(300, 200)},
        {room - QSize(8, 32), room - QSize(8, 32)},
        {room, room - QSize(8, 32)},
        {QSize(room.width() + 500, 100), QSize(room.width() - 8, 100)},
        {QSize(100, room.height() + 1), QSize(100, room.height() - 32)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(zolvi::SizeOnScreen(c.own, screen), c.shown) << c.own.width() << "x" << c.own.height();
    // Without a screen the size is returned unchanged.
    EXPECT_EQ(zolvi::SizeOnScreen(QSize(5000, 5000), nullptr), QSize(5000, 5000));
}
