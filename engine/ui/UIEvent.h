#pragma once
// Listener lists of the widgets (button click, value changed, ...): add, remove (the last equal entry), remove
// all, invoke. The same listener added twice runs twice.
#include "engine/core/Callback.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = Callback<void(Args...)>;
    void AddListener(Listener l) { list.Add(std::move(l)); }
    void RemoveListener(const Listener& l) { list.Remove(l); }
    void RemoveAllListeners() { list.Clear(); }
    std::size_t ListenerCount() const { return list.Count(); }
    // Every listener runs even if one throws (that one is logged).
    void Invoke(Args... args) const { list.RaiseLogged(args...); }

private:
    CallbackList<void(Args...)> list;
};

}  // namespace engine
