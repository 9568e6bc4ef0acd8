// The two forbidden-word lists: the filter list masks chat text and refuses names, the check-only list refuses
// names only. Class-wide; filled once per run from two text tables.
#pragma once

#include <list>
#include <string>
#include <string_view>

namespace Korvane::Qev::Data::Chat {

class ChatDenyMgr {
public:
    static constexpr char s_FilterFlag = '*';

    /// Loads "Res/StaticData/<fileName>.txt": `isAdditional` true fills the filter list, false the check-only
    /// list. A missing table logs 3010901 and leaves the list as it was.
    static void LoadDenySync(const std::string& fileName, bool isAdditional);
    /// Replaces the chosen list with the words of `text`: upper-cased, unique, longest first.
    static void ParseDeny(std::string_view text, bool isAdditional);
    /// The text with every filter-list word masked, longest words first; unmasked letters keep their case.
    static std::string FilterChatDeny(std::string srcContent);
    /// True when the upper-cased text holds a word of either list.
    static bool CheckChatDeny(std::string_view srcContent);
    /// Empties the filter list; the check-only list stays.
    static void DestroyChatDeny() { DenyList().clear(); }
    static void ResetForTests();

    static const std::list<std::string>& FilterWords() { return DenyList(); }
    static const std::list<std::string>& CheckOnlyWords() { return AdditionalList(); }

private:
    static std::list<std::string>& DenyList();
    static std::list<std::string>& AdditionalList();
};

}  // namespace Korvane::Qev::Data::Chat
