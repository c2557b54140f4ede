#include "tools/packer/Packer.h"

#include <exception>

#include "app/GameComponents.h"
#include "engine/render/Mesh.h"
#include "tools/packer/SkeletonCheck.h"

// Templates are checked against the component registry of this process, filled the same way the game fills it at
// start-up (with the game's content rules), so a template naming an unknown component or field fails the build;
// meshes are parsed as the game parses them.
int main(int argc, char** argv)
{
    RegisterAllComponents();
    packer::AddValidator(engine::AssetType::SkeletonData,
                         [](const packer::SourceAsset& asset, const packer::Content& content,
                            packer::Diagnostics& out) { packer::CheckSkeletonAsset(asset, content, out); });
    packer::AddValidator(engine::AssetType::Template,
                         [](const packer::SourceAsset& asset, const packer::Content& content,
                            packer::Diagnostics& out) { packer::CheckSkeletonUses(asset, content, out); });
    packer::AddValidator(engine::AssetType::Mesh,
                         [](const packer::SourceAsset& asset, const packer::Content&, packer::Diagnostics& out) {
                             try {
                                 engine::Mesh::Parse(std::string_view(reinterpret_cast<const char*>(asset.bytes.data()),
                                                                      asset.bytes.size()),
                                                     asset.bundle, asset.name);
                             } catch (const std::exception& e) {
                                 out.Error(asset.shownFile, "", e.what());
                             }
                         });
    return packer::RunPacker(argc, argv);
}
