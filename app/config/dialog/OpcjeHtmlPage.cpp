/*
 * Builds the "Opcje HTML" page: two check boxes bound to the model's convertPliterki and
 * simpleDynamicPreview settings, stacked in one column.
 */
#include "app/config/dialog/OpcjeHtmlPage.h"

#include "app/config/dialog/KonfigControls.h"
#include "app/config/dialog/KonfigModel.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace zolvi {

TOpcjeHtmlPage::TOpcjeHtmlPage(KonfigModel &model)
{
    setObjectName(QStringLiteral("KFHTML"));
    KFHTML_cbPliterki = boundCheckBox("KFHTML_cbPliterki", "Automatycznie konwertuj stronę kodową przy zapisie i odczycie",
                                      model.settings.convertPliterki);
    KFHTML_SimpleHTMLPreview = boundCheckBox("KFHTML_SimpleHTMLPreview",
                                             "Wyświetlaj dynamiczny podgląd w prostej przeglądarce",
                                             model.settings.simpleDynamicPreview);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(KFHTML_cbPliterki);
    layout->addWidget(KFHTML_SimpleHTMLPreview);
    // The stretch keeps both boxes at the top when the page is taller than they are.
    layout->addStretch(1);
}

// The factory the page table lists under "Opcje HTML".
QWidget *makeOpcjeHtmlPage(KonfigModel &model)
{
    return new TOpcjeHtmlPage(model);
}

} // namespace zolvi
