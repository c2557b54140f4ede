/*
 * Brings up a world over packed content in a fixed order: loaders reset, backend, decoders, UI
 * system, asset resolver, then the resource manager and its manifest. Later bundle loads go
 * through that manager while the world is stepped. Teardown undoes the shared state so that the
 * next world starts without it.
 */
#include "tests/support/PackedWorld.h"

#include <stdexcept>

#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/backend/Backend.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UISystem.h"
#include "tests/support/Bundles.h"

namespace pondtest {

PackedWorld::PackedWorld(const std::filesystem::path& assets) : PackedWorld(assets, 540, 960) {}

PackedWorld::PackedWorld(const std::filesystem::path& assets, int width, int height)
{
    const auto folder = assets / "AssetBundle";
    // The manifest bundle has the same name as its folder, and its presence stands for the whole
    // packed content.
    if (!std::filesystem::is_regular_file(folder / "AssetBundle"))
        throw std::runtime_error("no packed content in " + assets.string() + " (missing AssetBundle/AssetBundle)");
    ResetLoaders();
    std::string error;
    engine::BackendSettings settings;
    settings.width = width;
    settings.height = height;
    backend_ = engine::CreateHeadlessBackend(settings, &error);
    if (!backend_) throw std::runtime_error("cannot start the headless backend: " + error);
    engine::AudioMixer::SetCurrent(engine::AudioMixer::MakeNull());
    engine::RegisterRenderDecoders();
    engine::RegisterAudioDecoders();
    engine::RegisterAnimDecoders();
    engine::RegisterTemplateDecoder();
    ui_ = std::make_unique<engine::UISystem>(world_, backend_.get());
    world_.SetAssetResolver(&engine::BundleAssetResolver::Instance());

    resources_ = world_.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
    const std::string path = folder.string() + "/";
    // Both bundle folders of the manager are the same one here, since packed content has no
    // separate second folder.
    resources_->Init(path, path);
    resources_->LoadOneBundle("AssetBundle");
    auto manifest = resources_->GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest");
    if (!manifest) throw std::runtime_error("the bundle \"AssetBundle\" in " + assets.string() + " holds no manifest");
    framework::ResourceManager::SetAssetBundleManifestObject(manifest);
}

PackedWorld::~PackedWorld()
{
    // Objects are cleared while the UI system and the backend still exist. The backend is declared
    // before the world, so it is also destroyed after it.
    world_.Clear();
    ui_.reset();
    // The manifest is held statically by ResourceManager and would otherwise carry over into the
    // next world.
    framework::ResourceManager::SetAssetBundleManifestObject(nullptr);
    ResetLoaders();
}

void PackedWorld::LoadBundle(const std::string& bundle)
{
    engine::Task<> load = resources_->LoadBundleAsync(bundle);
    // IsCompleted covers a failed load too, so this throws just for a load that is still running
    // after 30 s.
    if (!StepUntil(
            world_, [&load] { return load.IsCompleted(); }, std::chrono::seconds(30)))
        throw std::runtime_error("the bundle \"" + bundle + "\" did not load in 30 s");
    // Raises the loader's own error when the load completed with a failure.
    load.Result();
}

void PackedWorld::Step(int frames)
{
    for (int i = 0; i < frames; ++i) world_.Step(1.0f / 60);
}

}  // namespace pondtest
