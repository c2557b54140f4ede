/*
 * Drives one angler's figure from the state and countdown of its person. Each frame Update places
 * the figure on its line's path, picks facing and animation, and then checks triggers that show
 * and hide the ripple, spray, hung catch and coin text. RecordFish fills fishInfo, which AddFish
 * and ShowCoin read afterwards, so the order of those checks matters. Effects are borrowed from
 * the object pool and parked again by name. When a character is unloaded in the middle of a visit,
 * OnUnload leaves a Handover that SetCurPerson gives to the person's next character.
 */
#include "scene/Reelhand.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"
#include "game/GameAssets.h"
#include "game/GamePort.h"
#include "game/MainScreenPort.h"
#include "game/ObjectPool.h"
#include "model/Buff.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/LevelItem.h"
#include "model/NumberFormatter.h"
#include "model/Person.h"
#include "model/Timers.h"
#include "model/Tracker.h"
#include "model/UserData.h"
#include "scene/CameraController.h"
#include "scene/CoinPopup.h"
#include "scene/Farm.h"
#include "scene/FishingLine.h"
#include "scene/FishingProgress.h"
#include "scene/ParticalSpeedController.h"
#include "scene/RoadPoint.h"
#include "scene/TransformFollower.h"

namespace {

// Used when a configured avatar has no skeleton, or a field names none.
const std::string kDefaultAvatar = "angler1";

// Gives null without a pool as well, so callers treat that like an empty pool and build a new
// object.
engine::GameObject* Pooled(const std::string& key)
{
    auto* pool = ObjectPool::Instance();
    return pool ? pool->Get(key) : nullptr;
}

void Park(const std::string& key, engine::GameObject* go)
{
    if (auto* pool = ObjectPool::Instance()) pool->Set(key, go);
}

// A pooled ripple or spray, else a speed controller holding a new instance of the effect.
engine::GameObject* SpeedEffect(const std::string& key, const std::string& effect, const std::string& particles)
{
    if (auto* go = Pooled(key)) return go;
    engine::GameObject* holder = GameAssets::Instantiate("prefab", "ParticalSpeedController");
    engine::GameObject* child = GameAssets::Instantiate("effect", effect);
    child->SetParent(holder, false);
    child->GetTransform()->SetLocalPosition({0, 0, 0});
    if (auto* controller = holder->GetComponent<ParticalSpeedController>()) {
        controller->gameObject = child;
        engine::GameObject* system = child->Find(particles);
        controller->particleSystem = system ? system->GetComponent<engine::ParticleSystem>() : nullptr;
        if (!controller->particleSystem)
            engine::Log::Error("effect \"" + effect + "\" has no particles \"" + particles + "\"");
    }
    // HideWave, ShowSpray and OnUnload park the holder under its own name, so the name must equal
    // the key that Pooled asks for.
    holder->SetName(key);
    return holder;
}

// Either returns a skeleton or throws, so callers need no null check. AvatarSkeleton catches the
// failure of a configured avatar but lets one of the default pass through.
std::shared_ptr<engine::SkeletonData> Skeleton(const std::string& name)
{
    auto* rm = framework::ResourceManager::Instance;
    if (!rm) throw std::runtime_error("the resource manager is not running");
    auto data = rm->GetAsset<engine::SkeletonData>("spine", name);
    if (!data) throw std::runtime_error("asset spine:" + name + " is not a skeleton");
    return data;
}

// The avatar's skeleton; a name without one falls back to the default, logged once per name.
std::shared_ptr<engine::SkeletonData> AvatarSkeleton(const std::string& avatar)
{
    static std::set<std::string> reported;
    try {
        return Skeleton(avatar + "_SkeletonData");
    } catch (const std::exception& e) {
        if (reported.insert(avatar).second)
            engine::Log::Error("avatar \"" + avatar + "\" has no skeleton (" + e.what() + "): shown as \"" +
                               kDefaultAvatar + "\"");
    }
    return Skeleton(kDefaultAvatar + "_SkeletonData");
}

// Makes the renderer's shared material its own before changing it, so other figures keep theirs.
void SetStencil(engine::SkeletonAnimation& figure)
{
    auto shared = figure.sharedMaterial();
    // Only the common default material is cloned. Once a figure has another one, later calls
    // change that one in place instead of cloning again.
    if (shared == engine::Material::Default()) {
        shared = shared->Clone();
        figure.SetSharedMaterial(shared);
    }
    shared->SetFloat("_StencilComp", 4);
}

float SpeedUp()
{
    auto* game = GamePort::Current();
    // Without a running game the factor is 1, which leaves animations at normal speed and keeps
    // the click effects off.
    return game ? game->speedUp() : 1.0f;
}

// What a character leaves to its person's next one when a farm level change moves the person to another line
// mid-visit: how far the catch actions of the visit have run (so no ticket is paid twice), the catch record, and
// a superman change not shown yet. The avatar is the figure's own: the next character picks its own.
struct Handover {
    std::vector<std::pair<bool, bool>> triggers;  // isEnter, isFired, in the character's trigger order
    FishInfo fishInfo;
    bool supermanPending = false;
};

// Entries are keyed by the person's address. OnUnload writes them and SetCurPerson erases an entry
// as it takes it over, so each is used once.
std::map<const Person*, Handover>& Handovers()
{
    static std::map<const Person*, Handover> handovers;
    return handovers;
}

// The atlas of the caught fish's pictures; null when the content has none, logged once each time it goes missing.
std::shared_ptr<engine::SpriteAtlas> FishPictures()
{
    static bool reported = false;
    auto* rm = framework::ResourceManager::Instance;
    if (!rm) return nullptr;
    try {
        auto atlas = rm->GetAsset<engine::SpriteAtlas>("tex-ui", "fish-ui");
        reported = false;
        return atlas;
    } catch (const std::exception& e) {
        if (!reported)
            engine::Log::Error(std::string("no atlas tex-ui:fish-ui (") + e.what() + "): catches hang unseen");
        reported = true;
    }
    return nullptr;
}

}  // namespace

