// The decoration shop through the real program: on a stored progress, taps open the shop from the main screen and
// buy the snack bar; the store then holds the bought level and the farm shows the bar, the camera on it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Files.h"
#include "tests/support/Program.h"
#include "tests/support/Staging.h"
#include "tests/support/Store.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Player level 3 (the snack bar's level) with the money for its first level, past the welcome and the guide.
void WriteProgress(const fs::path& folder, const std::string& money)
{
    pondtest::StageStore(folder,
                         {{{"WelcomeGuide", 1},
                           {"has_show_guide_1", 1},
                           {"has_show_guide_2", 1},
                           {"has_show_guide_3", 1},
                           {"has_show_guide_4", 1}},
                          {{"money", money}, {"l2", "money"}, {"l3", "money"}}});
}

// The snack bar's place on farm 1 at its first level, in farm-local world units.
std::pair<double, double> SnackBarPlace()
{
    std::ifstream in(std::string(POND_SOURCE_ROOT) + "/content/prefab/FishFarm1.template.json");
    const nlohmann::json farm = nlohmann::json::parse(in);
    for (const auto& child : farm["children"])
        if (child["name"] == "SnackBar")
            for (const auto& c : child["components"])
                if (c["type"] == "FarmShowPositionMark") return {c["positions"][0][0], c["positions"][0][1]};
    ADD_FAILURE() << "no snack bar on farm 1";
    return {0, 0};
}

// Pixels of the snack bar's red awning within `radius` of a logical screen point (origin bottom-left).
int AwningPixelsNear(const fs::path& shotFile, std::pair<int, int> at, int radius)
{
    SDL_Surface* shot = IMG_Load(shotFile.string().c_str());
    if (!shot) {
        ADD_FAILURE() << IMG_GetError();
        return -1;
    }
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = at.first + dx, y = shot->h - 1 - (at.second + dy);
            if (x < 0 || y < 0 || x >= shot->w || y >= shot->h) continue;
            Uint32 pixel = 0;
            const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
            std::memcpy(&pixel, row + x * shot->format->BytesPerPixel, shot->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(pixel, shot->format, &r, &g, &b);
            if (std::abs(r - 0xFF) + std::abs(g - 0x5A) + std::abs(b - 0x4E) < 30) ++n;
        }
    SDL_FreeSurface(shot);
    return n;
}

class DecorateShop : public ::testing::Test {
protected:
    // A fresh data folder, removed with the test.
    fs::path Dir(const std::string& name) { return made.emplace_back().Path() / name; }
    pondtest::RunResult Run(const fs::path& data, std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--assets", POND_E2E_ASSETS,
                                         "--seed",     "5",          "--size",      "540x960"};
        args.insert(args.end(), extra.begin(), extra.end());
        return pondtest::RunProgram(POND_PROGRAM, args, 240);
    }
    std::deque<pondtest::TempDir> made;
};

// The main screen's decoration button and the snack bar row's buy button, in logical pixels.
constexpr std::pair<int, int> kDecorateButton{100, 1040};
constexpr std::pair<int, int> kSnackBarBuy{860, 1350};

TEST_F(DecorateShop, TapsOpenTheShopAndBuyTheSnackBarWhichThenStandsOnTheFarm)
{
    // The camera rests on farm 1 at x 0 showing 2 * 10.69 units over the screen's height; after the purchase it is
    // on the bar, which then stands at the middle of the screen. The pictures are taken at half size.
    const auto [barX, barY] = SnackBarPlace();
    const double perUnit = 960 / (2 * 10.69);
    const int awningY = static_cast<int>(480 + (barY + 0.4) * perUnit);
    const std::pair<int, int> onBar{270, awningY}, restingView{static_cast<int>(270 + barX * perUnit), awningY};

    const fs::path data = Dir("buy"), poor = Dir("poor");
    WriteProgress(data, "5000");
    WriteProgress(poor, "100");
    // The two runs side by side: each draws every frame.
    std::vector<std::future<pondtest::RunResult>> runs;
    for (const auto& d : {data, poor}) {
        const std::string taps = pondtest::Timeline()
                                     .Tap(8.0, kDecorateButton.first, kDecorateButton.second)
                                     .Tap(9.5, kSnackBarBuy.first, kSnackBarBuy.second)
                                     .Write(d / "taps.json");
        runs.push_back(std::async(std::launch::async, [this, d, taps] {
            return Run(d, {"--input", taps, "--frames", "720", "--screenshot", (d / "shot.png").string()});
        }));
    }
    for (auto& run : runs) {
        const auto r = run.get();
        ASSERT_EQ(r.exitStatus, 0) << r.Describe();
    }

    const auto store = pondtest::ReadStore(data / "preferences.sqlite3");
    ASSERT_TRUE(store.count("f1-snackBar-1"));
    EXPECT_EQ(store.at("f1-snackBar-1"), "money");
    EXPECT_FALSE(store.count("f1-snackBar-2")) << "one level";
    EXPECT_GT(AwningPixelsNear(data / "shot.png", onBar, 45), 25) << "the bar stands on the farm, in view";

    // Short of money the same taps buy nothing, and no bar stands where it would.
    EXPECT_FALSE(pondtest::ReadStore(poor / "preferences.sqlite3").count("f1-snackBar-1"));
    EXPECT_LT(AwningPixelsNear(poor / "shot.png", restingView, 45), 3);
    EXPECT_LT(AwningPixelsNear(poor / "shot.png", onBar, 45), 3);
}

}  // namespace
