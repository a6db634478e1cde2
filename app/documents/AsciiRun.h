#pragma once
// Scanning text for the first byte that needs handling, eight bytes at a time.
#include <QtGlobal>

#include <cstdint>
#include <cstring>

namespace zolvi {

// Length of the leading run of bytes in [s, e) that are ASCII and not `stop`.
inline qsizetype AsciiRunWithout(const unsigned char *s, const unsigned char *e, unsigned char stop)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const unsigned char *r = s;
    for (; e - r >= 8; r += 8) {
        std::uint64_t w;
        std::memcpy(&w, r, 8);
        const std::uint64_t x = w ^ (ones * stop);
        if ((w & highs) || ((x - ones) & ~x & highs))
            break;
    }
    while (r < e && *r < 0x80 && *r != stop)
        ++r;
    return r - s;
}

} // namespace zolvi