AniTrigger::AniTrigger(std::string state, double start, double end, std::function<void()> action)
    : triggerState(std::move(state)), rangeStart(start), rangeEnd(end), fire(std::move(action))
{
}

// Runs the action once per visit to triggerState, at the first check whose progress lies in the
// window, both ends included. A long frame can jump over the window: with 0.1 to 0.7 and checks at
// 0.05 and 0.8 nothing fires in the state, and the action runs at the first check that sees
// another state.
void AniTrigger::Check(const std::string& state, double progress)
{
    if (state == triggerState) {
        isEnter = true;
        if (!isFired && rangeStart <= progress && progress <= rangeEnd) {
            // Set before the action runs, so an action that throws is not repeated on the next
            // frame.
            isFired = true;
            if (fire) fire();
        }
        return;
    }
    // The state was visited but its window never seen: fire now, once.
    const bool pending = isEnter && !isFired;
    // Leaving the state clears both flags, which arms the trigger for the next visit; pending had
    // to be read first.
    isEnter = false;
    isFired = false;
    if (pending && fire) fire();
}

// Unlike a check in another state, this drops an action still pending without running it.
void AniTrigger::Reset()
{
    isEnter = false;
    isFired = false;
}

engine::Camera* Reelhand::MainCamera() const
{
    if (auto* camera = GamePort::mainCamera()) return camera;
    // Looked up when the held reference is empty, so a destroyed fallback camera is replaced at
    // the next call.
    if (!fallbackCamera) fallbackCamera = engine::Camera::Main();
    return fallbackCamera.Get();
}

// Each row holds the animation suffix, the mirror flag, the direction towards the water and an
// offset. Upward seats use the "2" animations and right-hand seats are mirrored. Update uses the
// last two values to place the ripple.
const std::map<SeatDirection, SeatDirInfo>& Reelhand::dirToSeatDirInfo()
{
    static const std::map<SeatDirection, SeatDirInfo> table = {
        {SeatDirection::LeftDown, {"", false, {-2, -1}, {0.85f, 0}}},
        {SeatDirection::RightDown, {"", true, {2, -1}, {0.85f, 0}}},
        {SeatDirection::LeftUp, {"2", false, {-2, 1}, {0.65f, -0.1f}}},
        {SeatDirection::RightUp, {"2", true, {2, 1}, {0.65f, -0.15f}}},
    };
    return table;
}

