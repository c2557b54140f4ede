#pragma once
// What the main screen needs of the farm scene beyond scene/Farm.h. The game installs the hooks when the farms
// exist; a hook left empty does the plain thing noted beside it, so the screen works before the scene offers it.
#include <functional>

namespace engine {
class RectTransform;
}

struct FarmLink {
    // The camera glides to a world x (empty: the main camera jumps there).
    std::function<void(float worldX)> cameraTo;
    // The current farm's answer to a speed upgrade and to a price upgrade (empty: nothing).
    std::function<void()> onSpeedUp;
    std::function<void()> playFishGoldBoom;
    // The money-case effect on the gold-pack item: plays while the offer is up, stops once it is taken
    // (empty: nothing).
    std::function<void(engine::RectTransform* goldPack)> playMoneyCaseEffect;
    std::function<void(engine::RectTransform* goldPack)> stopMoneyCaseEffect;

    static FarmLink& Current();
};
