#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "tests/support/Program.h"
#include "tests/support/Staging.h"
#include "tests/support/Store.h"

namespace e2e = pondtest;

namespace fs = std::filesystem;

namespace {

// A new player taps the same spot of the farm twice a second: the welcome pages take the first taps anywhere on
// the screen, then the guide's first step counts the taps on the ground behind its overlay.
TEST(Tutorial, AFirstStartTapsThroughTheWelcomeAndTheFirstGuideStep)
{
    std::random_device rd;
    const fs::path data = fs::temp_directory_path() / ("pond-e2e-guide-" + std::to_string(rd()));
    fs::create_directories(data);
    pondtest::Timeline taps;
    for (int i = 0; i < 80; ++i) taps.Tap(2.0 + 0.5 * i, 540, 640);
    const std::string input = taps.Write(data / "taps.json");
    auto r = e2e::RunProgram(POND_PROGRAM,
                             {"--headless", "--data-dir", data.string(), "--assets", POND_E2E_ASSETS, "--seed", "7",
                              "--input", input, "--seconds", "45"},
                             240);
    ASSERT_EQ(r.exitStatus, 0) << r.errors.substr(0, 2000);
    const auto stored = pondtest::ReadStore(data / "preferences.sqlite3");
    EXPECT_EQ(stored.count("WelcomeGuide") ? stored.at("WelcomeGuide") : "", "1");
    EXPECT_EQ(stored.count("has_show_guide_1") ? stored.at("has_show_guide_1") : "", "1");
    EXPECT_FALSE(stored.count("has_show_guide_2")) << "the water step waits for low fish";
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
