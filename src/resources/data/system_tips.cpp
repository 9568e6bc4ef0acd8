#include "resources/data/system_tips.h"

#include <set>

#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"
#include "resources/data/text_util.h"

namespace Korvane::Qev::Data {
namespace {

constexpr std::string_view kTextExtension = "txt";  // the lower-cased name of the text asset kind

/// Hands the text of the table `name` to `parse`; false when there is none.
bool ReadTextTable(const std::string& name, const std::function<void(std::string_view)>& parse) {
    return DataFiles::ReadPackaged(AssetBundleDir::BUNDLE_PATH_STATIC_DATA, name, kTextExtension,
                                   [&](std::span<const std::uint8_t> bytes) { parse(AsText(bytes)); });
}

}  // namespace
}  // namespace Korvane::Qev::Data

namespace Korvane::Qev::Data::Tips {

using Common::DebugEx;

namespace {
constexpr std::int32_t kCodeTipsMissing = 3017601;
constexpr std::int32_t kCodeKeyMissing = 3017602;

/// The keys already reported missing: a label redrawn every frame reports its gap once.
std::set<std::string, std::less<>>& ReportedKeys() {
    static std::set<std::string, std::less<>> s_reported;
    return s_reported;
}
}  // namespace

std::map<std::string, std::string, std::less<>>& SystemTips::Dic() {
    static std::map<std::string, std::string, std::less<>> s_SysTipDic;
    return s_SysTipDic;
}

void SystemTips::LoadTips() {
    if (!ReadTextTable("systemtips", [](std::string_view text) { ParseTips(text); }))
        DebugEx::LogError("SystemTips file load failed, file buffer can not be null.", kCodeTipsMissing);
}

void SystemTips::ParseTips(std::string_view text) {
    for (const std::string_view raw : SplitLines(WithoutBom(text))) {
        const std::string_view line = TrimLine(raw);
        const std::size_t separator = line.find('=');
        if (line.empty() || separator == std::string_view::npos) continue;
        std::string key(TrimLine(line.substr(0, separator)));
        if (Dic().contains(key)) continue;
        std::string value(TrimLine(line.substr(separator + 1)));
        ReplaceAll(value, "{#n}", "\n");
        Dic().emplace(std::move(key), std::move(value));
    }
}

std::string SystemTips::GetTipsContent(std::string_view id) {
    const auto it = Dic().find(id);
    if (it != Dic().end()) return it->second;
    // With no table at all the file's absence was reported once; a key the loaded table lacks is a gap in the
    // texts, which the player would read as the raw key.
    if (!Dic().empty() && ReportedKeys().emplace(id).second)
        DebugEx::LogError("SystemTips GetTipsContent, no text for the key " + std::string(id), kCodeKeyMissing);
    return std::string(id);
}

std::string SystemTips::GetTipsContent(std::string_view id, const std::vector<std::optional<std::string>>& arParam) {
    std::string text = GetTipsContent(id);
    for (std::size_t i = 0; i < arParam.size(); ++i)
        if (arParam[i]) ReplaceAll(text, "{#" + std::to_string(i) + "}", *arParam[i]);
    return text;
}

void SystemTips::Clear() {
    Dic().clear();
    ReportedKeys().clear();
}

}  // namespace Korvane::Qev::Data::Tips

namespace Korvane::Qev::Data::Service {

using Common::DebugEx;

namespace {
constexpr std::int32_t kCodeTermsMissing = 3017001;

std::optional<std::string>& ContentField() {
    static std::optional<std::string> s_content;
    return s_content;
}
}  // namespace

void ServiceTerms::LoadServiceTerms() {
    if (ContentField()) return;
    if (!ReadTextTable("serviceterms", [](std::string_view text) { ContentField() = std::string(text); }))
        DebugEx::LogError("ServiceTerms LoadServiceTerms, file buffer can not be null.", kCodeTermsMissing);
}

void ServiceTerms::UnloadServiceTerms() { ContentField().reset(); }

const std::optional<std::string>& ServiceTerms::Content() { return ContentField(); }

}  // namespace Korvane::Qev::Data::Service
