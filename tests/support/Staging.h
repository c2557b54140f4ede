#pragma once
// What an end-to-end run starts from: the stored progress in its data folder and the input timeline it plays.
// The store is written with the store's own writer, so no test repeats its layout; the timeline is written in
// the one format the program reads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pondtest {

struct StoredValues {
    std::map<std::string, std::int32_t> ints;
    std::map<std::string, std::string> texts;
};

// Writes `values` into the store of `folder` (folder and store made when missing; other keys stay as they are).
// Throws when the store cannot be saved.
void StageStore(const std::filesystem::path& folder, const StoredValues& values);

// Pointer presses at logical screen pixels (origin bottom-left), timed in seconds of the run or in frames.
class Timeline {
public:
    // Down at `time`, up `hold` seconds later.
    Timeline& Tap(double time, int x, int y, double hold = 0.05);
    // Down at `frame`, up `hold` frames later.
    Timeline& TapAtFrame(int frame, int x, int y, int hold = 1);
    std::string Json() const;
    // Writes the timeline to `file`; its path, for --input.
    std::string Write(const std::filesystem::path& file) const;

private:
    struct Event {
        bool byFrame;
        double when;
        bool down;
        int x, y;
    };
    std::vector<Event> events;
};

}  // namespace pondtest
