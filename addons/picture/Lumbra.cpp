// Lumbra, the picture chooser plug-in: Run inserts the chosen picture's full path into the current
// document, the registered function GetPicture hands it back to whoever asked.
#include "addons/abi/AbiStrings.h"
#include "addons/abi/LibraryHost.h"
#include "addons/abi/zolvi_abi.h"
#include "addons/picture/LumbraModel.h"
#include "addons/picture/PicForm.h"
#include "automation/Edytor.h"

#include <QWidget>

#include <memory>

using zolvi::abi::editorWindow;
using zolvi::abi::modulePath;
using zolvi::automation::Edytor;
using zolvi::lumbra::TPicForm;

namespace {

void requireApplication()
{
    zolvi::abi::requireApplication("Lumbra");
}

// Shows the chooser modally over the editor; true when closed by "OK", with the chosen path.
bool choose(QWidget *owner, const QString &startFolder, QString &chosenPath)
{
    auto form = std::make_unique<TPicForm>(owner, zolvi::lumbra::makeQtPrompts(), startFolder);
    form->exec();
    chosenPath = form->ChosenPath;
    return form->OK;
}

} // namespace

ZOLVI_EXPORT zolvi_bool Start(const char *progId)
{
    return zolvi::abi::registerOwnFunction<Edytor>(progId, "string", "GetPicture");
}

ZOLVI_EXPORT zolvi_bool Stop(const char *)
{
    return 1;
}

ZOLVI_EXPORT zolvi_bool Run(const char *progId)
{
    requireApplication();
    const QString id = zolvi::abi::text(progId);
    QString path;
    {
        Edytor host(id);
        if (!choose(editorWindow(host), QString(), path))
            return 0;
    }
    Edytor host(id);
    host.Current_SetSelectedText(zolvi::lumbra::InsertedText(path));
    return 1;
}

ZOLVI_EXPORT zolvi_bool Info(const char *progId)
{
    requireApplication();
    Edytor host(zolvi::abi::text(progId));
    QWidget *owner = editorWindow(host);
    zolvi::lumbra::makeQtPrompts()->information(owner, zolvi::lumbra::InfoCaption,
                                                zolvi::lumbra::InfoText(modulePath()));
    return 1;
}

ZOLVI_EXPORT void GetPicture(const char *progId, const char *text, char **value, int32_t *status)
{
    requireApplication();
    Edytor host(zolvi::abi::text(progId));
    QWidget *owner = editorWindow(host);
    *status = 0;
    QString path;
    if (choose(owner, zolvi::abi::text(text), path)) {
        *status = 1;
        zolvi::abi::replace(value, path);
    }
}
