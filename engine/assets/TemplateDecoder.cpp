#include "engine/assets/TemplateDecoder.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/assets/ContentCheck.h"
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
            auto* document = std::any_cast<nlohmann::json>(&data.prepared);
            std::shared_ptr<ObjectTemplate> parsed =
                document ? ObjectTemplate::Parse(std::move(*document), std::move(source), nullptr)
                         : ObjectTemplate::ParseText(data.Text(), std::move(source), nullptr);
            // What the content rules read, put together here beside the parsing rather than when the bundle is
            // stored.
            if (parsed && ContentRules::HasTemplateRule(data.name)) {
                const std::set<std::string> fields = ContentRules::FieldsRead(data.name);
                parsed->KeepCheckDocument(TemplateDocument(*parsed, &fields));
            }
            return parsed;
        },
        DecodeThread::Worker,
        [](AssetData& data) {
            data.prepared = ObjectTemplate::ParseDocument(data.Text(), data.bundle + ":" + data.name);
        });
}

}  // namespace engine
