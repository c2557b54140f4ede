// The engine's start and stop: whatever it holds process-wide is reset on every way out, a failed start included.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/MainThread.h"

namespace {

// A silent mixer that says when it goes.
class WatchedMixer final : public engine::AudioMixer {
public:
    explicit WatchedMixer(bool& gone) : gone_(gone) {}
    ~WatchedMixer() override { gone_ = true; }
    bool IsNull() const override { return true; }
    int Play(engine::AudioClip&, bool, float) override { return 0; }
    void Stop(int) override {}
    bool IsPlaying(int) override { return false; }
    void SetVolume(int, float) override {}
    void SetPaused(bool) override {}

private:
    // Bound to a bool owned by the test, which must outlive the mixer because the destructor
    // writes through it.
    bool& gone_;
};

}  // namespace

TEST(Engine, EveryWayOutResetsWhatTheEngineHoldsForTheProcess)
{
    enum class End { FailedStart, Guard, StopByHand };
    struct Case {
        const char* name;
        End end;
    };
    const Case cases[] = {
        {"a start whose backend cannot be made", End::FailedStart},
        {"a run ended by the guard", End::Guard},
        {"a run stopped by hand, then by the guard", End::StopByHand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case and declared outside the inner block, so both flags are still alive
        // while the engine is destroyed and can be read afterwards.
        bool mixerGone = false;
        bool postedWorkRan = false;
        auto hold = [&] {
            engine::AudioMixer::SetCurrent(std::make_unique<WatchedMixer>(mixerGone));
            engine::MainThread::Post([&postedWorkRan] { postedWorkRan = true; });
        };
        {
            engine::EngineSettings settings;
            settings.headless = true;
            if (c.end == End::FailedStart) {
                // Held during the start, before the step that fails.
                settings.besideWindow = hold;
                // Failure is reported by a null backend plus a text, which must come back
                // unchanged from Error().
                settings.makeBackend = [](const engine::BackendSettings&, std::string* error) {
                    *error = "no display";
                    return std::unique_ptr<engine::Backend>();
                };
            }
            engine::Engine engine(std::move(settings));
            // A failed start does not throw here: the object exists with Started() false, so its
            // destructor still runs at the closing brace.
            EXPECT_EQ(engine.Started(), c.end != End::FailedStart);
            if (c.end == End::FailedStart) {
                EXPECT_EQ(engine.Error(), "no display");
            } else {
                EXPECT_TRUE(engine::AudioMixer::Current().IsNull());
                hold();
            }
            if (c.end == End::StopByHand) {
                // The first stop must release the mixer by itself; the second, and then the
                // destructor, meet an engine already stopped.
                engine.Stop();
                EXPECT_TRUE(mixerGone);
                engine.Stop();
            }
        }
        // WatchedMixer also answers true to IsNull(), so the next check alone could not show that
        // this one was replaced; the flag does.
        EXPECT_TRUE(mixerGone) << "the current mixer outlived the engine";
        EXPECT_TRUE(engine::AudioMixer::Current().IsNull());
        EXPECT_EQ(engine::MainThread::PendingCount(), 0u);
        // An empty queue could also mean the work ran during shutdown. The flag stays false only
        // if it ran neither then nor now.
        engine::MainThread::RunPending();
        EXPECT_FALSE(postedWorkRan) << "work posted during the run outlived the engine";
    }
}
