#include "engine/assets/TemplateDecoder.h"

#include "engine/assets/AssetDecoders.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {

void RegisterTemplateDecoder()
{
    // Parsing builds a trial instance, which is main-thread work.
    AssetDecoders::Register(
        AssetType::Template,
        [](AssetData&& data) -> std::shared_ptr<Asset> {
            return ObjectTemplate::ParseText(data.Text(), data.bundle + ":" + data.name, nullptr);
        },
        DecodeThread::Main);
}

}  // namespace engine
