// The main screen through the real program: taps on its buttons buy upgrades, and a start after a long absence
// offers the offline earnings.
#include <sqlite3.h>

#include <chrono>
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

namespace fs = std::filesystem;
namespace e2e = pondtest;

namespace {

class Store {
public:
    explicit Store(const fs::path& file)
    {
        sqlite3_open(file.string().c_str(), &db);
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    }
    ~Store() { sqlite3_close(db); }
    void Int(const std::string& key, long long v)
    {
        Exec("REPLACE INTO prefs VALUES ('" + key + "', 0, " + std::to_string(v) + ")");
    }
    void Text(const std::string& key, const std::string& v)
    {
        Exec("REPLACE INTO prefs VALUES ('" + key + "', 2, '" + v + "')");
    }
    std::string Get(const std::string& key)
    {
        sqlite3_stmt* st = nullptr;
        std::string out;
        sqlite3_prepare_v2(db, ("SELECT value FROM prefs WHERE key = '" + key + "'").c_str(), -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    void Exec(const std::string& sql) { sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

// The leave-time value the game stores: local seconds since the year 1, low 32 bits.
long long LeaveTime(long long secondsAgo)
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
        Store s(p / "preferences.sqlite3");
        s.Int("WelcomeGuide", 1);  // past the tutorial: no guide over the buttons
        for (int step = 1; step <= 4; ++step) s.Int("has_show_guide_" + std::to_string(step), 1);
        s.Text("money", "5000");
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
    const fs::path input = tapped / "taps.json";
    std::ofstream(input) << R"([
        {"frame": 586, "type": "down", "x": 540, "y": 1800}, {"frame": 587, "type": "up", "x": 540, "y": 1800},
        {"frame": 590, "type": "down", "x": 190, "y": 155}, {"frame": 591, "type": "up", "x": 190, "y": 155},
        {"frame": 592, "type": "down", "x": 540, "y": 155}, {"frame": 593, "type": "up", "x": 540, "y": 155},
        {"frame": 594, "type": "down", "x": 890, "y": 155}, {"frame": 595, "type": "up", "x": 890, "y": 155}])";
    auto a = Run(quiet, {"--frames", "597"});
    auto b = Run(tapped, {"--frames", "597", "--input", input.string()});
    ASSERT_EQ(a.exitStatus, 0) << a.errors;
    ASSERT_EQ(b.exitStatus, 0) << b.errors;
    // Seats 60, price 300, speed 120 on the first farm.
    EXPECT_NEAR(SavedMoney(a) - SavedMoney(b), 480.0, 0.5);
    Store s(tapped / "preferences.sqlite3");
    EXPECT_EQ(s.Get("f1-s2"), "money");
    EXPECT_EQ(s.Get("f1-a2"), "money");
    EXPECT_EQ(s.Get("f1-c2"), "money");
    EXPECT_EQ(s.Get("f1-s3"), "");  // one level each
    // The taps on the top bar and the buttons are no ground taps: the farm did not answer them.
    EXPECT_EQ(pondtest::ReadText(tapped / "host-events.jsonl").find("\"vibration\""), std::string::npos);
}

TEST_F(MainScreen, ASecondStartAfterTwoHoursAwayOffersTheOfflineEarnings)
{
    const fs::path data = NewData("offline");
    auto first = Run(data, {"--frames", "200"});
    ASSERT_EQ(first.exitStatus, 0) << first.errors;
    EXPECT_EQ(pondtest::ReadText(data / "host-events.jsonl").find("dial-offline"), std::string::npos);
    {
        Store s(data / "preferences.sqlite3");
        s.Int("user-leave-time", LeaveTime(7200));
    }
    auto second = Run(data, {"--frames", "300"});
    ASSERT_EQ(second.exitStatus, 0) << second.errors;
    EXPECT_NE(pondtest::ReadText(data / "host-events.jsonl").find("dial-offline,"), std::string::npos);
}
