// The farms through the real program: a stored progress with farm 1 at farm level 2 shows its open seats with
// their characters and a living farm, and a tap on the water reaches the water.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Program.h"
#include "tests/support/Staging.h"
#include "tests/support/Store.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using pondtest::TempDir;

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    explicit Image(const fs::path& file)
    {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        if (!s) return;
        w = s->w;
        h = s->h;
        rgb.resize(static_cast<std::size_t>(w * h * 3));
        for (int y = 0; y < h; ++y)
            std::memcpy(&rgb[static_cast<std::size_t>(y * w * 3)], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(w * 3));
        SDL_FreeSurface(s);
    }
    const std::uint8_t* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * w + x) * 3)]; }
    // Pixels within `tolerance` of a colour in a box around (cx, cy), top-left origin.
    int CountNear(int cx, int cy, int half, std::uint8_t r, std::uint8_t g, std::uint8_t b, int tolerance = 10) const
    {
        int n = 0;
        for (int y = std::max(0, cy - half); y < std::min(h, cy + half); ++y)
            for (int x = std::max(0, cx - half); x < std::min(w, cx + half); ++x) {
                const std::uint8_t* p = At(x, y);
                if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                    std::abs(p[2] - b) <= tolerance)
                    ++n;
            }
        return n;
    }
};

class FarmView : public ::testing::Test {
protected:
    void Prepare(int seats)
    {
        const std::string command = std::string(POND_FARMSTORE) + " --config " + POND_SOURCE_ROOT +
            "/content/config/config.json --out " + data.Path().string() + " --farms 1 --seats " +
            std::to_string(seats) + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    pondtest::RunResult Run(std::vector<std::string> extra, const fs::path& dataDir)
    {
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--assets", POND_E2E_ASSETS,
                                         "--seed",     "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return pondtest::RunProgram(POND_PROGRAM, args, 280);
    }
    TempDir data;
};

TEST_F(FarmView, FarmLevelTwoShowsItsOpenSeatsAndMoves)
{
    constexpr int kSeats = 6;  // seats 5 and more belong to farm level 2
    Prepare(kSeats);
    // Two runs of the same stored progress, one a few frames longer: the same scene a moment later.
    TempDir second;
    for (const auto& f : fs::directory_iterator(data.Path())) fs::copy(f.path(), second.Path() / f.path().filename());
    const fs::path shotA = data.Path() / "a.png", shotB = second.Path() / "b.png";
    auto a = Run({"--size", "540x960", "--frames", "300", "--screenshot", shotA.string()}, data.Path());
    ASSERT_EQ(a.exitStatus, 0) << a.Describe();
    auto b = Run({"--size", "540x960", "--frames", "318", "--screenshot", shotB.string()}, second.Path());
    ASSERT_EQ(b.exitStatus, 0) << b.Describe();
    const Image A(shotA), B(shotB);
    // Half the logical screen: every drawn size is halved.
    ASSERT_EQ(A.w, 540);
    ASSERT_EQ(B.h, 960);

    // The farm area (below the top bar, above the buttons) changes: characters and fish move.
    int changed = 0;
    for (int y = 100; y < 800; ++y)
        for (int x = 0; x < 540; ++x)
            if (std::memcmp(A.At(x, y), B.At(x, y), 3) != 0) ++changed;
    EXPECT_GT(changed, 200) << "pixels that changed between the two frames";

    // Every open seat in view stands at its road's end with its stool; the roads of closed seats have none.
    std::ifstream in(std::string(POND_SOURCE_ROOT) + "/tools/farm_layouts.json");
    const nlohmann::json layout = nlohmann::json::parse(in);
    const auto& spots = layout["1"]["levels"]["2"]["seats"];
    const float ppu = 960.0f / (2 * 10.69f);
    int openInView = 0, closedInView = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const float x = spots[i][0].get<float>(), y = spots[i][1].get<float>();
        if (std::abs(x) > 5.4f) continue;  // at the view's edge
        const int px = static_cast<int>(270 + x * ppu), py = static_cast<int>(480 - y * ppu);
        const int wood = A.CountNear(px, py, 30, 0xC9, 0x8B, 0x4F, 12);
        if (static_cast<int>(i) < kSeats) {
            ++openInView;
            EXPECT_GT(wood, 8) << "seat " << i + 1 << " at " << px << "," << py;
        } else {
            ++closedInView;
            EXPECT_LT(wood, 3) << "closed seat " << i + 1;
        }
    }
    EXPECT_GE(openInView, 3);
    EXPECT_GE(closedInView, 1);
}

