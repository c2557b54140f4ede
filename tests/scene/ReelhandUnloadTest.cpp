// A farm level change unloads the lines while their persons reel in: what the player already caught stays theirs,
// and a superman change that had not shown yet shows on the person's next character. A missing picture atlas
// costs the catch its picture only.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "framework/UI.h"
#include "framework/UIManager.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/LevelItem.h"
#include "model/Person.h"
#include "model/UserData.h"
#include "scene/CameraController.h"
#include "scene/Farm.h"
#include "scene/FishingLine.h"
#include "scene/FishingProgress.h"
#include "scene/Reelhand.h"
#include "screens/MainUI.h"
#include "tests/scene/PackedFarmTest.h"

namespace {

class ReelhandUnload : public scenetest::PackedFarmTest {
protected:
    void SetUp() override
    {
        LoadContent({"prefab", "audio"}, 7);
        if (HasFatalFailure()) return;
        runner->userData->AddMoney(1e12);
        world.CreateGameObject("ObjectPool")->AddComponent<ObjectPool>();
        AddMainCamera()->AddComponent<CameraController>();
        field = runner->fields.At(0);
        farm = GameAssets::Instantiate("prefab", "FishFarm1")->GetComponent<Farm>();
        ASSERT_NE(farm, nullptr);
        farm->SetField(field);
    }

    void BuySeats(int count)
    {
        while ((field->seats.Current() ? field->seats.Current()->Level : 0) < count)
            ASSERT_TRUE(field->seats.UpgradeByMoney());
    }

    // The scene only: the persons stay where the test put them.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 30);
    }

    std::vector<Reelhand*> Hands(int level)
    {
        std::vector<Reelhand*> out;
        for (FishingLine* line : farm->fishLineDict.at(level))
            for (auto& r : line->reelhands)
                if (r) out.push_back(r.Get());
        return out;
    }

    Reelhand* HandOf(const Person* person)
    {
        for (FishingLine* line : *farm->currentFishLine1)
            for (auto& r : line->reelhands)
                if (r && r->curPerson() == person) return r.Get();
        return nullptr;
    }

    FishField* field = nullptr;
    Farm* farm = nullptr;
};

TEST_F(ReelhandUnload, ATicketOutOfTheWaterIsPaidWhenALevelChangeUnloadsItsLine)
{
    OpenMainScreen();
    if (HasFatalFailure()) return;
    BuySeats(4);
    Step(3);
    ASSERT_EQ(farm->farmLevel(), 1);
    std::vector<Reelhand*> hands = Hands(1);
    ASSERT_GE(hands.size(), 5u);
    // Reeling in: a ticket on the rod, one on the rod whose reel-in ends in the frame of the change, one just
    // recorded, and a fish.
    struct Reel {
        Person* person;
        const FishLevel* fish;
        double countDown;
    };
    const FishLevel* kind = field->fishTypes.At(0)->levels.At(0);
    const std::vector<Reel> reels = {{hands[0]->curPerson(), &FishLevel::Ticket(), 0.7},
                                     {hands[1]->curPerson(), &FishLevel::Ticket(), 0.7},
                                     {hands[2]->curPerson(), &FishLevel::Ticket(), 0.95},
                                     {hands[3]->curPerson(), kind, 0.7}};
    for (const Reel& r : reels) {
        ASSERT_NE(r.person, nullptr);
        r.person->curFish = r.fish;
        r.person->state = Person::UP;
        r.person->timer.countDown = r.countDown;
    }
    Step();
    ASSERT_TRUE(hands[0]->catchOfFish);
    ASSERT_EQ(hands[0]->catchOfFish->Name(), "Ticket");
    ASSERT_TRUE(hands[1]->catchOfFish);
    ASSERT_FALSE(hands[2]->catchOfFish) << "recorded, not hung yet";
    ASSERT_TRUE(hands[3]->catchOfFish);
    // And one casting, its ripple on the water.
    Person* casting = hands[4]->curPerson();
    ASSERT_NE(casting, nullptr);
    casting->state = Person::DOWN;
    casting->timer.countDown = 0.2;
    Step();
    ASSERT_TRUE(hands[4]->waveGo);
    const int tickets = runner->userData->Ticket();

    reels[1].person->state = Person::REST;
    BuySeats(5);
    Step();
    ASSERT_EQ(farm->farmLevel(), 2);
    for (const Reel& r : reels) {
        Reelhand* hand = HandOf(r.person);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(static_cast<bool>(hand->catchOfFish), r.fish == kind) << "only the fish hangs again";
    }
    Step(45);  // 1.5 s: each ticket lands 1.2 s after it flew
    EXPECT_EQ(runner->userData->Ticket(), tickets + 3) << "each ticket once";
    // The persons' new characters finish the reel-ins without hanging or paying anything again.
    for (const Reel& r : reels) r.person->timer.countDown = 0.5;
    Step();
    for (const Reel& r : reels) EXPECT_EQ(static_cast<bool>(HandOf(r.person)->catchOfFish), r.fish == kind);
    ASSERT_NE(HandOf(casting), nullptr);
    EXPECT_TRUE(HandOf(casting)->waveGo) << "the ripple shows again";
    for (const Reel& r : reels) r.person->state = Person::REST;
    Step(60);
    EXPECT_EQ(runner->userData->Ticket(), tickets + 3);
}

