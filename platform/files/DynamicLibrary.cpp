/*
 * Loads a shared library only from an absolute path to a regular file, with symbols bound at once
 * and kept local, and turns loader failures into EDLLLoadError with Polish reasons. Each
 * DynamicLibrary counts as one nesting level through g_openLibraries, taken in the member
 * initializer before dlopen runs. symbol() returns an export only when it comes from the library's
 * own file. rethrowAsHostError copies an escaping exception into host types. InOutString holds a
 * malloc'd UTF-8 copy that a callee may swap through slot().
 */
#include "platform/files/DynamicLibrary.h"
#include "platform/errors/Errors.h"
#include "platform/text/UserText.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace zolvi {

namespace {
// Shared by every DynamicLibrary; each NestingLevel raises it on construction and lowers it on
// destruction.
int g_openLibraries = 0;

// The loader's own reasons, without the file name it puts in front, in Polish where they are known.
const struct
{
    const char *loader; // how the reason begins
    const char *polish; // %1: what follows
} kLoaderReasons[] = {
    {"invalid ELF header", "plik nie jest biblioteką"},
    {"file too short", "plik nie jest biblioteką"},
    {"only ET_DYN and ET_EXEC can be loaded", "plik nie jest biblioteką"},
    {"wrong ELF class: ", "biblioteka jest zbudowana dla innej architektury (%1)"},
    {"undefined symbol: ", "brak symbolu „%1”, którego biblioteka potrzebuje"},
    {"cannot open shared object file: ", "%1"},
};

QString loaderReason(const QString &path)
{
    // Reads the message of the last loader failure; the constructor clears it before dlopen, so
    // this is the message of that call.
    const char *text = dlerror();
    QString reason = text ? QString::fromLocal8Bit(text) : QString();
    QString subject = path;
    // "<file>: <reason>"; the file is the library itself or one it needs.
    const qsizetype colon = reason.indexOf(QStringLiteral(": "));
    // colon > 0 leaves a message that begins with ": " whole. Example: "libx.so: cannot open
    // shared object file: No such file" splits into subject "libx.so" and the reason after the
    // first ": ".
    if (colon > 0) {
        subject = reason.left(colon);
        reason = reason.mid(colon + 2);
    }
    for (const auto &r : kLoaderReasons) {
        const QLatin1String start(r.loader);
        if (reason.startsWith(start)) {
            const QString rest = reason.mid(start.size());
            // Patterns ending in a space are followed by system text, which is passed through
            // polishReason; for the others the rest is used as it stands. Example: "wrong ELF
            // class: ELFCLASS32" becomes the architecture message with the polishReason form of
            // "ELFCLASS32".
            reason = QString::fromUtf8(r.polish).arg(start.endsWith(QLatin1Char(' ')) ? polishReason(rest) : rest);
            break;
        }
    }
    // A subject other than the requested path means a library this one needs failed to load, so
    // that library is named instead.
    if (subject != path && !subject.isEmpty())
        return QString::fromUtf8("biblioteka, której ona potrzebuje, „%1”: %2").arg(subject, reason);
    return reason.isEmpty() ? polishReason(QString()) : reason;
}

// Why `file` is no library file to load.
QString fileReason(const QFileInfo &file)
{
    if (!file.isAbsolute())
        return QStringLiteral("ścieżka nie jest pełna");
    if (!file.exists())
        return QStringLiteral("plik nie istnieje");
    return file.isDir() ? QStringLiteral("to jest katalog, a nie plik") : QStringLiteral("to nie jest zwykły plik");
}

[[noreturn]] void refuse(const QString &shownPath, const QString &reason)
{
    throw EDLLLoadError(QStringLiteral("Nie mogę wykorzystać biblioteki: ") + shownPath + QStringLiteral(" (") + reason +
                        QLatin1Char(')'));
}

} // namespace

DynamicLibrary::DynamicLibrary(const QString &path, const QString &shownPath)
    : m_level(g_openLibraries, "Wywołanie biblioteki odrzucone: najwyżej %1 wywołań bibliotek i wtyczek może być "
                               "zagnieżdżonych jedno w drugim")
{
    // Never the loader's search path: only a library file named by its absolute path.
    const QFileInfo file(path);
    // QFileInfo::isFile follows links, so a link to a regular file passes; a relative path, a
    // missing file or a directory is refused with fileReason's text.
    if (!file.isAbsolute() || !file.isFile())
        refuse(shownPath, fileReason(file));
    // Clears any pending loader message so that loaderReason reports this dlopen's failure.
    dlerror();
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        refuse(shownPath, loaderReason(path));
}

DynamicLibrary::~DynamicLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

void *DynamicLibrary::symbol(const QString &name) const
{
    dlerror();
    void *sym = dlsym(m_handle, name.toUtf8().constData());
    if (!sym)
        return nullptr;
    link_map *own = nullptr;
    Dl_info info{};
    // The link map gives this library's file name and dladdr gives the file that defines the
    // symbol. The pointer is returned only when the two match, so an export supplied by a
    // dependency yields nullptr.
    if (dlinfo(m_handle, RTLD_DI_LINKMAP, &own) != 0 || !own || !dladdr(sym, &info) || !info.dli_fname)
        return nullptr;
    return std::strcmp(info.dli_fname, own->l_name) == 0 ? sym : nullptr;
}

// The exception object, its text and its class may live in the library; build a host copy.
void DynamicLibrary::rethrowAsHostError()
{
    // Building from constData and size allocates new storage, whereas copying the QString would
    // share the library's data through implicit sharing.
    auto deepCopy = [](const QString &s) { return QString(s.constData(), s.size()); };
    try {
        // Must run inside a catch handler: rethrowing the active exception lets the handlers below
        // sort it by type.
        throw;
    } catch (const EDLLLoadError &e) {
        // Caught before Error, from which EDLLLoadError derives, so it keeps its own class.
        throw EDLLLoadError(deepCopy(e.message()));
    } catch (const Error &e) {
        throw Error(deepCopy(e.message()));
    } catch (const std::exception &e) {
        throw Error(QString::fromUtf8(e.what()));
    } catch (...) {
        // An exception not derived from std::exception carries no text to copy, so a fixed message
        // stands in.
        throw Error(QStringLiteral("Nieznany wyjątek w bibliotece"));
    }
}

// strdup allocates with malloc, which matches the free in the destructor.
InOutString::InOutString(const QString &text) : m_text(strdup(text.toUtf8().constData())) {}

InOutString::~InOutString()
{
    free(m_text);
}

QString InOutString::text() const
{
    // A callee may leave the slot null, which reads as an empty string.
    return m_text ? QString::fromUtf8(m_text) : QString();
}

} // namespace zolvi
