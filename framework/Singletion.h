#pragma once
// A plain process-wide singleton, made on first use under a lock.
#include <atomic>
#include <mutex>

namespace framework {

template <class T>
class Singletion {
public:
    static T* Instance()
    {
        T* made = instance.load(std::memory_order_acquire);
        if (made) return made;
        std::lock_guard lock(locker);
        made = instance.load(std::memory_order_relaxed);
        if (!made) {
            made = new T();  // lives for the process, like any static
            instance.store(made, std::memory_order_release);
        }
        return made;
    }

protected:
    Singletion() = default;

private:
    static inline std::mutex locker;
    static inline std::atomic<T*> instance{nullptr};
};

}  // namespace framework
