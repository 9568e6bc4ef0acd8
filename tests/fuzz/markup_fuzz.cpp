// Feeds arbitrary text to the two markup readers of the interface: the rich-text tags (splitting, attributes,
// entities, colours and numbers, as a rich text's tag handler reads them) and the underline spans of the text
// extension. The first byte picks the reader. Any crash, hang or span that points outside the text is a fault:
// broken markup must only end in a failed parse or in text shown as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/widgets/text.h"
#include "ui/widgets/rich_markup.h"
#include "ui/widgets/text_ex.h"

namespace {

using namespace Korvane::Qev::UIStructure;

void RichTags(std::string_view text) {
    RichMarkup::parseRichElemString(text, [](const std::string& name, const RichMarkup::Attributes& attributes) {
        for (const auto& [key, value] : attributes) {
            if (key == "color" || key == "outLineColor") {
                if (const auto color = RichMarkup::GetColor(value))
                    RichMarkup::GetColor(RichMarkup::ColorToString(*color));
            } else if (key == "size" || key == "count" || key == "id") {
                RichMarkup::ParseInt(value);
            } else if (key == "width" || key == "height") {
                RichMarkup::ParseFloat(value);
            } else {
                RichMarkup::ParseBool(value);
            }
            RichMarkup::DecodeString(RichMarkup::EncodeString(value));
        }
        return !name.empty();
    });
}

void Underlines(std::string_view text) {
    const auto out = UIEx::TextEx::ProcessUIText(text, {1, 1, 1, 1});
    const auto shown = static_cast<std::int32_t>(Korvane::Engine::TextMarkup::Parse(out.m_UIText, true).size());
    for (const auto& span : out.m_UnderlineList)
        if (span.m_StartIndex < 0 || span.m_StartIndex > span.m_EndIndex + 2 ||
            span.m_EndIndex + 2 > UIEx::TextEx::VERTS_PER_CHAR * shown)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1)
        Underlines(text);
    else
        RichTags(text);
    return 0;
}
