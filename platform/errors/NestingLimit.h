#pragma once
// A bound on how deep calls that re-enter the program may nest: automation calls served inside the
// modal loop of an earlier one, library calls made from inside a library call. Every level holds
// stack, so nesting without end would overflow it and end the program.
#include "platform/errors/Errors.h"

namespace zolvi {

// How many levels each kind of re-entering call may nest.
inline constexpr int NestingBound = 64;

class NestingLevel
{
public:
    // Enters one more level of `depth`; throws Error with `message` when the bound is reached.
    NestingLevel(int &depth, const char *message) : m_depth(depth)
    {
        if (depth >= NestingBound)
            throw Error(QString::fromUtf8(message).arg(NestingBound));
        ++m_depth;
    }
    ~NestingLevel() { --m_depth; }
    NestingLevel(const NestingLevel &) = delete;
    NestingLevel &operator=(const NestingLevel &) = delete;

private:
    int &m_depth;
};

} // namespace zolvi
