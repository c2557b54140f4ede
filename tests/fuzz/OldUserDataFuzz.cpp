// The parser of the older storage file "userData.log".
#include <sstream>

#include "FuzzSupport.h"
#include "app/OldUserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in{std::string(fuzz::Text(data, size))};
    const OldUserDataParse parsed = ParseOldUserData(in);
    // No parsed key or value may contain a bar; one that does traps, so the fuzzer records the
    // input as a crash.
    for (const auto& [key, value] : parsed.entries)
        if (key.find('|') != std::string::npos || value.find('|') != std::string::npos) __builtin_trap();
    return 0;
}
