// The game's asset loaders pointed at a packed content's folders, as the start-up component points them.
#pragma once

#include <string>

#include "resources/data/data_files.h"
#include "resources/loaders/ani_loader.h"
#include "resources/loaders/asset_loader.h"
#include "resources/loaders/material_loader.h"
#include "resources/loaders/model_loader.h"
#include "resources/loaders/stage_loaders.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Tests {

/// The loaders on the folders of the package at app (ending in a separator), as the start-up component sets them.
inline void InitPackageLoaders(const std::string& app) {
    using namespace Loader;
    SceneLoader::Instance().InitSceneLoader(app + AssetBundleDir::BUNDLE_PATH_STAGE);
    BoneLoader::Instance().InitBoneLoader(app + AssetBundleDir::BUNDLE_PATH_BONE);
    AtlasLoader::Instance().InitAtlasLoader(app + AssetBundleDir::BUNDLE_PATH_ATLAS);
    BlockLoader::Instance().InitBlockLoader(app + AssetBundleDir::BUNDLE_PATH_BLOCK);
    AniLoader::Instance().InitAniLoader(app + AssetBundleDir::BUNDLE_PATH_ANIMATION);
    ModelLoader::Instance().InitModelLoader(app + AssetBundleDir::BUNDLE_PATH_MODEL);
    EffectLoader::Instance().InitEffectLoader(app + AssetBundleDir::BUNDLE_PATH_EFFECT);
    TextureLoader::Instance().InitTextureLoader(app + AssetBundleDir::BUNDLE_PATH_TEXTURE);
    ShaderLoader::Instance().InitShaderLoader(app + AssetBundleDir::BUNDLE_PATH_SHADER);
    TemplateLoader::Instance().InitTemplateLoader(app + AssetBundleDir::BUNDLE_PATH_TEMPLATE());
    MonsterLoader::Instance().InitMonsterLoader(app + AssetBundleDir::BUNDLE_PATH_MONSTER);
    AmmoLoader::Instance().InitBoxLoader(app + AssetBundleDir::BUNDLE_PATH_AMMO);
    MaterialLoader::Instance().InitMaterialLoader(app + AssetBundleDir::BUNDLE_PATH_MATERIAL);
}

}  // namespace Korvane::Qev::Tests
