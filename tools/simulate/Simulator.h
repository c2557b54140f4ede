#pragma once
// Headless economy run: loads a configuration document, ticks the model at a
// fixed step with a simple greedy player, and records one row per player
// level reached. Used by the simulate tool and by the content tests.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct SimulationOptions {
    double hours = 6.0;
    std::uint64_t seed = 1;
    int stepsPerSecond = 60;
    // A water tap on the newest open farm this often (game seconds); 0: none.
    double tapPeriod = 10.0;
};

struct LevelRow {
    std::int32_t level = 0;
    double time = 0;  // game seconds
    double money = 0;
    double moneyPerMinute = 0;  // earned in the last game minute, level-up and online awards left out
    std::int32_t openFarms = 0;
};

struct SimulationResult {
    std::vector<LevelRow> rows;
    double firstUpgradeTime = -1;  // game seconds; -1 when nothing was bought
    std::string firstUpgradeId;
    std::int32_t upgrades = 0;
    double longestWait = 0;  // game seconds between two purchases, at most
    double longestWaitStart = 0;  // when that wait began
    double endTime = 0;
    double endMoney = 0;
    std::int32_t endLevel = 0;
    std::int32_t endOpenFarms = 0;
};

class SimulationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs the document; throws SimulationError when the document is rejected.
// `onRow`, when set, sees each row as soon as it is reached.
SimulationResult RunSimulation(const std::string& documentText, const SimulationOptions& options,
                               const std::function<void(const LevelRow&)>& onRow = {});

// "h:mm:ss" of game seconds.
std::string FormatGameTime(double seconds);
// The table's header and one line per row, as the tool prints them.
std::string TableHeader();
std::string FormatRow(const LevelRow& row);
std::string FormatSummary(const SimulationResult& result);
