// A client process that takes an automation object of the editor and holds it until killed.
#include "automation/Edytor.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        zolvi::automation::Edytor editor;
        std::printf("%s\n", qPrintable(editor.objectPath()));
        std::fflush(stdout);
        for (;;)
            pause();
    } catch (const zolvi::automation::AutomationError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
