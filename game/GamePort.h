#pragma once
// The game manager as the farm scene and the screens see it: the farms, the taps on them, the speed-up, the
// guide's start, and the pooled effects. The application's `GameMgr` is the only one and installs itself as the
// provider; scene/ and screens/ reach it only through here.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/GameConst.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
struct PointerEventData;
}  // namespace engine
class FarmPort;

class GamePort {
public:
    static constexpr float Farm_Distance = GameConst::FarmDistance;

    virtual ~GamePort() = default;

    // The game manager, made on first use as every manager is; null without a world (or no provider).
    static GamePort* Current();
    using Provider = GamePort* (*)();
    static void SetProvider(Provider provider);

    // The farm under the camera (null before the farms exist), how many farms there are, the highest one.
    virtual FarmPort* currentFarm() const = 0;
    virtual int FarmCount() const = 0;
    virtual std::int32_t MaxFarm() const = 0;
    // Every farm loaded, by number.
    virtual std::vector<FarmPort*> Farms() const = 0;
    virtual float speedUp() const = 0;

    virtual void RegisterFarm(FarmPort* farm) = 0;
    virtual std::int32_t GetMaxUnlockFarmID(std::int32_t id) = 0;
    virtual void OnFingeerClick(const engine::PointerEventData& eventData) = 0;
    virtual void OnClickSpeedBtn() = 0;
    virtual void ShowGoldFishEffect() = 0;
    virtual void HideGoldFishEffect() = 0;
    virtual void playFishTicketBoomEffect(std::int32_t max) = 0;
    virtual void GameStartGuide() = 0;

    // The scene's "Main Camera" once the game found it.
    static engine::Camera* mainCamera() { return mainCamera_.Get(); }

    // Pooled effects: from the object pool when one waits there, else made from bundle "effect".
    static engine::GameObject* GetFingerClickEffect();
    static engine::GameObject* GetUIStarEffect();
    static engine::GameObject* getCionBoomEffect();
    static engine::GameObject* GetSmokeEffect();
    static engine::GameObject* GetStarEffect();
    static void ShowUiStarEffect(engine::Transform* parent);
    static void playCionBoomEffect(float scale);

protected:
    static inline engine::Ref<engine::Camera> mainCamera_;

private:
    static engine::GameObject* PooledEffect(const char* key, const char* asset);
};
