/*
 * Splits tag markup into names and attributes and hands them to a callback, with helpers that read
 * the attribute values. parseRichElemString drives it: executeParseRichElem cuts the content into
 * tag bodies, turning bare text into lab bodies so that the callback sees nothing but tags, and
 * SaftSplite breaks a body at spaces and then at equals signs. Entities are decoded last, on the
 * finished value, so a decoded quote cannot disturb the splitting. The number and bool readers
 * return an empty optional for malformed text, leaving the caller to choose between a default and
 * an error.
 */
#include "ui/widgets/rich_markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <utility>

namespace Korvane::Qev::UIStructure::RichMarkup {
namespace {

constexpr std::string_view TAG_OPEN = "<";
constexpr std::string_view TAG_CLOSE = "/>";

/// Entity and its meaning, in the order both directions apply them.
constexpr std::pair<std::string_view, std::string_view> ENTITIES[] = {{"&colon;", "\""},
                                                                      {"&LABEL;", "lab"},
                                                                      {"&IMAGE;", "img"},
                                                                      {"&NEWLINE;", "newline"},
                                                                      {"&NBSP;", "nbsp"},
                                                                      {"&TXT;", "txt"},
                                                                      {"&COLOR;", "color"},
                                                                      {"&SIZE;", "size"},
                                                                      {"&UNDERLINE;", "isUnderLine"},
                                                                      {"&OUTLINE;", "isOutLine"},
                                                                      {"&OUTLINECOLOR;", "outLineColor"},
                                                                      {"&DATA;", "data"},
                                                                      {"&PATH;", "path"},
                                                                      {"&WIDTH;", "width"},
                                                                      {"&HEIGHT;", "height"},
                                                                      {"&COUNT;", "count"}};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search string matches at every position, and the loop would not end.
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The casts to unsigned char matter because isspace is undefined for negative values, which UTF-8
// bytes can be where char is signed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Writes the body a lab tag with that text would have had. Empty text gives an empty txt
// attribute, which is valid.
void AppendLab(std::vector<std::string>& result, std::string_view text) {
    result.push_back("lab txt=\"" + std::string(text) + "\"");
}

// Accepts lower-case digits, so callers convert first; other characters give -1.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Needs two characters at least. "80" becomes 128 / 255, about 0.502.
std::optional<float> Byte(std::string_view two) {
    const int hi = Hex(two[0]), lo = Hex(two[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return float(hi * 16 + lo) / 255.0f;
}

}  // namespace

// Appends to result: a<img path="x"/>b yields lab txt="a", then img path="x", then lab txt="b".
// The start index is capped at the content's size because substr throws beyond it.
std::vector<std::string>& executeParseRichElem(std::vector<std::string>& result, std::string_view content,
                                               std::size_t startIndex) {
    std::size_t s = std::min(startIndex, content.size());
    while (true) {
        const std::size_t open = content.find(TAG_OPEN, s);
        if (open == std::string_view::npos) break;
        if (open > s) AppendLab(result, content.substr(s, open - s));
        const std::size_t close = content.find(TAG_CLOSE, open);
        if (close == std::string_view::npos) {
            // An unclosed tag is kept as plain text from its "<" onwards.
            s = open;
            break;
        }
        result.emplace_back(content.substr(open + 1, close - open - 1));
        s = close + TAG_CLOSE.size();
    }
    // Runs even when nothing is left, so the list ends with a lab body, possibly an empty one.
    AppendLab(result, content.substr(s));
    return result;
}

// Splits at separators outside double quotes. The quotes stay in the pieces, and a quote after a
// backslash does not toggle. Two separators in a row give an empty piece, while an empty last
// piece is dropped.
std::vector<std::string> SaftSplite(std::string_view content, char separater) {
    std::vector<std::string> pieces;
    std::string piece;
    bool inQuotes = false;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '"' && (i == 0 || content[i - 1] != '\\')) inQuotes = !inQuotes;
        if (c == separater && !inQuotes) {
            pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// Calls the handler tag by tag, so when a later tag fails, the earlier ones have already been
// handled.
bool parseRichElemString(std::string_view content, const TagHandler& handleFunc) {
    std::vector<std::string> bodies;
    executeParseRichElem(bodies, content);
    for (const std::string& body : bodies) {
        const std::size_t space = body.find(' ');
        // <newline /> passes, whereas <newline/> has no space in its body and fails.
        if (space == std::string::npos) return false;  // a tag name needs its space, even with no attributes
        const std::string tagName = body.substr(0, space);
        Attributes attributes;
        for (const std::string& piece : SaftSplite(std::string_view(body).substr(space + 1), ' ')) {
            const std::size_t equals = piece.find('=');
            // Pieces without a key or an equals sign are skipped, including the empty ones left by
            // doubled spaces.
            if (piece.empty() || equals == std::string::npos || equals == 0) continue;
            const auto parts = SaftSplite(piece, '=');
            // size= gives a single part and fails, but size="" has its quotes as second part and
            // passes with an empty value.
            if (parts.size() < 2) return false;  // nothing after "="
            const std::string key(Trim(parts[0]));
            std::string_view value = Trim(parts[1]);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                while (!value.empty() && value.front() == '"') value.remove_prefix(1);
                while (!value.empty() && value.back() == '"') value.remove_suffix(1);
            }
            if (!attributes.emplace(key, DecodeString(std::string(value))).second) return false;  // a key twice
        }
        if (!handleFunc(tagName, attributes)) return false;
    }
    return true;
}

std::string DecodeString(std::string input) {
    for (const auto& [entity, meaning] : ENTITIES) ReplaceAll(input, entity, meaning);
    return input;
}

// Matching is case-sensitive and no entity contains one of the keywords, so later passes leave
// earlier output intact: "label" becomes "&LABEL;el" and decodes back to "label".
std::string EncodeString(std::string input) {
    for (const auto& [entity, meaning] : ENTITIES) ReplaceAll(input, meaning, entity);
    return input;
}

// Returns an empty optional just when eight characters remain and one is not a hex digit; other
// lengths, including empty input, give white.
std::optional<Engine::Color> GetColor(std::string_view hexRgba) {
    while (!hexRgba.empty() && hexRgba.front() == '#') hexRgba.remove_prefix(1);
    std::string digits;
    for (char c : hexRgba) {
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower >= 'g' && lower <= 'z') continue;
        digits += lower;
    }
    // The steps build on each other: "#f80" becomes "ff8800", then "ff8800ff", which is opaque.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() == 6) digits += "ff";
    if (digits.size() != 8) return Engine::Color::White();
    Engine::Color color;
    float* channels[] = {&color.r, &color.g, &color.b, &color.a};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = Byte(std::string_view(digits).substr(i * 2, 2));
        if (!value) return std::nullopt;
        *channels[i] = *value;
    }
    return color;
}

// Alpha is not written. Channels are cut, not rounded, so 0.5 gives 127, or 7f. The clamp holds
// each one to two digits, so the text and its terminator fill the 8 bytes exactly.
std::string ColorToString(const Engine::Color& color) {
    const auto channel = [](float v) { return std::clamp(static_cast<int>(v * 255.0f), 0, 255); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

// The whole text must be a number: "12px", " 12", "+12" and values too large for an int are
// refused.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The decimal sign is a point whatever the locale; trailing characters are refused as in ParseInt.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Case does not matter, but "1" and "yes" are not accepted.
std::optional<bool> ParseBool(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

}  // namespace Korvane::Qev::UIStructure::RichMarkup
