#pragma once
// Tabs no longer than their captions need: the tool panel's seven captions stand along its edge and
// must fit the height of a small screen.
class QTabWidget;

namespace zolvi {

// The tab bar of `tabs` draws its tabs in the application's style with a narrow margin at both ends
// of each caption.
void UseCompactTabs(QTabWidget *tabs);

} // namespace zolvi
