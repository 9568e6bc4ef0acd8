/*
 * Gives out the material that bears its bundle's name; it starts no read, so the caller loads the
 * bundle first and waits until it is ready.
 */
#include "resources/loaders/material_loader.h"

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;

MaterialLoader& MaterialLoader::Instance() {
    static MaterialLoader s_Instance;
    return s_Instance;
}

MaterialAsset* MaterialLoader::GetMaterial(std::string_view materialName) {
    AssetPack* pack = m_MaterialAssetLoader.Inner().GetAssetPack(materialName);
    if (!pack) {
        DebugEx::LogError("MaterialLoader GetMaterial, AssetBundle can not be null. key : " +
                          std::string(materialName));
        return nullptr;
    }
    // An object of another kind fails the cast and ends as null, logged like a missing one.
    auto* material = dynamic_cast<MaterialAsset*>(pack->GetAsset(materialName));
    if (!material)
        DebugEx::LogError("MaterialLoader GetMaterial, obj can not be null. key : " + std::string(materialName));
    return material;
}

}  // namespace Korvane::Qev::Loader
