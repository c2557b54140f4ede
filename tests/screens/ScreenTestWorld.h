#pragma once
// A headless world over the packed content with the game's screen manager, a recording host behind the SDK, an
// inactive game entry (for rewarded videos) and a runner over the shipped configuration with a temporary store.
#include <memory>
#include <string>

#include "app/GameEntry.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RecordingHost.h"
#include "framework/EventCenter.h"
#include "framework/UIManager.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "tests/support/Content.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PackedWorld.h"
#include "tests/support/TempDir.h"

namespace screentest {

class ScreenWorld {
public:
    // `width` x `height`: the backend's size (the game's default when not given).
    explicit ScreenWorld(int width = 540, int height = 960);
    ~ScreenWorld();

    engine::World& World() { return packed.World(); }
    framework::UIManager& Screens() { return *ui; }
    FishRunner& Runner() { return *FishRunner::Instance(); }
    // Opens `name` and steps until it is active; throws when it does not open.
    template <class T>
    T* Open(const std::string& name, const framework::UIArgs& args = {})
    {
        ui->Open(name, args);
        Run(0.1f);
        if (!ui->IsUIActive(name)) throw std::runtime_error(name + " did not open");
        auto* screen = dynamic_cast<T*>(ui->GetUI(name));
        if (!screen) throw std::runtime_error(name + " is not of the expected type");
        return screen;
    }
    // Steps game time with the host's pending calls delivered every frame.
    void Run(float seconds);
    // Grants the video that was asked for (after the flow's one-second wait).
    void CompleteVideo();
    std::size_t Tracked(const std::string& prefix) const;
    // Renders one frame and saves it as PNG when POND_SCREENSHOT_DIR names a folder (for looking at the screens).
    void ShotIfAsked(const std::string& name);

    pondtest::LogCapture log;
    pondtest::TempDir dir;
    std::unique_ptr<engine::PreferenceStore> store;
    engine::RecordingHost host;
    engine::HostBridge bridge;
    pondtest::PackedWorld packed;
    framework::UIManager* ui = nullptr;
    GameEntry* entry = nullptr;
};

}  // namespace screentest
