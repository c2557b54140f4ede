/*
 * Checks how ConfigSource forms its download address, fetches the text and builds a FishRunner
 * from it, including the ways this fails. Downloads run against small servers on the loopback
 * address and finish with the help of the main-thread queue, so Wait has to pump that queue before
 * a result is read. A successful Build leaves a global runner behind, which the tests destroy
 * again so that the next one starts without it.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ConfigSource.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Http.h"
#include "model/FishRunner.h"

namespace {

using apptest::ShippedConfig;

// Pumps the main-thread queue until the task is done (bounded by the request's own time-out).
template <class T>
void Wait(const engine::Task<T>& task)
{
    // Each round sleeps at least 1 ms, so the limit is 20 seconds or more; a task that hangs fails
    // the test instead of blocking the run.
    for (int i = 0; i < 20000 && !task.IsCompleted(); ++i) {
        engine::MainThread::RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(task.IsCompleted());
}

// Result throws the download's stored error, and its message is returned. A task that succeeded
// gives the marker text, which matches none of the expected messages; an exception of another type
// passes through and fails the test.
std::string FailureOf(const engine::Task<std::string>& task)
{
    try {
        (void)task.Result();
    } catch (const ConfigLoadError& e) {
        return e.what();
    }
    return "<no ConfigLoadError>";
}

TEST(ConfigSource, DownloadUrl)
{
    // An empty base falls back to the local default, and a trailing slash is not doubled.
    EXPECT_EQ(ConfigSource::DownloadUrl(""), "http://127.0.0.1:20080/config.json");
    EXPECT_EQ(ConfigSource::DownloadUrl("http://127.0.0.1:20080/"), "http://127.0.0.1:20080/config.json");
    EXPECT_EQ(ConfigSource::DownloadUrl("http://host:1"), "http://host:1/config.json");
}

TEST(ConfigSource, DownloadsTheDocumentAndBuildsTheModel)
{
    apptest::PrefsFixture prefs;
    const std::string doc = ShippedConfig();
    ASSERT_FALSE(doc.empty());
    apptest::LoopbackServer server(apptest::LoopbackServer::Mode::Answer, 200, doc);
    engine::Http http;
    auto task = ConfigSource::Download(http, ConfigSource::DownloadUrl(server.Url()));
    Wait(task);
    ASSERT_FALSE(task.IsFaulted()) << FailureOf(task);
    EXPECT_EQ(task.Result(), doc);
    EXPECT_EQ(server.LastRequestLine(), "GET /config.json HTTP/1.1");
    FishRunner& runner = ConfigSource::Build(task.Result(), "the test server");
    EXPECT_GT(runner.fields.Count(), 0);
    FishRunner::DestroyInstance();
}

TEST(ConfigSource, FailedDownloadsGiveAClearMessage)
{
    engine::Http http;
    {
        apptest::LoopbackServer server(apptest::LoopbackServer::Mode::Answer, 500, "oops");
        auto task = ConfigSource::Download(http, ConfigSource::DownloadUrl(server.Url()));
        Wait(task);
        EXPECT_NE(FailureOf(task).find("answered 500"), std::string::npos) << FailureOf(task);
    }
    {
        apptest::LoopbackServer server(apptest::LoopbackServer::Mode::Silent);
        // The short time-out keeps the silent case quick, and its number must turn up in the
        // message.
        auto task =
            ConfigSource::Download(http, ConfigSource::DownloadUrl(server.Url()), std::chrono::milliseconds(300));
        Wait(task);
        EXPECT_NE(FailureOf(task).find("no answer within 300 ms"), std::string::npos) << FailureOf(task);
    }
    {
        int freePort;
        {
            // The probe server obtains a port and is gone at the end of this scope, so the request
            // below should find nobody listening there.
            apptest::LoopbackServer probe(apptest::LoopbackServer::Mode::Answer);
            freePort = probe.Port();
        }
        auto task = ConfigSource::Download(http, "http://127.0.0.1:" + std::to_string(freePort) + "/config.json");
        Wait(task);
        EXPECT_NE(FailureOf(task).find("configuration download failed: http://127.0.0.1:"), std::string::npos);
    }
}

TEST(ConfigSource, GarbageDocumentIsRefusedAndTouchesNoStoredProgress)
{
    apptest::PrefsFixture prefs;
    // A marker value: it must still be there after the refused documents.
    PlayerPrefs::SetString("money", "123");
    // In turn: no JSON at all, an object without any data, userData of the wrong type, and an
    // empty text.
    for (const std::string bad : {"<html>nope</html>", "{}", "{\"userData\": 5}", ""}) {
        try {
            ConfigSource::Build(bad, "the server");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ConfigLoadError& e) {
            EXPECT_NE(std::string(e.what()).find("from the server cannot be used"), std::string::npos);
        }
    }
    // A refused document must not leave a partly built runner behind.
    EXPECT_EQ(FishRunner::Instance(), nullptr);
    EXPECT_EQ(PlayerPrefs::GetString("money"), "123");
}

// A parse started ahead is used only for the very text built; any other text is parsed as it comes, and a bad
// document fails in Build with the same message either way.
TEST(ConfigSource, PrefetchedParseServesOnlyTheSameText)
{
    apptest::PrefsFixture prefs;
    const std::string good = ShippedConfig();
    ASSERT_FALSE(good.empty());
    const std::string bad = "{\"userData\": 5}";
    struct Case {
        std::string prefetched, built;
        bool accepted;
    };
    // The mixed pairs matter most: a bad prefetch must not spoil a good text, and a good prefetch
    // must not let a bad text through.
    const Case cases[] = {
        {good, good, true},
        {bad, good, true},
        {good, bad, false},
        {bad, bad, false},
    };
    // The error of a Build without a prefetch is the reference that the refused cases below must
    // match exactly.
    std::string unprefetchedError;
    try {
        ConfigSource::Build(bad, "the server");
    } catch (const ConfigLoadError& e) {
        unprefetchedError = e.what();
    }
    ASSERT_FALSE(unprefetchedError.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefetched.size() == good.size() ? "good prefetched" : "bad prefetched");
        ConfigSource::Prefetch(c.prefetched);
        try {
            FishRunner& runner = ConfigSource::Build(c.built, "the server");
            EXPECT_TRUE(c.accepted);
            EXPECT_GT(runner.fields.Count(), 0);
        } catch (const ConfigLoadError& e) {
            EXPECT_FALSE(c.accepted);
            EXPECT_EQ(e.what(), unprefetchedError);
        }
        FishRunner::DestroyInstance();
    }
    // Taken once: a second Build of the same text parses it again and still works.
    ConfigSource::Prefetch(good);
    // Only the first of these two calls can use the prefetch. The second also runs while the first
    // one's runner still exists, so it covers building over an existing model.
    EXPECT_GT(ConfigSource::Build(good, "the server").fields.Count(), 0);
    EXPECT_GT(ConfigSource::Build(good, "the server").fields.Count(), 0);
    FishRunner::DestroyInstance();
}

}  // namespace
