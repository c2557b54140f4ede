// How the game looks where a player can tell a fault by eye: panels that hide what is behind them, one picture
// for one thing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "app/PlayerPrefs.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "screens/GuideMgr.h"
#include "screens/MainUI.h"

namespace {

using screentest::GameWorld;

// Screen pixels inside a widget's box, a margin in from its rounded edges, on a coarse grid.
std::vector<unsigned> PixelsInside(engine::HeadlessBackend& backend, engine::Component& widget, float margin)
{
    auto* rect = dynamic_cast<engine::RectTransform*>(widget.GetTransform());
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    std::vector<unsigned> out;
    for (float x = c[0].x + margin; x < c[2].x - margin; x += 12)
        for (float y = c[0].y + margin; y < c[2].y - margin; y += 12) out.push_back(backend.ReadLogicalPixel(x, y));
    return out;
}

// A money-less player whose catching speed is at its last level: the seat and price panels cannot buy, the speed
// panel shows "MAX". Each is greyed, and whatever lies behind it (the farm, or nothing) does not show through.
TEST(Look, DisabledAndMaxUpgradePanelsHideTheFarmBehindThem)
{
    engine::BackendSettings settings;
    settings.width = 1080;
    settings.height = 1920;
    std::string error;
    auto backend = engine::HeadlessBackend::Create(settings, &error);
    ASSERT_TRUE(backend) << error;
    apptest::PrefsFixture prefs;
    PlayerPrefs::SetInt("WelcomeGuide", 1);
    for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt(GuideMgr::GuideKey(step), 1);
    PlayerPrefs::SetString("money", "0");
    for (int level = 1; level <= 19; ++level) PlayerPrefs::SetString("f1-c" + std::to_string(level), "Normal");
    GameWorld w(prefs, 1, backend.get());
    ASSERT_TRUE(w.Started());
    w.Run(2);
    auto* main = dynamic_cast<MainUI*>(w.Screens().GetUI("MainUI"));
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->SeatBtn && main->PriceBtn && main->SpeedBtn);
    for (engine::Button* b : {main->SeatBtn, main->PriceBtn, main->SpeedBtn}) {
        ASSERT_TRUE(b->GetGameObject()->ActiveInHierarchy());
        EXPECT_FALSE(b->IsInteractable());
    }

    w.Frame();
    std::vector<std::vector<unsigned>> overFarm;
    for (engine::Button* b : {main->SeatBtn, main->PriceBtn, main->SpeedBtn})
        overFarm.push_back(PixelsInside(*backend, *b, 30));
    // The same screen without the farm drawn behind it.
    engine::Camera* camera = engine::Camera::Main(&w.world);
    ASSERT_NE(camera, nullptr);
    camera->SetEnabled(false);
    w.Frame();
    const char* names[] = {"seats (no money)", "price (no money)", "speed (MAX)"};
    int i = 0;
    for (engine::Button* b : {main->SeatBtn, main->PriceBtn, main->SpeedBtn}) {
        const std::vector<unsigned> alone = PixelsInside(*backend, *b, 30);
        ASSERT_EQ(alone.size(), overFarm[i].size());
        int differ = 0;
        for (std::size_t k = 0; k < alone.size(); ++k) differ += alone[k] != overFarm[i][k];
        EXPECT_EQ(differ, 0) << names[i] << ": " << differ << " of " << alone.size() << " pixels show what is behind";
        ++i;
    }
}

// Every string in a content document (templates, skeletons, effects, atlases), with where it is.
void Strings(const nlohmann::json& j, const std::string& where, std::vector<std::pair<std::string, std::string>>& out)
{
    if (j.is_string()) out.emplace_back(j.get<std::string>(), where);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Strings(it.value(), where, out);
    if (j.is_array())
        for (const auto& v : j) Strings(v, where, out);
}

// A coin is one picture everywhere: every sprite reference to a coin (bundle:atlas/name) names the same sprite,
// and only one atlas cuts a coin. A pile of coins is a picture of its own.
TEST(Look, EveryCoinIsOneSprite)
{
    namespace fs = std::filesystem;
    std::set<std::string> coinSprites;
    std::vector<std::string> coinAtlasEntries;
    int uses = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(POND_SOURCE_ROOT) / "content")) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::vector<std::pair<std::string, std::string>> strings;
        Strings(doc, file, strings);
        for (const auto& [s, where] : strings) {
            const auto colon = s.find(':'), slash = s.find('/');
            if (colon == std::string::npos || slash == std::string::npos || slash < colon) continue;
            const std::string name = s.substr(slash + 1);
            if (name.find("coin") == std::string::npos || name.find("coins_") == 0) continue;
            coinSprites.insert(s);
            ++uses;
        }
        if (file.ends_with(".atlas.json") && doc.contains("sprites")) {
            const auto& sprites = doc["sprites"];
            auto isCoin = [](const std::string& n) { return n.find("coin") != std::string::npos && n.find("coins_") != 0; };
            if (sprites.is_object()) {
                for (auto it = sprites.begin(); it != sprites.end(); ++it)
                    if (isCoin(it.key())) coinAtlasEntries.push_back(file + ": " + it.key());
            } else {
                for (const auto& sp : sprites) {
                    const std::string n = sp.is_string() ? sp.get<std::string>() : sp.value("name", "");
                    if (isCoin(n)) coinAtlasEntries.push_back(file + ": " + n);
                }
            }
        }
    }
    EXPECT_GE(uses, 10) << "the screens, popups and bursts show coins";
    EXPECT_EQ(coinSprites.size(), 1u) << ::testing::PrintToString(coinSprites);
    EXPECT_EQ(coinAtlasEntries.size(), 1u) << ::testing::PrintToString(coinAtlasEntries);
}

}  // namespace
