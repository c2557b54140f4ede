#pragma once
// The core of a callback list: entries kept in the order they were added, raised over a snapshot. A raise holds the
// entries it started with, so a handler may add or remove entries (or raise again) while the list is being raised:
// a change goes to a fresh copy and shows from the next raise on. Copies are made only when a raise is in progress.
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace base {

template <class Entry>
class SnapshotList {
public:
    using Entries = std::vector<Entry>;

    // A copy shares the entries until either side changes; a moved-from list keeps them (never left empty-handed).
    SnapshotList() = default;
    SnapshotList(const SnapshotList&) = default;
    SnapshotList& operator=(const SnapshotList&) = default;

    void Append(Entry entry)
    {
        Detach();
        entries_->push_back(std::move(entry));
    }

    // Drops the last entry for which `match` holds; false when there is none.
    template <class Match>
    bool RemoveLast(Match&& match)
    {
        const Entries& list = *entries_;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (match(list[i])) {
                Detach();
                entries_->erase(entries_->begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // The entries as they are now: valid until the list changes.
    const Entries& Current() const { return *entries_; }
    std::size_t Count() const { return entries_->size(); }
    bool Empty() const { return entries_->empty(); }
    void Clear() { entries_ = std::make_shared<Entries>(); }

    // Calls `call` on every entry present now, even when the list changes meanwhile.
    template <class Call>
    void ForEachInSnapshot(Call&& call) const
    {
        std::shared_ptr<Entries> snapshot = entries_;
        for (Entry& entry : *snapshot) call(entry);
    }

private:
    void Detach()
    {
        if (entries_.use_count() > 1) entries_ = std::make_shared<Entries>(*entries_);
    }

    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

}  // namespace base
