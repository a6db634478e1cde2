// The window "Konfiguracja" on a 1280x1024 screen: it opens at a size at which no page scrolls.
#include "support/konfig/KonfigTestSupport.h"

#include "app/config/dialog/KonfigForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTreeWidget>

namespace zolvi::test {

namespace {

// The screen the test program runs on, set before the application object is made.
const bool screenSet = [] {
    // A screen file for Qt's offscreen platform: one 1280x1024 screen at 96 dpi with device pixel
    // ratio 1, so sizes are in plain pixels.
    const QString config = QDir::tempPath() + QStringLiteral("/zolvi-screen-1280x1024.json");
    QFile file(config);
    // If the file cannot be written the flag stays false, and the test stops at its first
    // assertion.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(R"({"screens": [{"name": "Ekran", "x": 0, "y": 0, "width": 1280, "height": 1024,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // The offscreen plugin reads its screens from the file named after configfile=.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    return true;
}();

using KonfigFormSize = KonfigTest;

TEST_F(KonfigFormSize, NoPageScrollsOnAScreenWithRoom)
{
    ASSERT_TRUE(screenSet);
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1280, 1024));
    TKonfigForm form(host);
    form.show();
    auto *area = form.findChild<QScrollArea *>();
    ASSERT_TRUE(area);
    EXPECT_LE(form.width(), 1280);
    EXPECT_LE(form.height(), 1024);
    for (int h = 0; h < form.KFTree->topLevelItemCount(); ++h) {
        QTreeWidgetItem *heading = form.KFTree->topLevelItem(h);
        for (int p = 0; p < heading->childCount(); ++p) {
            const QString page = heading->child(p)->text(0);
            SCOPED_TRACE(page.toStdString());
            ASSERT_TRUE(form.selectNode(page));
            // Lets the layout settle before the scroll bars are checked.
            QApplication::processEvents();
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            // The book exactly fills the visible area, so the page neither overflows it nor leaves
            // room unused.
            EXPECT_EQ(form.KFBook->size(), area->viewport()->size());
        }
    }
}

} // namespace

} // namespace zolvi::test
