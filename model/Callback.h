#pragma once
// Multicast callback list: handlers run in the order they were added, over a
// snapshot, so a handler may add or remove handlers while the list is raised.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler)
    {
        Token token = ++lastToken;
        entries.push_back({token, std::move(handler)});
        return token;
    }

    void Remove(Token token)
    {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->token == token) {
                entries.erase(it);
                return;
            }
        }
    }

    void Invoke(Args... args) const
    {
        if (entries.empty()) return;
        auto snapshot = entries;
        for (auto& entry : snapshot) {
            if (entry.handler) entry.handler(args...);
        }
    }

    void Clear() { entries.clear(); }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> entries;
    Token lastToken = 0;
};
