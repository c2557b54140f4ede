#pragma once
// The boss's stand: shown from user level 3 on, with one figure per boss level, a notice mark, a place per
// farm level; a tap on it opens the fish level-up panel of its farm.
#include <vector>

#include "engine/core/Component.h"
#include "scene/IClickable.h"

class Farm;
class FarmShowPositionMark;
class UserData;

class ControllerBoard : public engine::Component, public IClickable {
public:
    engine::GameObject* noticeGo = nullptr;
    FarmShowPositionMark* farmShowPositionMark = nullptr;
    std::vector<engine::GameObject*> bossLevels;
    int currentLevel = -1;
    UserData* userData = nullptr;
    engine::Transform* Skeleton = nullptr;
    // The boss figure child's name in the content.
    static constexpr const char* kSkeletonChild = "Boss";

    Farm* ownFarm() const { return farm.Get(); }
    void ownFarm(Farm* f) { farm = f; }
    void SetFarm(Farm* f) { farm = f; }

    void SetNoticeGo(bool show);
    void RefreshLevel(int level);
    void RefreshPosition(int level);
    bool IsClickHere(engine::Vector3 worldPosition) override;
    // The world box a tap opens the panel from.
    engine::Rect TapArea() const;

protected:
    void Awake() override;
    void Update() override;

private:
    int UserLevel() const;
    engine::Ref<Farm> farm;
};
