// The typed-loader family once: an AssetLoader of one fixed kind and host-object name with a waiting load, a
// calling-back load, an unload (with or without a callback to withdraw) and a getter typed as the kind. Each typed
// loader owns one or more of these. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "resources/loaders/asset_loader.h"

namespace Korvane::Qev::Loader {

/// One inner loader of a fixed kind and host-object name, whose getter gives the main object as T.
template <class T>
class TypedAssetLoader {
public:
    TypedAssetLoader(std::string_view hostName, AssetBundleType kind)
        : m_strHostName(hostName), m_strExtension(AssetBundleExtension(kind)) {}

    void Init(std::string strBundlePath) { m_loader.InitLoader(m_strHostName, std::move(strBundlePath)); }
    /// Runs the inner waiting load as a nested step: a ready bundle ends it within the frame it started.
    Engine::Task<> LoadSync(std::string name, bool bResident = false) {
        co_await m_loader.LoadAssetSync(std::move(name), m_strExtension, bResident);
    }
    void LoadAsync(const std::string& name, Common::Callback<std::string> callBack, bool bResident = false) {
        m_loader.LoadAsset(name, m_strExtension, {}, bResident, std::move(callBack));
    }
    bool Unload(std::string_view name, const Common::Callback<std::string>& callBack = {}) {
        return m_loader.ReleaseAsset(name, callBack, false);
    }
    /// The main object as T; null while missing, loading or failed, or when it is of another kind.
    T* Get(std::string_view name) { return dynamic_cast<T*>(m_loader.GetMainAsset(name)); }

    AssetLoader& Inner() { return m_loader; }
    const std::string& Extension() const { return m_strExtension; }

private:
    std::string m_strHostName;
    std::string m_strExtension;
    AssetLoader m_loader;
};

}  // namespace Korvane::Qev::Loader
