/*
 * Loads and uploads players' files over HTTP, with a copy in memory while referenced and a cache
 * on disk. LoadFileAsync makes an entry in m_FileMapper and runs LoadFileSync on a pooled task
 * host; that reads the cached copy, sends its MD5 digest to the server and takes new bytes only
 * when the answer says so. Uploads bypass the entries but write the same cache on success.
 * InitFileLoader has to come first, since it sets the folders, the server address and the object
 * that carries the hosts.
 */
#include "resources/loaders/my_file_loader.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "core/common/crypto.h"
#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "systems/login/login_logic.h"

namespace Korvane::Qev::Loader {

using Common::DebugEx;
namespace fs = std::filesystem;

namespace {

constexpr std::int32_t WARN_NO_ENTRY = 2018501;
constexpr std::int32_t WARN_ALREADY_HOSTED = 2018502;
constexpr std::uint8_t RESULT_SUCCESS = 1;
constexpr std::uint8_t RESULT_SUCCESS_REPLACED = 2;

// Letters, digits and "-_.~" pass unchanged; each other byte becomes "%" and two hex digits, so a
// space (0x20) gives "%20". The loop variable is unsigned because a negative char would be invalid
// for isalnum and index HEX out of range.
std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

/// The server's answer: the "RESULT" header as an unsigned decimal byte; none when absent or not a number.
std::optional<std::uint8_t> ReadResult(const Engine::HttpRequest& request) {
    const auto headers = request.Headers();
    const auto it = headers.find(std::string(MyFileLoader::RESULT_HEADER));
    if (it == headers.end()) return std::nullopt;
    std::uint8_t value = 0;
    const std::string& text = it->second;
    // The number must fill the whole header and fit a byte: "2" gives 2, while "2x" stops early,
    // "256" overflows and an empty text has no digits, so these three give none.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// A caller's file name stays inside its folder: no separators and no parent steps.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

/// The image in downloaded bytes; building files and broken images give none.
std::unique_ptr<TextureAsset> DecodeImage(const Engine::Bytes& bytes) {
    // The error text is dropped, so bytes that are no image, such as a building file, leave an
    // empty texture without a log entry.
    std::string error;
    return Engine::Texture2D::FromPng(std::as_bytes(std::span(bytes)), error);
}

}  // namespace

std::string_view MyFileTypeName(MyFileType type) {
    switch (type) {
        case MyFileType::None:
            return "None";
        case MyFileType::Image:
            return "Image";
        case MyFileType::BuildingFile:
            return "BuildingFile";
        case MyFileType::Max:
            return "Max";
    }
    // Reached only by a value outside the enumerators; without a default in the switch, compilers
    // can warn when a member is added.
    return "Max";
}

// m_strFullName is the key of m_FileMapper: role 42, a type numbered 1 and the name "face" give
// "42_1_face". Digest and length are not part of it, so packs differing only in those share one
// entry. It is built from members already filled from the moved parameters, so m_strFileType and
// m_strFileName must stay declared before it.
FileLoaderKeyPack::FileLoaderKeyPack(std::int64_t nRoleID, MyFileType eFileType, std::string strFileName,
                                     std::string strMD5, std::int64_t fileLength)
    : m_nRoleID(nRoleID),
      m_eFileType(eFileType),
      m_strFileType(std::to_string(static_cast<int>(eFileType))),
      m_strFileName(std::move(strFileName)),
      m_strMD5(std::move(strMD5)),
      m_nFileLength(fileLength),
      m_Extension(eFileType == MyFileType::BuildingFile ? "bytes" : "jpg"),
      m_strFullName(std::to_string(nRoleID) + "_" + m_strFileType + "_" + m_strFileName) {}

// Puts the type's name where m_strFullName has its number, so the result is not a key of
// m_FileMapper.
std::string FileLoaderKeyPack::FileFullNmae(std::int64_t nRoleID, MyFileType eFileType, std::string_view strImageName) {
    return std::to_string(nRoleID) + "_" + std::string(MyFileTypeName(eFileType)) + "_" + std::string(strImageName);
}

MyFileLoader& MyFileLoader::Instance() {
    static MyFileLoader s_Instance;
    return s_Instance;
}

// The singleton is destroyed at program exit, when the engine may already be gone; its objects
// must not be touched then. Tasks are stopped first because they use this loader.
MyFileLoader::~MyFileLoader() {
    if (!Engine::Runtime::Exists()) return;
    for (auto& [key, pack] : m_FileMapper)
        if (Common::SingleTaskHost* host = pack->m_SingleTaskHost.Get()) host->StopAllTasks();
    if (Engine::GameObject* host = m_objLoaderHost.Get()) Engine::GameObject::Destroy(*host);
}

void MyFileLoader::InitFileLoader(std::string strLoaderName, std::string assetDir, std::string assetCacheDir,
                                  std::string serverUrl) {
    m_AssetDir = std::move(assetDir);
    m_ServerUrl = std::move(serverUrl);
    m_AssetCacheDir = std::move(assetCacheDir);
    m_objLoaderHost = &Engine::GameObject::Create(std::move(strLoaderName), AssetLoader::LoaderRoot().GetTransform());
}

std::string MyFileLoader::GetFileLocalDir(std::string_view assetDir, std::int64_t roleId, std::string_view fileType) {
    return std::string(assetDir) + std::to_string(roleId) + "/" + std::string(fileType) + "/";
}

// With the cache folder "Cache/", role 42, an image type numbered 1 and the name "face", the path
// is "Cache/42/1/42_1_face.jpg"; the folder must end in "/". A name that is not plain gives none,
// and callers then leave the disk alone.
std::optional<std::string> MyFileLoader::LocalPath(const FileLoaderKeyPack& keyPack) const {
    if (!IsPlainName(keyPack.m_strFileName)) return std::nullopt;
    return GetFileLocalDir(m_AssetCacheDir, keyPack.m_nRoleID, keyPack.m_strFileType) + keyPack.m_strFullName + "." +
           keyPack.m_Extension;
}

// A known file is not downloaded again, even if keyPack has another digest; the call adds a
// reference and either calls back at once, before returning, or joins the waiting callbacks.
// Callbacks also run after a failed load, so they have to check the entry for data.
void MyFileLoader::LoadFileAsync(const FileLoaderKeyPack& keyPack, Common::Callback<FileLoaderKeyPack> callback) {
    if (const auto it = m_FileMapper.find(keyPack.m_strFullName); it != m_FileMapper.end()) {
        MyFileInfoPack& pack = *it->second;
        ++pack.m_nAssetRefer;
        if (pack.m_isLoadFinish)
            callback(keyPack);
        else
            pack.m_CallBack += callback;
        return;
    }
    auto pack = std::make_shared<MyFileInfoPack>();
    pack->m_CallBack += callback;
    // The entry must be in the map before the next steps: GetAssetLoadHost and LoadFileSync both
    // look it up by key.
    m_FileMapper.emplace(keyPack.m_strFullName, pack);
    if (Common::SingleTaskHost* host = GetAssetLoadHost(keyPack.m_strFullName))
        host->StartTask(LoadFileSync(keyPack));
    else
        DebugEx::LogError("MyFileLoader LoadFileAsync, no task host for the download of " + keyPack.m_strFullName);
}

MyFileInfoPack* MyFileLoader::GetFileInfoPack(const FileLoaderKeyPack& keyPack) {
    const auto it = m_FileMapper.find(keyPack.m_strFullName);
    return it == m_FileMapper.end() ? nullptr : it->second.get();
}

// Gives an entry its one task host, from the pool if possible, else newly added to the host
// object. Null when the entry is missing, already has a host, or the host object is gone.
Common::SingleTaskHost* MyFileLoader::GetAssetLoadHost(const std::string& strKey) {
    const auto it = m_FileMapper.find(strKey);
    if (it == m_FileMapper.end()) {
        DebugEx::LogWarning("MyFileLoader GetAssetLoadHost, no file entry for " + strKey, WARN_NO_ENTRY);
        return nullptr;
    }
    if (it->second->m_SingleTaskHost) {
        DebugEx::LogWarning("MyFileLoader GetAssetLoadHost, the file entry already has a host: " + strKey,
                            WARN_ALREADY_HOSTED);
        return nullptr;
    }
    Common::SingleTaskHost* host = nullptr;
    // Pooled hosts may have been destroyed meanwhile; those come out as null and are thrown away.
    while (!host && !m_qHostInFree.empty()) {
        host = m_qHostInFree.front().Get();
        m_qHostInFree.pop_front();
    }
    if (!host) {
        Engine::GameObject* object = m_objLoaderHost.Get();
        if (!object) return nullptr;
        host = &object->AddComponent<Common::SingleTaskHost>();
    }
    it->second->m_SingleTaskHost = host;
    return host;
}

void MyFileLoader::ReleaseDownLoadHost(const std::string& strKey) {
    const auto it = m_FileMapper.find(strKey);
    if (it == m_FileMapper.end()) return;
    Common::SingleTaskHost* host = it->second->m_SingleTaskHost.Get();
    it->second->m_SingleTaskHost.Reset();
    if (!host) return;
    // Tasks end before the host returns to the pool, so the next file does not share it with an
    // old download.
    host->StopAllTasks();
    m_qHostInFree.emplace_back(host);
}

// Dropping the last reference also stops a download still running, whose callbacks then do not
// run. The host is released before the erase because ReleaseDownLoadHost finds it through the
// entry.
void MyFileLoader::ReleaseFile(const FileLoaderKeyPack& keyPack) {
    const auto it = m_FileMapper.find(keyPack.m_strFullName);
    if (it == m_FileMapper.end()) return;
    if (--it->second->m_nAssetRefer > 0) return;
    ReleaseDownLoadHost(keyPack.m_strFullName);
    it->second->m_Texture.reset();
    it->second->m_Bytes.clear();
    m_FileMapper.erase(it);
}

Engine::Task<> MyFileLoader::LoadFileSync(FileLoaderKeyPack keyPack) {
    // Holding the pack by shared pointer keeps it valid even if ReleaseFile erases the entry
    // during a wait. The entry must exist at the start, as at throws otherwise.
    const std::shared_ptr<MyFileInfoPack> pack = m_FileMapper.at(keyPack.m_strFullName);
    const std::optional<std::string> path = LocalPath(keyPack);
    std::error_code ec;
    if (path && fs::exists(*path, ec)) {
        co_await LoadLocalFileSync(keyPack, "file:///" + *path);
        // A cached copy that could not be read sends no digest, so the server sends the file again.
        keyPack.m_strMD5 = pack->m_Bytes.empty() ? std::string() : Common::MD5Helper::GetMD5Bytes(pack->m_Bytes);
    }
    // The server is asked even when a cached copy was read; if the request fails, the cached bytes
    // stay in the entry.
    co_await DownloadFileSync(keyPack);
    // Set before the callbacks run, so one that loads the same file again is called at once
    // instead of joining a chain already under way. The chain is copied so that changes to
    // m_CallBack do not affect this run.
    pack->m_isLoadFinish = true;
    const Common::Callback<FileLoaderKeyPack> chain = pack->m_CallBack;
    chain(keyPack);
}

Engine::Task<> MyFileLoader::LoadLocalFileSync(FileLoaderKeyPack keyPack, std::string address) {
    const auto read = Engine::Files::ReadAsync(address);
    while (!read->IsDone()) co_await Engine::NextFrame{};
    if (!read->Error().empty()) {
        DebugEx::LogError("MyFileLoader LoadLocalFileSync, Load local file failed." + read->Error());
        co_return;
    }
    // The read spans frames, so the entry is looked up only now and may have been released.
    if (MyFileInfoPack* pack = GetFileInfoPack(keyPack)) {
        pack->m_Bytes = read->Data();
        pack->m_Texture = DecodeImage(pack->m_Bytes);
    }
}

Engine::HttpFields MyFileLoader::DownloadForm(const FileLoaderKeyPack& keyPack) const {
    return {{"roleid", std::to_string(keyPack.m_nRoleID)},
            {"serverid", std::to_string(Logic::Login::LoginLogic::s_ServerId)},
            {"typeid", keyPack.m_strFileType},
            {"name", keyPack.m_strFileName},
            {"md5", keyPack.m_strMD5}};
}

Engine::Task<> MyFileLoader::DownloadFileSync(FileLoaderKeyPack keyPack) {
    const std::string route = keyPack.m_eFileType == MyFileType::Image ? "/image/download" : "/file/download";
    const auto request = Engine::Http::PostForm(m_ServerUrl + route, DownloadForm(keyPack));
    while (!request->IsDone()) co_await Engine::NextFrame{};
    if (!request->Error().empty()) {
        DebugEx::LogError("MyFileLoader DownloadFileSync,Download file failed." + request->Error());
        co_return;
    }
    // Only answer 1 replaces the data. A missing or unreadable header compares unequal as well, so
    // the bytes read from the cache stay.
    if (ReadResult(*request) != RESULT_SUCCESS) co_return;
    if (MyFileInfoPack* pack = GetFileInfoPack(keyPack)) {
        pack->m_Bytes = request->Body();
        pack->m_Texture = DecodeImage(pack->m_Bytes);
        // The saved bytes are what the next load of this file reads and digests.
        SaveAsLocalFile(pack->m_Bytes, keyPack);
    }
}

// Calls back once when the request has ended, with false for a transport error, a missing result
// or an answer other than 1 or 2. errorText is only a view held across waits, so callers must pass
// text that outlives the task, as the literals below do.
Engine::Task<> MyFileLoader::Upload(FileLoaderKeyPack keyPack, std::string url, Engine::HttpFilePart part,
                                    std::string_view errorText, Common::Callback<FileLoaderKeyPack, bool> callBack) {
    bool success = false;
    // Copied before part is moved into the request, since the cache is written only after the
    // server accepts.
    const Engine::Bytes data = part.m_data;
    const auto request = Engine::Http::PostMultipart(url, {}, {std::move(part)});
    while (!request->IsDone()) co_await Engine::NextFrame{};
    if (!request->Error().empty()) {
        DebugEx::LogError(std::string(errorText) + request->Error());
    } else {
        while (request->UploadProgress() < 1.0f) co_await Engine::NextFrame{};
        if (const std::optional<std::uint8_t> result = ReadResult(*request)) {
            success = *result == RESULT_SUCCESS || *result == RESULT_SUCCESS_REPLACED;
            if (success)
                SaveAsLocalFile(data, keyPack);
            else
                DebugEx::LogError("Upload failed." + url);
        }
    }
    callBack(keyPack, success);
}

Engine::Task<> MyFileLoader::UploadImageSync(FileLoaderKeyPack keyPack, Engine::Bytes imageBytes,
                                             Common::Callback<FileLoaderKeyPack, bool> callBack) {
    // The values are encoded because a name may hold characters that split a query: "a&b" is sent
    // as "a%26b".
    const std::string url = m_ServerUrl + "/image/upload?roleid=" + PercentEncode(std::to_string(keyPack.m_nRoleID)) +
                            "&serverid=" + PercentEncode(std::to_string(Logic::Login::LoginLogic::s_ServerId)) +
                            "&typeid=" + PercentEncode(keyPack.m_strFileType) +
                            "&name=" + PercentEncode(keyPack.m_strFileName) + "&md5=" + PercentEncode(keyPack.m_strMD5);
    Engine::HttpFilePart part{"imgbytes", "", "image/png", std::move(imageBytes)};
    co_await Upload(keyPack, url, std::move(part), "Upload image failed.error=", std::move(callBack));
}

Engine::Task<> MyFileLoader::UploadBytesFileSync(FileLoaderKeyPack keyPack, Engine::Bytes fileBytes,
                                                 Common::Callback<FileLoaderKeyPack, bool> callBack) {
    // Length and digest come from keyPack as given, not from fileBytes, so the caller has to fill
    // them in to match.
    const std::string url =
        m_ServerUrl + "/file/upload?roleid=" + PercentEncode(std::to_string(keyPack.m_nRoleID)) +
        "&serverid=" + PercentEncode(std::to_string(Logic::Login::LoginLogic::s_ServerId)) +
        "&typeid=" + PercentEncode(keyPack.m_strFileType) + "&name=" + PercentEncode(keyPack.m_strFileName) +
        "&length=" + PercentEncode(std::to_string(keyPack.m_nFileLength)) + "&md5=" + PercentEncode(keyPack.m_strMD5);
    Engine::HttpFilePart part{"filebytes", "", "application/octet-stream", std::move(fileBytes)};
    co_await Upload(keyPack, url, std::move(part), "Upload file failed.error=", std::move(callBack));
}

// Empty data returns early and leaves an existing cached file as it is.
void MyFileLoader::SaveAsLocalFile(const Engine::Bytes& photoBytes, const FileLoaderKeyPack& keyPack) {
    if (photoBytes.empty()) return;
    const std::optional<std::string> path = LocalPath(keyPack);
    if (!path) {
        DebugEx::LogError("FileLoader SaveAsLocalFile, Save file to local failed.the file name leaves its folder: " +
                          keyPack.m_strFileName);
        return;
    }
    std::error_code ec;
    // ec is not looked at; a folder that could not be made shows up as a failed write below.
    fs::create_directories(fs::path(*path).parent_path(), ec);
    // A positive m_nFileLength caps what is written, zero or less means everything: of 250 bytes,
    // a length of 100 writes the first 100, and 300 still writes 250, so the span never passes the
    // buffer's end.
    const std::size_t length = keyPack.m_nFileLength <= 0
                                   ? photoBytes.size()
                                   : std::min(photoBytes.size(), static_cast<std::size_t>(keyPack.m_nFileLength));
    std::string error;
    if (!Engine::Files::WriteAtomic(*path, std::span<const std::uint8_t>(photoBytes.data(), length), &error))
        DebugEx::LogError("FileLoader SaveAsLocalFile, Save file to local failed." + error);
}

// Removes only the file on disk; an entry in memory keeps its data until ReleaseFile.
void MyFileLoader::DeleteLocalFile(const FileLoaderKeyPack& keyPack) {
    const std::optional<std::string> path = LocalPath(keyPack);
    if (!path) return;
    std::error_code ec;
    if (fs::exists(*path, ec) && !fs::remove(*path, ec))
        DebugEx::LogError("MyFileLoader DeleteLocalFile, " + ec.message());
}

}  // namespace Korvane::Qev::Loader
