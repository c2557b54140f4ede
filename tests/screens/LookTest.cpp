// How the game looks where a player can tell a fault by eye: panels that hide what is behind them, one picture
// for one thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/OpenArgs.h"
#include "game/PlayerPrefs.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "screens/GuideMgr.h"
#include "screens/HighPraiseUI.h"
#include "screens/MainUI.h"
#include "screens/SlotMachineUI.h"
#include "tests/engine/render/HeadlessScreen.h"

namespace {

using screentest::GameWorld;
using screentest::StorePastWelcomeAndGuide;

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
    auto backend = rendertest::MakeHeadlessScreen(1080, 1920);
    ASSERT_TRUE(backend);
    apptest::PrefsFixture prefs;
    StorePastWelcomeAndGuide();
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

struct Box {
    float x0, y0, x1, y1;
    bool Contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(engine::Component& c)
{
    engine::Vector3 k[4];
    dynamic_cast<engine::RectTransform*>(c.GetTransform())->GetWorldCorners(k);
    Box b{k[0].x, k[0].y, k[0].x, k[0].y};
    for (const auto& p : k) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

// On a first visit with tickets to play, the hand points into the spin button from beside it, and never covers
// the button's word, all through its nudge.
TEST(Look, TheSlotMachinesFirstUseHandPointsIntoTheSpinButton)
{
    apptest::PrefsFixture prefs;
    StorePastWelcomeAndGuide();
    GameWorld w(prefs, 1);
    ASSERT_TRUE(w.Started());
    FishRunner::Instance()->userData->Ticket(5);
    w.Screens().Open("SlotMachineUI");
    w.Run(1.2f);
    auto* slot = w.Top<SlotMachineUI>();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->SlotMachineGuide && slot->SlotMachineGuide->GetGameObject()->ActiveInHierarchy());
    engine::Transform* hand = slot->SlotMachineGuide->GetTransform()->Find("Hand");
    ASSERT_NE(hand, nullptr);
    auto* handRect = dynamic_cast<engine::RectTransform*>(hand);
    const Box button = BoxOf(*slot->playBtn);
    auto* word = slot->playBtn->GetTransform()->Find("Label/Text");
    ASSERT_NE(word, nullptr);
    auto* text = word->GetGameObject()->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    const Box box = BoxOf(*text);
    const float cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    // The word's own extent: the text drawn on one line.
    ASSERT_TRUE(text->font && text->font->Face(text->fontSize));
    SDL_Surface* line = engine::FontLibrary::Get()->RenderUTF8_Blended_Wrapped(text->font->Face(text->fontSize),
                                                                               text->text().c_str(), {0, 0, 0, 255}, 0);
    ASSERT_NE(line, nullptr);
    const int inkW = line->w, inkH = line->h;
    SDL_FreeSurface(line);
    const float halfW = inkW / 2.0f + 4, halfH = inkH / 2.0f;
    const Box ink{cx - halfW, cy - halfH, cx + halfW, cy + halfH};
    for (int frame = 0; frame < 60; frame += 6) {
        // The finger is the middle of the picture's top edge, a little in.
        engine::Vector3 k[4];
        handRect->GetWorldCorners(k);
        const float tx = (k[1].x + k[2].x) / 2 * 0.94f + (k[0].x + k[3].x) / 2 * 0.06f;
        const float ty = (k[1].y + k[2].y) / 2 * 0.94f + (k[0].y + k[3].y) / 2 * 0.06f;
        EXPECT_TRUE(button.Contains(tx, ty)) << "frame " << frame << ": the finger at " << tx << ", " << ty;
        const Box handBox = BoxOf(*handRect->GetGameObject()->GetComponent<engine::Image>());
        EXPECT_FALSE(handBox.Overlaps(ink)) << "frame " << frame << ": the hand covers the button's word";
        EXPECT_GE(handBox.x0, 0.0f);
        EXPECT_LE(handBox.x1, 1080.0f) << "the hand stays on the screen";
        w.Run(0.1f);
    }
}

double Luminance(double r, double g, double b)
{
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The rating dialog's "Not now" reads on the dialog from the first frame, before its button's picture has faded
// in: its letters stand out from what lies under them (a contrast of at least 3 to 1).
TEST(Look, NotNowReadsFromTheRatingDialogsFirstFrame)
{
    auto backend = rendertest::MakeHeadlessScreen(1080, 1920);
    ASSERT_TRUE(backend);
    apptest::PrefsFixture prefs;
    StorePastWelcomeAndGuide();
    GameWorld w(prefs, 1, backend.get());
    ASSERT_TRUE(w.Started());
    w.Run(3);  // the loading screen has gone
    w.Screens().Open("HighPraiseUI");
    w.Frame();
    auto* praise = w.Top<HighPraiseUI>();
    ASSERT_NE(praise, nullptr);
    ASSERT_NE(praise->closeBtn, nullptr);
    // The letters are the last text drawn on the button (a shadow, if any, goes first).
    auto texts = praise->closeBtn->GetComponentsInChildren<engine::Text>();
    ASSERT_FALSE(texts.empty());
    engine::Text* word = texts.back();
    EXPECT_EQ(word->text(), "Not now");
    // What lies under the letters: the commonest colour in their box.
    const Box box = BoxOf(*word);
    std::map<unsigned, int> counts;
    for (float x = box.x0 + 2; x < box.x1 - 2; x += 3)
        for (float y = box.y0 + 2; y < box.y1 - 2; y += 3) ++counts[backend->ReadLogicalPixel(x, y) >> 8];
    ASSERT_FALSE(counts.empty());
    const unsigned under =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const double lUnder = Luminance((under >> 16 & 255) / 255.0, (under >> 8 & 255) / 255.0, (under & 255) / 255.0);
    const engine::Color c = word->color;
    const double lWord = Luminance(c.r, c.g, c.b);
    const double contrast = (std::max(lUnder, lWord) + 0.05) / (std::min(lUnder, lWord) + 0.05);
    EXPECT_GE(contrast, 3.0) << "letters " << lWord << " on " << std::hex << under;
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
            auto isCoin = [](const std::string& n) {
                return n.find("coin") != std::string::npos && n.find("coins_") != 0;
            };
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

// Likewise one dollar and one ticket: every sprite reference to a dollar or a ticket names one sprite, cut by one
// atlas. The dollar fish ("small-..." like every caught fish) is a fish.
TEST(Look, EveryDollarAndEveryTicketIsOneSprite)
{
    namespace fs = std::filesystem;
    struct Thing {
        const char* what;
        std::vector<std::string> words;
        int fewestUses;
        std::set<std::string> sprites;
        std::vector<std::string> atlasEntries;
        int uses = 0;
    };
    std::vector<Thing> things = {{"dollar", {"dollar", "doller"}, 8, {}, {}}, {"ticket", {"ticket"}, 6, {}, {}}};
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    auto is = [&](const Thing& t, const std::string& name) {
        const std::string n = lower(name);
        if (n.rfind("small-", 0) == 0) return false;
        for (const auto& w : t.words)
            if (n.find(w) != std::string::npos) return true;
        return false;
    };
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(POND_SOURCE_ROOT) / "content")) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in);
        std::vector<std::pair<std::string, std::string>> strings;
        Strings(doc, file, strings);
        for (Thing& t : things) {
            for (const auto& [s, where] : strings) {
                const auto colon = s.find(':'), slash = s.find('/');
                if (colon == std::string::npos || slash == std::string::npos || slash < colon) continue;
                if (!is(t, s.substr(slash + 1))) continue;
                t.sprites.insert(s);
                ++t.uses;
            }
            if (!file.ends_with(".atlas.json") || !doc.contains("sprites")) continue;
            const auto& sprites = doc["sprites"];
            if (sprites.is_object()) {
                for (auto it = sprites.begin(); it != sprites.end(); ++it)
                    if (is(t, it.key())) t.atlasEntries.push_back(file + ": " + it.key());
            } else {
                for (const auto& sp : sprites) {
                    const std::string n = sp.is_string() ? sp.get<std::string>() : sp.value("name", "");
                    if (is(t, n)) t.atlasEntries.push_back(file + ": " + n);
                }
            }
        }
    }
    for (const Thing& t : things) {
        SCOPED_TRACE(t.what);
        EXPECT_GE(t.uses, t.fewestUses) << "the main screen, the rewards and the slot machine show it";
        EXPECT_EQ(t.sprites.size(), 1u) << ::testing::PrintToString(t.sprites);
        EXPECT_EQ(t.atlasEntries.size(), 1u) << ::testing::PrintToString(t.atlasEntries);
    }
}

}  // namespace