void Reelhand::Awake()
{
    cacheTransform = GetTransform();
    engine::GameObject* go = GetGameObject();
    // A missing child gives null, and the users of these references check for that before each
    // use.
    auto particlesAt = [go](const char* path) -> engine::ParticleSystem* {
        engine::GameObject* child = go->Find(path);
        return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    speedBuffParticle = particlesAt("mask/upgrade_speed_up/sdx01");
    clickBuffParticle = particlesAt("mask/click_speed_up/sdx01");
    StreakEffect = go->Find("mask/streak_effect");
    if (engine::GameObject* mask = go->Find("mask")) sortingGroup = mask->GetOrAddComponent<engine::SortingGroup>();
    if (auto* speed = speedBuffParticle.Get()) speed->GetGameObject()->SetActive(true);
    fishInfo = FishInfo{};

    // A window of 0 to 1 makes the action run at the first check in the state with progress in
    // that range. The later windows spread the catch over the pull: the fish hangs from 0.1, goes
    // at 0.7, and the coin text follows at 0.9.
    avatarTrigger = AniTrigger(Person::IDLE, 0, 1, [this] { ChangeAvatar(); });
    showWaveTrigger = AniTrigger(Person::DOWN, 0.4, 1, [this] { ShowWave(); });
    hideWaveTrigger = AniTrigger(Person::UP, 0, 1, [this] { HideWave(); });
    showSprayTrigger = AniTrigger(Person::UP, 0, 1, [this] { ShowSpray(); });
    recordFishTrigger = AniTrigger(Person::UP, 0, 1, [this] { RecordFish(); });
    addFishTrigger = AniTrigger(Person::UP, 0.1, 0.7, [this] { AddFish(); });
    removeFishTrigger = AniTrigger(Person::UP, 0.7, 1, [this] { RemoveFish(); });
    showCoinTrigger = AniTrigger(Person::UP, 0.9, 1, [this] { ShowCoin(); });
}

void Reelhand::Start()
{
    if (auto* figure = skeletonAnimation.Get()) figure->Initialize(false);
    if (auto* text = testTxt.Get()) text->SetText("");
}

// A named type rather than a lambda, so that OnUnload can get it back out of the std::function
// with target and see which character it belongs to.
struct Reelhand::SuperManSlot {
    engine::Ref<Reelhand> self;
    Person* person = nullptr;
    void operator()(Person& p) const
    {
        // The person can outlive this character or pass to another, so the call counts only while
        // the character exists and still shows this person.
        if (Reelhand* r = self.Get(); r && r->curPerson_ == person) r->OnSuperManChange(p);
    }
};

// Binds the person to this character and continues a visit that an earlier character left
// unfinished. A slot left on a previous person does no harm, because it compares its person with
// curPerson_ before acting. Null only clears the pointer.
void Reelhand::SetCurPerson(Person* person)
{
    curPerson_ = person;
    if (!person) return;
    person->onSuperManChange = SuperManSlot{engine::Ref<Reelhand>(this), person};
    auto handover = Handovers().find(person);
    if (handover == Handovers().end()) return;
    // Moved out before the erase, which destroys the map entry.
    const Handover h = std::move(handover->second);
    Handovers().erase(handover);
    const auto triggers = Triggers();
    // Starts at 1 because index 0 is avatarTrigger, and this character picks its own avatar. The
    // other flags are matched by position.
    for (std::size_t i = 1; i < triggers.size() && i < h.triggers.size(); ++i) {
        triggers[i]->isEnter = h.triggers[i].first;
        triggers[i]->isFired = h.triggers[i].second;
    }
    // If the fish was recorded before the change, recordFishTrigger does not fire again, so the
    // hung catch and the coin text depend on this copy.
    fishInfo = h.fishInfo;
    // Starts both superman delays afresh for this character.
    if (h.supermanPending && person->IsSuperMan()) OnSuperManChange(*person);
}

// The order is a contract between OnUnload, which saves flags by index, and SetCurPerson, which
// restores them by index. avatarTrigger must stay first.
std::array<AniTrigger*, 8> Reelhand::Triggers()
{
    return {&avatarTrigger,     &showWaveTrigger, &hideWaveTrigger,   &showSprayTrigger,
            &recordFishTrigger, &addFishTrigger,  &removeFishTrigger, &showCoinTrigger};
}

// Gives back the catch and the ripple, saves the visit for the person's next character, and clears
// this one for reuse. The steps depend on their order: the ticket and hung-fish tests read trigger
// flags and catchOfFish before they are reset, and the flags are copied into the Handover before
// the Reset loop wipes them.
void Reelhand::OnUnload()
{
    // A ticket out of the water is the player's: it flies by the ticket rule here, hung on the rod or not yet.
    const bool ticketOut = fishInfo.isTicket && recordFishTrigger.isFired && !removeFishTrigger.isFired;
    // Noted now because catchOfFish is emptied just below, while the Handover further down still
    // needs the answer.
    const bool fishHung = catchOfFish && catchOfFish->Name() != "Ticket";
    if (engine::GameObject* go = catchOfFish.Get()) {
        if (go->Name() == "Ticket") FlyTicket(go->GetTransform()->Position(), false);
        Park(go->Name(), go);
        catchOfFish.Reset();
    } else if (ticketOut) {
        // The ticket is recorded but not hung yet, so it has no position of its own and starts
        // from the character.
        FlyTicket(cacheTransform->Position(), false);
    }
    // target gives null when the slot is empty or holds another kind of callable.
    const auto* slot = curPerson_ ? curPerson_->onSuperManChange.target<SuperManSlot>() : nullptr;
    // A person another character has taken over already is that character's.
    if (slot && slot->self == this) {
        Handover h;
        if (ticketOut) {
            // Its next character neither hangs nor releases that ticket again.
            addFishTrigger.isEnter = removeFishTrigger.isEnter = true;
            addFishTrigger.isFired = removeFishTrigger.isFired = true;
        }
        // The ripple and a hung fish go back to the pool here: the next character shows them again.
        if (waveGo) showWaveTrigger.isFired = false;
        // isEnter stays set, so the next character's trigger counts as visited but not yet fired
        // and hangs the fish again.
        if (fishHung) addFishTrigger.isFired = false;
        // The avatar trigger is left out, since merely having been idle leaves nothing to carry
        // over. With no other state entered and no superman change waiting, no Handover is stored.
        bool midVisit = false;
        for (AniTrigger* t : Triggers()) {
            h.triggers.emplace_back(t->isEnter, t->isFired);
            midVisit = midVisit || (t != &avatarTrigger && t->isEnter);
        }
        h.fishInfo = fishInfo;
        // Still pending only while the delayed skeleton swap is scheduled and has not run.
        h.supermanPending = supermanTimer.IsValid() && !supermanTimer.IsDone() && curPerson_->IsSuperMan();
        if (midVisit || h.supermanPending) Handovers()[curPerson_] = std::move(h);
    }
    // Reset rather than Check, so actions still pending do not show effects for a character that
    // is being unloaded.
    for (AniTrigger* t : Triggers()) t->Reset();
    if (waveGo) Park(waveGo->Name(), waveGo.Get());
    waveGo.Reset();
    fishInfo = FishInfo{};
    smokeTimer.Cancel();
    supermanTimer.Cancel();
    // The person's slot goes too, unless another character took it over meanwhile.
    if (slot && slot->self == this) curPerson_->onSuperManChange = nullptr;
    // With no person and no line, Update returns at once until both are set again.
    curPerson_ = nullptr;
    curLine.Reset();
}

void Reelhand::SetSortLayer(int layer)
{
    if (auto* group = sortingGroup.Get()) group->sortingOrder = layer;
}

void Reelhand::SpeedBuffShow()
{
    if (auto* particles = speedBuffParticle.Get()) particles->Play();
}

bool Reelhand::IsClickHere(engine::Vector3 worldPosition)
{
    const engine::Vector3 p = GetTransform()->Position();
    // The position is the bottom centre of the box, and its borders do not count as hits.
    return worldPosition.x > p.x - kClickHalfWidth && worldPosition.x < p.x + kClickHalfWidth &&
        worldPosition.y > p.y && worldPosition.y < p.y + kClickHeight;
}

bool Reelhand::Visible() const
{
    engine::Camera* camera = MainCamera();
    if (!camera) return true;
    // A margin of 100 pixels keeps a figure shown until it is well past the edge: on a width of
    // 1080 it is visible between -100 and 1180. inScreenX is the value last computed in Update.
    return inScreenX > -100.0f && inScreenX < static_cast<float>(camera->pixelWidth()) + 100.0f;
}

std::shared_ptr<engine::TrackEntry> Reelhand::PlayAniLoop(const std::string& name)
{
    auto* figure = skeletonAnimation.Get();
    if (!figure) return nullptr;
    const engine::TrackEntry* current = figure->State().Current(0);
    // Update asks for the loop every frame; setting it again would restart it each time, so it
    // would never get past its beginning.
    if (current && current->AnimationName() == name) return nullptr;
    return figure->SetAnimation(0, name, true);
}

// Scrubs the animation instead of letting it run: the track time is set from the person's progress
// at every call, so the pose keeps in step with the countdown. A 2 second animation at progress
// 0.25 is shown at 0.5 seconds.
void Reelhand::PlayAniByProgress(const std::string& name, double progress)
{
    auto* figure = skeletonAnimation.Get();
    if (!figure) return;
    engine::TrackEntry* current = figure->State().Current(0);
    if (!current || current->AnimationName() != name) {
        figure->SetAnimation(0, name, false);
        // SetAnimation put a new entry on the track, so the old pointer must not be used any more.
        current = figure->State().Current(0);
    }
    if (current) current->SetTrackTime(current->Duration() * static_cast<float>(progress));
}

// The bar is fetched at the first call, even for a negative progress, and then stays a child of
// this character.
void Reelhand::SetFishingProgress(float progress)
{
    if (!fishingProgress) {
        engine::GameObject* bar = Pooled("FishingProgress");
        if (!bar) {
            auto source = GameAssets::Template("prefab", "FishingProgress");
            bar = GetWorld()->Instantiate(*source, ObjectPool::kPoolPosition, engine::Quaternion::Identity());
            bar->SetName("FishingProgress");
        }
        bar->SetParent(GetGameObject(), false);
        bar->GetTransform()->SetLocalPosition({0, 0, 0});
        fishingProgress = bar->GetComponent<FishingProgress>();
        if (!fishingProgress) throw std::runtime_error("template prefab:FishingProgress has no FishingProgress");
    }
    const double p = progress;
    // Values below 0 mean no bar, and from 0.99 on it is hidden as finished.
    fishingProgress->GetGameObject()->SetActive(p >= 0 && p < 0.99);
    fishingProgress->SetProgress(progress);
}

void Reelhand::HideFishingProgress()
{
    if (fishingProgress) fishingProgress->GetGameObject()->SetActive(false);
}

void Reelhand::ChangeSkin()
{
    // Our skeletons have no slot "3" to put `t2d` on: the figure keeps its pictures and its own material goes.
    if (auto* figure = skeletonAnimation.Get()) figure->SetSharedMaterial(nullptr);
}

void Reelhand::Update()
{
    Person* person = curPerson_;
    FishingLine* line = curLine.Get();
    engine::SkeletonAnimation* figure = skeletonAnimation.Get();
    if (!person || !line || !figure) return;

    const std::string& state = person->state;
    // Treats the countdown as running from 1 to 0, so 0.3 left means a progress of 0.7. The wait,
    // which can last longer, is not animated by this value and divides by its total time for the
    // bar.
    const double p = 1.0 - person->timer.countDown;
    // The state's name compared once for the frame.
    enum class Act { Idle, In, Out, Down, Wait, Up, Rest, Other };
    const Act act = state == Person::IDLE ? Act::Idle
        : state == Person::IN             ? Act::In
        : state == Person::OUT            ? Act::Out
        : state == Person::DOWN           ? Act::Down
        : state == Person::WAIT           ? Act::Wait
        : state == Person::UP             ? Act::Up
        : state == Person::REST           ? Act::Rest
                                          : Act::Other;
    const bool atSeat = act == Act::Down || act == Act::Wait || act == Act::Up || act == Act::Rest;

    // Uses the screen position of the previous frame; the object's active state further down uses
    // the new one.
    figure->SetEnabled(Visible());

    // Position along the path: 0 while idle, p on the way in, and 1 at the seat. The way out runs
    // the same path backwards, so a quarter of the way through Out gives 0.75.
    double t = p;
    if (act == Act::Idle)
        t = 0;
    else if (act == Act::Out)
        t = 1 - p;
    else if (atSeat)
        t = 1;
    const PathPose pose = line->fishingLineInfo.Evaluate(t, act != Act::Out);

    const float y = cacheTransform->Position().y;
    cacheTransform->SetLocalPosition(pose.localPosition + engine::Vector3{0, 0, DepthOf(y)});

    if (engine::Camera* camera = MainCamera()) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(cacheTransform->Position());
        inScreenX = screen.x;
        // Stricter than Visible: the person counts as on screen only 100 pixels inside the edges,
        // so between 100 and 980 on a width of 1080.
        person->inScreen = screen.x > 100.0f && screen.x < static_cast<float>(camera->pixelWidth()) - 100.0f;
    }
    figure->GetGameObject()->SetActive(Visible());

    RoadPoint* spot = line->FishingSpot();
    // A line without a fishing spot uses the LeftDown row.
    const SeatDirInfo& info = dirToSeatDirInfo().at(spot ? spot->direction : SeatDirection::LeftDown);

    // A seated figure faces as its seat says, because it no longer moves; a walking one faces
    // along the path.
    if (atSeat) {
        needFlip = info.needFlip;
        aniSubfix = info.subfix;
    } else {
        needFlip = pose.direction.x > 0;
        aniSubfix = pose.direction.y > 0 ? "2" : "";
    }
    // The object's name serves as the flag for the current look: BecomeSuperman sets "superman"
    // and ChangeAvatar sets "person" again.
    const bool superman = figure->GetGameObject()->Name() == "superman";

    // Checked before an animation is chosen, so when it swaps the skeleton, the animation below is
    // set on the new one.
    avatarTrigger.Check(state, p);
    // The names by facing (aniSubfix "" or "2") and, for the rod, skin (the superman's has no "_1").
    static const std::string happy[2] = {"happy", "happy2"};
    static const std::string walk[2] = {"walk", "walk2"};
    static const std::string paogan[2][2] = {{"paogan_1", "paogan"}, {"paogan2_1", "paogan2"}};
    static const std::string lagan[2][2] = {{"lagan_1", "lagan"}, {"lagan2_1", "lagan2"}};
    const int up = aniSubfix.empty() ? 0 : 1;
    if (act == Act::Idle) {
        PlayAniLoop(happy[up]);
    } else if (act == Act::In || act == Act::Out) {
        // The superman uses the same animation for both facings while travelling.
        PlayAniLoop(superman ? happy[0] : walk[up]);
        // Repeated on each walking frame because a trigger can fire late. If the pull ends with
        // the fish not yet hung, AddFish runs on leaving Up, and this takes the catch away one
        // frame later. HideWave likewise clears a ripple left from a skipped pull.
        RemoveFish();
        HideWave();
    } else if (act == Act::Down) {
        PlayAniByProgress(paogan[up][superman], p);
    } else if (act == Act::Wait) {
        // Holds the last pose of the cast for the whole wait. The name is the same as in Down, so
        // no new animation starts.
        PlayAniByProgress(paogan[up][superman], 1);
    } else if (act == Act::Up) {
        PlayAniByProgress(lagan[up][superman], p);
    } else if (act == Act::Rest) {
        PlayAniByProgress(lagan[up][superman], 1);
    }

    figure->SetScaleX(needFlip ? -1.0f : 1.0f);
    const float speedUp = SpeedUp();
    // Applied after the choice above because a newly set animation has a new entry, which needs
    // the factor too.
    if (engine::TrackEntry* current = figure->State().Current(0)) current->SetTimeScale(speedUp);

    // offset.x scales the whole direction and offset.y only shifts the height. LeftDown gives (-2
    // * 0.85, -1 * 0.85 + 0) = (-1.7, -0.85) and RightUp gives (1.3, 0.65 - 0.15) = (1.3, 0.5). It
    // must be known before the triggers, since ShowWave and ShowSpray place their effects there.
    wavePos = cacheTransform->Position() +
        engine::Vector3{info.direction.x * info.offset.x, info.direction.y * info.offset.x + info.offset.y, 0};
    FollowWave();

    // Show comes before hide, and record before add before remove. When a long frame makes several
    // of them fire together, the ripple is still taken away and the catch is known before it is
    // hung.
    showWaveTrigger.Check(state, p);
    hideWaveTrigger.Check(state, p);
    showSprayTrigger.Check(state, p);
    recordFishTrigger.Check(state, p);
    addFishTrigger.Check(state, p);
    removeFishTrigger.Check(state, p);
    showCoinTrigger.Check(state, p);

    if (auto* click = clickBuffParticle.Get()) {
        if (speedUp > 1) {
            click->GetGameObject()->SetActive(true);
            // Started only when it is not running, so the effect is not restarted on every frame.
            if (click->IsStopped() || click->IsPaused()) click->Play();
        } else {
            click->GetGameObject()->SetActive(false);
            if (click->IsPlaying()) click->Pause();
        }
    }
    if (auto* streak = StreakEffect.Get()) streak->SetActive(speedUp > 1);

    // Stays negative outside a normal person's wait, which hides the bar.
    float progress = -1;
    // A zero wait has no bar (and no division by zero).
    if (!person->IsSuperMan() && state == Person::WAIT && person->timer.totalTime > 0)
        progress = std::min(static_cast<float>(1 - person->timer.countDown / person->timer.totalTime), 0.995f);
    SetFishingProgress(progress);
}

