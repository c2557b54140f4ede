#pragma once
// The command line of the program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProgramOptions {
    bool headless = false;
    std::optional<long> frames;  // quit after this many frames
    std::optional<double> seconds;  // quit after this much game time
    std::string dataDir;  // persistent data (default: the platform's)
    std::string assets;  // the packed content folder (default: the built StreamingAssets)
    std::string hostFile;  // desktop host settings
    std::string inputFile;  // scripted touches (headless)
    std::string screenshot;  // PNG of the last frame
    int width = 540;
    int height = 960;
    std::optional<std::uint32_t> seed;
    bool help = false;
    bool version = false;

    // Fills `out`; false with a one-line `error` for an unknown option, a missing or bad value.
    static bool Parse(const std::vector<std::string>& args, ProgramOptions& out, std::string& error);
    static std::string Usage();
};
