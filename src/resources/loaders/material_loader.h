// Material bundles: MaterialLoader gives the material that bears its bundle's name, not the bundle's main
// object. A class-wide singleton owning its AssetLoader. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Loader {

class MaterialLoader {
public:
    static MaterialLoader& Instance();
    void InitMaterialLoader(std::string strBundlePath) { m_MaterialAssetLoader.Init(std::move(strBundlePath)); }
    Engine::Task<> LoadMaterialSync(std::string materialName) {
        return m_MaterialAssetLoader.LoadSync(std::move(materialName));
    }
    void LoadMaterialaAsync(const std::string& materialName, Common::Callback<std::string> callBack) {
        m_MaterialAssetLoader.LoadAsync(materialName, std::move(callBack));
    }
    /// The object named materialName inside the bundle of that name.
    MaterialAsset* GetMaterial(std::string_view materialName);
    void UnloadMaterial(std::string_view materialName) { m_MaterialAssetLoader.Unload(materialName); }
    void UnloadMaterial(std::string_view materialName, const Common::Callback<std::string>& callBack) {
        m_MaterialAssetLoader.Unload(materialName, callBack);
    }
    AssetLoader& Inner() { return m_MaterialAssetLoader.Inner(); }

private:
    TypedAssetLoader<MaterialAsset> m_MaterialAssetLoader{"MaterialLoader", AssetBundleType::Material};
};

}  // namespace Korvane::Qev::Loader
