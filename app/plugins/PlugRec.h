#pragma once
// The command record of every configured menu item and toolbar button, and the action-index cache.
#include <QKeySequence>
#include <QObject>
#include <QString>

namespace zolvi {

struct PlugRec
{
    QString typ;            // "action", "script", "dll" or "exec"
    QString data;           // action name, script path, plug-in path or file path
    QKeySequence shortcut;  // kept here while the item is hidden for the current document kind
    QString docs;           // "ALL" or a text holding kind names
};

// The record lives in a child object of its item, so it ends with the item and is never shared.
// attachPlugRec replaces an item's record; plugRec answers nullptr for an item without one.
PlugRec &attachPlugRec(QObject *item, const PlugRec &rec = {});
PlugRec *plugRec(QObject *item);

// Help-context number of a menu item or control; -1 means "action index not yet known".
// Items that never had one answer 0.
int helpContext(const QObject *item);
void setHelpContext(QObject *item, int value);

// Toolbar buttons are not windowed controls: they never use the action-index cache.
// The toolbar readers (and the script toolbar routines) mark every button they build.
void markToolbarButton(QObject *button);
bool isToolbarButton(const QObject *item);

} // namespace zolvi
