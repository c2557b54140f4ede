// Opening sound where there is no sound card: the reason comes back as the error, and the sound system's own
// error printer writes nothing to the terminal.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioMixer.h"

using namespace engine;

TEST(SdlMixer, WithoutASoundCardTheTerminalGetsNoLinesOfTheSoundSystemsOwn)
{
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    char path[] = "/tmp/pond-sound-stderr-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(file, 2);
    std::string error;
    auto mixer = AudioMixer::OpenSdl(&error);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path);
    if (mixer) GTEST_SKIP() << "this machine has a sound device";
    if (error.find("ALSA") == std::string::npos) GTEST_SKIP() << "no ALSA here: " << error;
    EXPECT_EQ(written, "");
    EXPECT_NE(error.find("audio device"), std::string::npos) << error;
}
