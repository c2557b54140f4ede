/*
 * Turns a JSON script of pointer and focus events into entries and hands them out as their frame
 * or time arrives. Parse accepts either a bare list or an object with "entries" and an optional
 * "frameSeconds", and reads entries from inside the parser's callback. Collect then delivers each
 * entry once, tracking progress in the delivered flags and the next index that Parse resets.
 */
#include "engine/backend/InputTimeline.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/JsonDepth.h"

namespace engine {
namespace {

// Thrown from inside the parser's callback to abandon the parse at once; Parse catches it and
// reports the message.
struct Refused {
    std::string message;
};

// When an entry has both "frame" and "time", the frame wins and the time is not looked at.
InputTimeline::Entry ReadEntry(const nlohmann::json& j, const std::string& where)
{
    InputTimeline::Entry e;
    if (j.contains("frame")) {
        // The value is checked as a long long before it is read as an int, so a number too large
        // for int is refused instead of wrapping.
        if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0 ||
            j["frame"].get<long long>() > std::numeric_limits<int>::max())
            throw Refused{where + ": \"frame\" must be a non-negative integer"};
        e.frame = j["frame"].get<int>();
    } else if (j.contains("time")) {
        if (!j["time"].is_number() || j["time"].get<double>() < 0)
            throw Refused{where + ": \"time\" must be a non-negative number"};
        e.time = j["time"].get<double>();
    } else {
        throw Refused{where + ": needs \"frame\" or \"time\""};
    }
    if (!j.contains("type") || !j["type"].is_string()) throw Refused{where + ": needs \"type\""};
    const std::string& type = j["type"].get_ref<const std::string&>();
    if (type == "focus") {
        if (!j.contains("gained") || !j["gained"].is_boolean())
            throw Refused{where + ": a focus entry needs \"gained\": true or false"};
        e.type = j["gained"].get<bool>() ? PlatformEventType::FocusGained : PlatformEventType::FocusLost;
        // Focus entries end here because they need no position.
        return e;
    }
    if (type == "down")
        e.type = PlatformEventType::PointerDown;
    else if (type == "move")
        e.type = PlatformEventType::PointerMove;
    else if (type == "up")
        e.type = PlatformEventType::PointerUp;
    else
        throw Refused{where + ": unknown type \"" + type + "\" (down, move, up or focus)"};
    if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
        throw Refused{where + ": needs numeric \"x\" and \"y\""};
    e.x = j["x"].get<float>();
    e.y = j["y"].get<float>();
    if (j.contains("pointer")) {
        if (!j["pointer"].is_number_integer()) throw Refused{where + ": \"pointer\" must be an integer"};
        e.pointerId = j["pointer"].get<int>();
    }
    return e;
}

}  // namespace

PlatformEvent InputTimeline::Entry::Event() const
{
    PlatformEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.pointerId = pointerId;
    return event;
}

