#pragma once
// The fish school of one farm: shadows added at random points of the spawn circles of the farm level, the oldest
// removed first, scattered anew on a level change, and sped up for a while after a tap on the water.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ObjectTemplate;
}

class FishManager : public engine::Component {
public:
    static constexpr float kSpeedUp = 3.0f;

    std::shared_ptr<engine::ObjectTemplate> fishPrefab;
    std::shared_ptr<engine::ObjectTemplate> goldFishPrefab;
    std::map<int, std::vector<engine::Transform*>> spawnPoints;
    bool isSpeedUp = false;
    std::vector<engine::Ref<engine::GameObject>> fishList;
    double fishSpeedUpTime = -1.0;

    void addFish(int count, int fishType, int farmLevel, int maxCount);
    void subFish(int count);
    void removeAllFish();
    void upPondaraLevel(int farmLevel);
    void PlayFishGoldEffect();
    void addBubble(int count, int farmLevel) {}
    void speedUpFish(float up);
    void speedDownFish();
    void pauseFish();
    void resumeFish();
    void hideFish();
    void showFish();

    // Size class 1..4 of a draw r in [0, 1] (r = 1 is the smallest).
    static int SizeOf(float r);

protected:
    void Update() override;

private:
    template <class F>
    void ForEachShadow(F f);
};