// Turning into a superman is delayed: the smoke comes after 0.5 seconds and the new skeleton after
// 0.7, when the smoke is already up. Turning back only stops the effect's particles here; the
// ordinary look returns when ChangeAvatar runs in the idle state.
void Reelhand::OnSuperManChange(Person& person)
{
    if (person.IsSuperMan()) {
        // A repeated change replaces the earlier delays, so smoke and swap do not run twice.
        smokeTimer.Cancel();
        supermanTimer.Cancel();
        // Both check that this character still shows that superman when they run.
        smokeTimer = engine::ScheduleOnce(this, 0.5f, [this, &person] {
            if (curPerson_ == &person && person.IsSuperMan()) ShowSupermanSmoke();
        });
        // The address is compared first, so person is read only while it is still the current one.
        supermanTimer = engine::ScheduleOnce(this, 0.7f, [this, &person] {
            if (curPerson_ == &person && person.IsSuperMan()) BecomeSuperman();
        });
        return;
    }
    if (engine::GameObject* effect = GetGameObject()->Find("mask/superman_effect_new"))
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Stop();
}

void Reelhand::ShowSupermanSmoke()
{
    const float x = cacheTransform->Position().x;
    // Brings the camera to the character, so the change is seen.
    if (auto* camera = CameraController::Instance()) camera->SetTargetPosition(x);
    // One smoke at a time: an earlier one still showing goes back first.
    ParkSmoke();
    engine::GameObject* smoke = Pooled("SmokeForSuperman");
    if (!smoke) {
        smoke = GameAssets::Instantiate("effect", "smoke_for_superman");
        smoke->SetName("SmokeForSuperman");
    }
    smoke->SetParent(GetGameObject(), false);
    smoke->GetTransform()->SetLocalPosition({0, 0.5f, 0});
    smoke->GetTransform()->SetLocalScale({2, 2, 2});
    superSmoke = smoke;
    // The smoke goes back to the pool by itself after its time, independent of the skeleton swap.
    smokeParkTimer = engine::ScheduleOnce(this, kSmokeSeconds, [this] { ParkSmoke(); });
}

