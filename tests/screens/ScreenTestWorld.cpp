/*
 * Builds a screen test's world around process-wide singletons and resets them afterwards. The
 * constructor puts storage, events, the SDK bridge and the model hooks in place first, then the
 * objects, the bundles and finally the runner. Run drives host and world together, and the video
 * and screenshot helpers advance time through it.
 */
#include "ScreenTestWorld.h"

#include <cstdlib>
#include <stdexcept>
#include "app/GameComponents.h"
#include "app/ModelHooks.h"

#include "engine/backend/Backend.h"
#include "engine/core/World.h"

namespace screentest {

ScreenWorld::ScreenWorld(int width, int height) : bridge(host), packed(pondtest::PackedAssets(), width, height)
{
    RegisterAllComponents();
    LocalData::Reset();
    store = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.sqlite3");
    PlayerPrefs::Attach(store.get());
    LocalData::LocalGetter = [](const std::string& k, const std::string& d) { return PlayerPrefs::GetString(k, d); };
    LocalData::LocalSetter = [](const std::string& k, const std::string& v) { PlayerPrefs::SetString(k, v); };
    LocalData::Save = [] { PlayerPrefs::Save(); };
    framework::UIManager::ResetState();
    framework::EventCenter::Instance().Reset();
    SDKWrapper::SetActivity(&bridge);
    ModelHooks::Install();

    auto& world = packed.World();
    world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
    auto* go = world.CreateGameObject("GameEntry");
    entry = go->AddComponent<GameEntry>();
    go->SetActive(false);  // its start hook is the whole start-up
    auto* uiRoot = world.CreateGameObject("UIRoot");
    for (const char* layer : {"Full", "Popup", "Tips"})
        world.CreateGameObject(layer, uiRoot)->AddComponent<framework::Layer>();
    ui = uiRoot->AddComponent<framework::UIManager>();
    ui->OnLoadUIAsyncEvent.Add(&GameEntry::LoadUIAsync);
    packed.LoadBundle("effect");
    packed.LoadBundle("prefab");
    // Created last, so that whatever it loads or saves through LocalData already goes to the
    // temporary store.
    FishRunner::CreateFromJson(pondtest::ShippedConfig());
}

ScreenWorld::~ScreenWorld()
{
    // The world goes first, while the runner, hooks and store its components may use still exist.
    packed.World().Clear();
    ModelHooks::Uninstall();
    SDKWrapper::SetActivity(nullptr);
    FishRunner::DestroyInstance();
    framework::UIManager::ResetState();
    framework::EventCenter::Instance().Reset();
    PlayerPrefs::Attach(nullptr);
    LocalData::Reset();
}

void ScreenWorld::Run(float seconds)
{
    for (float t = 0; t < seconds; t += 0.05f) {
        // The host is updated first, so an answer delivered here is seen by the world in the same
        // step. Run(0.1f) makes two such steps.
        bridge.Update(0.05);
        packed.World().Step(0.05f);
    }
}

void ScreenWorld::CompleteVideo()
{
    Run(1.1f);
    host.Push("WatchRewardVideoComplete");
    Run(0.1f);
}

std::size_t ScreenWorld::Tracked(const std::string& prefix) const
{
    std::size_t n = 0;
    // rfind with position 0 can match at the start alone, which makes it a prefix test; calls with
    // fewer than two arguments or a non-text second one are skipped.
    for (const auto& call : host.CallsTo("trackEvent"))
        if (call.args.size() > 1)
            if (const auto* text = std::get_if<std::string>(&call.args[1]); text && text->rfind(prefix, 0) == 0) ++n;
    return n;
}

void ScreenWorld::ShotIfAsked(const std::string& name)
{
    const char* folder = std::getenv("POND_SCREENSHOT_DIR");
    if (!folder || !*folder) return;
    Run(0.5f);
    std::string error;
    const std::string path = std::string(folder) + "/" + name + ".png";
    if (!packed.Backend().SaveScreenshot(path, &error)) throw std::runtime_error("screenshot " + path + ": " + error);
}

}  // namespace screentest
