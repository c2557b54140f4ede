// The configuration reader, then a stretch of play on every document it accepts.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ModelSandbox sandbox;
    FishRunner* runner = nullptr;
    try {
        runner = &FishRunner::CreateFromJson(std::string(fuzz::Text(data, size)));
    } catch (const ConfigError&) {
        return 0;
    }
    fuzz::Play(*runner, 120);
    return 0;
}
