// The tag markup of rich text, apart from any widget so that it can be checked (and fuzzed) on its own:
// splitting content into tag bodies, splitting a body into a name and attributes, the entity table of attribute
// values, and colour texts. A tag is "<", a body, and the next "/>"; text between tags becomes a lab tag.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Qev::UIStructure::RichMarkup {

using Attributes = std::map<std::string, std::string, std::less<>>;
/// Takes one tag; false stops the parse (a value that does not read).
using TagHandler = std::function<bool(const std::string& tagName, const Attributes& attributes)>;

/// Appends the tag bodies of content from startIndex on to result; text runs become "lab txt=\"...\"".
std::vector<std::string>& executeParseRichElem(std::vector<std::string>& result, std::string_view content,
                                               std::size_t startIndex = 0);
/// Splits at a separator outside double quotes; quotes and backslashes stay in the pieces.
std::vector<std::string> SaftSplite(std::string_view content, char separater);
/// Calls handleFunc for each tag body in order. False when a body or attribute is malformed or the handler
/// refused one; the tags before it have been handled.
bool parseRichElemString(std::string_view content, const TagHandler& handleFunc);

std::string DecodeString(std::string input);
std::string EncodeString(std::string input);

/// "#RRGGBBAA", "#RRGGBB" or "#RGB" (letters g to z dropped first); other lengths give white; none when a
/// non-hexadecimal character is left.
std::optional<Engine::Color> GetColor(std::string_view hexRgba);
/// "#rrggbb", two digits a channel.
std::string ColorToString(const Engine::Color& color);

/// Whole-text readers of attribute values, as the tags take them.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

}  // namespace Korvane::Qev::UIStructure::RichMarkup
