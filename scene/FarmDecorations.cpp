// The farm root's part for its decorations: bars, balloon, visitor lines, environment and the gold stars' shape.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "framework/ResourceManager.h"
#include "game/GamePort.h"
#include "model/Decor.h"
#include "model/FishField.h"
#include "scene/Balloon.h"
#include "scene/CarBar.h"
#include "scene/DecorateLines.h"
#include "scene/EnvironmentMgr.h"
#include "scene/ExpePeople.h"
#include "scene/Farm.h"
#include "scene/FarmShowMarks.h"

namespace {

template <class T>
T* ChildComponent(engine::GameObject* root, const char* name)
{
    engine::GameObject* child = root->Find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

// An empty list counts as not open, which also keeps index 0 from being read when there is none.
bool FirstLevelOpen(const LevelList<DecorItem>& list) { return !list.Empty() && list[0].isOpen; }

// Runs every frame of an open field, so SetActive is called only when the object's own flag has to
// change.
void ShowWhen(engine::Component* part, bool show)
{
    if (part->GetGameObject()->ActiveSelf() != show) part->GetGameObject()->SetActive(show);
}

}  // namespace

// Every part may be missing. Those found get this farm as owner; decorateLines takes it through a
// call, the others through a field.
void Farm::FindDecorations()
{
    engine::GameObject* root = GetGameObject();
    environmentMgr = ChildComponent<EnvironmentMgr>(root, "Environment");
    decorateLines = ChildComponent<DecorateLines>(root, "DecorateLines");
    iceCreamCar_ = ChildComponent<CarBar>(root, "IceCreamBar");
    snackCar_ = ChildComponent<CarBar>(root, "SnackBar");
    balloon_ = ChildComponent<Balloon>(root, "Balloon");
    if (decorateLines) decorateLines->ownFarm(this);
    if (iceCreamCar_) iceCreamCar_->ownFarm = this;
    if (snackCar_) snackCar_->ownFarm = this;
    if (balloon_) balloon_->ownFarm = this;
}

void Farm::RefreshDecorations()
{
    // One missing part stops the switching for all three, which then keep the active state they
    // had.
    if (!iceCreamCar_ || !snackCar_ || !balloon_ || !field || !field->decoraters) return;
    const DecorSet& set = *field->decoraters;
    ShowWhen(iceCreamCar_, FirstLevelOpen(set.iceCreamBar));
    ShowWhen(snackCar_, FirstLevelOpen(set.snackBar));
    ShowWhen(balloon_, FirstLevelOpen(set.balloon));
}

void Farm::RefreshEnvironmentLayer()
{
    if (environmentMgr) environmentMgr->ShowLayer(farmLevel());
}

// For each bar the earlier notice position is removed before the move and the new one added after
// it, because the new one is the world position RefreshPosMask returns. Farms other than the
// highest only remove.
void Farm::RefreshDecorationPositions()
{
    auto* mgr = GamePort::Current();
    for (CarBar* bar : {iceCreamCar_, snackCar_}) {
        if (!bar) continue;
        bar->RemoveBeforePos();
        const engine::Vector3 at = RefreshPosMask(bar->GetComponent<FarmShowPositionMark>());
        if (mgr && farmId() == mgr->MaxFarm()) bar->AddNewPos(at);
    }
    if (balloon_) RefreshPosMask(balloon_->GetComponent<FarmShowPositionMark>());
}

void Farm::RefreshDecorateLines()
{
    if (decorateLines) decorateLines->RefreshCurLines(farmLevel());
}

bool Farm::ClickDecorations(engine::Vector3 worldPosition)
{
    if (iceCreamCar_ && iceCreamCar_->IsClickHere(worldPosition)) return true;
    return snackCar_ && snackCar_->IsClickHere(worldPosition);
}

void Farm::CarBarLevelUp(CarBar* carBar)
{
    if (carBar) carBar->levelUp();
}

// A type that is neither bar's changes nothing.
void Farm::BarLevelUp(const std::string& decorationType)
{
    if (decorationType == DecorItem::SnackBar) CarBarLevelUp(snackCar_);
    if (decorationType == DecorItem::IceCreamBar) CarBarLevelUp(iceCreamCar_);
}

// Visitors are found as direct children of the decorateLines object; children without the visitor
// component are left alone.
void Farm::RemoveAllExpePeople()
{
    if (!decorateLines) return;
    for (engine::GameObject* child : decorateLines->GetGameObject()->GetChildren())
        if (auto* visitor = child->GetComponent<ExpePeople>()) visitor->End();
}

// Farm 2 at level 3 asks for "FishFarm2_Level3". The name uses farmLevel() and not
// currentShowLevel, which still holds the old level when RefreshGoldFishEffect runs during a level
// change. A failed load is logged and gives null, so callers may pass a null mesh to the stars.
std::shared_ptr<engine::Mesh> Farm::GoldStarMesh() const
{
    auto* resources = framework::ResourceManager::Instance;
    if (!resources) return nullptr;
    const std::string name = "FishFarm" + std::to_string(farmId()) + "_Level" + std::to_string(farmLevel());
    try {
        return resources->GetAsset<engine::Mesh>("mesh", name);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}
