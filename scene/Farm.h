#pragma once
// A farm's root component: the scene's view of one field of the model. It finds its parts among its children at
// creation and, every frame of an open field, brings the scene in line with the field: the farm level shown
// (water layers, board places, the seat lines of that level), newly opened seats and their characters, the fish
// shadows (half the fish count), the boss board and the cover mask. It routes taps on the farm (boards,
// characters, water, ground) and tells the model how long each seat's road is.
//
// Each per-frame step and each level-change step is its own function, so the farm's other parts (bars, balloon,
// environment, visitor lines) slot in beside them.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/FarmPort.h"

namespace engine {
class Mesh;
class ParticleSystem;
class Transform;
}  // namespace engine
class Balloon;
class CarBar;
class ControllerBoard;
class DecorateLines;
class EnvironmentMgr;
class GoldStarEffect;
class FarmShowPositionMark;
class FarmWater;
class FieldSeat;
class FishField;
class FishingLine;
class FishManager;
class NoticeBoard;
class UserData;

class Farm : public FarmPort {
public:
    int currentShowLevel = -1;
    std::map<int, std::vector<FishingLine*>> fishLineDict;
    std::map<int, std::shared_ptr<engine::Mesh>> farmWaterMesh;
    std::vector<FishingLine*>* currentFishLine1 = nullptr;
    std::array<engine::Transform*, 4> waterLayer{};
    FarmWater* farmWater = nullptr;
    ControllerBoard* controllerBoard = nullptr;
    engine::ParticleSystem* arrowEffect = nullptr;
    engine::Transform* Fishs = nullptr;
    FishManager* fishManager = nullptr;
    engine::Transform* reelhandParent = nullptr;
    engine::Transform* FarmMask = nullptr;
    UserData* userData = nullptr;
    FishField* field = nullptr;
    int showfishNum = 0;
    int bubbleNum = 0;
    int showfishType = 0;
    bool isFirstFrame = true;
    bool isAfterFifthFrame = false;
    int count = 0;

    NoticeBoard* noticeBoard() const { return noticeBoard_; }
    DecorateLines* decorateLines = nullptr;
    EnvironmentMgr* environmentMgr = nullptr;
    // Each may be missing from a farm's template.
    CarBar* iceCreamCar() const { return iceCreamCar_; }
    CarBar* snackCar() const { return snackCar_; }
    Balloon* balloon() const { return balloon_; }
    int farmLevel() const;

    void SetField(FishField* f) { field = f; }
    FishField* Field() const override { return field; }
    // True when the farm consumed the tap (a board, the water).
    virtual bool OnFingerClick(engine::Vector3 worldPosition);
    void ShowGoldFishEffect();
    void HideGoldFishEffect();
    void PlayFishGoldBoomEffect();
    void OnSpeedUp();
    void CameraToDecorate(const std::string& name) override;
    // The bar's decoration rose a level.
    void CarBarLevelUp(CarBar* carBar);
    void BarLevelUp(const std::string& decorationType) override;
    // Every visitor on the way ends its walk at once.
    void RemoveAllExpePeople() override;
    // The water shape of the shown level for the gold stars: "FishFarm{farm}_Level{level}" of bundle "mesh".
    std::shared_ptr<engine::Mesh> GoldStarMesh() const;
    void RefreshSeatLevel(int seatLevel) override;
    std::optional<Board> BossBoard() const override;
    std::optional<Board> LowFishBoard() const override;
    void BossEffect();
    int GetUnlockLineCount() const;
    void IntoTheBackground() {}
    void IntoTheFrontDesk() {}

    // The shadows shown for a fish count: half of it, rounded toward zero.
    static int ShownFishOf(int fishNum) { return static_cast<int>(static_cast<float>(fishNum) * 0.5f); }
    // "f{farm}-s{seat}", seat numbers from 1.
    std::string SeatItemId(int seatNumber) const;

protected:
    void Awake() override;
    void Update() override;

    // Per-frame steps, in order.
    // Bars and balloon stand exactly when their decoration's first level is open (only when all three exist).
    void RefreshDecorations();
    void ChangeFarmLevel();
    void OpenNewSeats();
    void RefreshBossBoard();
    void RefreshFishNum(int currentFishNum);
    void RefreshMask();

    // Level-change steps, in order (the bars, balloon and environment come in between).
    void RefreshWaterLayer();
    void RefreshEnvironmentLayer();
    void RefreshControllerBoard();
    // Bars (their notice positions follow them on the highest farm) and balloon to the shown level's spots.
    void RefreshDecorationPositions();
    void RefreshFishLine();
    void RefreshSeatsDistances();
    void RefreshGoldFishEffect();
    void RefreshDecorateLines();
    // The decorations' parts among the children, each given this farm (end of the creation hook).
    void FindDecorations();
    // The bars' collect taps, ice-cream bar first; true when one took the tap.
    bool ClickDecorations(engine::Vector3 worldPosition);

    // Places a marked object at its spot for the shown farm level, at the depth of its height.
    engine::Vector3 RefreshPosMask(FarmShowPositionMark* mark);
    bool HasUpgradableFish() const;
    int OpenSeatCount() const;
    FieldSeat* SeatItem(int seatNumber) const;

private:
    void OnClickGround();
    void ShowGoldFishBuff(int kind);
    NoticeBoard* noticeBoard_ = nullptr;
    CarBar* iceCreamCar_ = nullptr;
    CarBar* snackCar_ = nullptr;
    Balloon* balloon_ = nullptr;
    engine::Ref<engine::GameObject> goldStarEffect;
};

class FishFarm1 : public Farm {
public:
    int farmId() const override { return 1; }
};
class FishFarm2 : public Farm {
public:
    int farmId() const override { return 2; }
};
class FishFarm3 : public Farm {
public:
    int farmId() const override { return 3; }
};
class FishFarm4 : public Farm {
public:
    int farmId() const override { return 4; }
};
class FishFarm5 : public Farm {
public:
    int farmId() const override { return 5; }
};
