/*
 * Keeps one farm's scene in step with its field by polling: Awake gathers the child parts and
 * locks the seat lines, then Update compares the field with what was last shown and applies
 * differences in level, seats and fish count. currentShowLevel, bubbleNum and showfishNum hold
 * that last shown state. currentFishLine1 points into fishLineDict at the shown level's lines,
 * which the seat, buff and tap code share; it stays null until the first level change on an open
 * field, so its users check it. Taps enter through OnFingerClick and go on to the bars, the model
 * and the event centre.
 */
#include "scene/Farm.h"

#include <algorithm>
#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/EventCenter.h"
#include "framework/UIManager.h"
#include "game/GameEvents.h"
#include "game/GamePort.h"
#include "game/LocalStorageMgr.h"
#include "game/ObjectPool.h"
#include "game/SDKWrapper.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "scene/CameraController.h"
#include "scene/ControllerBoard.h"
#include "scene/FarmShowMarks.h"
#include "scene/FarmWater.h"
#include "scene/FishManager.h"
#include "scene/FishingLine.h"
#include "scene/GoldStarEffect.h"
#include "scene/NoticeBoard.h"
#include "scene/Reelhand.h"
#include "scene/RoadPoint.h"
#include "scene/Seat.h"

namespace {

// Null both when the path finds no object and when the object lacks the component, so a part
// missing from the template just leaves its member null.
template <class T>
T* ComponentAt(engine::GameObject* root, const std::string& path)
{
    engine::GameObject* go = root->Find(path);
    return go ? go->GetComponent<T>() : nullptr;
}

engine::Transform* TransformAt(engine::GameObject* root, const std::string& path)
{
    engine::GameObject* go = root->Find(path);
    return go ? go->GetTransform() : nullptr;
}

}  // namespace

void Farm::Awake()
{
    engine::GameObject* root = GetGameObject();
    reelhandParent = TransformAt(root, "Reelhand");
    noticeBoard_ = ComponentAt<NoticeBoard>(root, "NoticeBoard");
    controllerBoard = ComponentAt<ControllerBoard>(root, "Controller");
    arrowEffect = ComponentAt<engine::ParticleSystem>(root, "Controller/ArrowEffect");
    farmWater = ComponentAt<FarmWater>(root, "Water/Area");
    Fishs = TransformAt(root, "Water/Fishs");
    fishManager = ComponentAt<FishManager>(root, "Water/Fishs");
    FarmMask = TransformAt(root, "Mask");
    // The cover goes on here and comes off in RefreshMask, which Update reaches only for an open
    // field, so a closed farm stays covered.
    if (FarmMask) FarmMask->GetGameObject()->SetActive(true);

    if (controllerBoard) controllerBoard->SetFarm(this);
    if (noticeBoard_) noticeBoard_->ownFarm = this;

    for (int i = 0; i < 4; ++i)
        waterLayer[static_cast<std::size_t>(i)] = TransformAt(root, "Water/Level" + std::to_string(i));

    fishLineDict.clear();
    // The scene counts levels from 0 and the model from 1: children of "FishingLines/Level0" are
    // stored under key 1. Each key from 1 to 4 gets a list, empty when its object is missing.
    for (int i = 0; i < 4; ++i) {
        auto& list = fishLineDict[i + 1];
        if (auto* level = root->Find("FishingLines/Level" + std::to_string(i)))
            for (auto* child : level->GetChildren())
                if (auto* line = child->GetComponent<FishingLine>()) {
                    // Lines must start locked, because OpenNewSeats skips every line that is not
                    // in the Lock state.
                    line->SetUnlockState(FishingLineState::Lock, false, this);
                    list.push_back(line);
                }
    }
    if (auto* mgr = GamePort::Current()) mgr->RegisterFarm(this);
    if (auto* runner = FishRunner::Instance()) userData = runner->userData.get();
    FindDecorations();
}

std::optional<FarmPort::Board> Farm::BossBoard() const
{
    if (!controllerBoard) return std::nullopt;
    return Board{controllerBoard->GetGameObject(), controllerBoard->TapArea()};
}

