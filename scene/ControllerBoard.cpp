/*
 * Keeps the stand in step with the user level by polling it in Update, while the figure, place and
 * notice mark change only when their setters are called. The tap test asks for the same level as
 * the display, so a hidden figure can't be tapped.
 */
#include "scene/ControllerBoard.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/UIManager.h"
#include "game/OpenArgs.h"
#include "model/FishField.h"
#include "model/FishRunner.h"
#include "model/UserData.h"
#include "scene/Farm.h"
#include "scene/FarmShowMarks.h"

void ControllerBoard::Awake()
{
    if (auto* runner = FishRunner::Instance()) userData = runner->userData.get();
    farmShowPositionMark = GetComponent<FarmShowPositionMark>();
    if (auto* child = GetGameObject()->FindChild(kSkeletonChild)) Skeleton = child->GetTransform();
}

// Falls back to the runner when Awake found no user data; with neither, level 0 hides the figure
// and turns taps away.
int ControllerBoard::UserLevel() const
{
    if (userData) return userData->UserLevel();
    auto* runner = FishRunner::Instance();
    return runner && runner->userData ? runner->userData->UserLevel() : 0;
}

void ControllerBoard::Update()
{
    if (!Skeleton) return;
    const bool show = UserLevel() > 2;
    // Only the child is switched, not this object, so Update isn't stopped by its own hiding and
    // can show the figure later.
    if (Skeleton->GetGameObject()->ActiveSelf() != show) Skeleton->GetGameObject()->SetActive(show);
}

void ControllerBoard::SetNoticeGo(bool show)
{
    if (noticeGo && noticeGo->ActiveSelf() != show) noticeGo->SetActive(show);
}

// Level 2 turns on bossLevels[1] and turns the others off; a level outside the list turns them all
// off. A repeated level returns early.
void ControllerBoard::RefreshLevel(int level)
{
    if (level == currentLevel) return;
    currentLevel = level;
    for (std::size_t i = 0; i < bossLevels.size(); ++i)
        if (bossLevels[i]) bossLevels[i]->SetActive(level == static_cast<int>(i) + 1);
}

void ControllerBoard::RefreshPosition(int level)
{
    if (!farmShowPositionMark || level < 1 || level > 4) return;
    const engine::Vector2 p = farmShowPositionMark->positions[static_cast<std::size_t>(level - 1)];
    GetTransform()->SetLocalPosition({p.x, p.y, 0});
}

engine::Rect ControllerBoard::TapArea() const
{
    const engine::Vector3 p = GetTransform()->Position();
    return {p.x - 1.5f, p.y - 1.0f, 3.0f, 2.0f};
}

bool ControllerBoard::IsClickHere(engine::Vector3 worldPosition)
{
    if (UserLevel() <= 2) return false;
    const engine::Rect area = TapArea();
    if (!(worldPosition.x > area.x && worldPosition.x < area.XMax() && worldPosition.y > area.y &&
          worldPosition.y < area.YMax()))
        return false;
    Farm* f = farm.Get();
    // A closed or unbound farm still uses up the tap, without opening the panel.
    if (!f || !f->field || !f->field->isOpen) return true;
    if (auto* ui = framework::UIManager::Instance) {
        ui->Hide("GuideUI");
        ui->Open("FishLevelUpUI", std::any(FishLevelUpArgs(f->field)));
    }
    return true;
}
