// Fixture plug-in, built in several variants (FIXTURE_NAME, FIXTURE_NO_INFO, FIXTURE_THROWING).
// Entry points record their calls; Run answers 2 (any non-zero byte is true).
#include "StubQueue.h"
#include "addons/abi/zolvi_abi.h"

#include <dlfcn.h>
#include <exception>
#include <string>

namespace {

// Its text lives in this library only: a host that read it after unloading would fail.
struct FixtureError : std::exception
{
    const char *what() const noexcept override { return "awaria wtyczki " FIXTURE_NAME; }
};

zolvi_bool entry(const char *name, const char *progId)
{
    stub::record({name, progId, FIXTURE_NAME});
    return 1;
}

} // namespace

ZOLVI_EXPORT zolvi_bool Start(const char *progId) { return entry("Start", progId); }
ZOLVI_EXPORT zolvi_bool Stop(const char *progId) { return entry("Stop", progId); }

ZOLVI_EXPORT zolvi_bool Run(const char *progId)
{
    entry("Run", progId);
#ifdef FIXTURE_THROWING
    throw FixtureError();
#endif
    return 2;
}

#ifndef FIXTURE_NO_INFO
ZOLVI_EXPORT zolvi_bool Info(const char *progId)
{
    entry("Info", progId);
    return 0;
}
#endif

// Registered functions.
ZOLVI_EXPORT void ChangeValue(const char *progId, const char *text, char **value, int32_t *status)
{
    stub::record({"ChangeValue", progId, text, *value, std::to_string(*status)});
    stub::replace(value, std::string(FIXTURE_NAME ":") + text + ":" + *value);
    *status = 1;
}

ZOLVI_EXPORT void AnswerTwo(const char *, const char *, char **value, int32_t *status)
{
    stub::replace(value, "two");
    *status = 2;
}

ZOLVI_EXPORT void LeaveStatus(const char *, const char *, char **, int32_t *) {}

ZOLVI_EXPORT void Double(const char *, const char *, int32_t *value, int32_t *status)
{
    *value *= 2;
    *status = 1;
}

ZOLVI_EXPORT void Throw(const char *, const char *, char **, int32_t *)
{
    throw FixtureError();
}

// Calls back into the host (the test program exports zolvi_test_reenter), which makes another
// library call while this one is still running.
ZOLVI_EXPORT void Nested(const char *, const char *text, char **value, int32_t *status)
{
    using Reenter = const char *(*)(const char *);
    auto reenter = reinterpret_cast<Reenter>(dlsym(RTLD_DEFAULT, "zolvi_test_reenter"));
    if (!reenter)
        return;
    stub::replace(value, std::string(FIXTURE_NAME "(") + reenter(text) + ")");
    *status = 1;
}
