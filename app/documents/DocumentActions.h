#pragma once
// Handlers of the document actions of alAkcje: new documents of every kind, save, save as, save all,
// reload, print, close, close all, the two previews and the clipboard, undo, search and multi-clipboard
// commands on the current document.
namespace zolvi {

class TActionList;

// Attaches the handlers by action name; they act through documentHost().
void installDocumentActions(TActionList &actions);

} // namespace zolvi
