/*
 * Checks that no widget of the main screen lies over something the player taps on farms 1 to 5, at
 * farm levels 1 to 4, for a normal and a special user. CheckFarm builds a new world for each level
 * from the progress that FarmAtLevel stores, and ExpectNothingCovered then moves the camera to the
 * farm and compares each box of FarmObjects with each box of MainWidgets. Both lists are in screen
 * coordinates, which is what makes them comparable. The progress has to be in PlayerPrefs before
 * the world loads it, so FarmAtLevel returns a function for the world to run instead of storing
 * anything itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "MainScreenWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/CameraTarget.h"
#include "model/FishField.h"
#include "model/LocalData.h"
#include "model/UserData.h"
#include "scene/Balloon.h"
#include "scene/CarBar.h"
#include "scene/ControllerBoard.h"
#include "scene/Farm.h"
#include "scene/NoticeBoard.h"
#include "scene/Seat.h"
#include "screens/ScreenBox.h"

using screenstest::MainScreenWorld;

namespace {

// A stored progress with farms 1..farm open and `farm` at the farm level its seats reach.
MainScreenWorld::Prepare FarmAtLevel(int farm, int level)
{
    // Captured by value, because the function runs after FarmAtLevel has returned and its
    // parameters are gone.
    return [farm, level] {
        std::ifstream in(std::string(POND_SOURCE_ROOT) + "/content/config/config.json");
        std::stringstream text;
        text << in.rdbuf();
        // Reads and writes of LocalData go to PlayerPrefs, so what the temporary runner saves is
        // what the world later finds. Both hooks are set before that runner is created.
        LocalData::LocalGetter = [](const std::string& k, const std::string& d) {
            return PlayerPrefs::GetString(k, d);
        };
        LocalData::LocalSetter = [](const std::string& k, const std::string& v) { PlayerPrefs::SetString(k, v); };
        FishRunner& runner = FishRunner::CreateFromJson(text.str());
        UserData& user = *runner.userData;
        // A huge balance for the farms and seats bought below; it is replaced by 1e6 before the
        // save.
        user.AddMoney(1e40);
        for (int f = 0; f < farm; ++f) {
            FishField* field = runner.fields.At(f);
            // Raises the user until the farm's needed level is reached. The max keeps experience
            // already above the next cost, and the break prevents an endless loop when an upgrade
            // is refused.
            while (user.UserLevel() < field->needLevel && user.expLevels.Next()) {
                user.exp(std::max(user.exp(), user.expLevels.Next()->cost));
                if (!user.UpgradeLevel()) break;
            }
            if (!field->isOpen) field->BuyWithMoney();
        }
        FishField* field = runner.fields.At(farm - 1);
        // A farm level stands for four seat levels, so level 3 buys until the current seat is at
        // 12. No current seat counts as level 0, and a refused purchase ends the loop; the
        // farmLevel check in ExpectNothingCovered then reports the shortfall.
        while ((field->seats.Current() ? field->seats.Current()->Level : 0) < level * 4 &&
               field->seats.UpgradeByMoney()) {}
        user.money(1e6);
        runner.Tick(0.02, 1.0);
        // The save has to come before the runner is destroyed and LocalData is reset, since the
        // world gets only what has reached PlayerPrefs.
        LocalData::InvokeSave();
        FishRunner::DestroyInstance();
        LocalData::Reset();
        for (int step = 1; step <= 4; ++step) PlayerPrefs::SetInt("has_show_guide_" + std::to_string(step), 1);
    };
}

struct Box {
    std::string what;
    engine::Rect screen;
};

// On false, FarmObjects leaves the object out; the count check in ExpectNothingCovered notices
// when too many are missing.
bool WorldBox(const engine::Rect& world, engine::Rect& screen) { return screenbox::OfWorld(world, screen); }

// What the player taps on the farm: its two boards, its bars, its balloon and every seat with its angler.
std::vector<Box> FarmObjects(Farm& farm)
{
    std::vector<Box> out;
    auto add = [&out](const std::string& what, const engine::Rect& world) {
        engine::Rect s;
        if (WorldBox(world, s)) out.push_back({what, s});
    };
    engine::GameObject* root = farm.GetGameObject();
    for (ControllerBoard* b : root->GetComponentsInChildren<ControllerBoard>()) add("boss board", b->TapArea());
    for (NoticeBoard* b : root->GetComponentsInChildren<NoticeBoard>()) add("fish-stock board", b->TapArea());
    for (CarBar* b : root->GetComponentsInChildren<CarBar>()) add("bar " + b->GetGameObject()->Name(), b->TapArea());
    for (Balloon* balloon : root->GetComponentsInChildren<Balloon>()) {
        // The bounds start inside out, so the first vertex replaces all four. A balloon without
        // any mesh leaves x1 below x0 and adds no box.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (engine::MeshRenderer* part : balloon->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (!part->mesh) continue;
            for (engine::Vector2 v : part->mesh->vertices) {
                // Vertices are local to their part; transforming each one takes the part's scale
                // and rotation into the box.
                const engine::Vector3 p = part->GetTransform()->TransformPoint({v.x, v.y, 0});
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
        }
        if (x1 > x0) add("balloon", {x0, y0, x1 - x0, y1 - y0});
    }
    // A seat: its stool and bucket, and the angler standing at it.
    for (Seat* seat : root->GetComponentsInChildren<Seat>()) {
        // A seat at (2, 1) gets the box from x 1.3 to 2.7 and from y 0.65 to 2.0.
        const engine::Vector3 p = seat->GetTransform()->Position();
        add("seat", {p.x - 0.7f, p.y - 0.35f, 1.4f, 1.35f});
    }
    return out;
}

// Every shown picture, text and button of the main screen (the part on the screen), the buffs slid in as they
// stand when offered. The money case is no such buff: it flies across the screen.
std::vector<Box> MainWidgets(MainUI& main)
{
    // This moves the live buffs, not copies, and has to happen before any box is read. Only x is
    // set to 0; each keeps its own height.
    for (engine::RectTransform* buff :
         {main.EarningUpBigRTF, main.EarningUpLittleRTF, main.FishKingTransform, main.GoldFishBoomTransform})
        if (buff) buff->SetAnchoredPosition({0, buff->AnchoredPosition().y});
    std::vector<Box> out;
    const engine::Rect screen{0, 0, engine::Screen::width, engine::Screen::height};
    for (engine::Graphic* g : main.GetGameObject()->GetComponentsInChildren<engine::Graphic>()) {
        if (!g->Enabled() || !g->GetGameObject()->ActiveInHierarchy() || g->color.a <= 0.01f) continue;
        auto* rt = g->GetRectTransform();
        if (!rt) continue;
        engine::Rect r = screenbox::OfRect(*rt);
        // Clips to the screen: a picture from x -50 that is 200 wide counts as 0 to 150, and one
        // wholly outside is dropped.
        const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
        const float x1 = std::min(r.XMax(), screen.XMax()), y1 = std::min(r.YMax(), screen.YMax());
        if (x1 <= x0 || y1 <= y0) continue;
        r = {x0, y0, x1 - x0, y1 - y0};
        // The main screen's own full-screen layers (guides, dimming) are no widget over the farm.
        if (r.width * r.height > 0.5f * screen.width * screen.height) continue;
        out.push_back({g->GetGameObject()->Name(), r});
    }
    return out;
}

std::string Describe(const engine::Rect& r)
{
    std::ostringstream s;
    s << "[" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

// A failed ASSERT here leaves only this function, so CheckFarm still goes on to its next mode and
// level.
void ExpectNothingCovered(MainScreenWorld& w, int farmId, int level, const char* mode)
{
    auto* mgr = GameMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    Farm* farm = mgr->GetFarm(farmId);
    ASSERT_NE(farm, nullptr) << "farm " << farmId;
    ASSERT_EQ(farm->farmLevel(), level) << "farm " << farmId;
    CameraTarget::JumpTo(farm->GetTransform()->Position().x);
    w.Run(0.5);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    const std::vector<Box> objects = FarmObjects(*farm);
    // Two boards and four seats per farm level: level 3 needs at least 14 boxes. Without this, an
    // empty list would pass the loops below unnoticed.
    EXPECT_GE(objects.size(), static_cast<std::size_t>(2 + level * 4)) << "farm " << farmId;
    const std::vector<Box> widgets = MainWidgets(*main);
    for (const Box& o : objects)
        for (const Box& u : widgets)
            EXPECT_FALSE(o.screen.Overlaps(u.screen))
                << "farm " << farmId << " level " << level << " (" << mode << "): " << o.what << " "
                << Describe(o.screen) << " under " << u.what << " " << Describe(u.screen);
}

void CheckFarm(int farmId)
{
    for (int level = 1; level <= 4; ++level) {
        MainScreenWorld w(FarmAtLevel(farmId, level));
        ASSERT_NE(w.Main(), nullptr);
        w.Run(1);
        ExpectNothingCovered(w, farmId, level, "normal");
        // The same world changes mode, and the short run lets the widgets follow before they are
        // measured again.
        w.Runner().IsSpecialUser(true);
        w.Run(0.2);
        ExpectNothingCovered(w, farmId, level, "special");
    }
}

TEST(LayoutOverFarm, Farm1) { CheckFarm(1); }
TEST(LayoutOverFarm, Farm2) { CheckFarm(2); }
TEST(LayoutOverFarm, Farm3) { CheckFarm(3); }
TEST(LayoutOverFarm, Farm4) { CheckFarm(4); }
TEST(LayoutOverFarm, Farm5) { CheckFarm(5); }

}  // namespace
