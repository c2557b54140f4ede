// A run that ends early leaves no process-wide service pointing at what the run made and has destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/GameProgram.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "game/PlayerPrefs.h"
#include "game/SDKWrapper.h"
#include "model/FishRunner.h"
#include "model/ModelHost.h"
#include "tests/support/Files.h"

namespace {

int RunWith(std::vector<std::string> args)
{
    args.insert(args.begin(), "pondkeeper");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return RunProgram(static_cast<int>(args.size()), argv.data());
}

}  // namespace

TEST(ProgramEnd, AStartSceneThatCannotRunLeavesEveryServiceDetached)
{
    struct Case {
        const char* name;
        const char* scene;
    };
    // Both end after the store, the host bridge and the web client were attached to the game.
    const Case cases[] = {
        {"no GameEntry", R"({"name":"Game","children":[{"name":"SDKWrapper","components":[{"type":"SDKWrapper"}]}]})"},
        {"an unknown component", R"({"name":"Game","components":[{"type":"NoSuchComponent"}]})"},
    };
    const ModelHost* modelHost = &ModelHost::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::TempDir content;
        apptest::TempDir data;
        pondtest::WriteText(content / "AssetBundle" / "AssetBundle", "");
        pondtest::WriteText(content / kStartSceneFile, c.scene);
        EXPECT_EQ(RunWith({"--headless", "--assets", content.Path().string(), "--data-dir", data.Path().string()}), 2);

        ASSERT_EQ(PlayerPrefs::Store(), nullptr) << "the run's preference store is still attached";
        EXPECT_EQ(&ModelHost::Current(), modelHost);
        EXPECT_EQ(FishRunner::Instance(), nullptr);
        EXPECT_TRUE(engine::AudioMixer::Current().IsNull());
        EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
        // A host wrapper made later finds no host bridge of the ended run.
        engine::World world;
        world.CreateGameObject("SDKWrapper")->AddComponent<SDKWrapper>();
        EXPECT_EQ(SDKWrapper::activity, nullptr);
        world.Clear();
    }
}
