// The program's command line: one argument per input line.
#include <sstream>

#include "FuzzSupport.h"
#include "app/ProgramOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input line becomes an empty argument, so those are tried as well.
    std::vector<std::string> args;
    std::istringstream lines{std::string(fuzz::Text(data, size))};
    std::string line;
    while (std::getline(lines, line)) args.push_back(line);
    ProgramOptions options;
    std::string error;
    // A refused command line must come with a message; a silent refusal traps.
    if (!ProgramOptions::Parse(args, options, error) && error.empty()) __builtin_trap();
    return 0;
}
