// The main screen through the real program: taps on its buttons buy upgrades, and a start after a long absence
// offers the offline earnings.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/Program.h"
#include "tests/support/Staging.h"
#include "tests/support/Store.h"

namespace fs = std::filesystem;
namespace e2e = pondtest;

namespace {

// The leave-time value the game stores: local seconds since the year 1, low 32 bits.
std::int32_t LeaveTime(long long secondsAgo)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const long long seconds = static_cast<long long>(now) + local.tm_gmtoff - secondsAgo + 62135596800LL;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds & 0xFFFFFFFF));
}

double SavedMoney(const e2e::RunResult& r)
{
    const std::string line = r.Last("saved ");
    const auto at = line.find("money=");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + 6);
}

class MainScreen : public ::testing::Test {
protected:
    fs::path NewData(const std::string& name)
    {
        std::random_device rd;
        fs::path p = fs::temp_directory_path() / ("pond-e2e-main-" + name + std::to_string(rd()));
        fs::create_directories(p);
        folders.push_back(p);
        pondtest::StoredValues past;  // past the tutorial: no guide over the buttons
        past.ints["WelcomeGuide"] = 1;
        for (int step = 1; step <= 4; ++step) past.ints["has_show_guide_" + std::to_string(step)] = 1;
        past.texts["money"] = "5000";
        pondtest::StageStore(p, past);
        return p;
    }
    e2e::RunResult Run(const fs::path& data, std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--assets", POND_E2E_ASSETS,
                                         "--seed",     "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        return e2e::RunProgram(POND_PROGRAM, args, 120);
    }
    ~MainScreen() override
    {
        std::error_code ec;
        for (auto& f : folders) fs::remove_all(f, ec);
    }
    std::vector<fs::path> folders;
};

}  // namespace

TEST_F(MainScreen, TapsOnTheUpgradeButtonsSpendEachCostAndRaiseTheLevels)
{
    // The three buttons along the bottom (logical pixels, origin bottom-left), tapped in the last moment of the
    // run so the earnings of the run are the same with and without them.
    const fs::path quiet = NewData("quiet");
    const fs::path tapped = NewData("tapped");
    const std::string input = pondtest::Timeline()
                                  .TapAtFrame(586, 540, 1800)
                                  .TapAtFrame(590, 190, 155)
                                  .TapAtFrame(592, 540, 155)
                                  .TapAtFrame(594, 890, 155)
                                  .Write(tapped / "taps.json");
    auto a = Run(quiet, {"--frames", "597"});
    auto b = Run(tapped, {"--frames", "597", "--input", input});
    ASSERT_EQ(a.exitStatus, 0) << a.errors;
    ASSERT_EQ(b.exitStatus, 0) << b.errors;
    // Seats 60, price 300, speed 120 on the first farm.
    EXPECT_NEAR(SavedMoney(a) - SavedMoney(b), 480.0, 0.5);
    const auto stored = pondtest::ReadStore(tapped / "preferences.sqlite3");
    for (const char* key : {"f1-s2", "f1-a2", "f1-c2"}) {
        EXPECT_EQ(stored.count(key) ? stored.at(key) : "", "money") << key;
    }
    EXPECT_FALSE(stored.count("f1-s3"));  // one level each
    // The taps on the top bar and the buttons are no ground taps: the farm did not answer them.
    EXPECT_EQ(pondtest::ReadText(tapped / "host-events.jsonl").find("\"vibration\""), std::string::npos);
}

TEST_F(MainScreen, ASecondStartAfterTwoHoursAwayOffersTheOfflineEarnings)
{
    const fs::path data = NewData("offline");
    auto first = Run(data, {"--frames", "200"});
    ASSERT_EQ(first.exitStatus, 0) << first.errors;
    EXPECT_EQ(pondtest::ReadText(data / "host-events.jsonl").find("dial-offline"), std::string::npos);
    pondtest::StageStore(data, {{{"user-leave-time", LeaveTime(7200)}}, {}});
    auto second = Run(data, {"--frames", "300"});
    ASSERT_EQ(second.exitStatus, 0) << second.errors;
    EXPECT_NE(pondtest::ReadText(data / "host-events.jsonl").find("dial-offline,"), std::string::npos);
}
