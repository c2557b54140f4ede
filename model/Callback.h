#pragma once
// Multicast callback list: handlers run in the order they were added, over a
// snapshot, so a handler may add or remove handlers while the list is raised.
#include <cstdint>
#include <functional>
#include <utility>

#include "base/SnapshotList.h"

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler)
    {
        Token token = ++lastToken;
        entries.Append({token, std::move(handler)});
        return token;
    }

    void Remove(Token token)
    {
        entries.RemoveLast([token](const Entry& entry) { return entry.token == token; });
    }

    void Invoke(Args... args) const
    {
        entries.ForEachInSnapshot([&](Entry& entry) {
            if (entry.handler) entry.handler(args...);
        });
    }

    void Clear() { entries.Clear(); }
    std::size_t Count() const { return entries.Count(); }
    bool Empty() const { return entries.Empty(); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    base::SnapshotList<Entry> entries;
    Token lastToken = 0;
};
