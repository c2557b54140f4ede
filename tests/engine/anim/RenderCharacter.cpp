// Renders a character of content/spine, posed at a time of one of its animations, headless, into a PNG.
//   anim_render_character [--content DIR] [--out FILE] [--skeleton NAME] [--animation NAME] [--time SECONDS]
//                         [--flip]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ContentCharacters.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"

using namespace engine;

// Returns 0 once the picture is saved, 1 when the backend or the screenshot fails, and 2 for bad
// arguments or for content, a skeleton or an animation that cannot be found.
int main(int argc, char** argv)
{
    // POND_CONTENT_DIR has to be defined by the build as a string literal. It is the default that
    // --content replaces.
    std::string content = POND_CONTENT_DIR, out = "king.png", skeleton = "king_SkeletonData", animation = "lagan";
    float time = 0.5f;
    bool flip = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and advances the shared index, so the loop
        // does not read the value as an option. For "--time 0.3" it returns "0.3" and the loop
        // goes on behind it. A last option without a value ends the program.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--content")
            content = value();
        else if (a == "--out")
            out = value();
        else if (a == "--skeleton")
            skeleton = value();
        else if (a == "--animation")
            animation = value();
        else if (a == "--time")
            time = std::strtof(value().c_str(), nullptr);
        else if (a == "--flip")
            flip = true;
        else {
            std::fprintf(stderr,
                         "unknown option %s\nusage: %s [--content DIR] [--out FILE] [--skeleton NAME] "
                         "[--animation NAME] [--time SECONDS] [--flip]\n",
                         a.c_str(), argv[0]);
            return 2;
        }
    }
    BackendSettings settings;
    settings.width = 540;
    settings.height = 960;
    std::string error;
    auto backend = HeadlessBackend::Create(settings, &error);
    if (!backend) {
        std::fprintf(stderr, "no headless backend: %s\n", error.c_str());
        return 1;
    }
    // Declared after the backend, so the world and the UI system are gone before the backend is
    // destroyed.
    World world;
    UISystem ui(world, backend.get());
    auto characters = animtest::ContentCharacters::Load(content, &error);
    // A failed load returns an empty bundle, so the null atlas is the sign that error holds the
    // reason.
    if (!characters.atlas) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    auto it = characters.skeletons.find(skeleton);
    if (it == characters.skeletons.end()) {
        std::fprintf(stderr, "no skeleton %s in %s/spine\n", skeleton.c_str(), content.c_str());
        return 2;
    }
    GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform()->SetPosition({-0.35f, 0.8f, -20});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1.6f;
    camera->backgroundColor = Color(0.55f, 0.80f, 0.90f, 1);

    GameObject* figure = world.CreateGameObject("superman");
    auto* anim = figure->AddComponent<SkeletonAnimation>();
    anim->SetSkeletonData(it->second);
    // Initialize drops the current entry and resets the flip, so the animation and the mirroring
    // have to be set after it.
    anim->Initialize(true);
    auto entry = anim->SetAnimation(0, animation, false);
    if (!entry) {
        std::fprintf(stderr, "no animation %s in %s\n", animation.c_str(), skeleton.c_str());
        return 2;
    }
    if (flip) anim->SetScaleX(-1);
    // The next step poses the skeleton at exactly this time and does not add its own 1/60 s first.
    // The step is needed before the screenshot, because it applies the pose and draws it.
    entry->SetTrackTime(time);
    world.Step(1.0f / 60);
    if (!backend->SaveScreenshot(out, &error)) {
        std::fprintf(stderr, "cannot save %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    // Read after the step, so it gives the bone's place in the saved pose, with any flip included.
    const Vector3 tip = anim->BoneWorldPosition("bone22");
    std::printf("%s: %s at %.2f s of %.2f s, rod tip bone22 at (%.3f, %.3f)\n", out.c_str(), animation.c_str(), time,
                entry->Duration(), tip.x, tip.y);
    return 0;
}
