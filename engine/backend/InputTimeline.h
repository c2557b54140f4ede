#pragma once
// Scripted input for headless runs: a JSON list of
//   {"frame": N | "time": seconds, "type": "down"|"move"|"up", "x": px, "y": px, "pointer": id?}
//   {"frame": N | "time": seconds, "type": "focus", "gained": true|false}
// with positions in logical screen pixels, origin bottom-left; or an object
//   {"frameSeconds": s, "entries": [...]}
// whose frames each advance s seconds (0 < s <= 1/3) instead of the backend's fixed step: long runs in less time.
// The text is read entry by entry and each entry kept in a few bytes, so a timeline of days of play stays small.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class InputTimeline {
public:
    struct Entry {
        double time = -1.0;  // >= 0 when keyed by time
        std::int32_t frame = -1;  // >= 0 when keyed by frame
        std::int32_t pointerId = 0;
        float x = 0, y = 0;
        PlatformEventType type = PlatformEventType::Quit;

        PlatformEvent Event() const;
    };

    // Parses the timeline text; on failure returns false and sets *error to a message naming the entry.
    bool Parse(const std::string& json, std::string* error);
    // Appends, in list order, every entry not yet delivered whose frame or time has been reached.
    void Collect(int frame, double time, std::vector<PlatformEvent>& out);
    bool Finished() const { return next >= entries.size(); }
    // The step the timeline asks for, or 0 when it leaves it to the backend.
    double FrameSeconds() const { return frameSeconds; }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
    std::vector<bool> delivered;
    size_t next = 0;  // first undelivered index
    double frameSeconds = 0;
    bool ordered = false;  // keyed alike and never earlier than the entry before
};

}  // namespace engine
