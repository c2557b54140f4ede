#pragma once
// The farm's balloon: its parts (direct children with mesh renderers) are drawn just above the farm's bars and
// characters; bought during play it appears with a puff of smoke on every part.
#include "engine/core/Component.h"

class Farm;

class Balloon : public engine::Component {
public:
    Farm* ownFarm = nullptr;
    bool IsPlayBalloon = false;

protected:
    void Start() override;
    void Update() override;

private:
    void PlayBalloonSmoke();
};