std::optional<FarmPort::Board> Farm::LowFishBoard() const
{
    if (!noticeBoard_) return std::nullopt;
    return Board{noticeBoard_->GetGameObject(), noticeBoard_->TapArea()};
}

// The level comes from the field's current seat. It is 0 without a field or a current seat, a
// value that matches no water layer and no key of fishLineDict.
int Farm::farmLevel() const
{
    if (!field) return 0;
    const FieldSeat* seat = field->seats.Current();
    return seat ? seat->mapLevel : 0;
}

std::string Farm::SeatItemId(int seatNumber) const { return IdHelper::SeatKey(farmId(), seatNumber); }

// Looks the seat up in the shared item map by its key. The result is null for an unknown key and
// also for an item that is not a FieldSeat, so callers may hand a null seat to LoadFishLine.
FieldSeat* Farm::SeatItem(int seatNumber) const
{
    auto it = LevelItem::itemsMap.find(SeatItemId(seatNumber));
    return it == LevelItem::itemsMap.end() ? nullptr : dynamic_cast<FieldSeat*>(it->second);
}

// The current seat's Level serves as the number of open seats, so seats open in order from 1
// without gaps.
int Farm::OpenSeatCount() const
{
    const FieldSeat* seat = field ? field->seats.Current() : nullptr;
    return seat ? seat->Level : 0;
}

void Farm::Update()
{
    // A closed field changes nothing, and isFirstFrame and count wait with it: both measure frames
    // since the field was first seen open, not since creation.
    if (!field || !field->isOpen) return;
    if (auto* mgr = GamePort::Current()) mgr->GetMaxUnlockFarmID(farmId());
    RefreshDecorations();
    // The level comes before the seats: it selects currentFishLine1 and unlocks the seats already
    // open, which leaves OpenNewSeats only those opened since.
    ChangeFarmLevel();
    OpenNewSeats();
    if (isFirstFrame) {
        if (auto* camera = CameraController::Instance()) camera->SetTargetPosition(GetTransform()->Position().x);
        // Cleared only after OpenNewSeats, which reads the flag to tell seats found on the first
        // open frame from seats opened later.
        isFirstFrame = false;
    }
    ++count;
    // Becomes true during the fifth open frame, when count goes from 4 to 5.
    if (count > 4) isAfterFifthFrame = true;
    RefreshBossBoard();
    RefreshFishNum(field->fishNum);
    RefreshMask();
}

// Seat numbers run from 1 and list indexes from 0, hence a - 1. With 3 seats open and the first 2
// lines unlocked, only line index 2 is unlocked and loaded, with seat 3. The loop ends at the last
// line even if more seats are open.
void Farm::OpenNewSeats()
{
    if (!currentFishLine1) return;
    for (int a = 1; a - 1 < OpenSeatCount(); ++a) {
        if (a - 1 >= static_cast<int>(currentFishLine1->size())) break;
        FishingLine* line = (*currentFishLine1)[static_cast<std::size_t>(a - 1)];
        if (!line || line->currentState() != FishingLineState::Lock) continue;
        line->SetUnlockState(FishingLineState::Unlock, !isFirstFrame, this);
        line->LoadFishLine(this, SeatItem(a));
    }
}

// Reads field unchecked; Update has made sure of it before RefreshBossBoard calls this.
bool Farm::HasUpgradableFish() const
{
    for (const auto& type : field->fishTypes)
        if (type->isOpen && type->levels.CanOpenNext()) return true;
    return false;
}

void Farm::RefreshBossBoard()
{
    if (!controllerBoard) return;
    const int userLevel = userData ? userData->UserLevel() : 0;
    // The notice needs something to open or upgrade and a user level of at least 4; missing user
    // data counts as level 0.
    controllerBoard->SetNoticeGo((field->CanOpenFishType() || HasUpgradableFish()) && userLevel > 3);
    controllerBoard->RefreshLevel(field->BossAvatar());
}

