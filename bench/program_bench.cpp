// The real program as a child process with the real packed content and a data folder of its own, against
// yardsticks measured in the same run:
//   start-up: from launch to the first loading frame and to the "started" milestone (the main screen open),
//             headless, in bare SDL programs; in a window paced at 60 fps, in lengths of the loading bar's walk;
//   frame:    one frame of the full loop (input, host bridge, world step, drawing, saves) with five busy farms,
//             a first launch, or the loading screen, in full-screen clears of the headless surface; taken as the
//             difference of two runs of different lengths divided by the extra frames, so start-up and
//             shut-down cancel out.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ProgressSet.h"
#include "engine/backend/Backend.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"

#if !defined(POND_PROGRAM) || !defined(POND_ASSETS) || !defined(POND_CONFIG_FILE) || !defined(POND_BARE_PROGRAM)
#error "POND_PROGRAM, POND_BARE_PROGRAM, POND_ASSETS and POND_CONFIG_FILE must be defined by the build"
#endif

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The program to run: the one built here, or another binary named by PONDKEEPER_BENCH_PROGRAM (to measure an
// older build on the same content and machine).
std::string Program()
{
    const char* other = std::getenv("PONDKEEPER_BENCH_PROGRAM");
    return other && *other ? other : POND_PROGRAM;
}

// The packed content it reads: this build's, or the folder named by PONDKEEPER_BENCH_ASSETS (an older build may not
// read this build's content).
std::string Assets()
{
    const char* other = std::getenv("PONDKEEPER_BENCH_ASSETS");
    return other && *other ? other : POND_ASSETS;
}

struct RunTimes {
    double toStarted = -1;  // seconds from launch to the "started" line; -1 if it never came
    double toLoadingFrame = -1;  // seconds from launch to the first "loading" line (the first loading frame shown)
    double total = 0;  // seconds from launch to exit
    double peakResidentMb = 0;  // the child's peak resident memory
    std::string startedLine;
    std::string lastSavedLine;  // the last "saved" milestone: shows the farms earned while the run went on
};

struct Launch {
    std::vector<std::string> args;  // argv, program first
    std::vector<std::string> env;  // NAME=value added to this process's environment
    std::string errFile;  // standard error goes here (appended)
    // Also looked for in this file (the day's log of the data folder), for a windowed game that prints nothing.
    std::filesystem::path watchFolder;
    bool stopWhenStarted = false;
    bool requireStarted = true;  // no "started" (or "presented") line is a failure
};

bool StartsWith(std::string_view line, std::string_view prefix) { return line.rfind(prefix, 0) == 0; }

// Runs a child with its standard output on a pipe, read line by line as it comes (and the watched folder's
// text files polled each millisecond). With `stopWhenStarted` the child is asked to quit (SIGTERM, a clean
// exit) as soon as the game has started.
RunTimes Run(const Launch& launch)
{
    std::vector<std::string> args = launch.args;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    envText.insert(envText.end(), launch.env.begin(), launch.env.end());
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, launch.errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    RunTimes times;
    const auto start = Clock::now();
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    int loadingLines = 0;
    bool stopped = false;
    auto onLine = [&](std::string_view line) {
        if (StartsWith(line, "loading ") && ++loadingLines == 1) times.toLoadingFrame = since();
        if (times.toStarted < 0 && StartsWith(line, "started ")) {
            times.toStarted = since();
            times.startedLine = std::string(line);
            if (launch.stopWhenStarted && !stopped) {
                kill(pid, SIGTERM);
                stopped = true;
            }
        }
        if (StartsWith(line, "saved ")) times.lastSavedLine = std::string(line);
        if (StartsWith(line, "presented")) times.toStarted = times.toLoadingFrame = since();
    };
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, launch.watchFolder.empty() ? -1 : 1);
        if (ready > 0) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            pending.append(buffer, static_cast<size_t>(n));
            for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
                onLine(std::string_view(pending).substr(0, nl));
        }
        if (!launch.watchFolder.empty() && times.toStarted < 0) {
            std::error_code ec;
            for (const auto& file : fs::directory_iterator(launch.watchFolder, ec)) {
                if (file.path().extension() != ".txt") continue;
                std::ifstream in(file.path());
                std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (auto at = text.find("\tstarted "); at != std::string::npos) {
                    onLine(std::string_view(text).substr(at + 1, text.find('\t', at + 1) - at - 1));
                    break;
                }
            }
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    times.total = since();
    times.peakResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (launch.requireStarted && times.toStarted < 0)
        throw std::runtime_error("the program did not start; see " + launch.errFile);
    return times;
}

