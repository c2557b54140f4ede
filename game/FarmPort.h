#pragma once
// A farm as the screens and the game's events see it. The scene's `Farm` is the only one: the screens reach a
// farm through this face and never include the scene.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
class FishField;

class FarmPort : public engine::Component {
public:
    // A board the tutorial points at: its object and the world box a tap on it must hit.
    struct Board {
        engine::GameObject* object = nullptr;
        engine::Rect tapArea;
    };

    // 1 to 5.
    virtual int farmId() const = 0;
    // The model's field shown here; null before the game gives it one.
    virtual FishField* Field() const = 0;
    virtual void RemoveAllExpePeople() = 0;
    // The camera glides to the named decoration ("SnackBar", "Balloon", "IceCreamBar").
    virtual void CameraToDecorate(const std::string& name) = 0;
    virtual void RefreshSeatLevel(int seatLevel) = 0;
    // The bar of a decoration type (the snack bar's or the ice-cream bar's) rose a level; nothing when the farm
    // has no such bar.
    virtual void BarLevelUp(const std::string& decorationType) = 0;
    // The boss board and the low-fish notice board, when the farm has them.
    virtual std::optional<Board> BossBoard() const = 0;
    virtual std::optional<Board> LowFishBoard() const = 0;
};
