#pragma once
// Change notifications of the calculator model. Views connect here and only show what they are
// told; no logic may run from a notification.
#include <functional>
#include <utility>
#include <vector>

namespace calculator
{

template <typename... Args> class Notifier
{
public:
    using Slot = std::function<void(Args...)>;

    void connect(Slot slot) { m_slots.push_back(std::move(slot)); }

    void operator()(Args... args) const
    {
        // A slot may connect another one while it runs; call a copy so the vector can grow.
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            const Slot slot = m_slots[i];
            slot(args...);
        }
    }

private:
    std::vector<Slot> m_slots;
};

} // namespace calculator
