/*
 * Prepares the inputs of a program run: stored values saved through the engine's preference store,
 * and pointer events written as a JSON array. A tap becomes a down and an up event in call order,
 * and calls chain because each returns the timeline.
 */
#include "tests/support/Staging.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/Files.h"

namespace pondtest {

void StageStore(const std::filesystem::path& folder, const StoredValues& values)
{
    std::filesystem::create_directories(folder);
    engine::PreferenceStore store(folder / engine::PreferenceStore::kFileName);
    for (const auto& [key, value] : values.ints) store.SetInt(key, value);
    for (const auto& [key, value] : values.texts) store.SetString(key, value);
    if (!store.IsPersistent() || !store.Save())
        throw std::runtime_error("cannot stage the store in " + folder.string());
}

Timeline& Timeline::Tap(double time, int x, int y, double hold)
{
    // Tap(1.0, 10, 20) gives down at 1.0 and up at 1.05, both at the same point. Events are not
    // sorted, so overlapping taps stay in call order.
    events.push_back({false, time, true, x, y});
    events.push_back({false, time + hold, false, x, y});
    return *this;
}

Timeline& Timeline::TapAtFrame(int frame, int x, int y, int hold)
{
    events.push_back({true, static_cast<double>(frame), true, x, y});
    // Frames share the double field with seconds; a double holds an int exactly, so the cast in
    // Json gives the same frame back.
    events.push_back({true, static_cast<double>(frame + hold), false, x, y});
    return *this;
}

std::string Timeline::Json() const
{
    nlohmann::json list = nlohmann::json::array();
    for (const Event& e : events) {
        nlohmann::json entry;
        // An entry carries either "frame" or "time", not both.
        if (e.byFrame)
            entry["frame"] = static_cast<int>(e.when);
        else
            entry["time"] = e.when;
        entry["type"] = e.down ? "down" : "up";
        entry["x"] = e.x;
        entry["y"] = e.y;
        list.push_back(entry);
    }
    return list.dump();
}

std::string Timeline::Write(const std::filesystem::path& file) const
{
    WriteText(file, Json());
    return file.string();
}

}  // namespace pondtest
