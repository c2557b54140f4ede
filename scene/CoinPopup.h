#pragma once
// A rising coin with an amount ("+12.5K"), taken from the "CoinPopup" pool by the bars and the catch effects.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class WorldText;
class Animator;
}  // namespace engine

class CoinPopup : public engine::Component {
public:
    engine::WorldText* amountText = nullptr;
    engine::Animator* coinAnimator = nullptr;

    // Shows the text and plays the rise from its start.
    void PlayAnimation(const std::string& text);

protected:
    void Awake() override;
};
