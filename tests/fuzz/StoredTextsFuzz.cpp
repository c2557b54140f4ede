// The stored texts of the key-value store: "key|text" lines become the store under the shipped configuration,
// which then starts and plays. Every stored value has to be read safely whatever its text.
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"

namespace {
const std::string& ShippedConfig()
{
    static const std::string text = [] {
        std::ifstream in(POND_FUZZ_CONFIG);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ModelSandbox sandbox;
    std::istringstream lines{std::string(fuzz::Text(data, size))};
    std::string line;
    while (std::getline(lines, line)) {
        const auto bar = line.find('|');
        if (bar != std::string::npos) sandbox.stored[line.substr(0, bar)] = line.substr(bar + 1);
    }
    FishRunner& runner = FishRunner::CreateFromJson(ShippedConfig());
    fuzz::Play(runner, 60);
    return 0;
}
