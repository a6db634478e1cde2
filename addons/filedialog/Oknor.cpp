// Oknor: the files-dialog library. Both exports show the one window, modal over the editor's.
#include "addons/abi/zolvi_abi.h"
#include "addons/abi/AbiStrings.h"
#include "addons/abi/LibraryHost.h"
#include "addons/filedialog/OknorForm.h"
#include "addons/filedialog/OknorModel.h"

#ifdef OKNOR_HAVE_AUTOMATION
#include "automation/Edytor.h"
#endif

#include <QApplication>
#include <QWidget>

using zolvi::oknor::TOknorForm;

namespace {

using zolvi::abi::replace;
using zolvi::abi::text;

// The editor's main window, asked for through automation ("$", "application_handle").
QWidget *editorWindow()
{
#ifdef OKNOR_HAVE_AUTOMATION
    // The client is built with autoStart turned off. If its answer names no widget of this
    // process, the active window becomes the owner.
    zolvi::automation::ClientOptions options;
    options.autoStart = false;
    zolvi::automation::Edytor host(QString::fromLatin1(ZOLVI_PROGID), options);
    if (QWidget *owner = zolvi::abi::editorWindow(host))
        return owner;
#endif
    // Reached without automation, or when the handle found no widget. This may be null, and then
    // the form has no parent window.
    return QApplication::activeWindow();
}

} // namespace

// Every field the form reads is set before PrepareDialog, because PrepareDialog reads them to
// build the window. exec then runs modally until closeEvent ends it.
ZOLVI_EXPORT zolvi_bool LoadFile(const char *basedir, int32_t filterType, const char *filter,
                                 zolvi_bool multiSelect, const char *title, char **files)
{
    TOknorForm form(editorWindow());
    form.DialogCaption = text(title);
    form.InitialDir = text(basedir);
    form.FilterIndex = filterType;
    form.FilterMask = text(filter);
    // Any non-zero byte counts as true, as the interface rules for zolvi_bool say.
    form.MultiSelect = multiSelect != 0;
    form.SaveMode = false;
    form.DeriveExt = false;
    form.PrepareDialog();
    form.exec();
    // The in-out text is replaced whatever the answer. After a cancel, ResultList is still empty
    // from PrepareDialog, so an empty text is stored.
    if (form.MultiSelect)
        replace(files, zolvi::oknor::JoinPaths(form.ResultList));
    else
        replace(files, form.ResultList.isEmpty() ? QString() : form.ResultList.first());
    // OK is true only when the window was closed through an accepted "Otwórz".
    return form.OK ? 1 : 0;
}

// Like LoadFile, but in save mode. The answer is the single ResultName, stored in fname even after
// a cancel.
ZOLVI_EXPORT zolvi_bool SaveFile(const char *basedir, int32_t filterType, const char *filter,
                                 const char *defName, const char *defExt, const char *title, char **fname)
{
    TOknorForm form(editorWindow());
    form.DialogCaption = text(title);
    form.InitialDir = text(basedir);
    form.FilterIndex = filterType;
    form.FilterMask = text(filter);
    form.MultiSelect = false;
    form.SaveMode = true;
    form.DefaultExt = text(defExt);
    // The extension is derived from the filter mask only when the caller gave neither an extension
    // nor a filter line. A defExt of ".txt" keeps DeriveExt false. An empty defExt with filterType
    // -1 makes PrepareDialog and selectFilter take it from the mask.
    form.DeriveExt = form.DefaultExt.isEmpty() && filterType == -1;
    form.DefName = text(defName);
    form.PrepareDialog();
    form.exec();
    replace(fname, form.ResultName);
    return form.OK ? 1 : 0;
}
