#pragma once
// The fixture of the farm tests: a world over this build's packed bundles and the model of the shipped
// configuration, its stored values kept in memory. No backend: nothing is drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "app/GameComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/TemplateDecoder.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BundleAssetResolver.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "framework/AssetBundleHelper.h"
#include "framework/AssetBundleLoader.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"
#include "model/FishRunner.h"
#include "model/LocalData.h"
#include "tests/support/Content.h"
#include "tests/support/LogCapture.h"

namespace scenetest {

class PackedFarmTest : public ::testing::Test {
protected:
    // Registers the game's types and decoders, makes the model and loads `bundles` with what they depend on.
    // Callers check HasFatalFailure() afterwards.
    void LoadContent(std::initializer_list<const char*> bundles, std::optional<unsigned> seed = std::nullopt)
    {
        RegisterAllComponents();
        engine::RegisterRenderDecoders();
        engine::RegisterAudioDecoders();
        engine::RegisterAnimDecoders();
        engine::RegisterTemplateDecoder();
        world.SetAssetResolver(&engine::BundleAssetResolver::Instance());
        framework::AssetBundleHelper::ClearCaches();
        framework::AssetBundleLoader::Reset();
        framework::AssetsLoader::Reset();
        engine::MainThread::Clear();
        world.MakeCurrent();
        if (seed) engine::Random::InitState(*seed);

        LocalData::Reset();
        LocalData::LocalGetter = [this](const std::string& key, const std::string& def) {
            auto it = store.find(key);
            return it == store.end() ? def : it->second;
        };
        LocalData::LocalSetter = [this](const std::string& key, const std::string& value) { store[key] = value; };
        LocalData::Save = [] {};
        FishRunner::DestroyInstance();
        runner = &FishRunner::CreateFromJson(pondtest::ShippedConfig());

        const std::string folder = (pondtest::PackedAssets() / "AssetBundle").string() + "/";
        resources = world.CreateGameObject("ResourceManager")->AddComponent<framework::ResourceManager>();
        resources->Init(folder, folder);
        resources->LoadOneBundle("AssetBundle");
        framework::ResourceManager::SetAssetBundleManifestObject(
            resources->GetAsset<engine::AssetBundleManifest>("AssetBundle", "AssetBundleManifest"));
        for (const char* bundle : bundles) {
            engine::Task<> load = resources->LoadBundleAsync(bundle);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!load.IsCompleted() && std::chrono::steady_clock::now() < until) {
                world.Step(1.0f / 60);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(load.IsCompleted()) << bundle;
            load.Result();
        }
    }

    // "Main Camera", tagged as the main one, in front of the farms.
    engine::GameObject* AddMainCamera()
    {
        engine::GameObject* cameraObject = world.CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform()->SetPosition({0, 0, -20});
        return cameraObject;
    }

    void TearDown() override
    {
        world.Clear();
        framework::UIManager::ResetState();
        FishRunner::DestroyInstance();
        LocalData::Reset();
        framework::AssetBundleHelper::ClearCaches();
        framework::AssetBundleLoader::Reset();
        framework::AssetsLoader::Reset();
        engine::MainThread::Clear();
    }

    pondtest::LogCapture logs;
    engine::World world;
    std::map<std::string, std::string> store;
    FishRunner* runner = nullptr;
    framework::ResourceManager* resources = nullptr;
};

}  // namespace scenetest