void Reelhand::ParkSmoke()
{
    smokeParkTimer.Cancel();
    // Parked only while it still hangs under this character; a smoke that has another parent by
    // now belongs elsewhere.
    if (engine::GameObject* smoke = superSmoke.Get(); smoke && smoke->Parent() == GetGameObject())
        Park("SmokeForSuperman", smoke);
    superSmoke.Reset();
}

// Swaps the figure to the king skeleton at a larger scale than the ordinary 0.6. The new object
// name is what makes Update pick the superman's animations from the next frame on.
void Reelhand::BecomeSuperman()
{
    engine::SkeletonAnimation* figure = skeletonAnimation.Get();
    if (!figure) return;
    figure->SetSkeletonData(Skeleton("king_SkeletonData"));
    figure->Initialize(true);
    figure->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
    SetStencil(*figure);
    figure->GetGameObject()->SetName("superman");
    if (engine::GameObject* effect = GetGameObject()->Find("mask/superman_effect_new")) {
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
}

// Picks a random avatar from those of the farm's field and undoes a superman look, including its
// scale and name. Without a line, farm, field or configured avatars the default is used.
void Reelhand::ChangeAvatar()
{
    engine::SkeletonAnimation* figure = skeletonAnimation.Get();
    if (!figure) return;
    FishingLine* line = curLine.Get();
    Farm* farm = line ? line->ownFarm.Get() : nullptr;
    const FishField* field = farm ? farm->field : nullptr;
    std::string avatar = kDefaultAvatar;
    if (field && !field->avatars.empty()) {
        const int count = static_cast<int>(field->avatars.size());
        avatar = field->avatars[static_cast<std::size_t>(RandomUtil::RangeInt(0, count))];
    }
    figure->SetSkeletonData(AvatarSkeleton(avatar));
    figure->Initialize(true);
    SetStencil(*figure);
    figure->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
    figure->GetGameObject()->SetName("person");
}

// ---------------------------------------------------------------- catch effects

void Reelhand::ShowWave()
{
    // At most one ripple is held per character; a further call only moves it.
    if (!waveGo) {
        engine::GameObject* wave = SpeedEffect("Wave", "WaterRipples_effect", "bowen01");
        // Detached from the character and then placed in world space, which is why FollowWave has
        // to move it along.
        wave->SetParent(nullptr, true);
        waveGo = wave;
    }
    waveGo->GetTransform()->SetPosition(wavePos);
}

void Reelhand::FollowWave()
{
    engine::GameObject* wave = waveGo.Get();
    if (!wave) return;
    // Tiny differences are ignored, so a seated figure does not rewrite the position every frame.
    if ((wave->GetTransform()->Position() - wavePos).Magnitude() > 0.01f) wave->GetTransform()->SetPosition(wavePos);
}

void Reelhand::HideWave()
{
    // Being called with no ripple is normal: Update does so on every walking frame.
    if (!waveGo) return;
    Park(waveGo->Name(), waveGo.Get());
    waveGo.Reset();
}

void Reelhand::ShowSpray()
{
    engine::GameObject* spray = SpeedEffect("Spray", "spray_effect1", "bowen03");
    spray->SetParent(nullptr, true);
    spray->GetTransform()->SetPosition(wavePos);
    engine::Ref<engine::GameObject> handle(spray);
    // The timer has no owner and captures only a handle, so the spray is parked after a second
    // even if this character has been unloaded.
    engine::ScheduleOnce(nullptr, 1.0f, [handle] {
        if (handle) Park(handle->Name(), handle.Get());
    });
}

// Takes a snapshot of the catch at the start of the pull. The hung picture and the coin text
// appear later, when the person's fish or the buffs may have changed, so they read this copy.
void Reelhand::RecordFish()
{
    // Cleared first, so a pull without a fish does not show the previous catch.
    fishInfo = FishInfo{};
    const Person* person = curPerson_;
    if (!person || !person->curFish) return;
    const FishLevel& fish = *person->curFish;
    fishInfo.isTicket = fish.IsTicket();
    fishInfo.icon = fish.icon;
    fishInfo.price = fish.price;
    if (person->field)
        if (const AdditionLevel* item = person->field->additions.Current()) fishInfo.addition = item->addition;
    if (FishRunner* runner = FishRunner::Instance(); runner && runner->buffs) {
        const double product = runner->buffs->rainbow->NowAddition() * runner->buffs->priceAddition->NowAddition();
        // Rounded to a whole factor, with halves going to the even number in the default rounding
        // mode: 2 * 1.5 gives 3, while 2.5 gives 2.
        fishInfo.buffAddition = static_cast<int>(std::nearbyint(product));
    }
}

void Reelhand::AddFish()
{
    if (!catchOfFish) {
        // The name decides more than the pool key: RemoveFish and OnUnload recognise a ticket by
        // it.
        const std::string key = fishInfo.isTicket ? "Ticket" : "CatchOfFish";
        engine::GameObject* go = Pooled(key);
        if (!go) {
            go = GameAssets::Instantiate("prefab", "DiaoYu");
            go->SetName(key);
        }
        catchOfFish = go;
    }
    engine::GameObject* go = catchOfFish.Get();

    FishRunner* runner = FishRunner::Instance();
    const bool rainbow = runner && runner->buffs && runner->buffs->rainbow->IsActive();
    // The rainbow buff overrides the ticket's picture too, but the object is still named "Ticket"
    // and flies as one.
    const std::string sprite = rainbow ? "small-gold-fish"
        : fishInfo.isTicket            ? "small-Dory-Dollar"
                                       : "small-" + fishInfo.icon;
    if (engine::GameObject* fish = go->Find("fish"))
        if (auto* renderer = fish->GetComponent<engine::SpriteRenderer>()) {
            auto atlas = FishPictures();
            renderer->sprite = atlas ? atlas->GetSprite(sprite) : nullptr;
            static std::set<std::string> reported;
            if (atlas && !renderer->sprite && reported.insert(sprite).second)
                engine::Log::Error("no picture \"" + sprite + "\" in tex-ui:fish-ui: the catch hangs unseen");
        }

    go->SetParent(nullptr, true);
    if (auto* follower = go->GetComponent<TransformFollower>()) {
        follower->skeleton = skeletonAnimation;
        // The bone depends on whether the figure faces up, so aniSubfix must already be set for
        // this frame. Update does that before checking the triggers.
        follower->bone = aniSubfix == "2" ? "bone38" : "bone22";
        follower->GetTransform()->SetLocalScale({needFlip ? -1.0f : 1.0f, 1, 1});
        // Placed on the bone at once rather than left where the pooled object was. Without a
        // figure the character's own position is used.
        follower->GetTransform()->SetPosition(skeletonAnimation ? skeletonAnimation->BoneWorldPosition(follower->bone)
                                                                : cacheTransform->Position());
    }
}

void Reelhand::RemoveFish()
{
    engine::GameObject* go = catchOfFish.Get();
    if (!go) return;
    // The position is read before parking, after which the object belongs to the pool.
    if (go->Name() == "Ticket") FlyTicket(go->GetTransform()->Position(), true);
    Park(go->Name(), go);
    catchOfFish.Reset();
}

// Starts the ticket's flight on the shown main screen and credits it 1.2 seconds later. The reward
// timer has no owner and calls a static method, so unloading the character does not cancel the
// credit. reeledIn affects only the log line.
void Reelhand::FlyTicket(engine::Vector3 from, bool reeledIn)
{
    if (reeledIn) engine::Log::Info("出鱼票且飞");
    if (MainScreenPort* main = MainScreenPort::Shown()) {
        main->ShowFishDoller(from, true);
        engine::ScheduleOnce(nullptr, 1.2f, [] { AddTicketReward(); });
    }
}

void Reelhand::AddTicketReward()
{
    FishRunner* runner = FishRunner::Instance();
    if (!runner || !runner->userData) return;
    runner->userData->Ticket(runner->userData->Ticket() + 1);
    Tracker::Track("get-ticket," + std::to_string(1));
}

// Shows the price as rising text; no money is added here. A ticket has no coin text.
void Reelhand::ShowCoin()
{
    if (fishInfo.isTicket) return;
    engine::GameObject* popup = Pooled("CoinPopup");
    if (!popup) {
        auto source = GameAssets::Template("prefab", "coin_effect");
        popup = GetWorld()->Instantiate(*source, ObjectPool::kPoolPosition, engine::Quaternion::Identity());
    }
    popup->GetTransform()->SetPosition(cacheTransform->Position());
    // Rounded before the buff factor is applied, and factors below 2 are ignored. Price 100 with
    // addition 1.5 and factor 3 shows 150 * 3 = 450.
    double value = std::nearbyint(fishInfo.price * fishInfo.addition);
    if (fishInfo.buffAddition >= 2) value *= fishInfo.buffAddition;
    if (auto* coin = popup->GetComponent<CoinPopup>()) {
        std::string text = "+";
        text += NumberFormatter::Format(value, 2);
        coin->PlayAnimation(text);
    }
    // As with the spray, the popup returns to the pool without depending on this character.
    engine::Ref<engine::GameObject> handle(popup);
    engine::ScheduleOnce(nullptr, 0.9f, [handle] {
        if (handle) Park("CoinPopup", handle.Get());
    });
}
