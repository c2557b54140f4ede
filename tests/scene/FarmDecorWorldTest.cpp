// The bars, their visitors and the farm's tap order with the real packed content and configuration, headless.
#include <gtest/gtest.h>
#include <algorithm>

#include <map>
#include <string>

#include "app/GameComponents.h"
#include "app/GameMgr.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ResourceManager.h"
#include "framework/UI.h"
#include "framework/UIManager.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"
#include "game/SDKWrapper.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "model/NumberFormatter.h"
#include "model/UserData.h"
#include "scene/Balloon.h"
#include "scene/CameraController.h"
#include "scene/CarBar.h"
#include "scene/DecorateLines.h"
#include "scene/ExpePeople.h"
#include "scene/Farm.h"
#include "scene/FarmShowMarks.h"
#include "scene/FishManager.h"
#include "scene/FreeMoveObj.h"
#include "scene/FreeRoadLine.h"
#include "scene/FreeRoadPoint.h"
#include "scene/GoldStarEffect.h"
#include "scene/NoticeBoard.h"
#include "screens/MainUI.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

// Puts the packed FishFarm1 in a world with pool, SDK wrapper and camera, tied to the first field
// of the model. Tests change the model through the list pointers, let frames pass with Run, then
// look at the farm's objects.
class FarmDecorWorld : public scenetest::PackedFarmTest {
protected:
    void SetUp() override
    {
        LoadContent({"prefab", "audio", "mesh"}, 5);
        // A failed ASSERT inside LoadContent returns from that function alone, so SetUp has to
        // stop by itself before it uses content that didn't load.
        if (HasFatalFailure()) return;
        world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
        world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
        engine::GameObject* cameraObject = AddMainCamera();
        cameraObject->AddComponent<CameraController>();

        field = runner->fields.At(0);
        // Both pointers look into the field's own decoration lists, so unlocking an item through
        // them is what the farm sees on its next frame.
        snackList = &field->decoraters->snackBar;
        iceList = &field->decoraters->iceCreamBar;
        engine::GameObject* go = GameAssets::Instantiate("prefab", "FishFarm1");
        farm = go->GetComponent<Farm>();
        ASSERT_NE(farm, nullptr);
        // The farm gets its field before any frame runs; the checks after it make sure the
        // template really brought both bars and the balloon.
        farm->SetField(field);
        ASSERT_NE(farm->snackCar(), nullptr);
        ASSERT_NE(farm->iceCreamCar(), nullptr);
        ASSERT_NE(farm->balloon(), nullptr);
    }

    void Run(float seconds, float dt = 1.0f / 30)
    {
        // The small margin keeps rounding in the summed time from adding a frame: Run(0.1f) at
        // 1/30 s is three frames and Run(0.2f) is six.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            // The model ticks before the world, so a timer that ends in this frame is seen by the
            // farm's objects in the same frame.
            runner->Tick(dt, 1);
            world.Step(dt);
        }
    }

    // Visitors are found as direct children of the decoration lines' object, so this counts what
    // stands in the world, apart from the list curSnackLinePeople that tests check separately.
    std::vector<ExpePeople*> Visitors() const
    {
        std::vector<ExpePeople*> out;
        for (auto* child : farm->decorateLines->GetGameObject()->GetChildren())
            if (auto* v = child->GetComponent<ExpePeople>()) out.push_back(v);
        return out;
    }

    // Active coin popups showing `text`.
    int Popups(const std::string& text) const
    {
        // Popups go back to a pool, so a text object can outlive its showing; the test for
        // ActiveInHierarchy leaves those parked ones out.
        int n = 0;
        for (auto* r : world.FindObjectsOfType<engine::WorldText>())
            if (r->GetGameObject()->Name() == "count_text" && r->GetGameObject()->ActiveInHierarchy() &&
                r->text == text)
                ++n;
        return n;
    }

    double Money() const { return runner->userData->money(); }

    FishField* field = nullptr;
    Farm* farm = nullptr;
    LevelList<DecorItem>* snackList = nullptr;
    LevelList<DecorItem>* iceList = nullptr;
};

