#pragma once
// A host object that scripts hold weakly (ScriptValue::fromBorrowed): its token expires with it, so a
// script that kept it in a variable sees "Object has been freed" instead of a dangling pointer.
#include <memory>

namespace zolvi {

class AliveToken
{
public:
    AliveToken() = default;
    AliveToken(const AliveToken &) = delete;
    AliveToken &operator=(const AliveToken &) = delete;

    std::weak_ptr<void> aliveToken() const { return m_alive; }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace zolvi
