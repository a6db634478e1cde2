#pragma once
// The clip slots of the multi-clipboard and the main window's popup MegaClip (MClip0..MClip9).
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace zolvi {

// The program-wide clip slots: ten empty texts at start.
QStringList &ClipSlots();

// The current document's selection, as the popup reads and writes it.
struct MegaClipTarget
{
    std::function<QString()> selectedText;
    std::function<void(const QString &)> setSelectedText;
};

// Fills the popup: the title "Megaschowek", then the slot items MClip0..MClip9 (tags 0..9,
// captions "0:" .. "9:"); a click on slot i calls onSlot(i).
void buildMegaClipMenu(QMenu *menu, const std::function<void(int)> &onSlot);

// A click on slot item `slot`. The popup's own tag (property "tag") selects the mode: non-zero
// pastes clip slot `slot` over the selection; zero copies the selection into slot `slot` and shows
// it in the item's caption (cut to 12 characters when it has 13 or more). A slot beyond the
// current slot count does nothing.
void megaClipSlotClicked(QMenu *menu, int slot, const MegaClipTarget &target);

} // namespace zolvi
