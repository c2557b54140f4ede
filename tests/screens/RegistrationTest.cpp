#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "engine/core/ComponentRegistry.h"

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

}  // namespace
