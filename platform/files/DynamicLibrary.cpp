#include "platform/files/DynamicLibrary.h"
#include "platform/errors/Errors.h"

#include <QFileInfo>
#include <dlfcn.h>
#include <link.h>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace zolvi {

namespace {
int g_openLibraries = 0;
} // namespace

DynamicLibrary::DynamicLibrary(const QString &path, const QString &shownPath)
    : m_level(g_openLibraries, "Wywołanie biblioteki odrzucone: najwyżej %1 wywołań bibliotek i wtyczek może być "
                               "zagnieżdżonych jedno w drugim")
{
    // Never the loader's search path: only a library file named by its absolute path.
    const QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile())
        throw EDLLLoadError(QStringLiteral("Nie mogę wykorzystać biblioteki: ") + shownPath);
    m_handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        throw EDLLLoadError(QStringLiteral("Nie mogę wykorzystać biblioteki: ") + shownPath);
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
    if (dlinfo(m_handle, RTLD_DI_LINKMAP, &own) != 0 || !own || !dladdr(sym, &info) || !info.dli_fname)
        return nullptr;
    return std::strcmp(info.dli_fname, own->l_name) == 0 ? sym : nullptr;
}

// The exception object, its text and its class may live in the library; build a host copy.
void DynamicLibrary::rethrowAsHostError()
{
    auto deepCopy = [](const QString &s) { return QString(s.constData(), s.size()); };
    try {
        throw;
    } catch (const EDLLLoadError &e) {
        throw EDLLLoadError(deepCopy(e.message()));
    } catch (const Error &e) {
        throw Error(deepCopy(e.message()));
    } catch (const std::exception &e) {
        throw Error(QString::fromUtf8(e.what()));
    } catch (...) {
        throw Error(QStringLiteral("Nieznany wyjątek w bibliotece"));
    }
}

InOutString::InOutString(const QString &text) : m_text(strdup(text.toUtf8().constData())) {}

InOutString::~InOutString()
{
    free(m_text);
}

QString InOutString::text() const
{
    return m_text ? QString::fromUtf8(m_text) : QString();
}

} // namespace zolvi
