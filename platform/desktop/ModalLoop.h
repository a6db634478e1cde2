#pragma once
// The modal loop of windows a script builds and shows with ShowModal: every one runs through
// modalLoop(), so tests swap in FakeModalLoop and act on the window instead of a user.
#include <functional>

class QDialog;

namespace zolvi {

class ModalLoop
{
public:
    virtual ~ModalLoop() = default;
    // Shows the window and returns when it is closed (or gone).
    virtual void run(QDialog &dialog) = 0;
};

class QtModalLoop : public ModalLoop
{
public:
    void run(QDialog &dialog) override;
};

// Shows the window, lets `onShow` act on it (type, click) and returns.
class FakeModalLoop : public ModalLoop
{
public:
    void run(QDialog &dialog) override;
    std::function<void(QDialog &dialog)> onShow;
    int shownCount = 0;
};

ModalLoop &modalLoop();
// Replaces the loop (not owned); nullptr restores the production one.
void setModalLoop(ModalLoop *loop);

class ScopedModalLoop
{
public:
    explicit ScopedModalLoop(ModalLoop *loop) { setModalLoop(loop); }
    ~ScopedModalLoop() { setModalLoop(nullptr); }
};

} // namespace zolvi
