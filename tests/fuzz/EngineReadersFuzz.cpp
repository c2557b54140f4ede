// The engine's readers of content and outside input, one fuzz target each (chosen at build time): object
// templates, skeletons, meshes, the input timeline, the desktop host settings, the bundle manifest, whole bundle
// files (with the loader's content checks) and pictures.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "app/GameComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/BundleError.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/backend/InputTimeline.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/platform/DesktopHost.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"
#include "framework/ResourceManager.h"

namespace {

// Runs its registrations once per process: the initialiser of a function-level static is executed
// on the first call only, and later inputs reuse what it registered.
void Setup()
{
    static const bool done = [] {
        engine::Log::SetQuiet(true);
        RegisterAllComponents();
        engine::RegisterRenderDecoders();
        engine::RegisterAudioDecoders();
        engine::RegisterAnimDecoders();
        engine::RegisterTemplateDecoder();
        return true;
    }();
    (void)done;
}

// Only the branch picked at build time is compiled; text and data are two views of the same bytes.
// Where a branch has a catch, it swallows just the listed exception types, which count as a proper
// refusal. Anything else escapes and ends the run as a finding.
void ReadOne(std::string_view text, const std::uint8_t* data, std::size_t size)
{
#if defined(POND_FUZZ_TEMPLATE)
    (void)data, (void)size;
    try {
        engine::ObjectTemplate::ParseText(text, "fuzz:Template");
    } catch (const engine::TemplateError&) {
    }
#elif defined(POND_FUZZ_SKELETON)
    (void)data, (void)size;
    try {
        engine::SkeletonData::ParseText(text, "spine", "fuzz");
    } catch (const engine::SkeletonDataError&) {
    }
#elif defined(POND_FUZZ_MESH)
    (void)data, (void)size;
    try {
        engine::Mesh::Parse(text, "mesh", "fuzz");
    } catch (const std::runtime_error&) {
    }
#elif defined(POND_FUZZ_TIMELINE)
    (void)data, (void)size;
    engine::InputTimeline timeline;
    std::string error;
    // A refusal has to explain itself: false with an empty message traps, which the fuzzer records
    // as a crash.
    if (!timeline.Parse(std::string(text), &error) && error.empty()) __builtin_trap();
#elif defined(POND_FUZZ_HOST_SETTINGS)
    (void)data, (void)size;
    try {
        engine::ParseDesktopHostSettings(text, "host.json");
    } catch (const engine::HostSettingsError&) {
    }
#elif defined(POND_FUZZ_MANIFEST)
    engine::AssetData asset;
    asset.bundle = "AssetBundle";
    asset.name = "AssetBundleManifest";
    asset.type = engine::AssetType::Manifest;
    // Copies the input, so the asset owns its bytes.
    asset.bytes.assign(reinterpret_cast<const std::byte*>(data), reinterpret_cast<const std::byte*>(data) + size);
    (void)text;
    try {
        auto manifest = engine::AssetBundleManifest::Parse(asset);
        // Looks up the dependencies of each listed bundle too, so that references between entries
        // are followed and not merely parsed.
        for (const auto& name : manifest->GetAllAssetBundles()) manifest->GetAllDependencies(name);
    } catch (const engine::BundleError&) {
    }
#elif defined(POND_FUZZ_BUNDLE)
    (void)text;
    // The process id in the folder name keeps fuzzers running side by side from overwriting each
    // other's file. The path is worked out once and the file reused for each input.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pond-fuzz-bundle-" + std::to_string(getpid())) / "fuzzed";
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner scope closes the stream, and so flushes it, before the file is opened as a
        // bundle. Truncation matters because a short input may follow a longer one, whose tail
        // would otherwise remain.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Declared outside the try block so that a bundle which opens but then fails decoding or the
    // content checks is still unloaded below.
    std::shared_ptr<engine::AssetBundle> bundle;
    try {
        bundle = engine::AssetBundle::Open(file);
        // As the resource manager stores a bundle: decoded, then the content checks.
        framework::ResourceManager::CheckContent(bundle, bundle->LoadAllAssets());
    } catch (const engine::BundleError&) {
    } catch (const std::runtime_error&) {  // an asset's own decoder refusing it
    }
    // Null when opening itself was refused.
    if (bundle) bundle->Unload(true);
#elif defined(POND_FUZZ_PICTURE)
    (void)text;
    try {
        auto texture = engine::Texture::FromBytes(data, size, "fuzz", "picture");
        // A picture that was accepted must have at least one pixel in each direction; an empty one
        // traps.
        if (texture->Width() < 1 || texture->Height() < 1) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
#else
#error "choose one reader"
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The registrations have to be in place before a reader runs.
    Setup();
    ReadOne(fuzz::Text(data, size), data, size);
    return 0;
}
