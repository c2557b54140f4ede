#include <gtest/gtest.h>

#include <memory>

#include "ScreenTestWorld.h"
#include "app/GameComponents.h"
#include "app/LocalStorageMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/AudioMgr.h"
#include "framework/UI.h"

namespace {

// A screen template is named after its screen class, and the class is registered under the same name.
TEST(ScreenRegistration, EveryScreenTypeIsKnownByName)
{
    RegisterAllComponents();
    for (const char* name :
         {"MainUI",         "WelcomeUI",      "MaskUI",         "GuideUI",        "SlotMachineUI", "SlotMachineAwardUI",
          "ExchangeCardUI", "CardUI",         "SettingUI",      "HighPraiseUI",   "ThankUI",       "UserLevelUpUI",
          "GoldPackUI",     "SpeedUpgradeUI", "SeatsUpgradeUI", "PriceUpgradeUI", "NewFarmUI",     "FishGrowSpeedUpUI",
          "FarmLevelUpUI",  "FishLevelUpUI",  "FishUpdateItem", "DecorateUI"})
        EXPECT_NE(engine::ComponentRegistry::Instance().Find(name), nullptr) << name;
}

// Each screen is built by its registry entry and answers to its own name and layer; closing completes the
// handshake, with the close sound where the screen has one.
TEST(ScreenRegistration, EveryScreenKeepsItsNameLayerAndCloseSound)
{
    screentest::ScreenWorld w;
    w.packed.Resources().AddResource("audio", "CloseBtn", engine::AudioClip::Silence(5.0, "CloseBtn"));
    LocalStorageMgr::Instance()->EffectSetting(true);
    auto closeSounds = [] {
        int n = 0;
        for (auto* source : framework::AudioMgr::Instance()->EffectSources())
            if (source->isPlaying() && source->clip && source->clip->name() == "CloseBtn") ++n;
        return n;
    };
    using framework::UILayer;
    const struct {
        const char* key;
        const char* name;
        UILayer layer;
        bool closeSound;
    } screens[] = {
        {"MainUI", "MainUI", UILayer::UI_Full, false},
        {"WelcomeUI", "WelcomeUI", UILayer::UI_Full, true},
        {"MaskUI", "MaskUI", UILayer::UI_Tips, false},
        {"GuideUI", "GuideUI", UILayer::UI_Popup, false},
        {"SlotMachineUI", "SlotMachineUI", UILayer::UI_Full, true},
        {"SlotMachineAwardUI", "SlotMachineAwardUI", UILayer::UI_Popup, true},
        {"ExchangeCardUI", "ExchangeCardUI", UILayer::UI_Full, true},
        {"CardUI", "CardUI", UILayer::UI_Full, true},
        {"SettingUI", "SettingUI", UILayer::UI_Full, true},
        {"HighPraiseUI", "HighPraiseUI", UILayer::UI_Popup, true},
        {"ThankUI", "ThankUI", UILayer::UI_Full, true},
        {"UserLevelUpUI", "UserLevelUpUI", UILayer::UI_Full, true},
        {"OfflineRewardUI", "OfflineRewardUI", UILayer::UI_Popup, true},
        {"OnlineRewardUI", "OnlineRewardUI", UILayer::UI_Popup, true},
        {"GoldPackUI", "GoldPackUI", UILayer::UI_Full, false},
        {"SpeedUpgradeUI", "SpeedUpgradeUI", UILayer::UI_Full, false},
        {"SeatsUpgradeUI", "SeatsUpgradeUI", UILayer::UI_Full, false},
        {"PriceUpgradeUI", "PriceUpgradeUI", UILayer::UI_Full, false},
        {"NewFarmUI", "NewFarmUI", UILayer::UI_Full, true},
        {"FishGrowSpeedUpUI", "FishGrowSpeedUpUI", UILayer::UI_Full, true},
        {"FarmLevelUpUI", "FarmLevelUI", UILayer::UI_Full, true},
        {"FishLevelUpUI", "FishLevelUpUI", UILayer::UI_Full, true},
        {"DecorateUI", "DecorateUI", UILayer::UI_Full, false},
    };
    for (const auto& s : screens) {
        const auto* type = engine::ComponentRegistry::Instance().Find(s.key);
        ASSERT_NE(type, nullptr) << s.key;
        std::unique_ptr<engine::Component> made = type->factory();
        auto* screen = dynamic_cast<framework::UI*>(made.get());
        ASSERT_NE(screen, nullptr) << s.key;
        EXPECT_EQ(screen->Name(), s.name);
        EXPECT_EQ(screen->Layer(), s.layer) << s.key;
        engine::TaskCompletionSource<bool> closed;
        screen->Close(closed);
        ASSERT_TRUE(closed.IsCompleted()) << s.key;
        EXPECT_TRUE(closed.GetTask().Result()) << s.key;
        EXPECT_EQ(closeSounds(), s.closeSound ? 1 : 0) << s.key;
        for (auto* source : framework::AudioMgr::Instance()->EffectSources()) source->Stop();
    }
}

}  // namespace
