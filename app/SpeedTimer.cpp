/*
 * Moves one shared speed by two countdowns in turn, so in a frame where both run the speed changes
 * twice, the second change starting from the result of the first.
 */
#include "app/SpeedTimer.h"

#include <cmath>

void SpeedTimer::Step(float dt, double keepTime, double downTime)
{
    UpdateSpeedTimer(speedUpTimeRemaining, dt, keepTime, downTime);
    UpdateSpeedTimer(speedBtnTimeRemaining, dt, keepTime, downTime);
}

void SpeedTimer::UpdateSpeedTimer(double& remaining, float dt, double keepTime, double downTime)
{
    // Written as a negated test so that a NaN countdown also stops here.
    if (!(remaining > 0)) return;
    remaining -= static_cast<double>(dt);
    const float keep = static_cast<float>(keepTime);
    const float down = static_cast<float>(downTime);
    if (remaining > downTime) {
        if (speedUp_ < 2.0f) {
            // A zero or broken hold time would divide to infinity and feed it to the model: go straight to 2.
            if (!(keep > 0.0f) || !std::isfinite(keep))
                speedUp(2.0f);
            else
                speedUp(speedUp_ + dt / keep);
        } else {
            speedUp(2.0f);
        }
    } else {
        if (!(down > 0.0f) || !std::isfinite(down))
            speedUp(1.0f);
        else
            speedUp(speedUp_ - dt / down);
    }
    // A NaN dt gets past the setter, whose comparison with 1 is then false.
    if (!std::isfinite(speedUp_)) speedUp_ = 1.0f;
}
