// The decoration shop through the real program: on a stored progress, taps open the shop from the main screen and
// buy the snack bar; the store then holds the bought level.
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Files.h"
#include "tests/support/Program.h"
#include "tests/support/Store.h"

namespace fs = std::filesystem;

namespace {

// Player level 3 (the snack bar's level) with the money for its first level, past the welcome and the guide.
void WriteProgress(const fs::path& folder, const std::string& money)
{
    fs::create_directories(folder);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "preferences.sqlite3").string().c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
        "INSERT INTO prefs VALUES ('money', 2, '" +
        money +
        "');"
        "INSERT INTO prefs VALUES ('l2', 2, 'money');"
        "INSERT INTO prefs VALUES ('l3', 2, 'money');"
        "INSERT INTO prefs VALUES ('WelcomeGuide', 0, 1);"
        "INSERT INTO prefs VALUES ('has_show_guide_1', 0, 1);"
        "INSERT INTO prefs VALUES ('has_show_guide_2', 0, 1);"
        "INSERT INTO prefs VALUES ('has_show_guide_3', 0, 1);"
        "INSERT INTO prefs VALUES ('has_show_guide_4', 0, 1);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Taps at logical screen pixels (origin bottom-left), each `at` seconds into the run.
std::string Taps(const std::vector<std::pair<double, std::pair<int, int>>>& taps)
{
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const auto& [t, p] = taps[i];
        out << (i ? "," : "") << R"({"time": )" << t << R"(, "type": "down", "x": )" << p.first << R"(, "y": )"
            << p.second << "},"
            << R"({"time": )" << t + 0.05 << R"(, "type": "up", "x": )" << p.first << R"(, "y": )" << p.second << "}";
    }
    out << "]";
    return out.str();
}

class DecorateShop : public ::testing::Test {
protected:
    fs::path Dir(const std::string& name)
    {
        std::random_device rd;
        fs::path p = fs::temp_directory_path() / ("pond-e2e-shop-" + name + std::to_string(rd()));
        made.push_back(p);
        return p;
    }
    ~DecorateShop() override
    {
        std::error_code ec;
        for (auto& p : made) fs::remove_all(p, ec);
    }
    pondtest::RunResult Run(const fs::path& data, std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--assets", POND_E2E_ASSETS,
                                         "--seed",     "5"};
        args.insert(args.end(), extra.begin(), extra.end());
        return pondtest::RunProgram(POND_PROGRAM, args, 240);
    }
    static std::string Describe(const pondtest::RunResult& r)
    {
        std::string s = "exit " + std::to_string(r.exitStatus) + "\n";
        for (auto& l : r.lines) s += "  | " + l + "\n";
        return s + r.errors.substr(0, 3000);
    }
    std::vector<fs::path> made;
};

// The main screen's decoration button and the snack bar row's buy button, in logical pixels.
constexpr std::pair<int, int> kDecorateButton{100, 1040};
constexpr std::pair<int, int> kSnackBarBuy{860, 1350};

TEST_F(DecorateShop, TapsOpenTheShopAndBuyTheSnackBar)
{
    const fs::path data = Dir("buy");
    WriteProgress(data, "5000");
    pondtest::WriteText(data / "taps.json", Taps({{8.0, kDecorateButton}, {9.5, kSnackBarBuy}}));
    auto r = Run(data, {"--input", (data / "taps.json").string(), "--seconds", "12"});
    ASSERT_EQ(r.exitStatus, 0) << Describe(r);
    const auto store = pondtest::ReadStore(data / "preferences.sqlite3");
    ASSERT_TRUE(store.count("f1-snackBar-1")) << Describe(r);
    EXPECT_EQ(store.at("f1-snackBar-1"), "money");
    EXPECT_FALSE(store.count("f1-snackBar-2")) << "one level";
}

}  // namespace
