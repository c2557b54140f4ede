#include "engine/Engine.h"

#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/LoadWorker.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/assets/ZipLibrary.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Font.h"
#include "engine/render/PixelPayload.h"
#include "engine/render/RenderAssets.h"

namespace engine {

Engine::Engine(EngineSettings settings)
{
    try {
        Start(settings);
    } catch (...) {
        Stop();
        throw;
    }
    if (!Started()) Stop();
}

Engine::~Engine() { Stop(); }

void Engine::Start(EngineSettings& settings)
{
    RegisterRenderDecoders();
    RegisterAudioDecoders();
    RegisterAnimDecoders();
    RegisterTemplateDecoder();

    if (settings.besideWindow) settings.besideWindow();

    // While the window opens: the loading screen's font (its first frame waits for it) and the libraries for
    // bundles and packed pictures (the first frame reads the bundle manifest) and for sound. The image library
    // (PNG, screenshots) opens when first used: the packed content has no PNG.
    fontMaking_ = std::jthread([] { Font::Builtin(); });
    libraryLoading_ = std::jthread([sound = !settings.headless] {
        ZipLibrary::Get();
        PixelPayload::OpenLibrary();
        if (sound) MixerLibrary::Get();  // loading it and its decoders was most of opening the sound
    });

    if (!settings.makeBackend) settings.makeBackend = settings.headless ? CreateHeadlessBackend : CreateSdlBackend;
    backend_ = settings.makeBackend(settings.backend, &error_);
    if (!backend_) {
        if (error_.empty()) error_ = "the backend could not be made";
        return;
    }

    if (settings.headless) {
        AudioMixer::SetCurrent(AudioMixer::MakeNull());
    } else if (std::string why; auto mixer = AudioMixer::OpenSdl(&why)) {
        AudioMixer::SetCurrent(std::move(mixer));
    } else {
        Log::Warning("no sound: " + why);
        AudioMixer::SetCurrent(AudioMixer::MakeNull());
    }
}

void Engine::Stop()
{
    if (stopped_) return;
    stopped_ = true;
    // A bundle still decoding must not outlive the registries it fills.
    LoadWorker::Shutdown();
    AssetBundle::DropPrefetched();
    AudioMixer::SetCurrent(nullptr);
    MainThread::Clear();
    backend_.reset();
    if (fontMaking_.joinable()) fontMaking_.join();
    if (libraryLoading_.joinable()) libraryLoading_.join();
}

}  // namespace engine
