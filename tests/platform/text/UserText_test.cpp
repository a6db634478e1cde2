// What a user reads of a name's bytes: UTF-8 as text, every stray byte as \xHH.
#include "platform/text/UserText.h"

#include <gtest/gtest.h>

using namespace zolvi;

TEST(UserText, LegibleBytesShowStrayBytesEscaped)
{
    const struct
    {
        QByteArray bytes;
        const char *shown; // UTF-8
        bool utf8;
    } cases[] = {
        {"cafe.txt", "cafe.txt", true},
        {"caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80.txt", "café → 😀.txt", true},
        {"caf\xE9.txt", "caf\\xE9.txt", false},                // windows-1250 "é"
        {"\xC3", "\\xC3", false},                              // a character cut short at the end
        {"a\xC3(b", "a\\xC3(b", false},                        // ... and inside
        {"\xC0\xAF", "\\xC0\\xAF", false},                     // an overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80", false},            // a surrogate
        {"\x80\xFF\x0A", "\\x80\\xFF\n", false},
    };
    for (const auto &c : cases) {
        bool utf8 = !c.utf8;
        EXPECT_EQ(legibleBytes(c.bytes, &utf8), QString::fromUtf8(c.shown)) << c.bytes.toHex().constData();
        EXPECT_EQ(utf8, c.utf8) << c.bytes.toHex().constData();
    }
}
