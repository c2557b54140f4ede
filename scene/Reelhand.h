#pragma once
// The scene figure of one fishing person. It keeps no clock of its own: every frame it reads the person's state
// and the progress of that state's timer and turns them into a place on its road, a facing, an animation and its
// time, and one-shot catch effects (ripple, spray, the caught fish, the coin popup) fired at fixed points of the
// progress. It writes one value back into the model: whether the person is on screen.
//
// Characters are pooled under "Reelhand" and re-used by any line of any farm: a line binds one with `curLine`,
// `SetCurPerson(p)` and `SetSortLayer`, and calls `OnUnload()` before parking it, so nothing of the old person (a
// catch on the rod, a pending trigger, a superman timer) carries over to another; what is the person's own goes
// with the person to its next character.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Timer.h"
#include "scene/IClickable.h"

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class SortingGroup;
class Texture;
class TrackEntry;
class Transform;
class WorldText;
}  // namespace engine

class FishingLine;
class FishingProgress;
class Person;
enum class SeatDirection;

// A one-shot action bound to a window of one state's progress (both ends included). It fires once per visit of
// the state: inside the window, or at the latest in the first frame after the state ends.
struct AniTrigger {
    std::string triggerState;
    double rangeStart = 0;
    double rangeEnd = 0;
    bool isEnter = false;
    bool isFired = false;
    std::function<void()> fire;

    AniTrigger() = default;
    AniTrigger(std::string state, double start, double end, std::function<void()> action);
    void Check(const std::string& state, double progress);
    // Forgets the current visit without firing.
    void Reset();
};

// How a figure stands at a seat facing one way, and where its rod tip's ripple lies.
struct SeatDirInfo {
    std::string subfix;
    bool needFlip = false;
    engine::Vector2 direction;
    engine::Vector2 offset;
};

// The catch being reeled in, taken when the fish leaves the water.
struct FishInfo {
    bool isTicket = false;
    std::string icon;
    double price = 0;
    double addition = 0;
    int buffAddition = 0;
};

class Reelhand : public engine::Component, public IClickable {
public:
    // Tap box around the feet, in world units.
    static constexpr float kClickHalfWidth = 0.22f;
    static constexpr float kClickHeight = 0.86f;
    // How long the superman smoke stays on the character before it goes back to the pool.
    static constexpr float kSmokeSeconds = 1.5f;

    // Set on the template.
    engine::Ref<engine::WorldText> testTxt;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // its object's name tells the skin
    std::shared_ptr<engine::Texture> t2d;

    // Found at the creation hook.
    engine::Transform* cacheTransform = nullptr;
    engine::Ref<engine::ParticleSystem> speedBuffParticle;
    engine::Ref<engine::ParticleSystem> clickBuffParticle;
    engine::Ref<engine::GameObject> StreakEffect;
    engine::Ref<engine::SortingGroup> sortingGroup;

    engine::Ref<engine::GameObject> waveGo;  // the ripple while shown
    engine::Ref<engine::GameObject> catchOfFish;  // the caught fish or ticket while shown
    FishInfo fishInfo;
    std::string aniSubfix;  // "" or "2"
    bool needFlip = false;
    engine::Vector3 wavePos;
    engine::Ref<FishingLine> curLine;
    float inScreenX = 0;

    AniTrigger avatarTrigger;
    AniTrigger showWaveTrigger;
    AniTrigger hideWaveTrigger;
    AniTrigger showSprayTrigger;
    AniTrigger recordFishTrigger;
    AniTrigger addFishTrigger;
    AniTrigger removeFishTrigger;
    AniTrigger showCoinTrigger;

    engine::Ref<FishingProgress> fishingProgress;  // the waiting bar, fetched on first use

    static const std::map<SeatDirection, SeatDirInfo>& dirToSeatDirInfo();

    Person* curPerson() const { return curPerson_; }
    // Binds the person and takes over its superman-change callback, and what its last character left it.
    void SetCurPerson(Person* person);

    // Ends this character's tie to its person before it is parked: a ticket out of the water flies as when it is
    // released, a shown ripple and catch go back, the person's callback goes. How far the person's visit has run,
    // its catch record and a superman change not shown yet pass to the person's next character (SetCurPerson),
    // so a farm level change replays nothing and loses nothing.
    void OnUnload();

    void SetSortLayer(int layer);
    void SpeedBuffShow();
    bool IsClickHere(engine::Vector3 worldPosition) override;
    bool Visible() const;

    std::shared_ptr<engine::TrackEntry> PlayAniLoop(const std::string& name);
    void PlayAniByProgress(const std::string& name, double progress);
    void SetFishingProgress(float progress);
    void HideFishingProgress();
    void ChangeSkin();

    // Catch effects, fired by the triggers (FollowWave every frame).
    void ShowWave();
    void FollowWave();
    void HideWave();
    void ShowSpray();
    void RecordFish();
    void AddFish();
    void RemoveFish();
    void ShowCoin();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // What a bound person's superman-change slot holds: it acts only while this character shows that person.
    struct SuperManSlot;

    std::array<AniTrigger*, 8> Triggers();
    void OnSuperManChange(Person& person);
    void ShowSupermanSmoke();
    void BecomeSuperman();
    void ChangeAvatar();
    // A released ticket flies to the main screen from `from` and adds one ticket (nothing without the screen);
    // `reeledIn`: released at the end of its reel-in (logged), not by an unload.
    static void FlyTicket(engine::Vector3 from, bool reeledIn);
    static void AddTicketReward();
    void ParkSmoke();
    // The game manager's camera, else the world's main camera (looked up once).
    engine::Camera* MainCamera() const;

    Person* curPerson_ = nullptr;
    engine::TimerHandle smokeTimer;
    engine::TimerHandle supermanTimer;
    engine::TimerHandle smokeParkTimer;
    engine::Ref<engine::GameObject> superSmoke;
    mutable engine::Ref<engine::Camera> fallbackCamera;
};
