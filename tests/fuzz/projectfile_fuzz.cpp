// Project files: loading arbitrary bytes, then the text the project would save.
#include "FuzzSupport.h"

#include "app/project/Project.h"
#include "platform/desktop/MessageService.h"
#include "platform/errors/Errors.h"

using namespace zolvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".zpr"));
    // A load says what it skipped in a message: kept here, not shown.
    FakeMessageService messages;
    ScopedMessageService scoped(&messages);
    TProject project;
    try {
        project.Load(path);
    } catch (const Error &) {
    }
    (void)project.ProjectFileText();
    project.Close();
    return 0;
}
