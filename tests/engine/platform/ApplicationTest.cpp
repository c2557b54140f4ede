/*
 * Tests the static Application interface: build identity, opening addresses, the quit request and
 * the frame rate. That state outlives a single test, so the fixture puts it back in TearDown. The
 * address tests replace the opener with a generated shell script that leaves its arguments in a
 * file in the temporary directory, and then check whether that file appears and what it holds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Application.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Pump.h"
#include "tests/support/TempDir.h"

using engine::Application;
using engine::LogType;
using pondtest::LogCapture;
using pondtest::PumpUntil;
using pondtest::TempDir;

namespace {

struct ApplicationTest : testing::Test {
    TempDir temp;
    // Without this reset a repeated run in one process would start QuitAndFrameRateAreSettings
    // with the 30 it left behind, where it expects 60.
    void TearDown() override
    {
        Application::SetUrlOpener("xdg-open");
        Application::ClearQuitRequest();
        Application::SetTargetFrameRate(60);
    }
    // An opener that writes each argument on its own line, so the test sees exactly what it was given.
    std::string FakeOpener()
    {
        const auto script = temp / "fake-open";
        // The script writes args.txt.tmp and then renames it, so a test waiting for args.txt to
        // exist cannot read it half written.
        pondtest::WriteText(script,
                            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                (temp / "args.txt").string() + ".tmp\"\nmv \"" + (temp / "args.txt").string() +
                                ".tmp\" \"" + (temp / "args.txt").string() + "\"\n");
        chmod(script.c_str(), 0755);
        return script.string();
    }
};

}  // namespace

TEST_F(ApplicationTest, DescribesThisBuild)
{
    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::PlatformName(), "Linux");
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_EQ(Application::Version(), POND_TEST_VERSION);
    EXPECT_GT(Application::VersionCode(), 0);
}

TEST_F(ApplicationTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell)
{
    Application::SetUrlOpener(FakeOpener());
    // Every character a shell would act on stays part of the one argument.
    const std::string url = "https://example.org/?a=1&b=$(touch " + (temp / "pwned").string() + ");c=`id`|x 'q' \"w\"";
    ASSERT_TRUE(Application::OpenURL(url));
    ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(temp / "args.txt"); }));
    // The script ends each argument with a newline, so this equality shows both that there was a
    // single argument and that it arrived unchanged.
    EXPECT_EQ(pondtest::ReadText(temp / "args.txt"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
}

TEST_F(ApplicationTest, OpenUrlRefusesOptionsAndControlCharactersAndSurvivesAMissingOpener)
{
    Application::SetUrlOpener(FakeOpener());
    LogCapture log;
    // An empty address, one that a program would read as an option, and one with a line break.
    for (const std::string& bad : {std::string(""), std::string("--help"), std::string("http://x/\nrm -rf")}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    }
    EXPECT_EQ(log.Count(LogType::Warning), 3) << log.All();
    EXPECT_FALSE(std::filesystem::exists(temp / "args.txt"));

    Application::SetUrlOpener("pondkeeper-no-such-opener");
    EXPECT_FALSE(Application::OpenURL("https://example.org/"));
    EXPECT_TRUE(log.Has(LogType::Warning, "\"pondkeeper-no-such-opener\" was not found")) << log.All();
}

TEST_F(ApplicationTest, QuitAndFrameRateAreSettings)
{
    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit may come from another thread; the join ensures it has finished before the flag is read.
    std::thread([] { Application::Quit(); }).join();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());

    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
}
