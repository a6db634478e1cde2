// User-dialog stub: answers every export from the queue file and records what it was asked.
// Queue fields: status (default 0), answer ("1" true), new in-out value (absent: unchanged),
// error text for UIGetLastErrorText.
#include "StubQueue.h"
#include "addons/abi/zolvi_abi.h"

#include <cstdlib>
#include <string>

namespace {

// Each take() sets this, so UIGetLastErrorText reports the fourth field of the latest answer, or
// "" when that line had fewer fields.
std::string lastError;

struct Answer
{
    int32_t status = 0;
    zolvi_bool result = 0;
    bool hasValue = false;
    std::string value;
};

Answer take()
{
    auto f = stub::nextAnswer();
    Answer a;
    // An empty status field keeps 0, and atoi also gives 0 for text that is not a number.
    if (f.size() > 0 && !f[0].empty())
        a.status = std::atoi(f[0].c_str());
    // Only exactly "1" counts as true, so "true" or "2" give 0.
    if (f.size() > 1)
        a.result = f[1] == "1";
    // A present but empty third field still counts as a value. For example, "0\t1\t" sets hasValue
    // and replaces the in-out text with "".
    if (f.size() > 2) {
        a.hasValue = true;
        a.value = f[2];
    }
    lastError = f.size() > 3 ? f[3] : std::string();
    return a;
}

int32_t textCall(const char *name, const char *caption, char **text, zolvi_bool *result)
{
    // The call is recorded before its answer is taken, so the record holds the incoming text. Any
    // BusCall lines that take() runs come after it.
    stub::record({name, caption, *text});
    Answer a = take();
    if (a.hasValue)
        stub::replace(text, a.value);
    *result = a.result;
    return a.status;
}

int32_t listCall(const char *name, const char *caption, int32_t option, const char *list, char **value,
                 zolvi_bool *result)
{
    // The option goes into the record as decimal text.
    stub::record({name, caption, std::to_string(option), list, *value});
    Answer a = take();
    if (a.hasValue)
        stub::replace(value, a.value);
    *result = a.result;
    return a.status;
}

} // namespace

ZOLVI_EXPORT int32_t UIShowText(const char *caption, const char *text)
{
    stub::record({"UIShowText", caption, text});
    // Only the status reaches the caller. The answer and value fields are read but not used here.
    return take().status;
}

ZOLVI_EXPORT int32_t UIGetLongText(const char *caption, char **text, zolvi_bool *result)
{
    return textCall("UIGetLongText", caption, text, result);
}

ZOLVI_EXPORT int32_t UIGetText(const char *caption, char **text, zolvi_bool *result)
{
    return textCall("UIGetText", caption, text, result);
}

ZOLVI_EXPORT int32_t UIGetFontName(const char *caption, char **text, zolvi_bool *result)
{
    return textCall("UIGetFontName", caption, text, result);
}

ZOLVI_EXPORT int32_t UIGetInteger(const char *caption, int32_t min, int32_t max, int32_t *value,
                                  zolvi_bool *result)
{
    stub::record({"UIGetInteger", caption, std::to_string(min), std::to_string(max),
                  std::to_string(*value)});
    Answer a = take();
    // atoi makes a non-numeric value 0. The new value is not checked against min and max.
    if (a.hasValue)
        *value = std::atoi(a.value.c_str());
    *result = a.result;
    return a.status;
}

ZOLVI_EXPORT int32_t UIGetBoolean(const char *question, const char *button1, const char *button2,
                                  zolvi_bool *result)
{
    stub::record({"UIGetBoolean", question, button1, button2});
    // UIGetBoolean has no in-out value, so a third field in its answer has no effect.
    Answer a = take();
    *result = a.result;
    return a.status;
}

ZOLVI_EXPORT int32_t UIGetChoosedValue(const char *caption, int32_t canBeOther, const char *values,
                                       char **value, zolvi_bool *result)
{
    return listCall("UIGetChoosedValue", caption, canBeOther, values, value, result);
}

ZOLVI_EXPORT int32_t UIGetBoolTab(const char *caption, int32_t selectOne, const char *names,
                                  char **flags, zolvi_bool *result)
{
    return listCall("UIGetBoolTab", caption, selectOne, names, flags, result);
}

ZOLVI_EXPORT const char *UIGetLastErrorText(void)
{
    return lastError.c_str();
}
