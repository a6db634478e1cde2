#pragma once
// One loaded shared library, open for the lifetime of the object (one call of the editor).
#include "platform/errors/NestingLimit.h"

#include <QString>

namespace zolvi {

class DynamicLibrary
{
public:
    // Opens the native file `path` (RTLD_NOW | RTLD_LOCAL), which must be an absolute path to a file;
    // throws EDLLLoadError with "Nie mogę wykorzystać biblioteki: " + shownPath and the reason in
    // brackets (the file's, or the loader's, in Polish where it is a known one) when it cannot be loaded.
    // Library calls nest (a plug-in calls back, the editor calls a library again): beyond NestingBound
    // open at once, throws Error before loading anything.
    DynamicLibrary(const QString &path, const QString &shownPath);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary &) = delete;
    DynamicLibrary &operator=(const DynamicLibrary &) = delete;

    // The export `name` of this library itself; nullptr when it is missing or only a library
    // this one depends on offers it.
    void *symbol(const QString &name) const;
    template <class Fn> Fn function(const QString &name) const
    {
        return reinterpret_cast<Fn>(symbol(name));
    }

    // Runs `call` while the library is open; an exception leaving it is copied into a host
    // error (zolvi::Error or EDLLLoadError) before it can outlive the library's code.
    template <class Call> auto guarded(Call &&call) const -> decltype(call())
    {
        try {
            return call();
        } catch (...) {
            rethrowAsHostError();
        }
    }

private:
    [[noreturn]] static void rethrowAsHostError();
    NestingLevel m_level;
    void *m_handle = nullptr;
};

// An in-out string of the library interface: malloc'd UTF-8 that the callee may replace.
class InOutString
{
public:
    explicit InOutString(const QString &text);
    ~InOutString();
    InOutString(const InOutString &) = delete;
    InOutString &operator=(const InOutString &) = delete;
    char **slot() { return &m_text; }
    QString text() const;

private:
    char *m_text = nullptr;
};

} // namespace zolvi