// Bubbles follow each rise of the real count, while shadows follow half of it. From 10 to 13 fish
// gives 3 bubbles and one more shadow (5 to 6); from 13 to 8 gives no bubble and removes 2 shadows
// (6 to 4). From 12 to 13 the shadows stay at 6 and the early return applies.
void Farm::RefreshFishNum(int currentFishNum)
{
    if (currentFishNum - bubbleNum > 0 && fishManager) fishManager->addBubble(currentFishNum - bubbleNum, farmLevel());
    bubbleNum = currentFishNum;
    const int shown = ShownFishOf(currentFishNum);
    if (shown == showfishNum) return;
    const int previous = showfishNum;
    // Recorded before the fishManager check, so the shown number follows the field even on a farm
    // without a fish manager.
    showfishNum = shown;
    if (!fishManager) return;
    const int difference = shown - previous;
    if (difference > 0)
        fishManager->addFish(difference, showfishType, farmLevel(), field->MaxFishNum());
    else
        fishManager->subFish(-difference);
}

void Farm::RefreshMask()
{
    if (FarmMask && FarmMask->GetGameObject()->ActiveSelf()) FarmMask->GetGameObject()->SetActive(false);
}

// Runs its steps only when the field's level differs from the one last shown. The seat lines are
// switched before RefreshSeatLevel, which works on the lines of the new level.
void Farm::ChangeFarmLevel()
{
    const int level = farmLevel();
    if (currentShowLevel == level) return;
    // -1 means no level was shown yet: the first build of the scene neither opens the level window
    // nor tells the fish manager of a level change.
    if (currentShowLevel != -1) {
        if (auto* ui = framework::UIManager::Instance) {
            try {
                ui->Open("FarmLevelUI");
            } catch (const std::exception& e) {
                // A window that fails to open is only logged, so the scene still moves to the new
                // level.
                engine::Log::Error(e.what());
            }
        }
        if (fishManager) fishManager->upPondaraLevel(level);
    }
    RefreshWaterLayer();
    RefreshEnvironmentLayer();
    RefreshControllerBoard();
    if (noticeBoard_) RefreshPosMask(noticeBoard_->GetComponent<FarmShowPositionMark>());
    RefreshDecorationPositions();
    RefreshFishLine();
    RefreshGoldFishEffect();
    currentShowLevel = level;
    RefreshDecorateLines();
    RefreshSeatLevel(SeatLevelOf(field));
}

void Farm::RefreshWaterLayer()
{
    const int level = farmLevel();
    for (int i = 0; i < 4; ++i)
        if (auto* layer = waterLayer[static_cast<std::size_t>(i)]) layer->GetGameObject()->SetActive(level == i + 1);
}

void Farm::RefreshControllerBoard()
{
    if (controllerBoard) controllerBoard->RefreshPosition(farmLevel());
}

// Returns the object's world position after the move. Without a mark it returns the zero vector,
// and for a level outside 1 to 4 the object stays where it is.
engine::Vector3 Farm::RefreshPosMask(FarmShowPositionMark* mark)
{
    if (!mark) return {};
    const int level = farmLevel();
    if (level < 1 || level > 4) return mark->GetTransform()->Position();
    const engine::Vector2 p = mark->positions[static_cast<std::size_t>(level - 1)];
    engine::Transform* t = mark->GetTransform();
    const float y0 = t->Position().y;
    // The spot is local but the depth must suit the world height, known only after the move. The
    // depth set here is therefore provisional, and the world position is then written back with
    // the depth of its new y.
    t->SetLocalPosition({p.x, p.y, DepthOf(y0)});
    const engine::Vector3 w = t->Position();
    t->SetPosition({w.x, w.y, DepthOf(w.y)});
    return t->Position();
}

