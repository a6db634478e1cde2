/*
 * Keeps a command record with each menu item or button by giving it a named child holder object,
 * while the help-context number and the toolbar-button mark are stored as dynamic properties on
 * the item itself.
 */
#include "app/plugins/PlugRec.h"

#include <QVariant>

namespace zolvi {

namespace {

class PlugRecHolder : public QObject
{
public:
    explicit PlugRecHolder(QObject *owner) : QObject(owner) { setObjectName(QStringLiteral("plugRec")); }
    PlugRec rec;
};

// Only direct children are searched, by type. Because attachPlugRec reuses a holder it finds, and
// no other code can create this file-local class, an item has at most one holder.
PlugRecHolder *holderOf(QObject *item)
{
    if (!item)
        return nullptr;
    for (QObject *child : item->children())
        if (auto *h = dynamic_cast<PlugRecHolder *>(child))
            return h;
    return nullptr;
}

constexpr const char *kHelpContext = "helpContext";
constexpr const char *kToolbarButton = "zolviToolbarButton";

} // namespace

PlugRec &attachPlugRec(QObject *item, const PlugRec &rec)
{
    PlugRecHolder *h = holderOf(item);
    if (!h)
        h = new PlugRecHolder(item);
    h->rec = rec;
    return h->rec;
}

PlugRec *plugRec(QObject *item)
{
    PlugRecHolder *h = holderOf(item);
    return h ? &h->rec : nullptr;
}

int helpContext(const QObject *item)
{
    const QVariant v = item ? item->property(kHelpContext) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

void setHelpContext(QObject *item, int value)
{
    if (item)
        item->setProperty(kHelpContext, value);
}

void markToolbarButton(QObject *button)
{
    if (button)
        button->setProperty(kToolbarButton, true);
}

bool isToolbarButton(const QObject *item)
{
    return item && item->property(kToolbarButton).toBool();
}

} // namespace zolvi
