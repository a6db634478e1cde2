// Katalor, the folder chooser plug-in: the registered function GetDirDlg hands the chosen folder
// to whoever asked (the project page's folder button among them).
#include "addons/abi/AbiStrings.h"
#include "addons/abi/AddonBoxes.h"
#include "addons/abi/LibraryHost.h"
#include "addons/abi/zolvi_abi.h"
#include "addons/dirdialog/DirChooser.h"
#include "automation/Edytor.h"

using zolvi::abi::editorWindow;
using zolvi::abi::modulePath;
using zolvi::automation::Edytor;

namespace {

void showInfo(const char *progId)
{
    zolvi::abi::requireApplication("Katalor");
    Edytor host(zolvi::abi::text(progId));
    zolvi::abi::messageBox(editorWindow(host), QString::fromLatin1(zolvi::katalor::InfoCaption),
                           zolvi::katalor::InfoText(modulePath()), QMessageBox::Information);
}

} // namespace

ZOLVI_EXPORT zolvi_bool Start(const char *progId)
{
    return zolvi::abi::registerOwnFunction<Edytor>(progId, "string", "GetDirDlg");
}

ZOLVI_EXPORT zolvi_bool Stop(const char *)
{
    return 1;
}

// Nothing to do on its own: tells what the plug-in offers.
ZOLVI_EXPORT zolvi_bool Run(const char *progId)
{
    showInfo(progId);
    return 0;
}

ZOLVI_EXPORT zolvi_bool Info(const char *progId)
{
    showInfo(progId);
    return 1;
}

// text: the folder to start in (empty: the home folder); value: the chosen folder.
ZOLVI_EXPORT void GetDirDlg(const char *progId, const char *text, char **value, int32_t *status)
{
    zolvi::abi::requireApplication("Katalor");
    Edytor host(zolvi::abi::text(progId));
    QWidget *owner = editorWindow(host);
    *status = 0;
    QString folder;
    if (zolvi::katalor::ChooseFolder(owner, zolvi::abi::text(text), folder)) {
        *status = ZOLVI_STATUS_OK;
        zolvi::abi::replace(value, folder);
    }
}
