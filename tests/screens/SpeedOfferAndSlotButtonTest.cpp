// The speed offer's video shows the faster catch on the farm as the main screen's speed upgrade does; a player who
// becomes special sees the slot-machine button at once.
#include <gtest/gtest.h>

#include "MainScreenWorld.h"
#include "app/GameMgr.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Widgets.h"
#include "model/FishField.h"
#include "model/LocalData.h"
#include "model/Person.h"
#include "scene/Farm.h"
#include "scene/FishingLine.h"
#include "scene/Reelhand.h"
#include "screens/UpgradeOfferUI.h"

using screenstest::MainScreenWorld;
using screenstest::RichPlayer;

namespace {

// The characters of the current farm that walk or fish (the ones that show a speed-up).
std::vector<Reelhand*> BusyCharacters()
{
    std::vector<Reelhand*> out;
    Farm* farm = GameMgr::Instance() ? GameMgr::Instance()->currentFarm() : nullptr;
    if (!farm || !farm->currentFishLine1) return out;
    for (FishingLine* line : *farm->currentFishLine1)
        for (auto& r : line->reelhands)
            if (r && r->curPerson() && r->curPerson()->state != Person::IDLE) out.push_back(r.Get());
    return out;
}

}  // namespace

TEST(SpeedOffer, TheVideoOpensTwoSpeedLevelsAndTheCharactersShowTheSpeedUp)
{
    MainScreenWorld w(RichPlayer);
    ASSERT_NE(w.Main(), nullptr);
    w.Run(6);  // the first persons walk to their seat
    ASSERT_FALSE(BusyCharacters().empty());
    for (Reelhand* hand : BusyCharacters()) {
        ASSERT_TRUE(hand->speedBuffParticle);
        hand->speedBuffParticle->Stop();
    }
    FishField& field = w.Runner().CurrentField();
    const int level = field.catchSpeeds.CurrentIndex();
    w.Screens().Open("SpeedUpgradeUI");
    w.Run(0.2);
    auto* offer = dynamic_cast<SpeedUpgradeUI*>(w.Screens().GetUI("SpeedUpgradeUI"));
    ASSERT_NE(offer, nullptr);
    offer->videoButton->Press();
    for (int i = 0; i < 60 * 8 && field.catchSpeeds.CurrentIndex() == level; ++i) w.Frame();
    ASSERT_EQ(field.catchSpeeds.CurrentIndex(), level + 2);
    std::vector<Reelhand*> busy = BusyCharacters();
    ASSERT_FALSE(busy.empty());
    for (Reelhand* hand : busy) EXPECT_TRUE(hand->speedBuffParticle->IsPlaying());
    EXPECT_FALSE(w.Screens().IsUIActive("SpeedUpgradeUI"));
}

TEST(SlotButton, APlayerWhoBecomesSpecialSeesTheSlotMachineButtonAtOnce)
{
    MainScreenWorld w(RichPlayer);
    MainUI* main = w.Main();
    ASSERT_NE(main, nullptr);
    w.Run(1);
    ASSERT_FALSE(w.Runner().IsSpecialUser());
    ASSERT_EQ(LocalData::Get("CanGetTicket", std::int32_t{0}), 0);
    EXPECT_FALSE(main->SlotMachineBtn->GetGameObject()->ActiveSelf());
    w.Runner().IsSpecialUser(true);
    w.Frame();
    EXPECT_TRUE(main->SlotMachineBtn->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(main->ExchangeBtn->GetGameObject()->ActiveSelf());
}
