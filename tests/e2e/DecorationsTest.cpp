// The real program on a stored progress with farm 1's snack bar, ice-cream bar and balloon bought: they stand on
// the farm, and a tap on the snack bar's coin notice pays the decoration's collect amount.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Program.h"
#include "tests/support/Staging.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json ReadJson(const std::string& relative)
{
    std::ifstream in(std::string(POND_SOURCE_ROOT) + "/" + relative);
    return nlohmann::json::parse(in);
}

double MoneyIn(const std::string& line)
{
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("money=([-0-9.e+]+)"))) return -1;
    return std::stod(m[1]);
}

// Farm 1 open with its first seat (as on a first start) and the three decorations bought; no welcome dialog and
// no guide over the farm.
void WriteStore(const fs::path& folder)
{
    pondtest::StageStore(
        folder,
        {{{"WelcomeGuide", 1}, {"has_show_guide_1", 1}, {"has_show_guide_2", 1}},
         {{"money", "1000"}, {"f1-snackBar-1", "Normal"}, {"f1-iceCreamBar-1", "Normal"}, {"f1-balloon-1", "Normal"}}});
}

struct Place {
    double x, y;  // farm-local world units at farm level 1
};

Place DecorationAt(const std::string& name)
{
    const nlohmann::json farm = ReadJson("content/prefab/FishFarm1.template.json");
    for (const auto& child : farm["children"])
        if (child["name"] == name)
            for (const auto& c : child["components"])
                if (c["type"] == "FarmShowPositionMark") return {c["positions"][0][0], c["positions"][0][1]};
    ADD_FAILURE() << "no " << name;
    return {0, 0};
}

// Logical screen pixels (origin bottom-left) of a farm-1 world point: the camera rests on farm 1 at x 0, y 0,
// showing 2 * 10.69 units over 1920 pixels.
std::pair<int, int> ScreenOf(double x, double y)
{
    const double perUnit = 1920 / (2 * 10.69);
    return {static_cast<int>(540 + x * perUnit), static_cast<int>(960 + y * perUnit)};
}

class Decorations : public ::testing::Test {
protected:
    // A fresh data folder, removed with the test.
    fs::path Dir(const std::string& name) { return made.emplace_back().Path() / name; }
    pondtest::RunResult Run(const fs::path& data, std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--assets", POND_E2E_ASSETS,
                                         "--seed",     "7",          "--size",      "1080x1920"};
        args.insert(args.end(), extra.begin(), extra.end());
        return pondtest::RunProgram(POND_PROGRAM, args, 240);
    }
    std::deque<pondtest::TempDir> made;
};

// Pixels near `at` (screen, bottom-left origin) of a colour within a small distance of `rgb`.
int PixelsNear(SDL_Surface* shot, std::pair<int, int> at, int radius, std::uint32_t rgb)
{
    const int R = (rgb >> 16) & 255, G = (rgb >> 8) & 255, B = rgb & 255;
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = at.first + dx, y = shot->h - 1 - (at.second + dy);
            if (x < 0 || y < 0 || x >= shot->w || y >= shot->h) continue;
            Uint8 r, g, b;
            const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * shot->format->BytesPerPixel, shot->format->BytesPerPixel);
            SDL_GetRGB(pixel, shot->format, &r, &g, &b);
            if (std::abs(r - R) + std::abs(g - G) + std::abs(b - B) < 30) ++n;
        }
    return n;
}

TEST_F(Decorations, BoughtDecorationsStandAndATapOnTheBarCollectsItsAmount)
{
    const fs::path plain = Dir("plain");
    WriteStore(plain);
    const fs::path shotFile = plain / "shot.png";
    auto first = Run(plain, {"--frames", "240", "--screenshot", shotFile.string()});
    ASSERT_EQ(first.exitStatus, 0) << first.Describe();
    SDL_Surface* shot = IMG_Load(shotFile.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    const Place ice = DecorationAt("IceCreamBar"), balloon = DecorationAt("Balloon"), snack = DecorationAt("SnackBar");
    EXPECT_GT(PixelsNear(shot, ScreenOf(ice.x, ice.y), 60, 0xFFB3C7), 200) << "the ice-cream cart's pink";
    EXPECT_GT(PixelsNear(shot, ScreenOf(snack.x, snack.y + 0.4), 90, 0xFF5A4E), 100) << "the snack bar's awning";
    EXPECT_GT(PixelsNear(shot, ScreenOf(balloon.x, balloon.y + 1.5), 70, 0xFF5A4E), 200) << "the balloon";
    SDL_FreeSurface(shot);

    // The same run twice, once with a tap on the snack bar: the saved money differs by the collect amount.
    double collect = 0;
    const nlohmann::json config = ReadJson("content/config/config.json");
    for (const auto& item : config["fields"][0]["decoraters"]["snackBar"])
        if (item["ID"] == "f1-snackBar-1") collect = item["getMoneyQuantity"];
    const fs::path untouched = Dir("untouched"), tapped = Dir("tapped");
    WriteStore(untouched);
    WriteStore(tapped);
    const auto [tx, ty] = ScreenOf(snack.x, snack.y);
    const std::string input = pondtest::Timeline().Tap(3.0, tx, ty).Write(tapped / "taps.json");
    auto without = Run(untouched, {"--seconds", "5"});
    auto with = Run(tapped, {"--seconds", "5", "--input", input});
    ASSERT_EQ(without.exitStatus, 0) << without.Describe();
    ASSERT_EQ(with.exitStatus, 0) << with.Describe();
    ASSERT_TRUE(with.Has("saved ")) << with.Describe();
    ASSERT_GT(collect, 0);
    EXPECT_DOUBLE_EQ(MoneyIn(with.Last("saved ")) - MoneyIn(without.Last("saved ")), collect)
        << without.Describe() << with.Describe();
}

}  // namespace
