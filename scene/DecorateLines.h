#pragma once
// The visitor lines of a farm's two bars. Each bar has one set of decoration lines per farm level; once per money
// cycle, when the bar's money countdown falls to its ExpeTime, one visitor is sent along a line of the shown level.
// A farm level change shows that level's lines and moves the walking visitors over to them.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "scene/ExpePeople.h"

namespace engine {
class GameObject;
}
class DecorItem;
class DecorSet;
class Farm;
class FreeRoadPoint;
template <class T>
class LevelList;

class DecorateLines : public engine::Component {
public:
    using Line = std::vector<FreeRoadPoint*>;

    engine::GameObject* SnackLines = nullptr;
    engine::GameObject* IceCreamLines = nullptr;
    double snackExpeTime = 10.0;
    double iceCreamExpeTime = 10.0;
    std::map<int, std::vector<Line>> SnackLineDict;
    std::map<int, std::vector<Line>> IceCreamLineDict;
    std::vector<Line> currentSnackLines;
    std::vector<Line> currentIceCreamLines;
    bool IsAddSnack = false;
    bool IsAddIceCream = false;
    std::vector<ExpePeople*> curSnackLinePeople;
    std::vector<ExpePeople*> curIceCreamLinePeople;
    int id = 0;
    DecorSet* decoraters = nullptr;

    Farm* ownFarm() const { return ownFarm_; }
    void ownFarm(Farm* farm) { ownFarm_ = farm; }

    void RefreshCurLines(int farmLevel);
    void RemoveExpePeople(ExpeType type, int visitorId);
    // min(dis / 2, createMoneyTimeMin of the bar's current item), in single precision.
    float GetExpeTime(float dis, ExpeType type) const;
    // The bar's decoration list in the field (null without a field).
    LevelList<DecorItem>* BarList(ExpeType type) const;
    // Index of the line a visitor takes among `count` lines: never the last of two or more.
    static std::size_t ChooseLine(std::size_t count);

protected:
    void Awake() override;
    void Update() override;

private:
    static void GetAllLines(engine::GameObject* root, std::map<int, std::vector<Line>>& dictionary);
    void AddExpePeople(const std::vector<Line>& lines, std::vector<ExpePeople*>& visitors, ExpeType type);
    static void RefreshShow(engine::GameObject* root, int level);
    static void RefreshPeopleLines(std::vector<ExpePeople*>& visitors, const std::vector<Line>& lines);
    static void RemovePeopleById(std::vector<ExpePeople*>& visitors, int visitorId);
    void CheckShow(ExpeType type, double expeTime, bool& latch, const std::vector<Line>& lines,
                   std::vector<ExpePeople*>& visitors);

    Farm* ownFarm_ = nullptr;
};
