#include "app/mainwindow/CompactTabs.h"

#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

namespace zolvi {

namespace {

class CompactTabStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        // The room around a caption, along the tab: a third of the style's.
        return metric == PM_TabBarTabHSpace ? value / 3 : value;
    }
};

} // namespace

void UseCompactTabs(QTabWidget *tabs)
{
    // The style lives as long as the tab widget and goes after its tab bar (a later child).
    auto *style = new CompactTabStyle;
    style->setParent(tabs);
    tabs->tabBar()->setStyle(style);
}

} // namespace zolvi
