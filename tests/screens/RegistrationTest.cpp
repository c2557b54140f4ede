/*
 * Checks that the registry, the screen templates and the screen classes agree. The first test
 * walks the template files and builds each component they list through its registry factory,
 * without a world. The second builds the screens of a fixed table inside a ScreenWorld, compares
 * name and layer, then closes each one directly and looks for the close sound among the playing
 * effect sources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "ScreenTestWorld.h"
#include "app/GameComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/AudioMgr.h"
#include "framework/UI.h"
#include "game/LocalStorageMgr.h"
#include "tests/support/Content.h"

namespace {

// A screen opens by its template's name, the manager files it under the screen's Name(), and the template names
// the screen's type by its registry key: all three must agree, or the screen opens but is never found again.
TEST(ScreenRegistration, EveryScreenTemplateNamesAScreenThatAnswersToTheTemplatesName)
{
    // No ScreenWorld is built in this test, so the registry is filled here; Find below depends on
    // it.
    RegisterAllComponents();
    const auto& registry = engine::ComponentRegistry::Instance();
    int screens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pondtest::ContentDir() / "prefab")) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".template.json";
        // The length test comes first so that the subtraction cannot wrap below zero, and <= also
        // drops a file named just like the suffix. For MainUI.template.json, 20 characters less
        // the suffix's 14 starts the comparison at 6.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in);
        // A missing name becomes an empty string, which fails the comparison below, as file is
        // longer than the suffix.
        const std::string name = doc.value("name", "");
        EXPECT_EQ(name + suffix, file) << "a template is looked up by its file name";
        for (const auto& component : doc.value("components", nlohmann::json::array())) {
            const std::string type = component.value("type", "");
            const engine::ComponentTypeInfo* info = registry.Find(type);
            ASSERT_NE(info, nullptr) << file << ": " << type;
            EXPECT_EQ(info->name, type) << file;
            std::unique_ptr<engine::Component> made = info->factory();
            ASSERT_NE(made, nullptr) << type;
            // typeid applied to a reference to a polymorphic object gives the type the factory
            // really built, not engine::Component.
            const engine::Component& madeComponent = *made;
            EXPECT_EQ(std::type_index(typeid(madeComponent)), info->type) << type << " makes another type";
            auto* screen = dynamic_cast<framework::UI*>(made.get());
            if (!screen) continue;
            ++screens;
            EXPECT_EQ(screen->Name(), name) << "the screen of " << file << " (type " << type << ")";
        }
    }
    // Guards against an empty pass: with no matching templates the loop would check nothing and
    // still succeed.
    EXPECT_GE(screens, 20) << "the screen templates were not found";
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
    // key is what the registry is asked for and name what the screen must answer; they differ for
    // FarmLevelUpUI, which answers to FarmLevelUI.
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
        // A null component casts to null as well, so the assertion below covers both a failed
        // factory and a wrong type.
        auto* screen = dynamic_cast<framework::UI*>(made.get());
        ASSERT_NE(screen, nullptr) << s.key;
        EXPECT_EQ(screen->Name(), s.name);
        EXPECT_EQ(screen->Layer(), s.layer) << s.key;
        // No frame is stepped between Close and the check, so the handshake has to complete inside
        // the call.
        engine::TaskCompletionSource<bool> closed;
        screen->Close(closed);
        ASSERT_TRUE(closed.IsCompleted()) << s.key;
        EXPECT_TRUE(closed.GetTask().Result()) << s.key;
        EXPECT_EQ(closeSounds(), s.closeSound ? 1 : 0) << s.key;
        // Silences this round before the next count. Otherwise the sound of WelcomeUI would still
        // be playing when MaskUI expects 0.
        for (auto* source : framework::AudioMgr::Instance()->EffectSources()) source->Stop();
    }
}

}  // namespace
