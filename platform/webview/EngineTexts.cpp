/*
 * Gives the web engine Polish names for the context-menu entries its own translation leaves in
 * English. A translator subclass answers only lookups in the engine's menu context, matching the
 * English source text against a fixed table, and returns an empty string otherwise, so Qt asks the
 * other installed translators. NewEngineMenuTexts only creates it; installing it is the caller's
 * job.
 */
#include "platform/webview/EngineTexts.h"

#include <QTranslator>

namespace zolvi::webview {

namespace {

struct MenuText
{
    const char *english;
    const char *polish;
};

// The engine's context-menu entries, in the order of its menu's items.
const MenuText kMenuTexts[] = {
    {"Back", "Wróć"},
    {"Forward", "Dalej"},
    {"Reload", "Odśwież"},
    {"Cut", "Wytnij"},
    {"Copy", "Kopiuj"},
    {"Paste", "Wklej"},
    {"Undo", "Cofnij"},
    {"Redo", "Ponów"},
    {"Select all", "Zaznacz wszystko"},
    {"Paste and match style", "Wklej bez formatowania"},
    {"Open link in new window", "Otwórz odnośnik w nowym oknie"},
    {"Open link in new tab", "Otwórz odnośnik w nowej karcie"},
    {"Copy link address", "Kopiuj adres odnośnika"},
    {"Save link", "Zapisz odnośnik"},
    {"Copy image", "Kopiuj obraz"},
    {"Copy image address", "Kopiuj adres obrazu"},
    {"Save image", "Zapisz obraz"},
    {"Copy media address", "Kopiuj adres multimediów"},
    {"Show controls", "Pokaż elementy sterujące"},
    {"Loop", "Zapętl"},
    {"Save media", "Zapisz multimedia"},
    {"Inspect", "Zbadaj"},
    {"Exit full screen", "Zamknij pełny ekran"},
    {"Save page", "Zapisz stronę"},
    {"View page source", "Pokaż źródło strony"},
};

class EngineMenuTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // The disambiguation and plural arguments are ignored, so every form of an entry gets the same
    // text.
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "RenderViewContextMenuQt") != 0)
            return {};
        // Linear search by exact text: "Reload" gives "Odśwież", "reload" matches nothing.
        for (const MenuText &t : kMenuTexts)
            if (qstrcmp(sourceText, t.english) == 0)
                return QString::fromUtf8(t.polish);
        return {};
    }
    // No translation file is loaded, yet the table always holds texts, so it never reports itself
    // empty.
    bool isEmpty() const override { return false; }
};

} // namespace

QTranslator *NewEngineMenuTexts(QObject *parent)
{
    // The parent owns the translator and deletes it.
    return new EngineMenuTexts(parent);
}

} // namespace zolvi::webview
