#include "engine/backend/InputTimeline.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/JsonDepth.h"

namespace engine {

bool InputTimeline::Parse(const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& msg) {
        if (error) *error = "input timeline: " + msg;
        entries.clear();
        delivered.clear();
        return false;
    };
    if (std::string deep = JsonDepthProblem(text); !deep.empty()) return fail(deep);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not valid JSON");
    frameSeconds = 0;
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "frameSeconds" && it.key() != "entries")
                return fail("unknown key \"" + it.key() + "\" (frameSeconds, entries)");
        if (doc.contains("frameSeconds")) {
            const auto& s = doc["frameSeconds"];
            // A step above a third of a second would be cut by the frame clock anyway.
            if (!s.is_number() || !(s.get<double>() > 0 && s.get<double>() <= 1.0 / 3.0 + 1e-12))
                return fail("\"frameSeconds\" must be a number above 0 and at most 1/3");
            frameSeconds = s.get<double>();
        }
        if (!doc.contains("entries")) return fail("expected a list of entries in \"entries\"");
        nlohmann::json list = doc["entries"];
        doc = std::move(list);
    }
    if (!doc.is_array()) return fail("expected a list of entries");
    entries.clear();
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& j = doc[i];
        std::string where = "entry " + std::to_string(i);
        if (!j.is_object()) return fail(where + " is not an object");
        Entry e;
        if (j.contains("frame")) {
            if (!j["frame"].is_number_integer() || j["frame"].get<long long>() < 0 ||
                j["frame"].get<long long>() > std::numeric_limits<int>::max())
                return fail(where + ": \"frame\" must be a non-negative integer");
            e.frame = j["frame"].get<int>();
        } else if (j.contains("time")) {
            if (!j["time"].is_number() || j["time"].get<double>() < 0)
                return fail(where + ": \"time\" must be a non-negative number");
            e.time = j["time"].get<double>();
        } else {
            return fail(where + ": needs \"frame\" or \"time\"");
        }
        if (!j.contains("type") || !j["type"].is_string()) return fail(where + ": needs \"type\"");
        std::string type = j["type"].get<std::string>();
        if (type == "focus") {
            if (!j.contains("gained") || !j["gained"].is_boolean())
                return fail(where + ": a focus entry needs \"gained\": true or false");
            e.event.type = j["gained"].get<bool>() ? PlatformEventType::FocusGained : PlatformEventType::FocusLost;
            entries.push_back(std::move(e));
            continue;
        }
        if (type == "down")
            e.event.type = PlatformEventType::PointerDown;
        else if (type == "move")
            e.event.type = PlatformEventType::PointerMove;
        else if (type == "up")
            e.event.type = PlatformEventType::PointerUp;
        else
            return fail(where + ": unknown type \"" + type + "\" (down, move, up or focus)");
        if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
            return fail(where + ": needs numeric \"x\" and \"y\"");
        e.event.x = j["x"].get<float>();
        e.event.y = j["y"].get<float>();
        if (j.contains("pointer")) {
            if (!j["pointer"].is_number_integer()) return fail(where + ": \"pointer\" must be an integer");
            e.event.pointerId = j["pointer"].get<int>();
        }
        entries.push_back(std::move(e));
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
        bool due = e.frame >= 0 ? frame >= e.frame : time + eps >= e.time;
        if (!due) continue;
        delivered[i] = true;
        out.push_back(e.event);
    }
    while (next < entries.size() && delivered[next]) ++next;
}

}  // namespace engine