TEST_F(FarmView, ATapOnTheWaterReachesTheWater)
{
    Prepare(2);
    // The pond's centre is the screen's centre once the camera stands on farm 1.
    // Start-up takes more frames on a slow machine: a tap every four seconds, the first ones may come too early.
    pondtest::Timeline taps;
    for (int frame = 240; frame <= 2160; frame += 240) taps.TapAtFrame(frame, 540, 960, 2);
    const std::string input = taps.Write(data.Path() / "tap.json");
    // The model reports its taps (ground, water) once a minute through the host's tracking.
    auto r = Run({"--size", "216x384", "--input", input, "--seconds", "80"}, data.Path());
    ASSERT_EQ(r.exitStatus, 0) << r.Describe();
    std::ifstream events(data.Path() / "host-events.jsonl");
    std::stringstream text;
    text << events.rdbuf();
    const std::string lines = text.str();
    const std::regex report("touch,(\\d+),(\\d+)");
    int reports = 0, ground = 0, water = 0;
    for (auto it = std::sregex_iterator(lines.begin(), lines.end(), report); it != std::sregex_iterator(); ++it) {
        ++reports;
        ground += std::stoi((*it)[1]);
        water += std::stoi((*it)[2]);
    }
    ASSERT_GE(reports, 1) << lines;
    EXPECT_EQ(ground, 0) << "no tap landed on the ground";
    EXPECT_GE(water, 1) << "the taps landed on the water";
}

// The store tool stages what the screenshots need: a player level with its next level earned, tickets, dollars and
// an absence of a given length; the program starts on it at that level.
TEST(FarmStore, StagesLevelTicketsDollarsAndAnAbsence)
{
    TempDir home, away;
    auto stage = [](const TempDir& dir, const std::string& absence) {
        const std::string command = std::string(POND_FARMSTORE) + " --config " + POND_SOURCE_ROOT +
            "/content/config/config.json --out " + dir.Path().string() +
            " --farms 1 --seats 6 --level 8 --exp-ready --tickets 6 --dollars 3.25 --away " + absence + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    };
    stage(home, "0");
    stage(away, "7200");
    const auto stored = pondtest::ReadStore(away.Path() / "preferences.sqlite3");
    const auto at = [&](const std::map<std::string, std::string>& s, const std::string& key) {
        const auto it = s.find(key);
        return it == s.end() ? std::string("(none)") : it->second;
    };
    EXPECT_EQ(at(stored, "Ticket"), "6");
    EXPECT_EQ(std::stod(at(stored, "Dollar")), 3.25);
    const long left = std::stol(at(stored, "user-leave-time"));
    const long now = std::stol(at(pondtest::ReadStore(home.Path() / "preferences.sqlite3"), "user-leave-time"));
    EXPECT_NEAR(static_cast<double>(now - left), 7200.0, 5.0) << "left two hours ago";
    const pondtest::RunResult run = pondtest::RunProgram(
        POND_PROGRAM, {"--headless", "--data-dir", away.Path().string(), "--assets", POND_E2E_ASSETS, "--frames", "240"},
        120);
    ASSERT_EQ(run.exitStatus, 0) << run.Describe();
    EXPECT_NE(run.First("started").find("level=8"), std::string::npos) << run.Describe();
}

}  // namespace
