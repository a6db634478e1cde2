/*
 * Wraps two dialog libraries, a user-dialog one and a file-dialog one, whose configured paths
 * UILibPath and FilesLibPath hold. Each call expands the path, adds ".so" to a bare file name,
 * opens the library in a local object and calls one export with UTF-8 arguments, copying in-out
 * strings back on every way out. A missing export gives false; a negative status from the
 * user-dialog library becomes an Error carrying the library's own text. Colour choice goes instead
 * through a replaceable chooser, a QColorDialog by default.
 */
#include "app/plugins/DialogLibraries.h"

#include "addons/abi/zolvi_abi.h"
#include "app/program/PathMacros.h"
#include "platform/files/DynamicLibrary.h"
#include "platform/errors/Errors.h"
#include "platform/files/PathLayer.h"

#include <QApplication>
#include <QColorDialog>

namespace zolvi {

// Configured paths with the $data macro unexpanded and no extension; DialogLibraryFile turns them
// into file names.
QString UILibPath = QStringLiteral("$data\\dll\\interface\\uilib\\Dravik");
QString FilesLibPath = QStringLiteral("$data\\dll\\interface\\fileslib\\Oknor");

QString UILibFolder()
{
    return QStringLiteral("$data\\dll\\interface\\uilib\\");
}

QString FilesLibFolder()
{
    return QStringLiteral("$data\\dll\\interface\\fileslib\\");
}

QString DialogLibraryFile(const QString &configuredPath)
{
    QString path = FormatPath(configuredPath);
    // The later of the last '/' and the last '\' marks where the file name starts; with neither,
    // -1 + 1 gives 0 and the whole path is the name.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString last = path.mid(slash + 1);
    // A name with no dot gets ".so": a path ending in "Dravik" ends in "Dravik.so", while "x.so"
    // or a path ending in a separator is kept.
    if (!last.isEmpty() && !last.contains(QLatin1Char('.')))
        path += QStringLiteral(".so");
    return path;
}

namespace {

// Writes the in-out values back into the caller's variables on every way out.
template <class F> struct OnExit
{
    F f;
    // The lambda runs in the destructor, so the copy-back happens both on return and when the call
    // throws.
    ~OnExit() { f(); }
};
template <class F> OnExit(F) -> OnExit<F>;

struct Utf8
{
    explicit Utf8(const QString &s) : bytes(s.toUtf8()) {}
    // The pointer is valid only while this object lives; as a temporary in a call's argument list
    // it lasts until that call ends.
    operator const char *() const { return bytes.constData(); }
    QByteArray bytes;
};

// Loads the user-dialog library, calls one export and turns a failure status into an error that
// carries the library's own text.
template <class Fn, class Call> bool callUserDialog(const char *exportName, Call call, int32_t *answered = nullptr)
{
    const QString path = DialogLibraryFile(UILibPath);
    const QString file = nativePath(path); // the folder as it is spelt on disk ("Data")
    DynamicLibrary lib(file, file);
    auto fn = lib.function<Fn>(QLatin1String(exportName));
    if (!fn)
        return false;
    zolvi_bool result = 0;
    const int32_t status = lib.guarded([&] { return call(fn, &result); });
    // A negative status is a failure: the library's UIGetLastErrorText is asked first; if it gives
    // nothing, the text is built from the path, the export name and the status, such as "path:
    // UIGetText (-1)".
    if (status < 0) {
        QString text;
        if (auto lastError = lib.function<zolvi_ui_get_last_error_text_fn>(QStringLiteral("UIGetLastErrorText")))
            text = lib.guarded([&] { return QString::fromUtf8(lastError()); });
        if (text.isEmpty())
            text = QStringLiteral("%1: %2 (%3)").arg(path, QLatin1String(exportName)).arg(status);
        throw Error(text);
    }
    // A non-negative status reaches the caller only when asked for; CallUIGetAnswer uses it to
    // tell a cancel from the second button.
    if (answered)
        *answered = status;
    return result != 0;
}

template <class Fn, class Call> bool callFilesDialog(const char *exportName, Call call)
{
    const QString file = nativePath(DialogLibraryFile(FilesLibPath));
    DynamicLibrary lib(file, file);
    auto fn = lib.function<Fn>(QLatin1String(exportName));
    if (!fn)
        return false;
    // The file-dialog exports answer through their return value alone: nonzero is true, and no
    // status is turned into an error.
    return lib.guarded([&] { return call(fn) != 0; });
}

bool textPrompt(const char *exportName, const QString &caption, QString &text)
{
    InOutString t(text);
    // The copy-back runs on every way out, so text gets whatever the library left in the slot even
    // when the call throws.
    OnExit back{[&] { text = t.text(); }};
    return callUserDialog<zolvi_ui_get_text_fn>(
        exportName, [&](auto fn, zolvi_bool *r) { return fn(Utf8(caption), t.slot(), r); });
}

QString startFolder(const QString &basedir)
{
    const QString expanded = FormatPath(basedir);
    // An empty basedir stays empty instead of being turned into a native path.
    return expanded.isEmpty() ? expanded : nativePath(expanded);
}

} // namespace

void CallUIShowText(const QString &caption, const QString &text)
{
    callUserDialog<zolvi_ui_show_text_fn>(
        "UIShowText", [&](auto fn, zolvi_bool *) { return fn(Utf8(caption), Utf8(text)); });
}

bool CallUIGetLongText(const QString &caption, QString &text)
{
    return textPrompt("UIGetLongText", caption, text);
}

bool CallUIGetText(const QString &caption, QString &text)
{
    return textPrompt("UIGetText", caption, text);
}

bool CallUIGetFontName(const QString &caption, QString &fontName)
{
    return textPrompt("UIGetFontName", caption, fontName);
}

bool CallUIGetInteger(const QString &caption, qint32 min, qint32 max, qint32 &value)
{
    return callUserDialog<zolvi_ui_get_integer_fn>(
        "UIGetInteger", [&](auto fn, zolvi_bool *r) { return fn(Utf8(caption), min, max, &value, r); });
}

UIAnswer CallUIGetAnswer(const QString &question, const QString &button1, const QString &button2)
{
    int32_t status = 0;
    const bool first = callUserDialog<zolvi_ui_get_boolean_fn>(
        "UIGetBoolean",
        [&](auto fn, zolvi_bool *r) { return fn(Utf8(question), Utf8(button1), Utf8(button2), r); }, &status);
    if (first)
        return UIAnswer::First;
    // A false answer with status ZOLVI_UI_CANCELLED is a cancel; any other false answer is the
    // second button.
    return status == ZOLVI_UI_CANCELLED ? UIAnswer::Cancelled : UIAnswer::Second;
}

bool CallUIGetBoolean(const QString &question, const QString &button1, const QString &button2)
{
    return CallUIGetAnswer(question, button1, button2) == UIAnswer::First;
}

bool CallUIGetChoosedValue(const QString &caption, qint32 canBeOther, const QString &values, QString &value)
{
    InOutString v(value);
    OnExit back{[&] { value = v.text(); }};
    return callUserDialog<zolvi_ui_get_choosed_value_fn>("UIGetChoosedValue", [&](auto fn, zolvi_bool *r) {
        return fn(Utf8(caption), canBeOther, Utf8(values), v.slot(), r);
    });
}

bool CallUIGetBoolTab(const QString &caption, qint32 selectOne, const QString &names, QString &flags)
{
    InOutString f(flags);
    OnExit back{[&] { flags = f.text(); }};
    return callUserDialog<zolvi_ui_get_bool_tab_fn>("UIGetBoolTab", [&](auto fn, zolvi_bool *r) {
        return fn(Utf8(caption), selectOne, Utf8(names), f.slot(), r);
    });
}

bool CallLoadFile(const QString &basedir, qint32 filterType, const QString &filter, bool multiSelect,
                  const QString &title, QString &files)
{
    const QString dir = startFolder(basedir);
    InOutString f(files);
    OnExit back{[&] { files = f.text(); }};
    return callFilesDialog<zolvi_load_file_fn>("LoadFile", [&](auto fn) {
        return fn(Utf8(dir), filterType, Utf8(filter), multiSelect ? 1 : 0, Utf8(title), f.slot());
    });
}

bool CallSaveFile(const QString &basedir, qint32 filterType, const QString &filter, const QString &defName,
                  const QString &defExt, const QString &title, QString &fname)
{
    const QString dir = startFolder(basedir);
    InOutString f(fname);
    OnExit back{[&] { fname = f.text(); }};
    return callFilesDialog<zolvi_save_file_fn>("SaveFile", [&](auto fn) {
        return fn(Utf8(dir), filterType, Utf8(filter), Utf8(defName), Utf8(defExt), Utf8(title), f.slot());
    });
}

namespace {

bool standardColorChooser(QColor &color)
{
    // Parented to the active window, if any; only an accepted dialog changes color.
    QColorDialog dialog(color, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = dialog.selectedColor();
    return true;
}

ColorChooser currentColorChooser = standardColorChooser;

} // namespace

void setColorChooser(ColorChooser chooser)
{
    // A null chooser brings back the standard dialog, so currentColorChooser always holds a
    // callable chooser.
    currentColorChooser = chooser ? chooser : standardColorChooser;
}

bool SelectColor(const QString &, QColor &color)
{
    // Works on a copy and ignores the caption, so a refused choice leaves color as it was.
    QColor chosen = color;
    if (!currentColorChooser(chosen))
        return false;
    color = chosen;
    return true;
}

} // namespace zolvi
