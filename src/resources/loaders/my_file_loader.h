// Per-role files exchanged with the image server by HTTP form posts: role images and building files. The loader
// downloads a file into memory and into a local cache folder, revalidates a cached copy by its MD5 digest, keeps
// one reference-counted entry per file, and uploads images and byte files. A class-wide singleton that owns its
// entries and a scene object carrying its pooled task hosts. Main thread only; tasks are stepped once a frame.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/task_host.h"
#include "core/events/callback.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Loader {

enum class MyFileType : std::uint8_t { None = 0, Image = 1, BuildingFile = 2, Max = 3 };

std::string_view MyFileTypeName(MyFileType type);

/// The identity of one file.
struct FileLoaderKeyPack {
    std::int64_t m_nRoleID = 0;
    MyFileType m_eFileType = MyFileType::None;
    std::string m_strFileType;       // the kind's number in decimal
    std::string m_strFileName;       // chosen by the caller, without extension
    std::string m_strMD5;            // lower-case hexadecimal digest sent to the server
    std::int64_t m_nFileLength = 0;  // bytes to store and announce; 0 = all
    std::string m_Extension;
    std::string m_strFullName;  // the key: role id _ kind number _ file name

    FileLoaderKeyPack() = default;
    FileLoaderKeyPack(std::int64_t nRoleID, MyFileType eFileType, std::string strFileName, std::string strMD5,
                      std::int64_t fileLength);
    const std::string& FileFullName() const { return m_strFullName; }
    /// Role id _ kind member name _ name; nothing uses it as a key.
    static std::string FileFullNmae(std::int64_t nRoleID, MyFileType eFileType, std::string_view strImageName);
};

/// One loaded file.
struct MyFileInfoPack {
    Engine::Bytes m_Bytes;
    bool m_isLoadFinish = false;
    std::int32_t m_nAssetRefer = 1;
    /// The texture decoded from m_Bytes; none when they are not an image.
    std::unique_ptr<TextureAsset> m_Texture;
    Engine::Ref<Common::SingleTaskHost> m_SingleTaskHost;
    Common::Callback<FileLoaderKeyPack> m_CallBack;
};

class MyFileLoader {
public:
    static constexpr std::string_view RESULT_HEADER = "result";  // "RESULT", as header names arrive lower-cased

    static MyFileLoader& Instance();
    MyFileLoader() = default;
    ~MyFileLoader();
    MyFileLoader(const MyFileLoader&) = delete;
    MyFileLoader& operator=(const MyFileLoader&) = delete;

    void InitFileLoader(std::string strLoaderName, std::string assetDir, std::string assetCacheDir,
                        std::string serverUrl);
    /// Loads a file (cache, then server) and calls callback(keyPack) when done.
    void LoadFileAsync(const FileLoaderKeyPack& keyPack, Common::Callback<FileLoaderKeyPack> callback);
    MyFileInfoPack* GetFileInfoPack(const FileLoaderKeyPack& keyPack);
    void ReleaseFile(const FileLoaderKeyPack& keyPack);
    Engine::Task<> UploadImageSync(FileLoaderKeyPack keyPack, Engine::Bytes imageBytes,
                                   Common::Callback<FileLoaderKeyPack, bool> callBack);
    Engine::Task<> UploadBytesFileSync(FileLoaderKeyPack keyPack, Engine::Bytes fileBytes,
                                       Common::Callback<FileLoaderKeyPack, bool> callBack);
    void SaveAsLocalFile(const Engine::Bytes& photoBytes, const FileLoaderKeyPack& keyPack);
    void DeleteLocalFile(const FileLoaderKeyPack& keyPack);
    static std::string GetFileLocalDir(std::string_view assetDir, std::int64_t roleId, std::string_view fileType);
    /// The cache path of a file; none when its name would leave the cache folder.
    std::optional<std::string> LocalPath(const FileLoaderKeyPack& keyPack) const;

    /// The server id sent with every request.

private:
    Common::SingleTaskHost* GetAssetLoadHost(const std::string& strKey);
    void ReleaseDownLoadHost(const std::string& strKey);
    Engine::Task<> LoadFileSync(FileLoaderKeyPack keyPack);
    Engine::Task<> DownloadFileSync(FileLoaderKeyPack keyPack);
    Engine::Task<> LoadLocalFileSync(FileLoaderKeyPack keyPack, std::string address);
    Engine::Task<> Upload(FileLoaderKeyPack keyPack, std::string url, Engine::HttpFilePart part,
                          std::string_view errorText, Common::Callback<FileLoaderKeyPack, bool> callBack);
    Engine::HttpFields DownloadForm(const FileLoaderKeyPack& keyPack) const;

    Engine::Ref<Engine::GameObject> m_objLoaderHost;
    std::map<std::string, std::shared_ptr<MyFileInfoPack>, std::less<>> m_FileMapper;
    std::string m_AssetDir;
    std::string m_ServerUrl;
    std::string m_AssetCacheDir;
    std::deque<Engine::Ref<Common::SingleTaskHost>> m_qHostInFree;
};

}  // namespace Korvane::Qev::Loader
