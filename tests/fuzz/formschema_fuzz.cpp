// Form schemas: loading arbitrary bytes, then the HTML of the loaded form and a save.
#include "FuzzSupport.h"

#include "addons/formgen/FormHtml.h"
#include "addons/formgen/FormSchema.h"
#include "platform/errors/Errors.h"

using namespace zolvi;
using namespace zolvi::tessan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".sch"));
    FormProperties form;
    FormElementList elements;
    if (!LoadSchema(path, form, elements))
        fuzz::fail("an existing schema does not load");
    (void)GenerateFormHtml(form, elements);
    try {
        SaveSchema(path, form, elements);
    } catch (const EIniFileException &) {
    }
    return 0;
}
