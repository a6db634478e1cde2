#pragma once
// The web engine's texts that its own Polish translation leaves in English: the entries of a page's
// context menu (Back, Reload, Save page, View page source...).
class QTranslator;
class QObject;

namespace zolvi::webview {

// A translator of those texts, to install before the engine makes its first menu entry.
QTranslator *NewEngineMenuTexts(QObject *parent);

} // namespace zolvi::webview
