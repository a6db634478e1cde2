#include "app/config/dialog/KonfigPageTable.h"

namespace zolvi {

namespace {

// A page still to be built: an empty sheet.
QWidget *emptyPage(KonfigModel &)
{
    return new QWidget;
}

} // namespace

const std::array<KonfigPageDef, KonfigPageCount> &konfigPages()
{
    static const std::array<KonfigPageDef, KonfigPageCount> pages = {{
        {"Widok", emptyPage},
        {"Menu", emptyPage},
        {"Paski narzędziowe", emptyPage},
        {"Czcionki", emptyPage},
        {"Integracja z systemem", emptyPage},
        {"Rozszerzenia", emptyPage},
        {"Znaczniki HTML", emptyPage},
        {"Opcje HTML", emptyPage},
        {"Szablony kodu", emptyPage},
        {"Szablony dokumentów", emptyPage},
    }};
    return pages;
}

} // namespace zolvi