TEST_F(ReelhandUnload, ASupermanChangeNotShownYetShowsOnThePersonsNextCharacter)
{
    BuySeats(4);
    Step(3);
    std::vector<Reelhand*> hands = Hands(1);
    ASSERT_GE(hands.size(), 2u);
    Person* changing = hands[0]->curPerson();
    Person* done = hands[1]->curPerson();
    ASSERT_NE(changing, nullptr);
    ASSERT_NE(done, nullptr);
    done->IsSuperMan(true);
    Step(30);  // 1 s: its character shows the superman
    ASSERT_EQ(hands[1]->skeletonAnimation->GetGameObject()->Name(), "superman");
    changing->IsSuperMan(true);
    Step(9);  // 0.3 s: not shown yet

    BuySeats(5);
    Step();
    ASSERT_EQ(farm->farmLevel(), 2);
    Reelhand* next = HandOf(changing);
    ASSERT_NE(next, nullptr);
    Step(30);
    EXPECT_EQ(next->skeletonAnimation->GetGameObject()->Name(), "superman");
    EXPECT_TRUE(changing->onSuperManChange) << "the next character listens to the person";
}

TEST_F(ReelhandUnload, AMissingPictureAtlasCostsTheCatchItsPictureOnly)
{
    BuySeats(1);
    Step(3);
    std::vector<Reelhand*> hands = Hands(1);
    ASSERT_FALSE(hands.empty());
    Reelhand* hand = hands[0];
    Person* person = hand->curPerson();
    ASSERT_NE(person, nullptr);
    // One reel-in first, so its pooled effects are made while their pictures are there.
    person->curFish = field->fishTypes.At(0)->levels.At(0);
    person->state = Person::UP;
    for (double countDown : {0.7, 0.05}) {
        person->timer.countDown = countDown;
        Step();
    }
    person->state = Person::REST;
    Step(40);
    ASSERT_FALSE(hand->catchOfFish);
    // Then the bundle of the catch's pictures goes away.
    for (int i = 0; i < 10 && resources->IsLoaded("tex-ui"); ++i) resources->UnloadBundle("tex-ui");
    ASSERT_THROW(resources->GetAsset<engine::Asset>("tex-ui", "fish-ui"), std::exception);
    // What the frame does after the catch: the click particles go off at normal speed, the bar goes off outside
    // the wait.
    ASSERT_TRUE(hand->clickBuffParticle);
    hand->clickBuffParticle->GetGameObject()->SetActive(true);
    ASSERT_TRUE(hand->fishingProgress);
    hand->fishingProgress->GetGameObject()->SetActive(true);
    person->curFish = field->fishTypes.At(0)->levels.At(0);
    person->state = Person::UP;
    person->timer.countDown = 0.7;  // progress 0.3: hung on the rod
    Step();
    ASSERT_TRUE(hand->catchOfFish) << "the catch hangs, without its picture";
    EXPECT_EQ(logs.Count("no atlas tex-ui:fish-ui"), 1) << logs.All();
    EXPECT_EQ(logs.Count("Reelhand.Update"), 0) << logs.All();
    EXPECT_FALSE(hand->clickBuffParticle->GetGameObject()->ActiveSelf()) << "the rest of the frame ran";
    EXPECT_FALSE(hand->fishingProgress->GetGameObject()->ActiveSelf());
    person->state = Person::REST;
    Step();
    EXPECT_FALSE(hand->catchOfFish);
    person->state = Person::UP;
    Step();
    EXPECT_EQ(logs.Count("no atlas tex-ui:fish-ui"), 1) << "one line";
}

}  // namespace
