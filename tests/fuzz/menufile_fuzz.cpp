// Menu files: the window's reader into a menu bar, and the dialog's reader and writer.
#include "FuzzSupport.h"

#include "app/config/MenuFiles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenuBar>

using namespace zolvi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".xml"));
    try {
        QMenuBar bar;
        LoadMenuFromXML(path, &bar, {[](int) { return QIcon(); }, [](QObject *) {}});
        LoadMenuFromXML(path, &bar, {[](int) { return QIcon(); }, [](QObject *) {}});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const Error &) {
    }
    fuzz::writeAndReadAgain(path, LoadMenuToTree, SaveMenuTree);
    return 0;
}
