/*
 * Manages ten program-wide clip slots and the popup menu over them. buildMegaClipMenu adds a bold
 * default title and ten slot actions that call back with their index. megaClipSlotClicked then
 * pastes a slot or stores the selection in it, according to the popup's tag, which starts at 0
 * (store).
 */
#include "app/clipboard/MegaClip.h"

#include "platform/text/PlainText.h"

#include <QAction>
#include <QMenu>

namespace zolvi {

QStringList &ClipSlots()
{
    // A function-local static, made on the first call with ten empty strings and shared by every
    // caller.
    static QStringList slots_(10);
    return slots_;
}

void buildMegaClipMenu(QMenu *menu, const std::function<void(int)> &onSlot)
{
    menu->setProperty("tag", 0);
    QAction *title = menu->addAction(QStringLiteral("Megaschowek"));
    title->setObjectName(QStringLiteral("Megaschowek1"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    menu->setDefaultAction(title);
    for (int i = 0; i < 10; ++i) {
        QAction *item = menu->addAction(QString::number(i) + QLatin1Char(':'));
        item->setObjectName(QStringLiteral("MClip") + QString::number(i));
        item->setProperty("tag", i);
        QObject::connect(item, &QAction::triggered, menu, [onSlot, i] { onSlot(i); });
    }
}

void megaClipSlotClicked(QMenu *menu, int slot, const MegaClipTarget &target)
{
    QStringList &clips = ClipSlots();
    if (slot < 0 || slot >= clips.size())
        return;
    // In paste mode a missing setter makes the click do nothing; in store mode a missing getter
    // does the same.
    if (menu->property("tag").toInt() != 0) {
        if (target.setSelectedText)
            target.setSelectedText(clips[slot]);
        return;
    }
    if (!target.selectedText)
        return;
    QAction *item = menu->findChild<QAction *>(QStringLiteral("MClip") + QString::number(slot));
    const QString text = target.selectedText();
    clips[slot] = text;
    if (item) {
        item->setToolTip(plainToolTip(text));
        item->setStatusTip(text);
        // A text of 13 or more characters shows as its first 12, so 20 characters in slot 3 give
        // "3:" and 12 characters, while exactly 12 show whole.
        item->setText(QString::number(slot) + QLatin1Char(':') + (text.size() >= 13 ? text.left(12) : text));
    }
}

} // namespace zolvi
