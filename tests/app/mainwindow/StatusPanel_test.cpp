// The status bar's panels: a panel takes its label's wanted size, also after its text or font changed.
#include "support/mainwindow/TestSupport.h"

#include "app/mainwindow/StatusPanel.h"

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace zolvi;

TEST(StatusPanel, FollowsTheSizeItsLabelWants)
{
    QStatusBar bar;
    auto *x = new StatusPanel(QStringLiteral("X:"), 60);
    auto *hint = new StatusPanel(QString(), 0);
    bar.addWidget(x, 0);
    bar.addWidget(hint, 1);
    bar.resize(600, 30);
    bar.show();
    const auto settled = [&] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(x->label()->geometry(), x->rect());
        EXPECT_GT(hint->x(), x->geometry().right()); // the next panel moves with it
        return x->width();
    };
    EXPECT_EQ(settled(), 60);

    const struct { const char *what; QString text; } cases[] = {
        {"a text wider than the minimum", QStringLiteral("X:123456789012345678901234567890")},
        {"a text of the same width", QStringLiteral("X:123456789012345678901234567891")},
        {"a short text again", QStringLiteral("X:7")},
    };
    for (const auto &c : cases) {
        x->setText(c.text);
        EXPECT_EQ(x->text(), c.text) << c.what;
        EXPECT_EQ(settled(), qMax(60, x->label()->sizeHint().width())) << c.what;
    }

    x->setText(QStringLiteral("X:123456"));
    QFont big = x->label()->font();
    big.setPointSize(big.pointSize() * 4);
    x->label()->setFont(big);
    EXPECT_EQ(settled(), qMax(60, x->label()->sizeHint().width()));
    EXPECT_GT(x->width(), 60);
    EXPECT_GE(x->height(), x->label()->sizeHint().height());
}
