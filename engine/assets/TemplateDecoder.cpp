#include "engine/assets/TemplateDecoder.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {

void RegisterTemplateDecoder()
{
    // The check builds a trial instance in a world of its own (no hooks, no resolver, nothing shared), so it runs
    // on the loading threads next to the parsing: a bundle's templates are checked side by side, off the frame.
    AssetDecoders::Register(
        AssetType::Template,
        [](AssetData&& data) -> std::shared_ptr<Asset> {
            std::string source = data.bundle + ":" + data.name;
            if (auto* document = std::any_cast<nlohmann::json>(&data.prepared))
                return ObjectTemplate::Parse(std::move(*document), std::move(source), nullptr);
            return ObjectTemplate::ParseText(data.Text(), std::move(source), nullptr);
        },
        DecodeThread::Worker,
        [](AssetData& data) {
            data.prepared = ObjectTemplate::ParseDocument(data.Text(), data.bundle + ":" + data.name);
        });
}

}  // namespace engine