RunTimes RunGame(const fs::path& data, const std::vector<std::string>& extra, bool stopWhenStarted)
{
    Launch launch;
    launch.args = {Program(), "--headless", "--data-dir", data.string(), "--assets", Assets(), "--seed", "7"};
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    launch.errFile = (data / "bench-stderr.txt").string();
    launch.stopWhenStarted = stopWhenStarted;
    return Run(launch);
}

class TempFolder {
public:
    TempFolder()
    {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("pond-program-bench-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A stored progress set with all five farms open (made once), copied into each run's data folder so every
// run starts from the same state.
const fs::path& FiveFarmsTemplate()
{
    static TempFolder folder;
    static bool made = false;
    if (!made) {
        {
            engine::PreferenceStore store(folder.Path() / engine::PreferenceStore::kFileName);
            benchprogress::HookLocalData(store);
            FishRunner& runner = benchprogress::PlayToHighLevel(benchprogress::ReadText(POND_CONFIG_FILE), 85);
            if (benchprogress::OpenFarms(runner) != 5)
                throw std::runtime_error("the progress set does not open five farms");
            benchprogress::TickMinutes(runner, 2);
            // The welcome screen belongs to a first launch only.
            store.SetInt("WelcomeGuide", 1);
            store.Save();
            FishRunner::DestroyInstance();
            LocalData::Reset();
        }
        made = true;
        // A copy for profiling the same progress outside the bench.
        if (const char* keep = std::getenv("PONDKEEPER_BENCH_KEEP_SET")) {
            fs::create_directories(keep);
            for (const auto& file : fs::directory_iterator(folder.Path()))
                fs::copy(file.path(), fs::path(keep) / file.path().filename(), fs::copy_options::overwrite_existing);
        }
    }
    return folder.Path();
}

void Prepare(const fs::path& data, bool fiveFarms)
{
    if (!fiveFarms) return;
    for (const auto& file : fs::directory_iterator(FiveFarmsTemplate()))
        fs::copy(file.path(), data / file.path().filename(), fs::copy_options::overwrite_existing);
}

// ---- yardsticks, measured in the same run as the figures that are given in them ----

// Ratios use the median of a benchmark's iterations: the machine may be shared.
double Median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A full-screen SDL_RenderClear of the headless surface at its default size (540 x 960 pixels, logical
// 1080 x 1920): the unit of the frame figures. The median of many, in seconds.
double ClearUnitSeconds(int width = 540, int height = 960)
{
    std::string err;
    engine::BackendSettings settings;
    settings.width = width;
    settings.height = height;
    auto backend = engine::HeadlessBackend::Create(settings, &err);
    if (!backend) throw std::runtime_error(err);
    SDL_Renderer* r = backend->Renderer();
    std::vector<double> samples;
    for (int i = 0; i < 400; ++i) {
        const auto t0 = Clock::now();
        SDL_SetRenderDrawColor(r, 48, 77, 120, 255);
        SDL_RenderClear(r);
        SDL_RenderFlush(r);
        samples.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::nth_element(samples.begin(), samples.begin() + 200, samples.end());
    return samples[200];
}

// The bare SDL program from launch to its presented frame, on the dummy video driver (no display needed; the
// game's headless backend needs none either), or with `onDisplay` in a real window on the display the
// environment names. The median of five, in seconds.
double BareProgramSeconds(bool onDisplay = false, const std::vector<std::string>& env = {})
{
    TempFolder data;
    std::vector<double> samples;
    for (int i = 0; i < 5; ++i) {
        Launch launch;
        launch.args = {POND_BARE_PROGRAM};
        launch.env = env;
        if (!onDisplay) launch.env.push_back("SDL_VIDEODRIVER=dummy");
        launch.errFile = (data.Path() / "bare-stderr.txt").string();
        samples.push_back(Run(launch).toStarted);
    }
    std::sort(samples.begin(), samples.end());
    return samples[2];
}

void BM_ClearUnit(benchmark::State& state)
{
    double unit = 0;
    for (auto _ : state) {
        unit = ClearUnitSeconds();
        state.SetIterationTime(unit);
    }
    state.counters["ms"] = unit * 1e3;
}
BENCHMARK(BM_ClearUnit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareSdlProgram(benchmark::State& state)
{
    for (auto _ : state) state.SetIterationTime(BareProgramSeconds());
}
BENCHMARK(BM_BareSdlProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- start-up ----

// Launch to the first loading frame shown: the time of the first "loading" line (the program prints a frame's
// milestone lines once that frame has been drawn and presented). "x_bare": in bare programs. Arg 0: a first
// launch (the preference store is created, which waits for the disk); arg 1: a later launch (the store of an
// earlier run is opened).
void BM_StartupToLoadingFrame(benchmark::State& state)
{
    const bool stored = state.range(0) == 1;
    const double bare = BareProgramSeconds();
    std::vector<double> times;
    for (auto _ : state) {
        TempFolder data;
        if (stored) {
            Launch first;
            first.args = {Program(),  "--headless", "--data-dir", data.Path().string(),
                          "--assets", Assets(),     "--frames",   "2"};
            first.errFile = (data.Path() / "bench-stderr.txt").string();
            first.requireStarted = false;
            Run(first);
        }
        RunTimes t = RunGame(data.Path(), {"--seconds", "600"}, true);
        if (t.toLoadingFrame < 0) throw std::runtime_error("no loading frame");
        state.SetIterationTime(t.toLoadingFrame);
        times.push_back(t.toLoadingFrame);
    }
    state.counters["x_bare"] = Median(times) / bare;
    state.counters["bare_ms"] = bare * 1e3;
}
BENCHMARK(BM_StartupToLoadingFrame)
    ->ArgName("stored")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Arg 0: a first launch (empty data folder); arg 1: five open farms. "x_bare": in bare programs.
void BM_StartupToFirstFrame(benchmark::State& state)
{
    const bool fiveFarms = state.range(0) == 1;
    const double bare = BareProgramSeconds();
    std::string started;
    std::vector<double> times;
    for (auto _ : state) {
        TempFolder data;
        Prepare(data.Path(), fiveFarms);
        RunTimes t = RunGame(data.Path(), {"--seconds", "600"}, true);
        state.SetIterationTime(t.toStarted);
        times.push_back(t.toStarted);
        started = t.startedLine;
    }
    state.counters["x_bare"] = Median(times) / bare;
    state.counters["bare_ms"] = bare * 1e3;
    state.SetLabel(started);
}
BENCHMARK(BM_StartupToFirstFrame)
    ->ArgName("five_farms")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The renderer a window benchmark's arg names: 0 the window's own choice (under Xvfb, whose OpenGL is Mesa's
// software rasteriser, the software renderer on the painter's frame), 1 SDL's OpenGL renderer as asked for.
std::vector<std::string> RendererEnv(long arg)
{
    if (arg == 1) return {"SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=opengl"};
    return {"SDL_AUDIODRIVER=dummy"};
}

// The window, paced at 60 frames a second, from launch to the game started (read from the day's log file: the
// window prints no milestones). Needs a display (Xvfb will do). "x_walk": in lengths of the loading bar's own
// walk, 55 frames (2 a frame to 90, then 1 a frame); "frames": the time in frames of 1/60 s. "bare_window_ms":
// the bare SDL program opening a window on the same display with the same renderer; "x_walk_after_window": the
// start less that, in walks. Arg: the renderer (RendererEnv).
void BM_WindowStartup(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    constexpr double kWalk = 55.0 / 60.0;
    const std::vector<std::string> env = RendererEnv(state.range(0));
    const double bareWindow =
        BareProgramSeconds(true, state.range(0) == 1 ? env : std::vector<std::string>{"SDL_RENDER_DRIVER=software"});
    std::vector<double> times;
    for (auto _ : state) {
        TempFolder data;
        Launch launch;
        launch.args = {Program(), "--data-dir", data.Path().string(), "--assets", Assets(),
                       "--seed",  "7",          "--seconds",          "600"};
        launch.env = env;
        launch.errFile = (data.Path() / "bench-stderr.txt").string();
        launch.watchFolder = data.Path();
        launch.stopWhenStarted = true;
        RunTimes t = Run(launch);
        state.SetIterationTime(t.toStarted);
        times.push_back(t.toStarted);
    }
    const double median = Median(times);
    state.counters["x_walk"] = median / kWalk;
    state.counters["frames"] = median * 60;
    state.counters["bare_window_ms"] = bareWindow * 1e3;
    state.counters["x_walk_after_window"] = (median - bareWindow) / kWalk;
}
BENCHMARK(BM_WindowStartup)
    ->ArgName("renderer")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Processor time (user and system, seconds) and resident memory (current and peak, MB) of a running child.
struct ProcessSample {
    double cpuSeconds = 0, rssMb = 0, peakMb = 0;
};

ProcessSample SampleProcess(pid_t pid)
{
    ProcessSample out;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold spaces) in parentheses: utime and stime are the 12th and 13th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; fields >> field && i <= 13; ++i)
        if (i == 12 || i == 13) ticks += std::stod(field);
    out.cpuSeconds = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (StartsWith(line, "VmRSS:")) out.rssMb = std::stod(line.substr(6)) / 1024;
        if (StartsWith(line, "VmHWM:")) out.peakMb = std::stod(line.substr(6)) / 1024;
    }
    return out;
}

// A child's share of one core over `seconds` once `ready` says so (polled every 10 ms, at most 60 s), and its
// memory at the end; the child is then asked to quit.
struct Idle {
    double corePercent = 0, rssMb = 0, peakMb = 0;
};

template <class Ready>
Idle MeasureIdle(std::vector<std::string> args, const std::vector<std::string>& env, Ready ready, double settle,
                 double seconds)
{
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    envText.insert(envText.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    const auto start = Clock::now();
    while (!ready() && Clock::now() - start < std::chrono::seconds(60)) usleep(10000);
    usleep(static_cast<useconds_t>(settle * 1e6));
    const ProcessSample a = SampleProcess(pid);
    const auto t0 = Clock::now();
    usleep(static_cast<useconds_t>(seconds * 1e6));
    const ProcessSample b = SampleProcess(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return {100 * (b.cpuSeconds - a.cpuSeconds) / wall, b.rssMb, b.peakMb};
}

bool LogHas(const fs::path& folder, const std::string& text)
{
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(folder, ec)) {
        if (file.path().extension() != ".txt") continue;
        std::ifstream in(file.path());
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (all.find(text) != std::string::npos) return true;
    }
    return false;
}

// Textured quads the farm screen of a first launch draws a frame (the painter's draw calls, about 205 to 211).
constexpr int kIdleFarmQuads = 210;

// The window's idle farm screen (a first launch, left alone once started) on the display: "core_pct" its share
// of one core over 10 s, "rss_mb" and "peak_mb" its resident memory; "bare_core_pct" and "bare_rss_mb" the bare SDL
// program drawing kIdleFarmQuads textured quads a frame with SDL's software renderer at 60 fps, measured the same
// way in the same run; "fps" the window's own frame rate, as (1,200 - 600 frames) / (time of a 1,200-frame run -
// time of a 600-frame run); "headless_rss_mb" the headless game's resident memory at the same point of a first launch
// (what the window adds to the game's own). Arg: the renderer (RendererEnv).
void BM_WindowIdleFarm(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const std::vector<std::string> env = RendererEnv(state.range(0));
    const Idle bare = MeasureIdle(
        {POND_BARE_PROGRAM, "--quads", std::to_string(kIdleFarmQuads), "--seconds", "20"},
        {"SDL_RENDER_DRIVER=software"}, [] { return true; }, 3, 10);
    TempFolder headlessData;
    const Idle headless = MeasureIdle(
        {Program(), "--headless", "--data-dir", headlessData.Path().string(), "--assets", Assets(), "--seed", "7",
         "--seconds", "600"},
        {}, [&] { return LogHas(headlessData.Path(), "\tstarted "); }, 3, 1);
    Idle game;
    double fps = 0;
    for (auto _ : state) {
        TempFolder data;
        game = MeasureIdle(
            {Program(), "--data-dir", data.Path().string(), "--assets", Assets(), "--seed", "7", "--seconds", "600"},
            env, [&] { return LogHas(data.Path(), "\tstarted "); }, 3, 10);
        auto runFor = [&](long frames) {
            TempFolder runData;
            Launch launch;
            launch.args = {Program(), "--data-dir", runData.Path().string(), "--assets", Assets(), "--seed",
                           "7",       "--frames",   std::to_string(frames)};
            launch.env = env;
            launch.errFile = (runData.Path() / "bench-stderr.txt").string();
            launch.requireStarted = false;
            return Run(launch).total;
        };
        const double shortRun = runFor(600), longRun = runFor(1200);
        fps = 600 / std::max(1e-9, longRun - shortRun);
        state.SetIterationTime(1 / std::max(fps, 1e-9));
    }
    state.counters["core_pct"] = game.corePercent;
    state.counters["rss_mb"] = game.rssMb;
    state.counters["peak_mb"] = game.peakMb;
    state.counters["fps"] = fps;
    state.counters["bare_core_pct"] = bare.corePercent;
    state.counters["bare_rss_mb"] = bare.rssMb;
    state.counters["headless_rss_mb"] = headless.rssMb;
}
BENCHMARK(BM_WindowIdleFarm)
    ->ArgName("renderer")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The window's frame pacing alone: 600 frames of a cleared, presented window at 60 fps, on the software path.
// "fps" the mean rate, "spread_ms" the standard deviation of the frame times, "min_ms" and "max_ms" the extremes
// (a frame is 16.67 ms), "core_pct" this process's share of one core meanwhile (a pacing that spins shows here).
// Arg 0: the window's own pacing; arg 1, the yardstick: the same frames paced by the usual loop that sleeps with
// SDL_Delay all but the last millisecond of each frame and spins that.
void BM_WindowPacing(benchmark::State& state)
{
    const bool spin = state.range(0) == 1;
    Uint64 last = 0;
    auto sleepThenSpin = [&last] {
        const Uint64 freq = SDL_GetPerformanceFrequency(), period = freq / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        if (last == 0) last = now;
        while (now - last < period) {
            const Uint32 ms = static_cast<Uint32>((period - (now - last)) * 1000 / freq);
            if (ms > 1) SDL_Delay(ms - 1);
            now = SDL_GetPerformanceCounter();
        }
        const double delta = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        return delta;
    };
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    double mean = 0, spread = 0, low = 0, high = 0, core = 0;
    for (auto _ : state) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::string err;
        auto window = engine::CreateSdlBackend(engine::BackendSettings{}, &err);
        unsetenv("SDL_RENDER_DRIVER");
        if (!window) {
            state.SkipWithError(err.c_str());
            return;
        }
        std::vector<engine::PlatformEvent> events;
        std::vector<double> deltas;
        if (spin)
            sleepThenSpin();
        else
            window->BeginFrame();
        timespec c0{}, c1{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        const auto t0 = Clock::now();
        for (int i = 0; i < 600; ++i) {
            deltas.push_back(spin ? sleepThenSpin() : window->BeginFrame());
            window->PollEvents(events);
            window->Clear();
            window->Present();
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        core = 100 * ((c1.tv_sec - c0.tv_sec) + (c1.tv_nsec - c0.tv_nsec) * 1e-9) / wall;
        double sum = 0, squares = 0;
        for (double d : deltas) sum += d;
        mean = sum / static_cast<double>(deltas.size());
        for (double d : deltas) squares += (d - mean) * (d - mean);
        spread = std::sqrt(squares / static_cast<double>(deltas.size()));
        low = *std::min_element(deltas.begin(), deltas.end());
        high = *std::max_element(deltas.begin(), deltas.end());
        state.SetIterationTime(wall);
    }
    state.counters["fps"] = 1 / mean;
    state.counters["spread_ms"] = spread * 1e3;
    state.counters["min_ms"] = low * 1e3;
    state.counters["max_ms"] = high * 1e3;
    state.counters["core_pct"] = core;
}
BENCHMARK(BM_WindowPacing)
    ->ArgName("sleep_then_spin")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- frames ----

// One frame of the whole loop: (run of base+extra frames - run of base frames) / extra frames. "units": in
// full-screen clears of the same surface (BM_ClearUnit at that size); "peak_rss_mb": the longer run's peak
// resident memory.
// Arg 0: a first launch (one farm, the welcome screen up), arg 1: five open, busy farms; second arg 1: the
// surface at 1080 x 1920 pixels instead of the default 540 x 960.
void BM_HeadlessFrame(benchmark::State& state)
{
    const bool fiveFarms = state.range(0) == 1;
    const bool fullSize = state.range(1) == 1;
    const double unit = fullSize ? ClearUnitSeconds(1080, 1920) : ClearUnitSeconds();
    const std::vector<std::string> size = fullSize ? std::vector<std::string>{"--size", "1080x1920"}
                                                   : std::vector<std::string>{};
    std::vector<double> peaks;
    constexpr long kBase = 300, kExtra = 1200;
    std::string started;
    double frameSeconds = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        TempFolder shortRun, longRun;
        Prepare(shortRun.Path(), fiveFarms);
        Prepare(longRun.Path(), fiveFarms);
        std::vector<std::string> shortArgs = size, longArgs = size;
        shortArgs.insert(shortArgs.end(), {"--frames", std::to_string(kBase)});
        longArgs.insert(longArgs.end(), {"--frames", std::to_string(kBase + kExtra)});
        RunTimes a = RunGame(shortRun.Path(), shortArgs, false);
        RunTimes b = RunGame(longRun.Path(), longArgs, false);
        const double frame = std::max(0.0, b.total - a.total) / kExtra;
        state.SetIterationTime(frame);
        frameSeconds += frame;
        frames.push_back(frame);
        peaks.push_back(b.peakResidentMb);
        started = b.startedLine + "; last " + b.lastSavedLine;
    }
    if (frameSeconds > 0) state.counters["fps"] = static_cast<double>(state.iterations()) / frameSeconds;
    state.counters["units"] = Median(frames) / unit;
    state.counters["peak_rss_mb"] = Median(peaks);
    state.SetLabel(started);
}
BENCHMARK(BM_HeadlessFrame)
    ->ArgNames({"five_farms", "full_size"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One frame of the whole loop with the loading screen up: the host never reports the attribution, so the
// screen stays for its 10 s wait once the bundles are in; both runs end inside that wait. "units" as above.
void BM_LoadingFrame(benchmark::State& state)
{
    const double unit = ClearUnitSeconds();
    constexpr long kBase = 120, kExtra = 300;
    std::vector<double> frames;
    for (auto _ : state) {
        TempFolder shortRun, longRun;
        auto run = [](const fs::path& data, long frames) {
            const fs::path host = data / "host.json";
            std::ofstream(host) << R"({"attribution": {"status": 1, "delayFrames": 100000}})";
            Launch launch;
            launch.args = {Program(), "--headless", "--data-dir", data.string(), "--assets", Assets(),
                           "--seed",  "7",          "--host",     host.string(), "--frames", std::to_string(frames)};
            launch.errFile = (data / "bench-stderr.txt").string();
            launch.requireStarted = false;
            RunTimes t = Run(launch);
            if (t.toStarted >= 0) throw std::runtime_error("the game started: the run left the loading screen");
            return t;
        };
        RunTimes a = run(shortRun.Path(), kBase);
        RunTimes b = run(longRun.Path(), kBase + kExtra);
        const double frame = std::max(0.0, b.total - a.total) / kExtra;
        state.SetIterationTime(frame);
        frames.push_back(frame);
    }
    state.counters["units"] = Median(frames) / unit;
}
BENCHMARK(BM_LoadingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
