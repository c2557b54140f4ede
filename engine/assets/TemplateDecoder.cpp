#include "engine/assets/TemplateDecoder.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {

void RegisterTemplateDecoder()
{
    // Checking a template builds a trial instance, which is main-thread work; reading its JSON text is not.
    AssetDecoders::Register(
        AssetType::Template,
        [](AssetData&& data) -> std::shared_ptr<Asset> {
            std::string source = data.bundle + ":" + data.name;
            if (auto* document = std::any_cast<nlohmann::json>(&data.prepared))
                return ObjectTemplate::Parse(std::move(*document), std::move(source), nullptr);
            return ObjectTemplate::ParseText(data.Text(), std::move(source), nullptr);
        },
        DecodeThread::Main,
        [](AssetData& data) {
            data.prepared = ObjectTemplate::ParseDocument(data.Text(), data.bundle + ":" + data.name);
        });
}

}  // namespace engine
