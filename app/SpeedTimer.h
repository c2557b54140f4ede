#pragma once
// The game speed that taps and the speed button raise between 1 and 2, with its two countdowns.
// A countdown above `down` seconds is in its rise phase (the speed climbs by dt / keep a step), below it in its
// fall phase (the speed sinks by dt / down a step). Both countdowns step in the same frame when both run.

class SpeedTimer {
public:
    static constexpr double kButtonSeconds = 10.0;

    float speedUp() const { return speedUp_; }
    // Never below 1.
    void speedUp(float value) { speedUp_ = value < 1.0f ? 1.0f : value; }

    double speedUpTimeRemaining = -1;  // the tap speed-up
    double speedBtnTimeRemaining = -1;  // the speed button

    // A tap the farm did not consume: the whole rise, hold and fall again, from the current speed.
    void Tap(double upTime, double keepTime, double downTime) { speedUpTimeRemaining = upTime + keepTime + downTime; }
    void PressButton() { speedBtnTimeRemaining = kButtonSeconds; }

    // One frame: both countdowns, the tap's first.
    void Step(float dt, double keepTime, double downTime);
    // One countdown; does nothing when it is not above 0.
    void UpdateSpeedTimer(double& remaining, float dt, double keepTime, double downTime);

private:
    float speedUp_ = 1.0f;
};
