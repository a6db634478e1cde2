#pragma once
// Copying text up to the first byte that needs handling, eight bytes at a time.
#include <QtGlobal>

#include <cstdint>
#include <cstring>

namespace zolvi {

// Copies the leading run of bytes in [s, e) that are ASCII and not `stop` to `o`, eight bytes at a
// time; answers the run's length.
inline qsizetype CopyAsciiRun(const unsigned char *s, const unsigned char *e, unsigned char stop, char *o)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const unsigned char *r = s;
    for (; e - r >= 8; r += 8, o += 8) {
        std::uint64_t w;
        std::memcpy(&w, r, 8);
        const std::uint64_t x = w ^ (ones * stop);
        if ((w & highs) || ((x - ones) & ~x & highs))
            break;
        std::memcpy(o, &w, 8);
    }
    while (r < e && *r < 0x80 && *r != stop)
        *o++ = char(*r++);
    return r - s;
}

} // namespace zolvi
