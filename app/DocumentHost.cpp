/*
 * Holds the program-wide DocumentHost pointer, which is null until setDocumentHost stores one and
 * is never deleted here. Gives the host its default behaviour: the Pliterki flag comes from the
 * program configuration, editor key releases are ignored, and the save dialog and the yes/no
 * question pass straight to CallSaveFile and CallUIGetBoolean.
 */
#include "app/DocumentHost.h"

#include "app/DialogLibraries.h"
#include "app/config/Configuration.h"

namespace zolvi {

namespace {
DocumentHost *g_host = nullptr;
}

DocumentHost *documentHost()
{
    return g_host;
}

void setDocumentHost(DocumentHost *host)
{
    g_host = host;
}

bool DocumentHost::convertPliterki() const
{
    return programConfig().ConvertPliterki;
}

void DocumentHost::editorKeyUp(TTextFile *, bool, int, Qt::KeyboardModifiers) {}

bool DocumentHost::saveFileDialog(const QString &basedir, int filterType, const QString &filter,
                                  const QString &defName, const QString &defExt, const QString &title,
                                  QString &fname)
{
    return CallSaveFile(basedir, filterType, filter, defName, defExt, title, fname);
}

bool DocumentHost::askBoolean(const QString &question, const QString &button1, const QString &button2)
{
    return CallUIGetBoolean(question, button1, button2);
}

} // namespace zolvi