bool InputTimeline::Parse(const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& msg) {
        if (error) *error = "input timeline: " + msg;
        entries.clear();
        delivered.clear();
        return false;
    };
    if (std::string deep = JsonDepthProblem(text); !deep.empty()) return fail(deep);
    entries.clear();
    frameSeconds = 0;
    // Each entry is taken out of the document as soon as it is read: the document never holds the whole list.
    bool topObject = false, inList = false;
    // Depth at which the entries themselves sit, counting the outermost value as 0. In a bare list
    // they are at 1; in {"entries": [...]} the object is 0, the list 1 and the entries 2.
    int entryDepth = -1;
    std::string key;
    auto take = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // An entry is added only once it has been read, so the current count is the index of the
        // one in progress: the first is "entry 0".
        const std::string where = "entry " + std::to_string(entries.size());
        switch (event) {
            case Event::object_start:
                if (depth == 0) topObject = true;
                return true;
            case Event::array_start:
                if (depth == 0) {
                    inList = true;
                    entryDepth = 1;
                } else if (topObject && depth == 1 && key == "entries") {
                    inList = true;
                    entryDepth = 2;
                } else if (inList && depth == entryDepth) {
                    throw Refused{where + " is not an object"};
                }
                return true;
            case Event::key:
                if (topObject && depth == 1) {
                    key = parsed.get<std::string>();
                    if (key != "frameSeconds" && key != "entries")
                        throw Refused{"unknown key \"" + key + "\" (frameSeconds, entries)"};
                }
                return true;
            case Event::value:
                if (inList && depth == entryDepth) throw Refused{where + " is not an object"};
                if (topObject && depth == 1 && key == "frameSeconds") {
                    // A step above a third of a second would be cut by the frame clock anyway.
                    if (!parsed.is_number() || !(parsed.get<double>() > 0 && parsed.get<double>() <= 1.0 / 3.0 + 1e-12))
                        throw Refused{"\"frameSeconds\" must be a number above 0 and at most 1/3"};
                    frameSeconds = parsed.get<double>();
                }
                return true;
            case Event::object_end:
                // Nested objects inside an entry end at a greater depth and pass by; only the
                // entry itself is read here, when all its members are present.
                if (inList && depth == entryDepth) {
                    entries.push_back(ReadEntry(parsed, where));
                    // Returning false makes the parser drop the finished object, so the list in
                    // the document stays empty while the entries vector grows.
                    return false;
                }
                return true;
            case Event::array_end:
                // The list closes one level above its entries; later values at the entry depth are
                // then no longer taken for entries.
                if (inList && depth == entryDepth - 1) inList = false;
                return true;
        }
        return true;
    };
    nlohmann::json doc;
    try {
        // With exceptions turned off, a syntax error gives a discarded value, tested below, while
        // Refused still passes through from the callback.
        doc = nlohmann::json::parse(text, take, false);
    } catch (const Refused& refused) {
        return fail(refused.message);
    }
    if (doc.is_discarded()) return fail("not valid JSON");
    if (doc.is_object()) {
        if (!doc.contains("entries")) return fail("expected a list of entries in \"entries\"");
        if (!doc["entries"].is_array()) return fail("expected a list of entries");
    } else if (!doc.is_array()) {
        return fail("expected a list of entries");
    }
    entries.shrink_to_fit();
    // Entries all keyed alike and in order: a frame looks no further than the first that is not due.
    ordered = true;
    for (size_t i = 1; i < entries.size() && ordered; ++i) {
        const Entry& a = entries[i - 1];
        const Entry& b = entries[i];
        // Frames 1, 3, 3 count as ordered, since equal keys are allowed. Frames 3, 1 do not, nor
        // does a frame entry beside a time entry, as the two kinds cannot be compared.
        ordered = (a.frame >= 0) == (b.frame >= 0) && (a.frame >= 0 ? a.frame <= b.frame : a.time <= b.time);
    }
    delivered.assign(entries.size(), false);
    next = 0;
    return true;
}

void InputTimeline::Collect(int frame, double time, std::vector<PlatformEvent>& out)
{
    // A small epsilon so that a time written as a multiple of the step lands on that frame.
    constexpr double eps = 1e-9;
    for (size_t i = next; i < entries.size(); ++i) {
        if (delivered[i]) continue;
        const Entry& e = entries[i];
        // An entry whose moment was passed over is still due, so a long frame delivers everything
        // it skipped, in list order. The epsilon matters for summed steps: ten additions of 0.1
        // give slightly less than 1, yet an entry at time 1 lands on that tenth frame.
        bool due = e.frame >= 0 ? frame >= e.frame : time + eps >= e.time;
        // In an ordered list nothing after the first entry that is not due can be due; an
        // unordered list has to be searched to its end.
        if (!due && ordered) break;
        if (!due) continue;
        delivered[i] = true;
        out.push_back(e.Event());
    }
    while (next < entries.size() && delivered[next]) ++next;
}

}  // namespace engine
