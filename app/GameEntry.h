#pragma once
// The entry component of the game scene: fixes the frame rate, asks the host for the attribution status, starts
// the resource and screen managers, loads the content bundles one after another behind the loading bar, parks
// the fishing characters in the pool and hands over to the game manager. Also the door screens use for rewarded
// videos, the store page and the developer test panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/EntryPort.h"
#include "game/RewardVideoFlow.h"

namespace engine {
class Button;
class InputField;
class ObjectTemplate;
}  // namespace engine
class LoadingUI;

class GameEntry : public engine::Component, public EntryPort {
public:
    // The content bundles in load order, with the bar's target after each (-1: unchanged).
    struct StartupBundle {
        const char* name;
        int target;
    };
    static const std::vector<StartupBundle>& StartupBundles();
    // Order of release at destruction.
    static const std::vector<std::string>& ReleaseOrder();
    static constexpr int kPooledReelhands = 5;
    // How long start-up waits for the attribution status, and how often it asks again meanwhile.
    static constexpr float kAttributionWaitLimit = 10.0f;
    static constexpr float kAttributionAskInterval = 0.5f;
    static constexpr const char* kGooglePlayPage = "https://play.google.com/store/apps/details?id=org.pondkeeper.game";
    static constexpr const char* kAppStorePage = "https://apps.apple.com/app/pondkeeper/id0";

    GameEntry();
    ~GameEntry() override;

    // Only the entry makes itself current.
    static GameEntry* Instance() { return static_cast<GameEntry*>(EntryPort::Current()); }

    bool m_BlackPack = true;
    bool m_DelAllData = false;
    bool DebugModel = false;
    // Objects of the scene, which may be destroyed before the entry: held by checked handles.
    engine::Ref<LoadingUI> loadingUI;
    engine::Ref<engine::GameObject> VideoMask;
    engine::Ref<engine::GameObject> videoMaskLoadingFailed;
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::Button> buttonExp;
    engine::Ref<engine::Button> buttonMoney;
    engine::Ref<engine::Button> buttonTicket;
    engine::Ref<engine::Button> buttonDollor;
    engine::Ref<engine::Button> buttonLevelUp;
    engine::Ref<engine::Button> buttonSetSpeed;
    engine::Ref<engine::InputField> inputField;
    bool isTest = false;

    void ShowRewardBasedVideo(VideoCallback compCallBack, std::int32_t point, VideoCallback failCallBack = nullptr,
                              VideoCallback showCallBack = nullptr) override;
    void HighPraise() override;
    void LuckDrawGetReward(const std::string& msg);

    void InitializeFramework();
    void InitResourceManager();
    void InitUIManager();
    engine::Task<> LoadResourceAsync();
    // The configuration document parsed on a thread while the other bundles load.
    void PrefetchConfig();
    void InitResPool();

    static engine::Task<std::shared_ptr<engine::ObjectTemplate>> LoadUIAsync(std::string name);
    static std::shared_ptr<engine::ObjectTemplate> LoadUIPrefab(const std::string& name);
    static void UnloadUIBundle(const std::string& name);

    void OnLoadingFinished();

    // Start-up state, for the program and the tests.
    bool IsLoadingDone() const { return loadingDone; }
    const std::string& StartupError() const { return startupError; }
    const std::vector<std::string>& LoadedBundles() const { return loadedBundles; }
    // Every failure that ends start-up (a bundle, the configuration, the model) reaches this once.
    std::function<void(const std::string& message)> onStartupFailed;

    // Developer test panel.
    void OnAddTicketClick();
    void OnLevelUpClick();
    void OnSetTimeScaleClick();
    void BindTestPanel();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<bool> WaitAppsFlyerReturn();
    bool IsAppsFlyerReturned();
    void FailStartup(const std::string& message);
    std::optional<std::string> InputText() const;

    RewardVideoFlow videoFlow;
    std::vector<std::string> loadedBundles;
    std::optional<engine::TaskCompletionSource<bool>> appsFlyerWait;
    float appsFlyerWaited = 0;
    float appsFlyerSinceAsk = 0;
    engine::Task<> loading;
    engine::Task<> initializing;
    bool loadingDone = false;
    std::string startupError;
};
