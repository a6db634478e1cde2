/*
 * A single process-wide clock thread raises RunWatch's due flag every kAskMs for as long as at
 * least one run holds it. hold() starts the thread on first use, counts holders, and resets the
 * tick when the count leaves zero. release() only lowers the count, and the thread sees the change
 * when it next wakes.
 */
#include "script/RunWatch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zolvi {

std::atomic<bool> RunWatch::s_due{false};

namespace {

// One thread for every run of the process; it sleeps while no run holds it.
struct AskClock
{
    using Clock = std::chrono::steady_clock;
    std::mutex lock;
    std::condition_variable wake;
    int holders = 0;
    Clock::time_point next; // the next tick, counted from when the first holder came
    bool quit = false;
    std::thread thread;

    void tick()
    {
        std::unique_lock<std::mutex> l(lock);
        while (!quit) {
            // With no holders the thread waits for a notify. Otherwise it waits until next, and it
            // raises the flag only on a timeout while holders remain, so a notify or a spurious
            // wake just checks the state again.
            if (holders == 0) {
                wake.wait(l);
            } else if (wake.wait_until(l, next) == std::cv_status::timeout && holders > 0) {
                RunWatch::askNow();
                // The next tick counts from after the flag was raised, not from the previous
                // deadline.
                next = Clock::now() + std::chrono::milliseconds(RunWatch::kAskMs);
            }
        }
    }
    ~AskClock()
    {
        {
            std::lock_guard<std::mutex> l(lock);
            quit = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }
};

AskClock &askClock()
{
    // A function-local static is built on first use, and its destructor runs at process exit,
    // setting quit and joining the thread.
    static AskClock clock;
    return clock;
}

} // namespace

void RunWatch::hold()
{
    AskClock &c = askClock();
    std::lock_guard<std::mutex> l(c.lock);
    if (!c.thread.joinable())
        c.thread = std::thread([&c] { c.tick(); });
    // Only the first holder restarts the count, so nested holds never push a pending tick back.
    if (c.holders++ == 0) {
        c.next = AskClock::Clock::now() + std::chrono::milliseconds(kAskMs);
        c.wake.notify_all();
    }
}

void RunWatch::release()
{
    AskClock &c = askClock();
    std::lock_guard<std::mutex> l(c.lock);
    --c.holders;
}

} // namespace zolvi
