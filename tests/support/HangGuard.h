#pragma once
// A bound for a test whose fault is a run that never ends: unless the guard is gone within its time, a
// thread of its own cleans up (kills what the test started), says what hung and ends the test program.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zolvi::test {

class HangGuard
{
public:
    HangGuard(std::chrono::seconds bound, std::string what, std::function<void()> cleanUp = {})
        : m_thread([this, bound, what = std::move(what), cleanUp = std::move(cleanUp)] {
              std::unique_lock<std::mutex> l(m_lock);
              if (m_wake.wait_for(l, bound, [this] { return m_done; }))
                  return;
              if (cleanUp)
                  cleanUp();
              std::fprintf(stderr, "%s: no end within %lld s\n", what.c_str(), static_cast<long long>(bound.count()));
              std::fflush(stderr);
              std::_Exit(1);
          })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> l(m_lock);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    HangGuard(const HangGuard &) = delete;
    HangGuard &operator=(const HangGuard &) = delete;

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread; // last: it uses the members above
};

} // namespace zolvi::test
