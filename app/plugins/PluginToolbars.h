#pragma once
// Toolbars and buttons that scripts and automation clients add to the main window at run time.
// They dock like the toolbars of the toolbar file, hang under ToolbarsRoot of the add-ons tree
// (toolbar nodes with image 3, button nodes with image 2) and their buttons run through the
// command dispatcher. Nothing of them is saved.
#include <QString>

class QAction;
class QToolBar;
class QTreeWidgetItem;

namespace zolvi {

class ConfigurationHost;

// The node under ToolbarsRoot whose toolbar has the caption (first match), or nullptr.
QTreeWidgetItem *FindToolbarNode(ConfigurationHost &host, const QString &caption, Qt::CaseSensitivity cs);
// The first button made for the toolbar that has that hint (without regard to case), or nullptr;
// an empty hint finds none.
QAction *FindToolbarButton(QToolBar *toolbar, const QString &hint);

// 0 created; -2 a toolbar with that caption exists; -1 creation failed.
// tlbVisibility and tlbDocs are accepted and have no effect.
int Plugins_CreateToolbar(ConfigurationHost &host, const QString &tlbName, const QString &tlbPlace, int tlbRow,
                          int tlbLeft, int tlbTop, int tlbVisibility, const QString &tlbDocs);
// 0 created; -1 no such toolbar; -3 the toolbar has a button of that name. A glyph file that
// cannot be read throws EFileError (the button then stays without command and node).
int Plugins_CreateButton(ConfigurationHost &host, const QString &tlbName, const QString &btnName,
                         const QString &btnType, const QString &data, const QString &iconFile,
                         const QString &docs, const QString &shortCut);
// 0 removed; -2 no such toolbar; -3 no such button (an empty name names none).
int Plugins_RemoveButton(ConfigurationHost &host, const QString &tlbName, const QString &btnName);
// -2 removed (with its buttons and nodes); -1 no toolbar with exactly that caption.
int Plugins_RemoveToolBar(ConfigurationHost &host, const QString &tlbName);
// Change nothing; they answer -1, so that no caller takes a change for done.
int Plugins_ChangeButtonProperties(ConfigurationHost &host, const QString &tlbName, const QString &btnName,
                                   const QString &btnProperty, const QString &strValue, int intValue);
int Plugins_ChangeToolBarProperties(ConfigurationHost &host, const QString &tlbName, const QString &btnProperty,
                                    const QString &strValue, int intValue);

} // namespace zolvi
