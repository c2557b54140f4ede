#include "scene/SceneComponents.h"

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "scene/Balloon.h"
#include "scene/CarBar.h"
#include "scene/CoinPopup.h"
#include "scene/DecorateLines.h"
#include "scene/EnvironmentMgr.h"
#include "scene/ExpePeople.h"
#include "scene/Farm.h"
#include "scene/FingerInput.h"
#include "scene/FishingProgress.h"
#include "scene/ParticalSpeedController.h"
#include "scene/Reelhand.h"
#include "scene/TransformFollower.h"
#include "scene/FreeMoveObj.h"
#include "scene/FreeRoadLine.h"
#include "scene/FreeRoadPoint.h"
#include "scene/GoldStarEffect.h"
#include "scene/MoneyCaseUIEffect.h"
void RegisterSceneComponents()
{
    auto& reg = engine::ComponentRegistry::Instance();
    reg.Register<FishFarm1>("FishFarm1");
    reg.Register<FishFarm2>("FishFarm2");
    reg.Register<FishFarm3>("FishFarm3");
    reg.Register<FishFarm4>("FishFarm4");
    reg.Register<FishFarm5>("FishFarm5");
    reg.Register<FingerInput>("FingerInput");
    // Decorations, visitors, traffic and scene effects.
    engine::RegisterEnumNames<FreeRoadPointType>({{"Start", FreeRoadPointType::Start},
                                                  {"Path", FreeRoadPointType::Path},
                                                  {"End", FreeRoadPointType::End},
                                                  {"DecorPoint", FreeRoadPointType::DecorPoint}});
    engine::RegisterEnumNames<FreeRoadDirection>({{"RightUp", FreeRoadDirection::RightUp},
                                                  {"RightDown", FreeRoadDirection::RightDown},
                                                  {"LeftUp", FreeRoadDirection::LeftUp},
                                                  {"LeftDown", FreeRoadDirection::LeftDown}});
    reg.Register<FreeRoadPoint>("FreeRoadPoint")
        .Field("pointType", &FreeRoadPoint::pointType)
        .Field("direction", &FreeRoadPoint::direction);
    reg.Register<FreeRoadLine>("FreeRoadLine")
        .Field("IsFreeRoadLine", &FreeRoadLine::IsFreeRoadLine)
        .Field("drawsPath", &FreeRoadLine::drawsPath)
        .Field("freeRoadPoints", &FreeRoadLine::freeRoadPoints)
        .Field("MovePrefab", &FreeRoadLine::MovePrefab)
        .Field("Speed", &FreeRoadLine::Speed)
        .Field("MaxTime", &FreeRoadLine::MaxTime)
        .Field("Interval", &FreeRoadLine::Interval);
    reg.Register<FreeMoveObj>("FreeMoveObj").Field("Child", &FreeMoveObj::Child);
    reg.Register<DecorateLines>("DecorateLines")
        .Field("SnackLines", &DecorateLines::SnackLines)
        .Field("IceCreamLines", &DecorateLines::IceCreamLines)
        .Field("snackExpeTime", &DecorateLines::snackExpeTime)
        .Field("iceCreamExpeTime", &DecorateLines::iceCreamExpeTime);
    reg.Register<ExpePeople>("ExpePeople");
    reg.Register<CarBar>("CarBar").Field("Notice", &CarBar::Notice);
    reg.Register<Balloon>("Balloon");
    reg.Register<GoldStarEffect>("GoldStarEffect");
    reg.Register<CoinPopup>("CoinPopup")
        .Field("amountText", &CoinPopup::amountText)
        .Field("coinAnimator", &CoinPopup::coinAnimator);
    reg.Register<EnvironmentMgr>("EnvironmentMgr");
    reg.Register<MoneyCaseUIEffect>("MoneyCaseUIEffect");
    // Fishing characters and their catch effects.
    reg.Register<Reelhand>("Reelhand")
        .Field("testTxt", &Reelhand::testTxt)
        .Field("skeletonAnimation", &Reelhand::skeletonAnimation)
        .Field("t2d", &Reelhand::t2d);
    reg.Register<FishingProgress>("FishingProgress").Field("currentProgress", &FishingProgress::currentProgress);
    reg.Register<TransformFollower>("TransformFollower")
        .Field("bone", &TransformFollower::bone)
        .Field("skeleton", &TransformFollower::skeleton);
    reg.Register<ParticalSpeedController>("ParticalSpeedController")
        .Field("gameObject", &ParticalSpeedController::gameObject)
        .Field("particleSystem", &ParticalSpeedController::particleSystem);
}