TEST_F(FarmDecorWorld, BarsAndBalloonStandOnlyOnceBoughtAndBoughtDuringPlaySmokesOnce)
{
    // Six frames, enough to get past the farm's fifth, so the purchases below count as made during
    // play and bring smoke.
    Run(0.2f);
    EXPECT_FALSE(farm->snackCar()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(farm->balloon()->GetGameObject()->ActiveSelf());
    (*snackList)[0].Unlock("Normal");
    (*field->decoraters->balloon.list[0]).Unlock("Normal");
    Run(0.1f);
    EXPECT_TRUE(farm->snackCar()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(farm->balloon()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(farm->iceCreamCar()->GetGameObject()->ActiveSelf());
    // Bought after the farm's fifth frame: one smoke at the bar, one per balloon part; all parked after 1 s.
    const std::size_t parts = farm->balloon()->GetGameObject()->ChildCount();
    // Count gives the parked objects, so it is zero here because the smokes are still playing, and
    // parts + 1 once they are back.
    EXPECT_EQ(ObjectPool::Instance()->Count("SmokeEffect"), 0u);
    Run(1.1f);
    EXPECT_EQ(ObjectPool::Instance()->Count("SmokeEffect"), parts + 1);
    // Takes one used smoke out of the pool, as its next user would, to see what state it was left
    // in.
    engine::GameObject* smoke = ObjectPool::Instance()->Get("SmokeEffect");
    ASSERT_NE(smoke, nullptr);
    for (auto* puff : smoke->GetChild(0)->GetChildren())
        EXPECT_EQ(puff->GetTransform()->LocalScale().x, 1.0f) << "back at its normal size for the next user";
    EXPECT_EQ(logs.Count("not found asset"), 0) << logs.All();
}

TEST_F(FarmDecorWorld, MoneyTimerSendsOneVisitorPerCycleWhoArrivesWaitsAndLeaves)
{
    DecorItem& snack = (*snackList)[0];
    snack.Unlock("Normal");
    // The countdown sets the whole timetable: 11 s are left after the first run and 9.8 s after
    // the second, which falls below the visitor's lead of 10 s.
    snack.createMoneyTimer.SetTime(12);
    Run(1.0f);
    EXPECT_TRUE(Visitors().empty()) << "12 s left is more than the 10 s of the visitor's lead";
    Run(1.2f);
    ASSERT_EQ(Visitors().size(), 1u);
    // The visitor goes away during the loop below, so it is held by a Ref, which turns false then,
    // instead of a raw pointer.
    engine::Ref<ExpePeople> visitor(Visitors()[0]);
    EXPECT_EQ(visitor->type, ExpeType::Snack);
    EXPECT_EQ(farm->decorateLines->curSnackLinePeople.size(), 1u);

    float arrived = -1, left = -1, ended = -1;
    const float dt = 1.0f / 30;
    for (float t = 0; t < 60 && ended < 0; t += dt) {
        // Exactly one frame per pass, so the noted times are accurate to a frame.
        Run(dt, dt);
        // Must come before the visitor's members are read in this pass, because the frame just run
        // may have removed it.
        if (!visitor) {
            ended = t;
            break;
        }
        if (arrived < 0 && visitor->IsExpeComplete) arrived = t;
        if (left < 0 && visitor->isLeave) left = t;
        EXPECT_LE(Visitors().size(), 1u) << "one visitor per cycle";
    }
    ASSERT_GE(arrived, 0);
    // 12 s less the 2.2 s already run leaves 9.8 s until the payment.
    EXPECT_NEAR(arrived, 9.8f, 0.2f) << "arrives when the money is made";
    EXPECT_NEAR(left - arrived, 1.0f, 0.1f) << "stands at the bar for a second";
    ASSERT_GE(ended, 0);
    EXPECT_TRUE(farm->decorateLines->curSnackLinePeople.empty());

    // The next cycle (20 to 40 s) sends the next visitor once its countdown falls to 10 s.
    snack.createMoneyTimer.countDown = 10.5;
    // 10.2 s are left after this run, still over the lead; the following 0.4 s bring it to 9.8 s
    // and the visitor comes.
    Run(0.3f);
    EXPECT_TRUE(Visitors().empty());
    Run(0.4f);
    EXPECT_EQ(Visitors().size(), 1u);
    farm->RemoveAllExpePeople();
    // Lets frames pass after the removal before the children are counted again.
    Run(0.05f);
    EXPECT_TRUE(Visitors().empty());
    EXPECT_TRUE(farm->decorateLines->curSnackLinePeople.empty());
}

TEST_F(FarmDecorWorld, TapOnAReadyBarPaysOncePopsOneCoinAndHidesTheNotice)
{
    DecorItem& snack = (*snackList)[0];
    snack.Unlock("Normal");
    // A payment 100 s away keeps automatic money and visitors out of this test, so the money added
    // below comes from the tap.
    snack.createMoneyTimer.SetTime(100);
    Run(0.2f);
    CarBar* bar = farm->snackCar();
    ASSERT_TRUE(bar->IsAdd) << "the collect timer of a new bar is done at once";
    ASSERT_TRUE(bar->Notice->ActiveSelf());
    const engine::Vector3 at = bar->GetTransform()->Position();

    const double before = Money();
    // Off the centre but within the tap box, which reaches less than 1 to the side and less than
    // 0.5 up and down.
    EXPECT_TRUE(farm->OnFingerClick(at + engine::Vector3{0.9f, 0.4f, 0}));
    EXPECT_DOUBLE_EQ(Money() - before, snack.getMoneyQuantity);
    EXPECT_FALSE(bar->Notice->ActiveSelf());
    EXPECT_FALSE(farm->OnFingerClick(at)) << "no notice: the tap falls through to the ground";
    EXPECT_DOUBLE_EQ(Money() - before, snack.getMoneyQuantity);

    std::string text = "+";
    // Formatted like the popup's own text, since Popups compares whole strings; a different number
    // of decimals would find nothing.
    text += NumberFormatter::Format(snack.getMoneyQuantity, 2);
    Run(0.9f);
    EXPECT_EQ(Popups(text), 0) << "the popup comes 1 s after the tap";
    Run(0.2f);
    EXPECT_EQ(Popups(text), 1);
    // 2.1 s after the tap now, past the 1.9 s at which a popup shown after 1 s for 0.9 s ends.
    Run(1.0f);
    EXPECT_EQ(Popups(text), 0) << "back in its pool 0.9 s after it showed";
}

TEST_F(FarmDecorWorld, EverySecondCollectionAsksForAnInterstitialLater)
{
    DecorItem& snack = (*snackList)[0];
    snack.Unlock("Normal");
    snack.createMoneyTimer.SetTime(100);
    CarBar* bar = nullptr;
    auto collect = [&] {
        // Ends the collect timer at once, so the bar is ready again after a few frames without
        // waiting out its real period.
        snack.getMoneyTimer.StartTimer(0);
        Run(0.1f);
        bar = farm->snackCar();
        // An ASSERT in a lambda leaves just the lambda, so the test body goes on to its own checks
        // after a failure here.
        ASSERT_TRUE(bar->IsAdd);
        ASSERT_TRUE(bar->IsClickHere(bar->GetTransform()->Position()));
    };
    collect();
    Run(2.5f);
    EXPECT_EQ(logs.Count("ShowInterstitial 1"), 0) << "first collection";
    collect();
    // The second request is bracketed from both sides: nothing at 1.8 s, one at 2.0 s.
    Run(1.8f);
    EXPECT_EQ(logs.Count("ShowInterstitial 1"), 0);
    Run(0.2f);
    EXPECT_EQ(logs.Count("ShowInterstitial 1"), 1) << "1.9 s after the second collection";
    // The third collection starts a new pair, so the count stays at 1 even after a longer wait.
    collect();
    Run(2.5f);
    EXPECT_EQ(logs.Count("ShowInterstitial 1"), 1);
}

TEST_F(FarmDecorWorld, TapsGoToBarsBeforeTheWaterIceCreamBarFirst)
{
    (*snackList)[0].Unlock("Normal");
    (*iceList)[0].Unlock("Normal");
    Run(0.2f);
    CarBar* ice = farm->iceCreamCar();
    CarBar* snack = farm->snackCar();
    ASSERT_TRUE(ice->IsAdd && snack->IsAdd);
    // Both bars over the pond's centre: the ice-cream bar takes the tap, then the snack bar, then the water.
    const engine::Vector3 centre = farm->GetTransform()->Position();
    // Moved after the last Run, and no frame follows, so nothing can put the bars back at their
    // marks before the taps.
    ice->GetTransform()->SetPosition(centre);
    snack->GetTransform()->SetPosition(centre);
    const double before = Money();
    // The fish's speed-up time shows whether a tap reached the water: it must stay the same
    // through both bar taps and rise with the third.
    const double idle = farm->fishManager->fishSpeedUpTime;
    EXPECT_TRUE(farm->OnFingerClick(centre));
    EXPECT_DOUBLE_EQ(Money() - before, (*iceList)[0].getMoneyQuantity);
    EXPECT_TRUE(snack->IsAdd);
    EXPECT_DOUBLE_EQ(farm->fishManager->fishSpeedUpTime, idle);
    // The first tap made the ice-cream bar unready, so the same point now goes to the snack bar.
    EXPECT_TRUE(farm->OnFingerClick(centre));
    EXPECT_FALSE(snack->IsAdd);
    EXPECT_DOUBLE_EQ(farm->fishManager->fishSpeedUpTime, idle) << "the bars took both taps";
    EXPECT_TRUE(farm->OnFingerClick(centre));
    EXPECT_GT(farm->fishManager->fishSpeedUpTime, 0) << "then the water";
}

}  // namespace

namespace {

TEST_F(FarmDecorWorld, EachAutomaticPaymentShowsOnePopupEvenAfterRepeatedLevelUps)
{
    DecorItem& snack = (*snackList)[0];
    snack.Unlock("Normal");
    snack.createMoneyTimer.SetTime(100);
    Run(0.2f);
    farm->CarBarLevelUp(farm->snackCar());
    farm->CarBarLevelUp(farm->snackCar());  // a buy that changed nothing must not subscribe again
    // One handler on the item means one popup per payment; a second subscription would show each
    // payment twice.
    EXPECT_EQ(snack.createMoneyShow.Count(), 1u);
    // The next tick makes the payment, and its popup follows 1 s later, so 1.1 s of running
    // catches it while it is shown.
    snack.createMoneyTimer.countDown = 0.01;
    std::string text = "+";
    // An automatic payment shows createMoneyQuantity, where a collect tap shows getMoneyQuantity.
    text += NumberFormatter::Format(snack.createMoneyQuantity, 2);
    Run(1.1f);
    EXPECT_EQ(Popups(text), 1);

    // The next level takes over: the old item no longer shows popups through this bar.
    DecorItem& second = (*snackList)[1];
    second.Unlock("Normal");
    farm->CarBarLevelUp(farm->snackCar());
    // The handler has to leave the old item as the new one gets its own, otherwise payments of
    // both would pop up at this bar.
    EXPECT_EQ(snack.createMoneyShow.Count(), 0u);
    EXPECT_EQ(second.createMoneyShow.Count(), 1u);
}

TEST_F(FarmDecorWorld, GoldStarsPlayOverTheShownLevelsWaterOnceAndGoBackToThePool)
{
    // Pays for the seat upgrades below, which raise the map level.
    runner->userData->AddMoney(1e12);
    Run(0.2f);
    farm->ShowGoldFishEffect();
    farm->ShowGoldFishEffect();  // a second start keeps the one effect
    auto stars = world.FindObjectsOfType<GoldStarEffect>();
    ASSERT_EQ(stars.size(), 1u);
    GoldStarEffect* effect = stars[0];
    EXPECT_EQ(effect->GetGameObject()->Parent(), farm->GetGameObject()->Find("Water/Area"));
    ASSERT_NE(effect->particle, nullptr);
    EXPECT_TRUE(effect->particle->IsPlaying());
    auto* resources = framework::ResourceManager::Instance;
    // The stars take the mesh of the level shown, named by farm and level: FishFarm1_Level1 now,
    // FishFarm1_Level2 after the upgrades.
    EXPECT_EQ(effect->particle->mesh, resources->GetAsset<engine::Mesh>("mesh", "FishFarm1_Level1"));

    while (field->seats.Current()->mapLevel < 2) ASSERT_TRUE(field->seats.UpgradeByMoney());
    // The effect is not started again here; the frames alone must bring it the new level's mesh
    // while it goes on playing.
    Run(0.1f);
    EXPECT_EQ(effect->particle->mesh, resources->GetAsset<engine::Mesh>("mesh", "FishFarm1_Level2"))
        << "the stars follow the water of the new level";
    EXPECT_TRUE(effect->particle->IsPlaying());

    farm->HideGoldFishEffect();
    EXPECT_TRUE(effect->particle->IsStopped());
    EXPECT_EQ(ObjectPool::Instance()->Count("StarEffect"), 1u);
    // Hiding twice must not put the same object into the pool twice, or two later users could be
    // given one effect.
    farm->HideGoldFishEffect();
    EXPECT_EQ(ObjectPool::Instance()->Count("StarEffect"), 1u) << "parked once";
}

TEST_F(FarmDecorWorld, ALevelChangeMovesBarsAndTheirVisitorsToTheNewLevel)
{
    runner->userData->AddMoney(1e12);
    DecorItem& snack = (*snackList)[0];
    snack.Unlock("Normal");
    // 9 s is already within the lead of 10 s, so a visitor is on its way by the time the level
    // changes.
    snack.createMoneyTimer.SetTime(9);
    Run(0.2f);
    ASSERT_EQ(Visitors().size(), 1u);
    ExpePeople* visitor = Visitors()[0];
    // A copy of the road points, kept to compare with the visitor's points after the level change.
    const auto oldLine = visitor->freeRoadPoints;
    while (field->seats.Current()->mapLevel < 2) ASSERT_TRUE(field->seats.UpgradeByMoney());
    Run(0.1f);
    auto* mark = farm->snackCar()->GetComponent<FarmShowPositionMark>();
    ASSERT_NE(mark, nullptr);
    const engine::Vector3 at = farm->snackCar()->GetTransform()->LocalPosition();
    // Marks are stored from index 0, so level 2 stands at positions[1].
    EXPECT_EQ(engine::Vector2(at.x, at.y), mark->positions[1]);
    // Depth follows height: z = y / -12 * -2, so a bar at y = 3 gets z = 0.5.
    EXPECT_FLOAT_EQ(farm->snackCar()->GetTransform()->Position().z,
                    farm->snackCar()->GetTransform()->Position().y / -12.0f * -2.0f);
    // The visitor is moved over to the new line, neither dropped nor joined by a second one.
    ASSERT_EQ(Visitors().size(), 1u);
    EXPECT_NE(visitor->freeRoadPoints, oldLine) << "on a line of level 2";
    // The line groups count from 0 too: child 1 belongs to level 2 and is the one switched on.
    EXPECT_TRUE(farm->decorateLines->SnackLines->GetChild(1)->ActiveSelf());
    EXPECT_FALSE(farm->decorateLines->SnackLines->GetChild(0)->ActiveSelf());
}

// A level change puts every marked object at its level's place, drawn in depth by its new height; the snack bar
// stands lower from level 3 on, so a depth kept from the old height shows.
TEST_F(FarmDecorWorld, ALevelChangePlacesBarsBalloonAndBoardsAtTheirNewHeightsDepth)
{
    runner->userData->AddMoney(1e12);
    (*snackList)[0].Unlock("Normal");
    (*iceList)[0].Unlock("Normal");
    // The balloon is bought as well, so all the marked objects below are in play as the levels
    // change.
    field->decoraters->balloon[0].Unlock("Normal");
    Run(0.2f);
    engine::Transform* marked[] = {farm->snackCar()->GetTransform(), farm->iceCreamCar()->GetTransform(),
                                   farm->balloon()->GetTransform(), farm->noticeBoard()->GetTransform()};
    // One farm climbs through the levels in turn, so each step starts from the places and depths
    // left by the one before.
    for (int level = 2; level <= 4; ++level) {
        while (field->seats.Current()->mapLevel < level) ASSERT_TRUE(field->seats.UpgradeByMoney());
        Run(0.1f);
        // Makes sure the farm itself has taken up the new level, so a wrong place below can't be
        // put down to a late level change.
        ASSERT_EQ(farm->farmLevel(), level);
        for (engine::Transform* t : marked) {
            auto* mark = t->GetGameObject()->GetComponent<FarmShowPositionMark>();
            ASSERT_NE(mark, nullptr);
            const std::string what = t->GetGameObject()->Name() + " at level " + std::to_string(level);
            const engine::Vector3 local = t->LocalPosition();
            EXPECT_EQ(engine::Vector2(local.x, local.y), mark->positions[static_cast<std::size_t>(level - 1)]) << what;
            const engine::Vector3 p = t->Position();
            // World position, not local, gives the depth: the height here is the one already moved
            // by the mark.
            EXPECT_FLOAT_EQ(p.z, p.y / -12.0f * -2.0f) << what;
        }
    }
    // Guards the test's own premise: if levels 2 and 3 had the same height, a stale depth would
    // pass unnoticed.
    EXPECT_NE(farm->snackCar()->GetComponent<FarmShowPositionMark>()->positions[1].y,
              farm->snackCar()->GetComponent<FarmShowPositionMark>()->positions[2].y)
        << "the snack bar was meant to change its height";
}

// A collect tap counts only inside the bar's box, edges excluded, and then bursts coins over the bar.
TEST_F(FarmDecorWorld, ABarsTapBoxAndItsCoinBurst)
{
    DecorItem& snack = (*snackList)[0];
    snack.Unlock("Normal");
    snack.createMoneyTimer.SetTime(100);
    Run(0.2f);
    CarBar* bar = farm->snackCar();
    ASSERT_TRUE(bar->IsAdd);
    const engine::Vector3 at = bar->GetTransform()->Position();
    struct Tap {
        float dx, dy;
        bool hit;
    };
    // The hit comes last because it collects and makes the bar unready; after it, taps could miss
    // for that reason instead of the box. The points at exactly 1 and 0.5 show that the edges are
    // out.
    const Tap taps[] = {{1.0f, 0, false},  {-1.0f, 0, false},   {0, 0.5f, false},
                        {0, -0.5f, false}, {1.2f, 0.2f, false}, {-0.99f, -0.49f, true}};
    for (const Tap& t : taps) {
        EXPECT_EQ(bar->IsClickHere(at + engine::Vector3{t.dx, t.dy, 0}), t.hit) << t.dx << "," << t.dy;
    }
    // The burst is found as a child of the bar, so its place and size below are relative to the
    // bar.
    engine::GameObject* burst = bar->GetGameObject()->FindChild("coinBoomEffect_new");
    ASSERT_NE(burst, nullptr) << "the coins burst over the bar";
    EXPECT_EQ(burst->GetTransform()->LocalPosition(), (engine::Vector3{0, 3, 0}));
    EXPECT_EQ(burst->GetTransform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));
    // The two runs bracket the 0.8 s: still there after 0.7 s, gone after 0.9 s.
    Run(0.7f);
    EXPECT_EQ(bar->GetGameObject()->FindChild("coinBoomEffect_new"), burst);
    Run(0.2f);
    EXPECT_EQ(bar->GetGameObject()->FindChild("coinBoomEffect_new"), nullptr) << "back in its pool after 0.8 s";
}

// A visitor's walk to the bar takes half its path's length in seconds, but never longer than the bar's shortest
// money period: a long path with a short period is walked faster.
TEST_F(FarmDecorWorld, AVisitorsWalkIsCappedByTheShortestMoneyPeriod)
{
    // The same walk is done twice, first with a cap too long to matter and then with one of 1.5 s.
    for (double cap : {100.0, 1.5}) {
        DecorItem& snack = (*snackList)[0];
        snack.Unlock("Normal");
        snack.createMoneyTimeMin = cap;
        // The wait that follows stops just under 10 s, when the visitor has been made but the
        // payment is still far off.
        snack.createMoneyTimer.SetTime(12);
        while (snack.createMoneyTimer.countDown > 9.9) Run(1.0f / 30);
        ASSERT_EQ(Visitors().size(), 1u) << cap;
        ExpePeople* visitor = Visitors()[0];
        const float length = visitor->GetAllDis();
        // Without the cap the walk takes half the length in seconds; this needs it to last over 2
        // s, so that the two passes differ clearly at the moment checked.
        ASSERT_GT(length * 0.5f, 1.5f + 0.5f) << "a path long enough for the cap to matter";
        const engine::Vector3 first = visitor->freeRoadPoints.front()->GetTransform()->LocalPosition();
        while (snack.createMoneyTimer.countDown > 1.5) Run(1.0f / 30);
        const engine::Vector3 p = visitor->GetTransform()->LocalPosition();
        // Straight distance from the first road point, which shows how far the visitor has come at
        // 1.5 s before the payment.
        const float fromStart = engine::Vector2::Distance({p.x, p.y}, {first.x, first.y});
        if (cap < 100) {
            EXPECT_LT(fromStart, 0.2f) << "1.5 s before the money it only sets off";
        } else {
            // A path of 8 takes 4 s uncapped, so with 1.5 s to go 2.5 s are walked and about 5
            // units covered, well over the quarter asked for.
            EXPECT_GT(fromStart, length * 0.25f) << "uncapped, it is well on its way";
        }
        // Clears this pass's visitor, so the next pass can again expect exactly one.
        farm->RemoveAllExpePeople();
        Run(0.1f);
    }
}

// A bar's notice goes on the main screen's list only when its farm is the highest open one; it follows the bar to
// its place on a level change, and a collect takes it off.
TEST_F(FarmDecorWorld, OnlyTheHighestFarmListsItsBarsNoticeWhichFollowsTheBarAndGoesOnCollect)
{
    framework::UIManager* screens = OpenMainScreen();
    auto* main = dynamic_cast<MainUI*>(screens->GetUI("MainUI"));
    ASSERT_NE(main, nullptr);
    runner->userData->AddMoney(1e12);
    DecorItem& snack = (*snackList)[0];
    CarBar* bar = farm->snackCar();
    // Counts the entries at a place instead of just finding one, so a notice listed twice shows up
    // as well.
    auto listed = [&](engine::Vector3 at) {
        return std::count(main->NoticePos.begin(), main->NoticePos.end(), engine::Vector2(at.x, at.y));
    };
    // First farm 2 is the highest, so this bar must stay off the list; then farm 1 is, and the
    // same bar must be on it.
    for (int highest : {2, 1}) {
        GameMgr::Instance()->MaxFarmID = highest;
        snack.Unlock("Normal");
        snack.getMoneyTimer.totalTime = 0;  // ready to collect
        Run(0.1f);
        ASSERT_TRUE(bar->IsAdd) << highest;
        const engine::Vector3 at = bar->GetTransform()->Position();
        // The bar notes its notice's place in both passes; only the entry on the main screen
        // depends on the highest farm.
        EXPECT_EQ(bar->SelfNoticePos, engine::Vector2(at.x, at.y)) << highest;
        EXPECT_EQ(listed(at), highest == 1 ? 1 : 0) << "farm 1 is the highest: " << (highest == 1);
        if (highest == 1) {
            while (field->seats.Current()->mapLevel < 3) ASSERT_TRUE(field->seats.UpgradeByMoney());
            // Gives the bar frames to move to its new mark and the list time to swap the old entry
            // for the new.
            Run(0.1f);
            const engine::Vector3 moved = bar->GetTransform()->Position();
            ASSERT_NE(moved.y, at.y) << "the bar stands elsewhere at level 3";
            EXPECT_EQ(listed(at), 0) << "the old place is gone";
            EXPECT_EQ(listed(moved), 1) << "the notice follows the bar";
        }
        // The entries that aren't this bar's, counted before the tap, so the check afterwards
        // shows that the collect removed its own entry alone.
        const std::size_t others =
            main->NoticePos.size() - static_cast<std::size_t>(listed(bar->GetTransform()->Position()));
        // A very long period keeps the bar from being ready again right after the collect, which
        // would bring the notice back.
        snack.getMoneyTimer.totalTime = 1e9;
        ASSERT_TRUE(farm->OnFingerClick(bar->GetTransform()->Position())) << highest;
        EXPECT_EQ(listed(bar->GetTransform()->Position()), 0) << "collected: off the list";
        EXPECT_EQ(main->NoticePos.size(), others) << "nothing else removed";
        // A place of (0, 0) stands for no notice listed.
        EXPECT_EQ(bar->SelfNoticePos, engine::Vector2(0, 0));
    }
}

// A car of the packed content takes one of its two pictures at every turn of its road, mirrored by its facing.
TEST_F(FarmDecorWorld, ACarShowsOneOfItsTwoPicturesAtEveryTurn)
{
    engine::GameObject* road = world.CreateGameObject("Road");
    auto* line = road->AddComponent<FreeRoadLine>();
    // Set before the first frame, so the line doesn't send cars of its own that could be mistaken
    // for the one under test.
    line->IsFreeRoadLine = false;  // only the car sent below
    for (int i = 0; i < 24; ++i) {
        engine::GameObject* point = world.CreateGameObject("Point", road);
        // A zigzag: x grows by 1 per point while y swaps between 0 and 1, so the car turns at each
        // inner point and has many chances to change its picture.
        point->GetTransform()->SetLocalPosition({static_cast<float>(i), i % 2 ? 1.0f : 0.0f, 0});
        line->freeRoadPoints.push_back(point->AddComponent<FreeRoadPoint>());
    }
    line->MovePrefab = GameAssets::Template("prefab", "Car");
    ASSERT_NE(line->MovePrefab, nullptr);
    line->Speed = 4;
    line->SpawnMoveObj();
    world.Step(1.0f / 30);
    FreeMoveObj* car = nullptr;
    // The road's children also include the 24 points, so the car is picked out by its component.
    for (auto* child : road->GetChildren())
        if (auto* m = child->GetComponent<FreeMoveObj>()) car = m;
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->spriteRenderer, nullptr);
    std::map<std::string, int> seen;
    // Runs for up to 8 s of frames and ends early once the car is gone.
    for (int frame = 0; frame < 30 * 8 && car; ++frame) {
        if (car->spriteRenderer->sprite) ++seen[car->spriteRenderer->sprite->Name()];
        // The facing is in the sign of the child's x scale, and this road never heads left, so it
        // stays negative throughout.
        EXPECT_LT(car->Child->LocalScale().x, 0) << "heading right, up or down: mirrored";
        world.Step(1.0f / 30);
        bool still = false;
        // The pointer is only compared, not followed, so this holds even when the last step has
        // destroyed the car.
        for (auto* child : road->GetChildren()) still |= child->GetComponent<FreeMoveObj>() == car;
        if (!still) car = nullptr;
    }
    // Exactly two names: both pictures turned up and no third one did.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count("Car0") && seen.count("Car1"));
}

}  // namespace
