// The farm screen at 1080 x 1920 output pixels, drawn as the headless screen draws it, keeps every texture of the
// game within the texture budget with its composed ground, at every farm level the seats open.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/GameMgr.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/render/StaticLayerCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "model/UserData.h"
#include "scene/CameraController.h"
#include "scene/Farm.h"
#include "tests/engine/render/HeadlessScreen.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

// Brings the player as far up as the experience table and the money allow, opens the fields still
// closed, then lets each field buy seats round by round while frames are drawn. Whenever the farm
// nearest the camera shows a level not met before, its ground and the texture total are checked.
// The loop ends with the first round in which no field could buy.
class FarmTextureBudget : public scenetest::PackedFarmTest {};

TEST_F(FarmTextureBudget, TheFarmScreenAndItsComposedGroundFitAtEveryFarmLevel)
{
    LoadContent({"prefab", "audio"}, 5);
    ASSERT_FALSE(HasFatalFailure());
    auto backend = rendertest::MakeHeadlessScreen(1080, 1920);
    ASSERT_TRUE(backend);
    UserData& user = *runner->userData;
    user.AddMoney(1e40);
    while (user.expLevels.Next()) {
        // Experience is raised to the next cost but never lowered: with a cost of 100, 30 becomes
        // 100 and 130 stays.
        user.exp(std::max(user.exp(), user.expLevels.Next()->cost));
        if (!user.UpgradeLevel()) break;
    }
    for (auto& field : runner->fields)
        if (!field->isOpen) field->BuyWithMoney();
    world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
    engine::GameObject* cameraObject = AddMainCamera();
    auto* camera = cameraObject->AddComponent<CameraController>();
    camera->Min = {-5.2f, 0};
    camera->Max = {5.2f, 0};
    GameMgr* mgr = GameMgr::Instance();
    mgr->Runner = runner;
    mgr->StartGame();
    ASSERT_FALSE(mgr->allFarms.empty());
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0f / 60);
            engine::RenderFrame(world, backend->Renderer(), backend->SoftwareTarget());
        }
    };
    std::set<int> levels;
    for (;;) {
        frames(8);
        // The farm in view.
        Farm* farm = nullptr;
        const float x = cameraObject->GetTransform()->Position().x;
        for (auto& [id, f] : mgr->allFarms)
            if (!farm ||
                std::abs(f->GetTransform()->Position().x - x) < std::abs(farm->GetTransform()->Position().x - x))
                farm = f.Get();
        const int level = farm->farmLevel();
        // The second of the pair is false for a level already in the set, so rounds that stay on a
        // level skip the checks.
        if (levels.insert(level).second) {
            engine::StaticLayerCache* ground = farm->GetGameObject()->GetComponent<engine::StaticLayerCache>();
            ASSERT_TRUE(ground) << "level " << level;
            EXPECT_TRUE(ground->DrewPicture()) << "level " << level << ": the ground drawn layer by layer";
            EXPECT_TRUE(ground->HasComposed()) << "level " << level << ": no composed copy of the ground";
            EXPECT_LE(engine::Texture::TotalBytes(), engine::Texture::kTotalBudgetBytes) << "level " << level;
        }
        bool upgraded = false;
        // The purchase stands left of the ||, so every field buys in each round; the other way
        // round, the first success would short-circuit the rest.
        for (auto& field : runner->fields) upgraded = field->seats.UpgradeByMoney() || upgraded;
        if (!upgraded) break;
    }
    // Without this, an early end of the loop would pass after checking hardly any levels.
    EXPECT_GE(levels.size(), 4u) << "the seats opened fewer farm levels";
}

}  // namespace
