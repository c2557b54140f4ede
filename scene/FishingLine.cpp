/*
 * Turns a seat's road points into a measured path and binds the seat's persons to pooled
 * characters. Awake builds the path once, so points moved later do not change it. LoadFishLine
 * first returns the characters of an earlier binding, then takes one per person from the pool or
 * the template. UnloadFishLine undoes the binding and locks the line. The id helpers build and
 * read the text keys for farms and seats.
 */
#include "scene/FishingLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/GameAssets.h"
#include "game/ObjectPool.h"
#include "model/FishField.h"
#include "scene/Farm.h"
#include "scene/Reelhand.h"
#include "scene/RoadPoint.h"

// Points (0,0), (3,4) and (3,10) give the segments {0, 5} and {5, 11} and a Distance of 11. The
// early return for no points matters because n - 1 is unsigned and would wrap round to a huge
// size. A single point gives no segments and a length of 0.
FishingLineInfo::FishingLineInfo(std::vector<engine::Vector3> points) : roadPoints(std::move(points))
{
    const std::size_t n = roadPoints.size();
    if (n == 0) return;
    vectors.resize(n - 1);
    Distance = 0;
    for (std::size_t k = 1; k < n; ++k) {
        const float dx = roadPoints[k].x - roadPoints[k - 1].x;
        const float dy = roadPoints[k].y - roadPoints[k - 1].y;
        const float len = std::sqrt(dx * dx + dy * dy);
        vectors[k - 1] = {Distance, Distance + len};
        Distance += len;
    }
}

FishingLineInfo FishingLineInfo::FromRoadPoints(const std::vector<RoadPoint*>& points)
{
    std::vector<engine::Vector3> local;
    for (const RoadPoint* p : points)
        if (p) local.push_back(p->GetTransform()->LocalPosition());
    return FishingLineInfo(std::move(local));
}

// On a road of lengths 5 and 6 through (0,0), (3,4) and (3,10), t = 0.5 gives l = 5.5: the second
// segment, 0.5 walked, position (3, 4.5), direction (0, 6), or (0, -6) when leaving.
PathPose FishingLineInfo::Evaluate(double t, bool isEnter) const
{
    PathPose pose;
    if (roadPoints.empty()) return pose;
    const float l = Distance * static_cast<float>(t);
    pose.localPosition = roadPoints[0];
    if (roadPoints.size() > 1) pose.direction = {roadPoints[1].x - roadPoints[0].x, roadPoints[1].y - roadPoints[0].y};
    for (std::size_t k = 0; k < vectors.size(); ++k) {
        const PathSegment& s = vectors[k];
        // Open at the start and closed at the end, so a corner belongs to the segment that ends
        // there and no length matches two. A segment of zero length never matches, and without a
        // match the first point set above stands.
        if (!(s.min < l && l <= s.max)) continue;
        const engine::Vector3 a = roadPoints[k];
        const engine::Vector3 b = roadPoints[k + 1];
        const engine::Vector3 d{b.x - a.x, b.y - a.y, b.z - a.z};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float walked = l - s.min;
        const engine::Vector3 u = len > 0 ? engine::Vector3{d.x / len, d.y / len, d.z / len} : engine::Vector3{};
        pose.localPosition = {a.x + u.x * walked, a.y + u.y * walked, a.z + u.z * walked};
        pose.direction = {d.x, d.y};
    }
    if (!isEnter) pose.direction = {-pose.direction.x, -pose.direction.y};
    return pose;
}

std::string IdHelper::SeatKey(int farmId, int lineId)
{
    std::string key = FarmKey(farmId);
    key += "-s";
    key += std::to_string(lineId);
    return key;
}

std::string IdHelper::FarmKey(int farmId)
{
    std::string key(1, 'f');
    key += std::to_string(farmId);
    return key;
}

// Drops each 'f' and reads the number that is left, so "f12" gives 12. Text without a number, or
// one too large for int, makes stoi throw and gives 0.
int IdHelper::ParseFarmKey(const std::string& key)
{
    std::string digits;
    for (char c : key)
        if (c != 'f') digits += c;
    try {
        return std::stoi(digits);
    } catch (const std::exception&) {
        return 0;
    }
}

std::pair<int, int> IdHelper::ParseSeatKey(const std::string& key)
{
    const auto dash = key.find("-s");
    if (key.size() < 4 || key[0] != 'f' || dash == std::string::npos) return {0, 0};
    try {
        // For "f2-s3" dash is 2: the farm is the one character from index 1, the line starts at
        // index 4.
        return {std::stoi(key.substr(1, dash - 1)), std::stoi(key.substr(dash + 2))};
    } catch (const std::exception&) {
        return {0, 0};
    }
}

void FishingLine::Awake() { fishingLineInfo = FishingLineInfo::FromRoadPoints(roadPoints); }

// The state is kept even when the line has no points. The currentState setter, by contrast, does
// not tell the fishing spot.
void FishingLine::SetUnlockState(FishingLineState s, bool showEffect, Farm* farm)
{
    state = s;
    if (RoadPoint* spot = FishingSpot()) spot->ChangeRoadPintState(s, showEffect, farm);
}

void FishingLine::LoadFishLine(Farm* farm, FieldSeat* fieldSeat)
{
    ownFarm = farm;
    seat = fieldSeat;
    auto* pool = ObjectPool::Instance();
    // Releasing the old characters first lets a line be bound again without leaving them behind.
    // With a null farm or seat, the call does no more than this.
    for (auto& r : reelhands)
        if (Reelhand* hand = r.Get()) {
            hand->OnUnload();
            if (pool) pool->Set(hand->GetGameObject()->Name(), hand->GetGameObject());
        }
    reelhands.clear();
    if (!farm || !fieldSeat) return;
    for (auto& person : fieldSeat->persons) {
        engine::GameObject* go = pool ? pool->Get("Reelhand") : nullptr;
        if (!go) {
            try {
                go = GameAssets::Instantiate("prefab", "Reelhand");
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
                return;
            }
            go->GetTransform()->SetPosition({0, 100, 0});
            // Characters are parked under their object's name, so it must match the name asked of
            // the pool above.
            go->SetName("Reelhand");
        }
        Reelhand* hand = go->GetComponent<Reelhand>();
        if (!hand) {
            engine::Log::Error("template \"Reelhand\" has no Reelhand component");
            return;
        }
        go->SetParent(farm->reelhandParent ? farm->reelhandParent->GetGameObject() : farm->GetGameObject(), true);
        hand->curLine = this;
        hand->SetCurPerson(person.get());
        // Farms lie five layers apart: farm 1 gets 2, farm 2 gets 7.
        hand->SetSortLayer(farm->farmId() * 5 - 3);
        reelhands.emplace_back(hand);
    }
}

void FishingLine::UnloadFishLine()
{
    // Must come before ownFarm is reset, since the fishing spot is handed the farm.
    SetUnlockState(FishingLineState::Lock, false, ownFarm.Get());
    auto* pool = ObjectPool::Instance();
    for (auto& r : reelhands) {
        Reelhand* hand = r.Get();
        if (!hand) continue;
        if (auto* streak = hand->StreakEffect.Get()) streak->SetActive(false);
        hand->OnUnload();
        if (pool) pool->Set(hand->GetGameObject()->Name(), hand->GetGameObject());
    }
    reelhands.clear();
    ownFarm.Reset();
    seat = nullptr;
}

void FishingLine::ShowSpeedBuff()
{
    for (auto& r : reelhands)
        if (Reelhand* hand = r.Get())
            if (Person* p = hand->curPerson(); p && p->state != "idle") hand->SpeedBuffShow();
}
