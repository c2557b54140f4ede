// simulate [--hours H] [--seed N] DOCUMENT
// Runs the economy of a configuration document with a greedy player and
// prints one row per player level reached.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/simulate/Simulator.h"

namespace {

const char* const Usage = "usage: simulate [--hours H] [--seed N] DOCUMENT";

// Returns the exit status for main to pass on. The message goes to standard error, which keeps the
// table output apart.
int BadUsage(const std::string& why)
{
    std::cerr << "simulate: " << why << " (" << Usage << ")\n";
    return 2;
}

// Leaves `hours` untouched on failure, so the default survives.
bool ParseHours(const std::string& text, double& hours)
{
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "1.5" passes, "2h" does not. strtod also accepts "inf" and
    // "nan", which isfinite turns away.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0 || value > 10000)
        return false;
    hours = value;
    return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& seed)
{
    // strtoull accepts a minus sign and wraps, which would turn "-1" into 18446744073709551615.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    seed = value;
    return true;
}

}  // namespace

// Exit status 0 means done or help shown, 2 bad options or a document that is unreadable or
// rejected, and 1 another failure during the run.
int main(int argc, char** argv)
{
    SimulationOptions options;
    std::string document;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage << "\n";
            return 0;
        }
        if (arg == "--hours" || arg == "--seed") {
            if (i + 1 >= argc) return BadUsage(arg + " needs a value");
            // Takes the next argument whatever it looks like, so "--hours --seed" fails as a bad
            // number.
            std::string value = argv[++i];
            if (arg == "--hours" && !ParseHours(value, options.hours))
                return BadUsage("--hours takes a positive number of hours, not '" + value + "'");
            if (arg == "--seed" && !ParseSeed(value, options.seed))
                return BadUsage("--seed takes a whole number, not '" + value + "'");
            continue;
        }
        // A lone "-" is not an option and is taken as the document's name.
        if (arg.size() > 1 && arg[0] == '-') return BadUsage("unknown option '" + arg + "'");
        if (!document.empty()) return BadUsage("one document only");
        document = arg;
    }
    if (document.empty()) return BadUsage("no document given");

    std::ifstream file(document, std::ios::binary);
    if (!file) {
        std::cerr << "simulate: cannot read " << document << "\n";
        return 2;
    }
    std::ostringstream text;
    // An empty file leaves the text empty; RunSimulation then judges it like any other document.
    text << file.rdbuf();

    try {
        // The header waits for the first row, so a rejected document prints
        // its error alone.
        bool headed = false;
        // Rows are printed as they are reached, so those already shown remain if the run fails
        // later.
        SimulationResult result = RunSimulation(text.str(), options, [&headed](const LevelRow& row) {
            if (!headed) std::cout << TableHeader() << "\n";
            headed = true;
            std::cout << FormatRow(row) << "\n";
        });
        // A run without a level-up still gets its header above the summary.
        if (!headed) std::cout << TableHeader() << "\n";
        std::cout << FormatSummary(result) << "\n";
    } catch (const SimulationError& e) {
        std::cout.flush();
        std::cerr << "simulate: " << document << " rejected: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        // SimulationError also derives from std::exception, so its handler has to stay first to
        // keep status 2.
        std::cerr << "simulate: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
