#pragma once
// Application services: what the program runs on, its version, opening a web address, quitting, frame rate.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, Editor };

struct Application {
    static RuntimePlatform Platform();  // LinuxPlayer on this build
    static std::string_view PlatformName();  // "Linux"
    static bool IsEditor();  // false: there is no editor
    static std::string_view Version();  // the build's project version, e.g. "0.1.0"
    static std::int32_t VersionCode();  // major * 10000 + minor * 100 + patch

    // Hands the address to the desktop's opener ("xdg-open") as one argument, without a shell. Returns false
    // (and logs why) when the address is refused or the opener cannot be started; never throws.
    static bool OpenURL(std::string_view url);
    // The program used by OpenURL, looked up in PATH (tests point it elsewhere).
    static void SetUrlOpener(std::string program);

    // Asks the frame loop to end after the current frame. Callable from any thread and from a signal handler.
    static void Quit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // Frames per second the window backend paces to; 0 or less means as fast as possible.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
