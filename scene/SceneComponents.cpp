/*
 * Fills the engine's component registry with the scene's component types, each under a string
 * name, together with the members that can be set by name. One function does it all, in a single
 * pass without conditions. Enum types used by such members get a table of names as well, so that a
 * value can be given as a word. A name can be looked up only after it has been registered, so this
 * has to run before anything builds objects that name these components.
 */
#include "scene/SceneComponents.h"

#include "engine/anim/FrameAnimation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "scene/Balloon.h"
#include "scene/CameraController.h"
#include "scene/CarBar.h"
#include "scene/CoinPopup.h"
#include "scene/ControllerBoard.h"
#include "scene/DecorateLines.h"
#include "scene/EnvironmentMgr.h"
#include "scene/ExpePeople.h"
#include "scene/Fiip.h"
#include "scene/Farm.h"
#include "scene/FarmShowMarks.h"
#include "scene/FarmWater.h"
#include "scene/FingerInput.h"
#include "scene/Fish.h"
#include "scene/FishManager.h"
#include "scene/FishingLine.h"
#include "scene/FishingProgress.h"
#include "scene/FreeMoveObj.h"
#include "scene/FreeRoadLine.h"
#include "scene/FreeRoadPoint.h"
#include "scene/GoldStarEffect.h"
#include "scene/MoneyCaseUIEffect.h"
#include "scene/NoticeBoard.h"
#include "scene/ParticalSpeedController.h"
#include "scene/Reelhand.h"
#include "scene/ReelhandTools.h"
#include "scene/RoadPoint.h"
#include "scene/Seat.h"
#include "scene/TransformFollower.h"

