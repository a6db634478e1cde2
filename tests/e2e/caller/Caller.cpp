// A client process that makes one automation call by name with text arguments (each converted to its
// declared type) and prints the answer, or "error:" and the server's message.
#include "automation/Edytor.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    try {
        zolvi::automation::Edytor editor;
        QVariantList values;
        for (const QString &a : args.mid(1))
            values << a;
        const QVariant answer = editor.call(args.first(), values);
        std::printf("%s\n", qPrintable(answer.toString()));
        return 0;
    } catch (const zolvi::automation::AutomationError &e) {
        std::printf("error: %s\n", e.what());
        return 1;
    }
}
