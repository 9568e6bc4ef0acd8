// Every text the player reads is looked up here by key: the tips table, read once at start-up from the package,
// and the terms of service text. Both are class-wide; nothing owns an instance.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Data::Tips {

class SystemTips {
public:
    /// Reads "systemtips" from the static data folder; a missing file logs 3017601 and leaves every lookup
    /// answering with its key.
    static void LoadTips();
    /// Parses a tips text: first "=" splits key and value, first line of a key wins, "{#n}" becomes a line feed.
    static void ParseTips(std::string_view text);
    /// The text of `id`, or `id` itself when the table lacks it; a key missing from a loaded table logs 3017602,
    /// once a key.
    static std::string GetTipsContent(std::string_view id);
    /// As above, then each present parameter i fills every "{#i}", in ascending order.
    static std::string GetTipsContent(std::string_view id, const std::vector<std::optional<std::string>>& arParam);
    /// Empties the table (tests start from a clean one).
    static void Clear();

private:
    static std::map<std::string, std::string, std::less<>>& Dic();
};

}  // namespace Korvane::Qev::Data::Tips

namespace Korvane::Qev::Data::Service {

class ServiceTerms {
public:
    /// Reads "serviceterms" unless it is loaded; a missing file logs 3017001.
    static void LoadServiceTerms();
    static void UnloadServiceTerms();
    /// The whole terms text, or nothing while not loaded.
    static const std::optional<std::string>& Content();
};

}  // namespace Korvane::Qev::Data::Service
