// The real program, headless, as a child process with the real packed content and a data folder of its own:
//   start-up: from launch to the "started" milestone (the main screen open, the first interactive frame),
//             for a first launch and for a player with five open farms;
//   frame:    one frame of the full loop (input, host bridge, world step, five busy farms, drawing, saves),
//             taken as the difference of two runs of different lengths divided by the extra frames, so
//             start-up and shut-down cancel out.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ProgressSet.h"
#include "engine/platform/PreferenceStore.h"

#if !defined(POND_PROGRAM) || !defined(POND_ASSETS) || !defined(POND_CONFIG_FILE)
#error "POND_PROGRAM, POND_ASSETS and POND_CONFIG_FILE must be defined by the build"
#endif

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct RunTimes {
    double toStarted = -1;  // seconds from launch to the "started" line; -1 if it never came
    double total = 0;  // seconds from launch to exit
    std::string startedLine;
    std::string lastSavedLine;  // the last "saved" milestone: shows the farms earned while the run went on
};

// Runs the program with its standard output on a pipe (read line by line as it comes) and its standard error
// in a file of the data folder. With `stopWhenStarted` the child is asked to quit (SIGTERM, a clean exit) as
// soon as the game has started.
RunTimes RunGame(const fs::path& data, const std::vector<std::string>& extra, bool stopWhenStarted)
{
    std::vector<std::string> args = {POND_PROGRAM, "--headless", "--data-dir", data.string(),
                                     "--assets",   POND_ASSETS,  "--seed",     "7"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    const std::string errFile = (data / "bench-stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    RunTimes times;
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + POND_PROGRAM);
    }
    FILE* in = fdopen(out[0], "r");
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t n;
    while ((n = getline(&line, &capacity, in)) > 0) {
        if (times.toStarted < 0 && std::string_view(line, static_cast<size_t>(n)).rfind("started ", 0) == 0) {
            times.toStarted = std::chrono::duration<double>(Clock::now() - start).count();
            times.startedLine.assign(line, static_cast<size_t>(n) - (line[n - 1] == '\n' ? 1 : 0));
            if (stopWhenStarted) kill(pid, SIGTERM);
        }
        if (std::string_view(line, static_cast<size_t>(n)).rfind("saved ", 0) == 0)
            times.lastSavedLine.assign(line, static_cast<size_t>(n) - (line[n - 1] == '\n' ? 1 : 0));
    }
    free(line);
    fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    times.total = std::chrono::duration<double>(Clock::now() - start).count();
    if (times.toStarted < 0) throw std::runtime_error("the game did not start; see " + errFile);
    return times;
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
    }
    return folder.Path();
}

void Prepare(const fs::path& data, bool fiveFarms)
{
    if (!fiveFarms) return;
    for (const auto& file : fs::directory_iterator(FiveFarmsTemplate()))
        fs::copy(file.path(), data / file.path().filename(), fs::copy_options::overwrite_existing);
}

// Arg 0: a first launch (empty data folder); arg 1: five open farms.
void BM_StartupToFirstFrame(benchmark::State& state)
{
    const bool fiveFarms = state.range(0) == 1;
    std::string started;
    for (auto _ : state) {
        TempFolder data;
        Prepare(data.Path(), fiveFarms);
        RunTimes t = RunGame(data.Path(), {"--seconds", "600"}, true);
        state.SetIterationTime(t.toStarted);
        started = t.startedLine;
    }
    state.SetLabel(started);
}
BENCHMARK(BM_StartupToFirstFrame)
    ->ArgName("five_farms")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One frame of the whole loop: (run of base+extra frames - run of base frames) / extra frames.
// Arg 0: a first launch (one farm, the welcome screen up), arg 1: five open, busy farms.
void BM_HeadlessFrame(benchmark::State& state)
{
    const bool fiveFarms = state.range(0) == 1;
    constexpr long kBase = 300, kExtra = 1200;
    std::string started;
    double frameSeconds = 0;
    for (auto _ : state) {
        TempFolder shortRun, longRun;
        Prepare(shortRun.Path(), fiveFarms);
        Prepare(longRun.Path(), fiveFarms);
        RunTimes a = RunGame(shortRun.Path(), {"--frames", std::to_string(kBase)}, false);
        RunTimes b = RunGame(longRun.Path(), {"--frames", std::to_string(kBase + kExtra)}, false);
        const double frame = std::max(0.0, b.total - a.total) / kExtra;
        state.SetIterationTime(frame);
        frameSeconds += frame;
        started = b.startedLine + "; last " + b.lastSavedLine;
    }
    if (frameSeconds > 0) state.counters["fps"] = static_cast<double>(state.iterations()) / frameSeconds;
    state.SetLabel(started);
}
BENCHMARK(BM_HeadlessFrame)
    ->ArgName("five_farms")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
