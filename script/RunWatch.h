#pragma once
// The host's watch over long runs, and the clock that says when a run asks it.
#include <atomic>

namespace zolvi {

// Told when the outermost run starts and ends, and asked whether the user wants the run stopped: by time
// (every few milliseconds while a run goes on, however long its steps take, also inside built-ins that
// wait) and at once after a stop was asked for.
class RunWatch
{
public:
    virtual ~RunWatch() = default;
    virtual void started() = 0;
    virtual bool stopRequested() = 0;
    virtual void ended() = 0;

    // True when the watched runs are to ask their watch now; reading it costs a run's step next to nothing.
    static bool due() { return s_due.load(std::memory_order_relaxed); }
    // A run asks its watch: the clock counts again from now.
    static void asking() { s_due.store(false, std::memory_order_relaxed); }
    // A stop was asked for: every run asks its watch at its next step.
    static void askNow() { s_due.store(true, std::memory_order_relaxed); }
    // The clock (a thread of its own) raises due() every kAskMs while at least one run holds it.
    static constexpr int kAskMs = 20;
    static void hold();
    static void release();

private:
    static std::atomic<bool> s_due;
};

} // namespace zolvi
