// The status bar's panels: a panel takes its label's wanted size, also after its text or font changed.
#include "support/mainwindow/TestSupport.h"

#include "app/mainwindow/StatusPanel.h"

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace zolvi;

// The panel's width is checked against max(60, the label's size hint width) after each change, and
// the label must always fill the panel exactly.
TEST(StatusPanel, FollowsTheSizeItsLabelWants)
{
    QStatusBar bar;
    // The 60 acts as the panel's minimum width: every expected width below is qMax(60, …).
    auto *x = new StatusPanel(QStringLiteral("X:"), 60);
    auto *hint = new StatusPanel(QString(), 0);
    bar.addWidget(x, 0);
    // Stretch 1 gives the spare width of the bar to this empty panel, so the first panel keeps
    // only the width it asks for.
    bar.addWidget(hint, 1);
    bar.resize(600, 30);
    bar.show();
    const auto settled = [&] {
        // Called twice: the second call delivers events posted while the first batch was handled,
        // so the layout has settled before the checks.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(x->label()->geometry(), x->rect());
        EXPECT_GT(hint->x(), x->geometry().right()); // the next panel moves with it
        return x->width();
    };
    // The short "X:" is expected to stay at the 60 minimum.
    EXPECT_EQ(settled(), 60);

    // The first text grows past 60, the second differs only in its last digit and so keeps the
    // width, and the third must shrink back rather than keep the wider size.
    const struct { const char *what; QString text; } cases[] = {
        {"a text wider than the minimum", QStringLiteral("X:123456789012345678901234567890")},
        {"a text of the same width", QStringLiteral("X:123456789012345678901234567891")},
        {"a short text again", QStringLiteral("X:7")},
    };
    for (const auto &c : cases) {
        x->setText(c.text);
        EXPECT_EQ(x->text(), c.text) << c.what;
        // For the long text the hint exceeds 60 and becomes the width; for "X:7" qMax falls back
        // to 60.
        EXPECT_EQ(settled(), qMax(60, x->label()->sizeHint().width())) << c.what;
    }

    x->setText(QStringLiteral("X:123456"));
    QFont big = x->label()->font();
    big.setPointSize(big.pointSize() * 4);
    // The font is set on the label directly, not through setText, so the panel has to notice a
    // font change on its own.
    x->label()->setFont(big);
    EXPECT_EQ(settled(), qMax(60, x->label()->sizeHint().width()));
    EXPECT_GT(x->width(), 60);
    EXPECT_GE(x->height(), x->label()->sizeHint().height());
}

// Caret moves write a new text many times a second: the status bar is laid out again only when a
// panel's wanted size changed.
TEST(StatusPanel, LaysTheBarOutOnlyWhenItsSizeChanges)
{
    QStatusBar bar;
    auto *x = new StatusPanel(QStringLiteral("X:10"), 60);
    bar.addWidget(x, 0);
    bar.addWidget(new StatusPanel(QString(), 0), 1);
    bar.resize(600, 30);
    bar.show();
    // Startup layout requests are delivered before the filter is installed, so they are not
    // counted.
    QCoreApplication::sendPostedEvents();
    struct LayoutRequests : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            // The bool adds 1 for a layout request and 0 for anything else.
            count += e->type() == QEvent::LayoutRequest;
            // Returning false lets the event still reach the bar, so layout goes on as usual.
            return false;
        }
    } requests;
    bar.installEventFilter(&requests);

    const struct
    {
        const char *text;
        bool sizeChanges;
    } cases[] = {
        {"X:11", false},
        {"X:12", false},
        {"X:1234567890123456789012345", true},
        {"X:1234567890123456789012346", false},
        {"X:13", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QSize before = x->label()->sizeHint();
        // Counting restarts for each case, so only requests caused by this setText are seen.
        requests.count = 0;
        x->setText(QString::fromLatin1(c.text));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        // A precondition more than a check: the table assumes equal-width digits, so a mismatch
        // here stops the case instead of giving a misleading count below.
        ASSERT_EQ(x->label()->sizeHint() != before, c.sizeChanges); // digits of one width
        // A new text of the same wanted size must cause no layout request at all.
        EXPECT_EQ(requests.count > 0, c.sizeChanges);
        EXPECT_EQ(x->label()->geometry(), x->rect());
    }
}
