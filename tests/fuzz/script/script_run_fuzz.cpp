// The interpreter on arbitrary scripts, with a bound on loop rounds and calls: a result or a script error,
// never a crash or a hang. Dialogs answer at once; scripts that sleep or change files are skipped.
#include "script/Interpreter.h"
#include "platform/desktop/MessageService.h"
#include <cstdint>

namespace {

// Answers every dialog at once.
class NoDialogs : public zolvi::MessageService
{
public:
    void showMessage(const QString &) override {}
    int messageDlg(const QString &, zolvi::TMsgDlgType, zolvi::TMsgDlgButtons) override { return zolvi::mrOk; }
    bool inputQuery(const QString &, const QString &, QString &value) override
    {
        value = QStringLiteral("42");
        return true;
    }
};

bool touchesTheOutside(const QString &source)
{
    static const char *const names[] = {"sleep", "deletefile", "renamefile", "savetofile", "createdir", "forcedirectories"};
    for (const char *n : names)
        if (source.contains(QLatin1String(n), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static NoDialogs dialogs;
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (touchesTheOutside(source))
        return 0;
    zolvi::Interpreter ip;
    ip.setStepLimit(20000);
    ip.setMessageService(&dialogs);
    ip.onWrite = [](const QString &) {};
    try {
        ip.run(source);
    } catch (const zolvi::ScriptError &) {
    }
    return 0;
}
