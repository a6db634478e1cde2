/*
 * Builds the table of the configuration dialog's ten pages. Each entry pairs a node caption with a
 * factory that takes the model and returns a new page widget. The menu, toolbar and tag-scheme
 * factories are defined here. The menu and toolbar pages get their shared resources from the
 * model's host.
 */
#include "app/config/dialog/KonfigPageTable.h"

#include "app/config/dialog/CzcionkiPage.h"
#include "app/config/filetypes/IntegracjaPage.h"
#include "app/config/dialog/KonfigHost.h"
#include "app/config/dialog/KonfigModel.h"
#include "app/config/editors/MenuEditorPage.h"
#include "app/config/dialog/OpcjeHtmlPage.h"
#include "app/config/filetypes/RozszerzeniaPage.h"
#include "app/config/templates/SzablonyDokumentowPage.h"
#include "app/config/templates/SzablonyKoduPage.h"
#include "app/config/editors/TagSchemePage.h"
#include "app/config/editors/ToolbarEditorPage.h"
#include "app/config/dialog/WidokPage.h"
#include "app/toolpages/TagSchemes.h"

namespace zolvi {

namespace {

// Collects what the menu and toolbar editor pages both need: the program folder, the menu icons
// and the action names.
EditorPageResources resourcesOf(KonfigModel &model)
{
    const KonfigHost &host = model.host();
    return {host.programDir(), host.menuIcons(), host.actionNames()};
}

QWidget *makeMenuPage(KonfigModel &model)
{
    return new MenuEditorPage(resourcesOf(model));
}

QWidget *makeToolbarPage(KonfigModel &model)
{
    return new ToolbarEditorPage(resourcesOf(model));
}

// The tag-scheme page reads nothing from the model, only the tag schemes folder.
QWidget *makeTagSchemePage(KonfigModel &)
{
    return new TagSchemePage(TagSchemesFolder());
}

} // namespace

const std::array<KonfigPageDef, KonfigPageCount> &konfigPages()
{
    // Built once, on the first call. The order here is the page book's order. The captions "Menu"
    // and "Paski narzędziowe" are the texts that KonfigMenuPage and KonfigToolbarPage name.
    static const std::array<KonfigPageDef, KonfigPageCount> pages = {{
        {"Widok", makeWidokPage},
        {"Menu", makeMenuPage},
        {"Paski narzędziowe", makeToolbarPage},
        {"Czcionki", makeCzcionkiPage},
        {"Integracja z systemem", makeIntegracjaPage},
        {"Rozszerzenia", makeRozszerzeniaPage},
        {"Znaczniki HTML", makeTagSchemePage},
        {"Opcje HTML", makeOpcjeHtmlPage},
        {"Szablony kodu", makeSzablonyKoduPage},
        {"Szablony dokumentów", makeSzablonyDokumentowPage},
    }};
    return pages;
}

} // namespace zolvi
