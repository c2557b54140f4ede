#pragma once
// The game manager: holds the model root and the farms and drives them every frame. It finishes start-up
// (stored data, configuration, one farm per field, the main screen), dispatches one queued game event a frame,
// runs the speed-up, ticks the model, follows the camera to pick the current farm, routes taps on the farm view,
// saves when the application loses focus, and offers the shared pooled effects.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "app/SpeedTimer.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Timer.h"
#include "framework/MonoSingleton.h"
#include "game/GameConst.h"
#include "game/GamePort.h"
#include "scene/Farm.h"

namespace engine {
class Camera;
class Http;
class Transform;
}  // namespace engine
class FishRunner;

class GameMgr : public framework::MonoSingleton<GameMgr>, public GamePort {
public:
    static constexpr float Half_Farm_Distance = Farm_Distance / 2;

    ~GameMgr() override;

    FishRunner* Runner = nullptr;
    std::map<std::int32_t, engine::Ref<Farm>> allFarms;
    bool seenOtherFarm = false;
    std::int32_t MaxFarmID = 0;
    std::int32_t count = 0;
    std::int32_t maxCount = 0;
    engine::TimerHandle timer;
    bool CheckGuide = false;

    Farm* currentFarm() const override;
    int FarmCount() const override;
    std::int32_t MaxFarm() const override { return MaxFarmID; }
    std::vector<FarmPort*> Farms() const override;
    float speedUp() const override { return speed.speedUp(); }
    void speedUp(float value) { speed.speedUp(value); }
    SpeedTimer& Speed() { return speed; }
    // True once StartGame ran: the model exists, the farms are loaded and the main screen is open.
    bool IsGameStarted() const { return gameStarted; }
    // Why start-up ended before the game could start (empty while it has not failed).
    const std::string& StartupError() const { return startupError; }

    // Called once by the loading screen's completion: reads stored data and the configuration, then StartGame.
    // A failure is logged with a clear message and reported through onStartupFailed; the game does not start.
    engine::Task<> InitializeComplete(bool editorBlack);
    engine::Task<> GetUserData();
    engine::Task<std::string> DownloadOnlineConfig();
    void StartGame();

    // Runs once the game has started (or at once when it has).
    std::function<void()> onGameStarted;
    std::function<void(const std::string& message)> onStartupFailed;

    void OnFingeerClick(const engine::PointerEventData& eventData) override;
    void OnClickSpeedBtn() override;

    void RegisterFarm(FarmPort* farm) override;
    std::int32_t GetMaxUnlockFarmID(std::int32_t id) override;
    Farm* GetFarm(std::int32_t farmId) const;
    bool RemoveFarm(Farm* farm);
    Farm* LoadFarmAndShow(std::int32_t farmId);

    void GameStartGuide() override;
    void WelcomeGuide();

    // The settings store loads all its keys (kept for the developer tools; nothing calls it).
    void LoadUserLocalStorage();

    void ShowGoldFishEffect() override;
    void HideGoldFishEffect() override;
    void playFishTicketBoomEffect(std::int32_t max) override;

    // Where the online document is fetched (the desktop host's setting) and the HTTP client used for it.
    static void SetConfigServer(std::string address) { configServer = std::move(address); }
    static void SetHttp(engine::Http* client) { http = client; }

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void UpdateCurrentFarm();
    // Gives the screens the farm scene's camera glide, speed-up, gold boom and money-case effect.
    void LinkFarmsToScreens();
    void TriggerGuideCheck();
    void EnableGuideCheck() { CheckGuide = true; }
    void OpenWelcomeUI();
    void ShowRewardVideoMask();
    void HideRewardVideoMask();
    void OnSuperManStateChange() {}

    SpeedTimer speed;
    std::set<int> failedFarmIds;
    engine::Ref<Farm> currentFarm_;
    bool gameStarted = false;
    std::string startupError;
    static inline std::string configServer;
    static inline engine::Http* http = nullptr;
};
