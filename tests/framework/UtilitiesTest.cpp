/*
 * Checks three helpers: a digest that must come out the same for a string, a byte array and a
 * stream, a singleton template under concurrent first use, and folder names built from the
 * engine's path settings. The first two tests leave no settings behind. The path test changes
 * process-wide paths and restores them at its end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Paths.h"
#include "framework/MD5Helper.h"
#include "framework/PathHelper.h"
#include "framework/Singletion.h"
#include "framework/StringExtend.h"

using namespace framework;

TEST(MD5Helper, MatchesTheReferenceVectorsForBytesAndStreams)
{
    // The lengths matter: the empty text is padding alone, and the 80-character one spans more
    // than one 64-byte MD5 block.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : vectors) {
        EXPECT_EQ(MD5Helper::GetMD5(text), digest) << text;
        EXPECT_EQ(MD5Helper::GetMD5(StringExtend::ToByteArray(text)), digest) << text;
        std::istringstream stream(text);
        EXPECT_EQ(MD5Helper::GetMD5(stream), digest) << text;
    }
    // Longer than one read buffer.
    std::string big(10000, 'x');
    std::istringstream stream(big);
    // No digest is written out here; the string overload, checked by the vectors above, serves as
    // the reference.
    EXPECT_EQ(MD5Helper::GetMD5(stream), MD5Helper::GetMD5(big));
}

namespace {
struct Counted : Singletion<Counted> {
    // Atomic, so that constructors running on several threads would still be counted correctly.
    static inline std::atomic<int> made{0};
    Counted() { ++made; }
};
}  // namespace

TEST(Singletion, MakesOneInstanceEvenWhenManyThreadsAskAtOnce)
{
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8);
    // Each thread writes its own slot of a vector sized beforehand, so no lock is needed; i is
    // captured by value because the loop goes on changing it.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = Counted::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counted::made.load(), 1);
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST(PathHelper, FoldersFollowTheEnginePaths)
{
    engine::Paths::SetPersistentDataPath("/data/pond");
    engine::Paths::SetStreamingAssetsPath("/opt/pond/StreamingAssets");
    EXPECT_EQ(PathHelper::AppHotfixResPath(), "/data/pond/AssetBundle/");
    EXPECT_EQ(PathHelper::AppResCachePath(), "/data/pond/Cache/");
    EXPECT_EQ(PathHelper::AppResPath(), "/opt/pond/StreamingAssets/AssetBundle/");
    EXPECT_EQ(PathHelper::AppResPathForWebRequest(), "/opt/pond/StreamingAssets/AssetBundle/");
    // Reached even after a failed check, since EXPECT_EQ does not leave the test.
    engine::Paths::Reset();
}
