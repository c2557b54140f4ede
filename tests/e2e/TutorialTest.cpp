#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/Program.h"

namespace e2e = pondtest;

namespace fs = std::filesystem;

namespace {

std::optional<long long> StoredInt(const fs::path& db, const std::string& key)
{
    sqlite3* handle = nullptr;
    std::optional<long long> out;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?", -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) out = sqlite3_column_int64(select, 0);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(handle);
    return out;
}

// A new player taps the same spot of the farm twice a second: the welcome pages take the first taps anywhere on
// the screen, then the guide's first step counts the taps on the ground behind its overlay.
TEST(Tutorial, AFirstStartTapsThroughTheWelcomeAndTheFirstGuideStep)
{
    std::random_device rd;
    const fs::path data = fs::temp_directory_path() / ("pond-e2e-guide-" + std::to_string(rd()));
    fs::create_directories(data);
    std::ostringstream taps;
    taps << "[";
    for (int i = 0; i < 80; ++i) {
        const double t = 2.0 + 0.5 * i;
        taps << (i ? "," : "") << R"({"time": )" << t << R"(, "type": "down", "x": 540, "y": 640},)"
             << R"({"time": )" << t + 0.05 << R"(, "type": "up", "x": 540, "y": 640})";
    }
    taps << "]";
    std::ofstream(data / "taps.json") << taps.str();
    auto r = e2e::RunProgram(POND_PROGRAM,
                             {"--headless", "--data-dir", data.string(), "--assets", POND_E2E_ASSETS, "--seed", "7",
                              "--input", (data / "taps.json").string(), "--seconds", "45"},
                             240);
    ASSERT_EQ(r.exitStatus, 0) << r.errors.substr(0, 2000);
    const fs::path db = data / "preferences.sqlite3";
    EXPECT_EQ(StoredInt(db, "WelcomeGuide"), 1);
    EXPECT_EQ(StoredInt(db, "has_show_guide_1"), 1);
    EXPECT_EQ(StoredInt(db, "has_show_guide_2"), std::nullopt) << "the water step waits for low fish";
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
