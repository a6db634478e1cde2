#include "support/documents/TestApp.h"

#include <QApplication>

namespace zolvi::test {

QApplication &app()
{
    static int argc = 1;
    static char name[] = "zolvi-documents-test";
    static char *argv[] = {name, nullptr};
    static QApplication *instance = new QApplication(argc, argv);
    return *instance;
}

} // namespace zolvi::test

namespace {
// Widgets made by test fixtures need the application before any test body runs.
const bool appCreated = (zolvi::test::app(), true);
} // namespace
