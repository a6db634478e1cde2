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
    std::mutex lock;
    std::condition_variable wake;
    int holders = 0;
    bool quit = false;
    std::thread thread;

    void tick()
    {
        std::unique_lock<std::mutex> l(lock);
        while (!quit) {
            if (holders == 0) {
                wake.wait(l);
                continue;
            }
            wake.wait_for(l, std::chrono::milliseconds(RunWatch::kAskMs));
            if (holders > 0)
                RunWatch::askNow();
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
    if (c.holders++ == 0)
        c.wake.notify_all();
}

void RunWatch::release()
{
    AskClock &c = askClock();
    std::lock_guard<std::mutex> l(c.lock);
    --c.holders;
}

} // namespace zolvi
