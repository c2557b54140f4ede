/*
 * Checks how the persistent data and streaming assets folders are chosen, and that a data folder
 * set by hand stays uncreated until the Ensure call. Environment changes last for a ScopedEnv's
 * scope, and folders set through the static Paths functions are reset after each test, so the
 * tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Paths.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

using engine::Paths;
using pondtest::TempDir;

namespace {

// Sets (or unsets) an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // A variable that was set to an empty string is restored as empty, not removed, because
        // had_ records its presence separately.
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

struct PathsTest : testing::Test {
    void TearDown() override { Paths::Reset(); }
};

}  // namespace

TEST_F(PathsTest, PersistentDataFollowsXdgDataHomeOnlyWhenAbsolute)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Paths::DefaultPersistentDataPath(), std::filesystem::path("/data/xdg/pondkeeper"));
    }
    for (const char* ignored : {"relative/dir", ""}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(Paths::DefaultPersistentDataPath(), std::filesystem::path("/home/player/.local/share/pondkeeper"))
            << "XDG_DATA_HOME=" << ignored;
    }
    // With the variable unset, the getter itself falls back to the default, as this test has set
    // no folder.
    ScopedEnv unset("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Paths::PersistentDataPath(), std::filesystem::path("/home/player/.local/share/pondkeeper"));
}

TEST_F(PathsTest, SetFoldersWinAndAreCreatedOnlyOnDemand)
{
    TempDir temp;
    const auto data = temp / "a/b/data";
    const auto assets = temp / "assets";
    Paths::SetPersistentDataPath(data);
    Paths::SetStreamingAssetsPath(assets);
    EXPECT_EQ(Paths::PersistentDataPath(), data);
    EXPECT_EQ(Paths::StreamingAssetsPath(), assets);
    EXPECT_FALSE(std::filesystem::exists(data));

    EXPECT_EQ(Paths::EnsurePersistentDataPath(), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(Paths::EnsurePersistentDataPath(), data);  // again: already there
    EXPECT_TRUE(std::filesystem::is_directory(Paths::EnsureStreamingAssetsPath()));
}

TEST_F(PathsTest, AFileInTheWayIsAClearError)
{
    TempDir temp;
    // A regular file cannot hold a subfolder, so creating blocker/data must throw, and the message
    // must name that full path.
    pondtest::WriteText(temp / "blocker", "x");
    Paths::SetPersistentDataPath(temp / "blocker" / "data");
    try {
        Paths::EnsurePersistentDataPath();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((temp / "blocker" / "data").string()), std::string::npos)
            << error.what();
    }
}
