// The toolbar file: the window's reader building toolbars and their tree branch, and the
// dialog's reader and writer.
#include "FuzzSupport.h"

#include "app/config/ToolbarFiles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>
#include <QTreeWidget>

using namespace zolvi;

// Feeds arbitrary bytes to the window's toolbar loader, then to the dialog's load-and-save pair.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The widgets below need an application object before any of them is made.
    fuzz::ensureApplication();
    const QString path = fuzz::scratchFile(data, size, QStringLiteral(".xml"));
    try {
        QWidget window;
        QTreeWidget tree;
        ToolbarTarget target;
        // The loader adds the toolbar branch under this root item.
        target.root = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Paski narzędziowe")});
        target.icon = target.treeIcon = [](int) { return QIcon(); };
        target.run = [](QObject *) {};
        // Each toolbar is a child of window, so it is destroyed with window at the end of the try
        // block.
        target.create = [&window](const QString &, int, const QString &caption, int, int) {
            return new QToolBar(caption, &window);
        };
        LoadToolbarsFromXML(path, target);
        // The second load runs over toolbars the first one already built.
        LoadToolbarsFromXML(path, target);
        // Runs pending deleteLater deletions while window and tree still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } catch (const Error &) {
    }
    // This call is outside the try, so an Error from the dialog's reader or writer is not caught
    // here.
    fuzz::writeAndReadAgain(path, LoadToolbarsToTree, SaveToolbarsFromTree);
    return 0;
}