// A new component needs its header included above and a Register line here, plus a Field for each
// member that is to be set by name. A member without a Field keeps what its own class gives it,
// until code changes it.
void RegisterSceneComponents()
{
    // Taken by reference, since the entries must land in the shared registry and not in a local
    // copy.
    auto& reg = engine::ComponentRegistry::Instance();
    // The farm types are registered one by one under their own names and without fields, so a
    // further farm class needs its own line.
    reg.Register<FishFarm1>("FishFarm1");
    reg.Register<FishFarm2>("FishFarm2");
    reg.Register<FishFarm3>("FishFarm3");
    reg.Register<FishFarm4>("FishFarm4");
    reg.Register<FishFarm5>("FishFarm5");
    reg.Register<FingerInput>("FingerInput");
    // Camera, water, roads, seats, fish school and boards of the farms.
    engine::RegisterEnumNames<SeatDirection>({{"LeftUp", SeatDirection::LeftUp},
                                              {"LeftDown", SeatDirection::LeftDown},
                                              {"RightUp", SeatDirection::RightUp},
                                              {"RightDown", SeatDirection::RightDown}});
    // The names stand for the enumerators whatever their numeric values are. RoadPoint::ToString
    // writes the same type as a number instead, so reordering the enum changes that output but not
    // this table.
    engine::RegisterEnumNames<RoadPointType>({{"Start", RoadPointType::Start},
                                              {"Normal", RoadPointType::Normal},
                                              {"FishingPoint", RoadPointType::FishingPoint}});
    // Each Field pairs a string with a member pointer. Renaming the member breaks the build here,
    // but changing the string does not, so existing data that uses the old string would silently
    // be left behind by the compiler's checks.
    reg.Register<CameraController>("CameraController")
        .Field("Min", &CameraController::Min)
        .Field("Max", &CameraController::Max)
        .Field("x_limit", &CameraController::x_limit)
        .Field("x_down", &CameraController::x_down)
        .Field("easeCurve", &CameraController::easeCurve);
    reg.Register<FarmWater>("FarmWater");
    reg.Register<FarmClickTool>("FarmClickTool");
    reg.Register<FarmShowPositionMark>("FarmShowPositionMark").Field("positions", &FarmShowPositionMark::positions);
    reg.Register<FarmShowLayerMark>("FarmShowLayerMark")
        .Field("level0", &FarmShowLayerMark::level0)
        .Field("level1", &FarmShowLayerMark::level1)
        .Field("level2", &FarmShowLayerMark::level2)
        .Field("level3", &FarmShowLayerMark::level3);
    // The order within roadPoints matters: the last point is the fishing spot, the one that
    // carries the seat.
    reg.Register<FishingLine>("FishingLine")
        .Field("drawGizmos", &FishingLine::drawGizmos)
        .Field("roadPoints", &FishingLine::roadPoints)
        .Field("unlockLevel", &FishingLine::unlockLevel);
    // A point whose data gives neither field stays Normal and LeftUp, the defaults in the class.
    // The seat is not a field because RoadPoint::GetSeat fills it at run time.
    reg.Register<RoadPoint>("RoadPoint")
        .Field("pointType", &RoadPoint::pointType)
        .Field("direction", &RoadPoint::direction);
    reg.Register<Seat>("Seat")
        .Field("right_up", &Seat::right_up)
        .Field("right_down", &Seat::right_down)
        .Field("left_up", &Seat::left_up)
        .Field("left_down", &Seat::left_down)
        .Field("bucketEffect", &Seat::bucketEffect)
        .Field("bucketSkeleton", &Seat::bucketSkeleton)
        .Field("bucketSmokeParticle", &Seat::bucketSmokeParticle)
        .Field("bucketCreateParticle", &Seat::bucketCreateParticle);
    reg.Register<FishManager>("FishManager")
        .Field("fishPrefab", &FishManager::fishPrefab)
        .Field("goldFishPrefab", &FishManager::goldFishPrefab)
        .Field("spawnPoints", &FishManager::spawnPoints);
    reg.Register<Fish>("Fish").Field("body", &Fish::body);
    reg.Register<NoticeBoard>("NoticeBoard")
        .Field("full", &NoticeBoard::full)
        .Field("spriteRenderer", &NoticeBoard::spriteRenderer);
    reg.Register<ControllerBoard>("ControllerBoard")
        .Field("noticeGo", &ControllerBoard::noticeGo)
        .Field("bossLevels", &ControllerBoard::bossLevels);
    // Fishing characters and their catch effects.
    reg.Register<Reelhand>("Reelhand")
        .Field("testTxt", &Reelhand::testTxt)
        .Field("skeletonAnimation", &Reelhand::skeletonAnimation)
        .Field("t2d", &Reelhand::t2d);
    // Reelhand's reference to this bar is not among its fields above, as it is fetched on first
    // use.
    reg.Register<FishingProgress>("FishingProgress").Field("currentProgress", &FishingProgress::currentProgress);
    reg.Register<TransformFollower>("TransformFollower")
        .Field("bone", &TransformFollower::bone)
        .Field("skeleton", &TransformFollower::skeleton);
    reg.Register<ParticalSpeedController>("ParticalSpeedController")
        .Field("gameObject", &ParticalSpeedController::gameObject)
        .Field("particleSystem", &ParticalSpeedController::particleSystem);
    // Left unset, this field makes ReelhandTools::Start return before it hooks anything. Reelhand
    // has a field of the same name, but each belongs to its own component type.
    reg.Register<ReelhandTools>("ReelhandTools").Field("skeletonAnimation", &ReelhandTools::skeletonAnimation);
    // Decorations, visitors, traffic and scene effects.
    engine::RegisterEnumNames<FreeRoadPointType>({{"Start", FreeRoadPointType::Start},
                                                  {"Path", FreeRoadPointType::Path},
                                                  {"End", FreeRoadPointType::End},
                                                  {"DecorPoint", FreeRoadPointType::DecorPoint}});
    // Shares its four words with SeatDirection but is a separate enum type, so it needs its own
    // table; the template argument keeps the two apart.
    engine::RegisterEnumNames<FreeRoadDirection>({{"RightUp", FreeRoadDirection::RightUp},
                                                  {"RightDown", FreeRoadDirection::RightDown},
                                                  {"LeftUp", FreeRoadDirection::LeftUp},
                                                  {"LeftDown", FreeRoadDirection::LeftDown}});
    // Same field names as on RoadPoint, but the member pointers lead to the FreeRoad enums, so the
    // words "Path" and "DecorPoint" are valid here and not there.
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
    reg.Register<Fiip>("Fiip").Field("ske", &Fiip::ske).Field("Filp", &Fiip::Filp);
}
