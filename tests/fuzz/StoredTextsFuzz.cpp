// The stored texts of the key-value store: "key|text" lines become the store under the shipped configuration
// (with short level tables), which then starts and plays a little. Every stored value has to be read safely whatever its text.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"

namespace {

// Every list cut to its first three entries: farms, buffs, awards and their levels, each kind still there.
nlohmann::json Shortened(const nlohmann::json& value)
{
    if (value.is_array()) {
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < value.size() && i < 3; ++i) list.push_back(Shortened(value[i]));
        return list;
    }
    if (!value.is_object()) return value;
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, item] : value.items()) object[key] = Shortened(item);
    return object;
}

// Read once, with short level tables: reading the whole shipped document took most of each run, and the stored
// texts are what is fuzzed here. The shipped document itself when the shortened one is refused.
const ConfigReader::Document& ShippedConfig()
{
    static const std::shared_ptr<const ConfigReader::Document> document = [] {
        std::ifstream in(POND_FUZZ_CONFIG);
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        try {
            auto shortened = ConfigReader::Parse(Shortened(nlohmann::json::parse(text)).dump());
            fuzz::ModelSandbox sandbox;
            FishRunner::CreateFromDocument(*shortened);
            return shortened;
        } catch (const std::exception&) {
            return ConfigReader::Parse(text);
        }
    }();
    return *document;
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
    FishRunner& runner = FishRunner::CreateFromDocument(ShippedConfig());
    fuzz::Play(runner, 20);
    return 0;
}
