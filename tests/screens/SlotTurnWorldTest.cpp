// A slot-machine turn in the running game: the tickets that fly, the prize screen it opens and the ribbon.
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/ui/Widgets.h"
#include "game/PlayerPrefs.h"
#include "model/DollarSystem.h"
#include "model/UserData.h"
#include "screens/SlotMachine.h"
#include "screens/SlotMachineAwardUI.h"
#include "screens/SlotMachineTable.h"
#include "screens/SlotMachineUI.h"
#include "tests/screens/GameWorld.h"

using screentest::GameWorld;

namespace {

// Tickets in the air: the pooled ticket pictures shown under the machine.
int FlyingTickets(SlotMachineUI& slot)
{
    engine::GameObject* parent = slot.GetGameObject()->GetChild(0);
    if (!parent) return 0;
    int n = 0;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i);
        if (child->Name() == "SlotTicket" && child->ActiveSelf()) ++n;
    }
    return n;
}

std::string RibbonAnimation(SlotMachineUI& slot)
{
    auto entry = slot.ColourBar ? slot.ColourBar->State().GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string();
}

struct SlotGame {
    SlotGame()
    {
        PlayerPrefs::SetInt("WelcomeGuide", 1);
        PlayerPrefs::SetInt("has_show_guide_1", 1);
        world = std::make_unique<GameWorld>(prefs);
        FishRunner& runner = *FishRunner::Instance();
        user = runner.userData.get();
        dollars = runner.dollarSystem.get();
        world->Screens().Open("SlotMachineUI");
        slot = world->Top<SlotMachineUI>();
        world->Run(1.0f);
    }
    // Presses play with enough tickets; `award`, when given, replaces the drawn prize before the reels start.
    void Play(const std::optional<DollarSystem::SlotAward>& award = std::nullopt)
    {
        user->Ticket(100);
        world->Run(0.1f);
        ASSERT_TRUE(slot->playBtn->IsInteractable());
        slot->playBtn->Press();
        ASSERT_TRUE(slot->onPlay);
        if (award) slot->award = *award;
    }
    void Finish()
    {
        ASSERT_TRUE(world->RunUntil([&] { return world->Top<SlotMachineAwardUI>() != nullptr; }, 12));
    }

    apptest::PrefsFixture prefs;
    std::unique_ptr<GameWorld> world;
    UserData* user = nullptr;
    DollarSystem* dollars = nullptr;
    SlotMachineUI* slot = nullptr;
};

}  // namespace

// A turn flies as many tickets as the price read after the payment, one more each frame, and the reels start when
// the last one lands.
TEST(SlotTurnWorld, TheTicketsOfThePriceAfterPaymentFlyOnePerFrame)
{
    SlotGame g;
    ASSERT_NE(g.slot, nullptr);
    // The first two award levels cost one ticket and the third two: the second turn pays 1 and flies 2.
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        const int paid = g.dollars->TicketPrice();
        ASSERT_NO_FATAL_FAILURE(g.Play());
        EXPECT_EQ(g.user->Ticket(), 100 - paid);
        const int flying = g.dollars->TicketPrice();
        ASSERT_EQ(flying, turn);
        int seen = 0;
        for (int frame = 1; frame <= flying + 2; ++frame) {
            g.world->Frame();
            seen = std::max(seen, FlyingTickets(*g.slot));
            EXPECT_EQ(FlyingTickets(*g.slot), std::min(frame, flying)) << "frame " << frame;
        }
        EXPECT_EQ(seen, flying);
        EXPECT_FALSE(g.slot->slotMachine->table0->start) << "the reels wait for the tickets";
        ASSERT_TRUE(g.world->RunUntil([&] { return FlyingTickets(*g.slot) == 0; }, 2));
        g.world->Frame();
        EXPECT_TRUE(g.slot->slotMachine->table0->start) << "the reels start when the last ticket lands";
        ASSERT_NO_FATAL_FAILURE(g.Finish());
        g.world->Screens().Hide("SlotMachineAwardUI");
        g.world->Run(0.5f);
    }
}

// The prize screen shows dollars when the prize has any, else money, else nothing.
TEST(SlotTurnWorld, ThePrizeScreenShowsTheKindOfTheDrawnPrize)
{
    struct Case {
        double dollar, money;
        const char* type;
        double shown;
    } cases[] = {{2.5, 0, "dollar", 2.5}, {0, 1234, "money", 1234}, {0, 0, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SlotGame g;
        ASSERT_NE(g.slot, nullptr);
        DollarSystem::SlotAward award;
        award.showItems = {"dollar", "shell", "fish"};
        award.dollar = c.dollar;
        award.money = c.money;
        ASSERT_NO_FATAL_FAILURE(g.Play(award));
        ASSERT_NO_FATAL_FAILURE(g.Finish());
        auto* prize = g.world->Top<SlotMachineAwardUI>();
        EXPECT_EQ(prize->iconType, c.type);
        EXPECT_DOUBLE_EQ(prize->addNum, c.shown);
    }
}

// Three equal symbols play the ribbon once the end light has gone, and it keeps replaying its rest animation;
// unequal symbols never play it.
TEST(SlotTurnWorld, ThreeEqualSymbolsPlayTheRibbon)
{
    for (bool equal : {true, false}) {
        SCOPED_TRACE(equal);
        SlotGame g;
        ASSERT_NE(g.slot, nullptr);
        ASSERT_NE(g.slot->ColourBar, nullptr);
        const std::string idle = RibbonAnimation(*g.slot);
        DollarSystem::SlotAward award;
        award.showItems = equal ? std::array<std::string, 3>{"shell", "shell", "shell"}
                                : std::array<std::string, 3>{"shell", "shell", "fish"};
        award.money = 10;
        ASSERT_NO_FATAL_FAILURE(g.Play(award));
        bool ribbon = false;
        for (float t = 0; t < 12 && g.world->Top<SlotMachineAwardUI>() == nullptr; t += 1.0f / 60) {
            g.world->Frame();
            ribbon = ribbon || RibbonAnimation(*g.slot) == "caidai";
        }
        EXPECT_EQ(ribbon, equal);
        if (!equal) {
            EXPECT_EQ(RibbonAnimation(*g.slot), idle);
            continue;
        }
        ASSERT_TRUE(g.world->RunUntil([&] { return RibbonAnimation(*g.slot) == "caidaimoren"; }, 10));
    }
}
