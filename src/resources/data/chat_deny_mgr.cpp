/*
 * Turns word tables into two class-wide lists and tests chat text against them. ParseDeny
 * upper-cases the words, and FilterChatDeny and CheckChatDeny upper-case the incoming text the
 * same way, so matching ignores case and is a plain substring search. Masking walks only the
 * filter list, while the check looks through both.
 */
#include "resources/data/chat_deny_mgr.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"
#include "resources/data/text_util.h"

namespace Korvane::Qev::Data::Chat {

using Common::DebugEx;

namespace {
constexpr std::int32_t kCodeDenyMissing = 3010901;
}

std::list<std::string>& ChatDenyMgr::DenyList() {
    static std::list<std::string> s_DenyList;
    return s_DenyList;
}

std::list<std::string>& ChatDenyMgr::AdditionalList() {
    static std::list<std::string> s_DenyAdditionalList;
    return s_DenyAdditionalList;
}

// ParseDeny runs inside the read callback and copies each word into its own string, so the lists
// keep no pointer into the file buffer.
void ChatDenyMgr::LoadDenySync(const std::string& fileName, bool isAdditional) {
    if (!DataFiles::ReadPackaged(AssetBundleDir::BUNDLE_PATH_STATIC_DATA, fileName, "txt",
                                 [&](std::span<const std::uint8_t> bytes) { ParseDeny(AsText(bytes), isAdditional); }))
        DebugEx::LogError("ChatDenyDataMgr file load failed, file buffer can not be null.", kCodeDenyMissing);
}

void ChatDenyMgr::ParseDeny(std::string_view text, bool isAdditional) {
    // As shipped, the "additional" flag selects the masking list.
    auto& list = isAdditional ? DenyList() : AdditionalList();
    list.clear();
    // Groups words by byte length, longest group first, keeping table order within a group. With
    // BAD and BADLY, BADLY is masked first; the other way round, its last two letters would stay
    // visible.
    std::map<std::size_t, std::vector<std::string>, std::greater<>> byLength;
    for (const std::string_view line : SplitLines(WithoutBom(text))) {
        std::string word = ToUpper(TrimLine(line));
        if (word.empty()) continue;
        auto& group = byLength[word.size()];
        if (std::find(group.begin(), group.end(), word) == group.end()) group.push_back(std::move(word));
    }
    for (auto& [length, words] : byLength)
        for (auto& word : words) list.push_back(std::move(word));
}

std::string ChatDenyMgr::FilterChatDeny(std::string srcContent) {
    if (srcContent.empty()) return srcContent;
    // Masked bytes are overwritten in the upper-cased copy so that they match no later word; the player sees one
    // mask character per masked character, not per byte.
    std::string upper = ToUpper(srcContent);
    // One flag per byte of the upper-cased copy. The loop below uses the same index on the source
    // text, so this relies on ToUpper keeping the byte length.
    std::vector<bool> masked(upper.size(), false);
    for (const std::string& word : DenyList()) {
        for (std::size_t pos = upper.find(word); pos != std::string::npos; pos = upper.find(word, pos + word.size())) {
            upper.replace(pos, word.size(), word.size(), s_FilterFlag);
            std::fill(masked.begin() + static_cast<std::ptrdiff_t>(pos),
                      masked.begin() + static_cast<std::ptrdiff_t>(pos + word.size()), true);
        }
    }
    std::string result;
    result.reserve(srcContent.size());
    for (std::size_t i = 0; i < srcContent.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character. A masked three-byte character
        // gives one mask for its lead byte and nothing for the other two; a masked "bad" gives
        // three.
        const bool continuation = (static_cast<unsigned char>(srcContent[i]) & 0xC0) == 0x80;
        if (!masked[i])
            result.push_back(srcContent[i]);
        else if (!continuation)
            result.push_back(s_FilterFlag);
    }
    return result;
}

bool ChatDenyMgr::CheckChatDeny(std::string_view srcContent) {
    if (srcContent.empty()) return false;
    const std::string upper = ToUpper(srcContent);
    const auto holds = [&](const std::list<std::string>& words) {
        return std::any_of(words.begin(), words.end(),
                           [&](const std::string& word) { return upper.find(word) != std::string::npos; });
    };
    return holds(DenyList()) || holds(AdditionalList());
}

// The lists are static, so words from one test would otherwise still be there in the next.
void ChatDenyMgr::ResetForTests() {
    DenyList().clear();
    AdditionalList().clear();
}

}  // namespace Korvane::Qev::Data::Chat