void Farm::RefreshFishLine()
{
    // The old lines are unloaded while currentFishLine1 still points at them; after the switch
    // below they could no longer be reached through it.
    if (currentFishLine1)
        for (FishingLine* line : *currentFishLine1)
            if (line) line->UnloadFishLine();
    auto it = fishLineDict.find(farmLevel());
    // A pointer into a map element stays valid while the element exists, so fishLineDict must not
    // be cleared or erased from once this is set. A level without an entry keeps the previous
    // list.
    if (it != fishLineDict.end()) currentFishLine1 = &it->second;
    if (!currentFishLine1) return;
    // Takes the smaller count: with 5 open seats but 3 lines, only 3 are loaded.
    const int n = std::min(static_cast<int>(currentFishLine1->size()), OpenSeatCount());
    for (int i = 0; i < n; ++i) {
        FishingLine* line = (*currentFishLine1)[static_cast<std::size_t>(i)];
        if (!line) continue;
        line->SetUnlockState(FishingLineState::Unlock, false, this);
        line->LoadFishLine(this, SeatItem(i + 1));
    }
    RefreshSeatsDistances();
}

// Reports every line of the shown level, including those whose seats are still closed, so the
// model has the distance before a seat opens. Index 0 is reported under the key of seat 1.
void Farm::RefreshSeatsDistances()
{
    if (!currentFishLine1) return;
    std::map<std::string, double> distances;
    for (std::size_t i = 0; i < currentFishLine1->size(); ++i) {
        const FishingLine* line = (*currentFishLine1)[i];
        if (line) distances[IdHelper::SeatKey(farmId(), static_cast<int>(i) + 1)] = line->fishingLineInfo.Distance;
    }
    if (auto* runner = FishRunner::Instance()) runner->SetSeatDistances(distances);
}

void Farm::RefreshGoldFishEffect()
{
    // The star effect's shape follows the shown level (the effect itself is shown and hidden by the buff).
    if (!goldStarEffect) return;
    if (auto* stars = goldStarEffect->GetComponent<GoldStarEffect>()) {
        stars->Stop();
        stars->ShowAndPlay(GoldStarMesh());
    }
}

void Farm::RefreshSeatLevel(int seatLevel)
{
    if (currentFishLine1) {
        const int n = std::min(static_cast<int>(currentFishLine1->size()), OpenSeatCount());
        for (int i = 0; i < n; ++i) {
            FishingLine* line = (*currentFishLine1)[static_cast<std::size_t>(i)];
            RoadPoint* spot = line ? line->FishingSpot() : nullptr;
            if (!spot) continue;
            spot->SetSeatLevel(seatLevel);
            // The child count is checked first because GetChild(0) needs a child; a spot without a
            // seat gets its level but no smoke.
            if (seatLevel > 1 && spot->GetGameObject()->ChildCount() > 0)
                if (auto* seat = spot->GetGameObject()->GetChild(0)->GetComponent<Seat>()) seat->PlaySmokeEffect();
        }
    }
    if (auto* camera = CameraController::Instance()) camera->SetTargetPosition(GetTransform()->Position().x);
}

int Farm::GetUnlockLineCount() const
{
    if (!currentFishLine1) return 0;
    return static_cast<int>(std::count_if(currentFishLine1->begin(), currentFishLine1->end(), [](const FishingLine* l) {
        return l && l->currentState() == FishingLineState::Unlock;
    }));
}

void Farm::BossEffect()
{
    if (arrowEffect) arrowEffect->Play();
}

void Farm::OnSpeedUp()
{
    if (!currentFishLine1) return;
    for (FishingLine* line : *currentFishLine1)
        if (line && line->currentState() == FishingLineState::Unlock) line->ShowSpeedBuff();
}

void Farm::PlayFishGoldBoomEffect()
{
    if (fishManager) fishManager->PlayFishGoldEffect();
}

void Farm::CameraToDecorate(const std::string& name)
{
    if (auto* child = GetGameObject()->Find(name))
        if (auto* camera = CameraController::Instance()) camera->SetTargetPosition(child->GetTransform()->Position().x);
}

