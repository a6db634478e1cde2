#include "app/config/dialog/KonfigPageTable.h"

#include "app/config/dialog/CzcionkiPage.h"
#include "app/config/dialog/IntegracjaPage.h"
#include "app/config/dialog/OpcjeHtmlPage.h"
#include "app/config/dialog/RozszerzeniaPage.h"
#include "app/config/dialog/SzablonyDokumentowPage.h"
#include "app/config/dialog/SzablonyKoduPage.h"
#include "app/config/dialog/WidokPage.h"

namespace zolvi {

namespace {

// The menu, toolbar and tag scheme pages still to be built: an empty sheet.
QWidget *emptyPage(KonfigModel &)
{
    return new QWidget;
}

} // namespace

const std::array<KonfigPageDef, KonfigPageCount> &konfigPages()
{
    static const std::array<KonfigPageDef, KonfigPageCount> pages = {{
        {"Widok", makeWidokPage},
        {"Menu", emptyPage},
        {"Paski narzędziowe", emptyPage},
        {"Czcionki", makeCzcionkiPage},
        {"Integracja z systemem", makeIntegracjaPage},
        {"Rozszerzenia", makeRozszerzeniaPage},
        {"Znaczniki HTML", emptyPage},
        {"Opcje HTML", makeOpcjeHtmlPage},
        {"Szablony kodu", makeSzablonyKoduPage},
        {"Szablony dokumentów", makeSzablonyDokumentowPage},
    }};
    return pages;
}

} // namespace zolvi
