#pragma once
// What the farm scene tells the main screen: where a bar's collect notice shows (world positions; the screen
// points at those off screen) and a dollar caught on the way to its counter. The main screen ("MainUI")
// implements it.
#include "engine/core/Math.h"

class MainScreenPort {
public:
    virtual ~MainScreenPort() = default;

    // The open main screen, or null.
    static MainScreenPort* Shown();

    virtual void AddNoticePos(float x, float y) = 0;
    virtual void RemoveNoticePos(float x, float y) = 0;
    virtual void ShowFishDoller(engine::Vector3 worldFrom, bool free) = 0;
};