// Tests from the front to the back: boss board, bars, characters, water, then bare ground. The
// first hit ends the search, so a character standing over the water is not taken for a water tap.
bool Farm::OnFingerClick(engine::Vector3 worldPosition)
{
    // The boss board swallows its taps on a closed farm too.
    if (controllerBoard && controllerBoard->IsClickHere(worldPosition)) return true;
    // A closed farm stands under its cover: nothing else there takes a tap.
    if (!field || !field->isOpen) return false;
    if (ClickDecorations(worldPosition)) return true;
    if (currentFishLine1)
        for (FishingLine* line : *currentFishLine1) {
            if (!line) continue;
            for (auto& r : line->reelhands)
                if (Reelhand* hand = r.Get(); hand && hand->IsClickHere(worldPosition)) {
                    // A tap on a character counts as a ground tap and is reported as not consumed.
                    OnClickGround();
                    return false;
                }
        }
    if (farmWater && farmWater->IsClickWaterAear(worldPosition, farmLevel())) {
        auto* runner = FishRunner::Instance();
        if (runner) runner->OnTouchWater(*field);
        if (fishManager && runner && runner->constValue) {
            const ConstValue& cv = *runner->constValue;
            // Assigned rather than added, so repeated taps restart the speed-up time instead of
            // piling it up.
            fishManager->fishSpeedUpTime = (cv.TouchQuickUpTime + cv.TouchQuickKeepTime) + cv.TouchQuickDownTime;
        }
        if (auto* settings = LocalStorageMgr::Instance(); settings && settings->VibrationSetting())
            if (auto* sdk = SDKWrapper::Instance()) sdk->HapticLight();
        framework::EventCenter::Instance().TriggerEvent(std::make_shared<ClickFarmWaterEvent>(this, this));
        return true;
    }
    OnClickGround();
    return false;
}

// Needs a field, since it is dereferenced here; both calls in OnFingerClick come after the check
// for an open field.
void Farm::OnClickGround()
{
    if (auto* runner = FishRunner::Instance()) runner->OnTouchGround(*field);
    if (auto* settings = LocalStorageMgr::Instance(); settings && settings->VibrationSetting())
        if (auto* sdk = SDKWrapper::Instance()) sdk->HapticLight();
    framework::EventCenter::Instance().TriggerEvent(std::make_shared<ClickFarmGroundEvent>(this, this));
}

// Swaps the shown fish for the same number of another kind. The kind is kept in showfishType, so
// fish added later by RefreshFishNum match.
void Farm::ShowGoldFishBuff(int kind)
{
    if (!fishManager) return;
    // Counted before the removal, which takes away the fish being counted.
    const int n = static_cast<int>(fishManager->fishList.size());
    fishManager->removeAllFish();
    showfishType = kind;
    fishManager->addFish(n, kind, farmLevel(), 100);
}

void Farm::ShowGoldFishEffect()
{
    if (!goldStarEffect) {  // a second start while showing keeps the one effect
        try {
            engine::GameObject* effect = GamePort::GetStarEffect();
            engine::GameObject* area = farmWater ? farmWater->GetGameObject() : GetGameObject();
            effect->SetParent(area, false);
            effect->GetTransform()->SetLocalPosition({0, 0, 0});
            // Stored before the stars start, so if playing them throws, HideGoldFishEffect can
            // still hand the effect back to the pool. The fish change kind even when the effect
            // fails.
            goldStarEffect = effect;
            if (auto* stars = effect->GetComponent<GoldStarEffect>()) stars->ShowAndPlay(GoldStarMesh());
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    ShowGoldFishBuff(1);
}

void Farm::HideGoldFishEffect()
{
    if (goldStarEffect) {
        if (auto* stars = goldStarEffect->GetComponent<GoldStarEffect>()) stars->Stop();
        if (auto* pool = ObjectPool::Instance()) pool->Set(goldStarEffect->Name(), goldStarEffect.Get());
        // Dropped once the pool has the object, so the next ShowGoldFishEffect fetches an effect
        // again instead of reusing a returned one.
        goldStarEffect.Reset();
    }
    ShowGoldFishBuff(0);
}
