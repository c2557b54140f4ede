/*
 * Collects the road lines per farm level once at Awake, then copies the shown level's set into the
 * current lines in RefreshCurLines. Update compares each bar's money countdown with its threshold
 * and sends visitors along those lines. The visitor lists hold plain pointers, so a visitor has to
 * take itself out through RemoveExpePeople before it is gone.
 */
#include "scene/DecorateLines.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/GameAssets.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "scene/Farm.h"
#include "scene/FreeRoadLine.h"
#include "scene/FreeRoadPoint.h"

void DecorateLines::Awake()
{
    GetAllLines(SnackLines, SnackLineDict);
    GetAllLines(IceCreamLines, IceCreamLineDict);
}

// Child 0 of the root holds level 1, child 3 holds level 4. Each level gets an entry even when its
// child is missing, so that level then has an empty list; roads without a FreeRoadLine are
// skipped.
void DecorateLines::GetAllLines(engine::GameObject* root, std::map<int, std::vector<Line>>& dictionary)
{
    dictionary.clear();
    if (!root) return;
    for (int level = 1; level <= 4; ++level) {
        std::vector<Line>& lines = dictionary[level];
        engine::GameObject* levelRoot = root->GetChild(static_cast<std::size_t>(level - 1));
        if (!levelRoot) continue;
        for (engine::GameObject* road : levelRoot->GetChildren())
            if (auto* line = road->GetComponent<FreeRoadLine>()) lines.push_back(line->freeRoadPoints);
    }
}

LevelList<DecorItem>* DecorateLines::BarList(ExpeType type) const
{
    if (!ownFarm_ || !ownFarm_->field || !ownFarm_->field->decoraters) return nullptr;
    DecorSet& set = *ownFarm_->field->decoraters;
    return type == ExpeType::Snack ? &set.snackBar : &set.iceCreamBar;
}

// The walk time in seconds, at two units per second unless the item's limit is shorter: a distance
// of 12 gives 6, and a createMoneyTimeMin of 5 cuts that to 5.
float DecorateLines::GetExpeTime(float dis, ExpeType type) const
{
    float limit = dis * 0.5f;
    if (auto* list = BarList(type))
        if (DecorItem* item = list->Current()) limit = std::min(limit, static_cast<float>(item->createMoneyTimeMin));
    return limit;
}

// Of three lines the draw gives 1 or 2, so index 0 or 1; a single line gives index 0. Callers turn
// an empty list away first, since no index would fit it.
std::size_t DecorateLines::ChooseLine(std::size_t count)
{
    return static_cast<std::size_t>(engine::Random::Range(1, static_cast<int>(count)) - 1);
}

void DecorateLines::RefreshCurLines(int farmLevel)
{
    currentSnackLines = SnackLineDict.count(farmLevel) ? SnackLineDict[farmLevel] : std::vector<Line>{};
    RefreshShow(SnackLines, farmLevel);
    currentIceCreamLines = IceCreamLineDict.count(farmLevel) ? IceCreamLineDict[farmLevel] : std::vector<Line>{};
    RefreshShow(IceCreamLines, farmLevel);
    // Comes after both current sets are replaced, as the walking visitors draw their new line from
    // them.
    RefreshPeopleLines(curSnackLinePeople, currentSnackLines);
    RefreshPeopleLines(curIceCreamLinePeople, currentIceCreamLines);
}

void DecorateLines::RefreshShow(engine::GameObject* root, int level)
{
    if (!root) return;
    const auto children = root->GetChildren();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == level - 1);
}

void DecorateLines::RefreshPeopleLines(std::vector<ExpePeople*>& visitors, const std::vector<Line>& lines)
{
    // A level without lines for this bar: its visitors finish on the line they walk.
    if (lines.empty()) return;
    for (ExpePeople* visitor : visitors) visitor->RefreshLine(lines[ChooseLine(lines.size())]);
}

void DecorateLines::Update()
{
    if (!ownFarm_ || !ownFarm_->field) return;
    decoraters = ownFarm_->field->decoraters.get();
    if (!decoraters) return;
    CheckShow(ExpeType::Snack, snackExpeTime, IsAddSnack, currentSnackLines, curSnackLinePeople);
    CheckShow(ExpeType::IceCream, iceCreamExpeTime, IsAddIceCream, currentIceCreamLines, curIceCreamLinePeople);
}

// The latch allows one visitor per money cycle. With a threshold of 10, a countdown of 10.2 clears
// it, 9.9 sets it and sends a visitor, and 5 does nothing; the restarted timer clears it again. It
// is set before the visitor is made, so a failed creation isn't retried in that cycle.
void DecorateLines::CheckShow(ExpeType type, double expeTime, bool& latch, const std::vector<Line>& lines,
                              std::vector<ExpePeople*>& visitors)
{
    LevelList<DecorItem>* list = BarList(type);
    if (!list || list->Empty() || !(*list)[0].isOpen) return;
    DecorItem* item = list->Current();
    if (!item) return;
    if (item->createMoneyTimer.countDown <= expeTime) {
        if (latch) return;
        latch = true;
        AddExpePeople(lines, visitors, type);
    } else {
        latch = false;
    }
}

void DecorateLines::AddExpePeople(const std::vector<Line>& lines, std::vector<ExpePeople*>& visitors, ExpeType type)
{
    if (lines.empty()) return;
    engine::GameObject* go = nullptr;
    try {
        go = GameAssets::Instantiate("prefab", "ExpePeople");
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return;
    }
    go->SetName("ExpePeople");
    auto* visitor = go->GetComponent<ExpePeople>();
    if (!visitor) {
        engine::Log::Error("template ExpePeople has no ExpePeople component");
        engine::Destroy(go);
        return;
    }
    const Line& line = lines[ChooseLine(lines.size())];
    visitor->ownFarm = ownFarm_;
    go->SetParent(GetGameObject(), false);
    visitor->decorateLines = this;
    visitor->freeRoadPoints = line;
    // Needs freeRoadPoints set just above; it measures the way to the bar, from which the walk
    // time is taken below.
    const float d = visitor->GetAllDis();
    engine::Vector3 start = line.empty() ? engine::Vector3{} : line.front()->GetTransform()->LocalPosition();
    start.z += GetTransform()->Position().y / -12.0f * -2.0f;
    go->GetTransform()->SetLocalPosition(start);
    visitor->type = type;
    visitor->allTime = GetExpeTime(d, type);
    visitor->id = id;
    visitors.push_back(visitor);
    // One counter serves both bars, so no two visitors of these lines share an id.
    ++id;
}

void DecorateLines::RemoveExpePeople(ExpeType type, int visitorId)
{
    RemovePeopleById(type == ExpeType::Snack ? curSnackLinePeople : curIceCreamLinePeople, visitorId);
}

// An id that isn't in the list is ignored.
void DecorateLines::RemovePeopleById(std::vector<ExpePeople*>& visitors, int visitorId)
{
    auto it = std::find_if(visitors.begin(), visitors.end(), [&](ExpePeople* p) { return p->id == visitorId; });
    if (it != visitors.end()) visitors.erase(it);
}
