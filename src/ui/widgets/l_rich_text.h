// Rich text: a flow of coloured text runs, emoji pictures and big pictures laid out left to right and top to
// bottom inside the component's rectangle, wrapping at its width, from queued elements or from tag markup.
// Elements with a data string are links: hit-testable, text links underlined and red under the pointer, and a
// click hands the data to the click handler. Each layout replaces every child and sizes the rectangle to the
// content. The emoji table is shared by every rich text; the emoji manager fills it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/callback.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "ui/widgets/rich_markup.h"

namespace Korvane::Engine {
class Font;
class Text;
}  // namespace Korvane::Engine

namespace Korvane::Qev::UIStructure {

enum class RichType : std::int32_t { TEXT = 0, IMAGE = 1, ANIM = 2, NEWLINE = 3, BIGIMG = 4 };

struct LRichElement {
    explicit LRichElement(RichType t) : type(t) {}
    virtual ~LRichElement() = default;
    RichType type;
    Engine::Color color{0, 0, 0, 0};
    std::string data;  // empty: not a link
};

struct LRichElementText : LRichElement {
    LRichElementText() : LRichElement(RichType::TEXT) {}
    std::string txt;
    bool isUnderLine = false;
    bool isOutLine = false;
    std::int32_t fontSize = 0;
    Engine::Color outLineColor{0, 0, 0, 1};
};

struct LRichElementImage : LRichElement {
    LRichElementImage() : LRichElement(RichType::IMAGE) {}
    std::string path;             // key into the emoji table
    float width = 0, height = 0;  // both above 0 override the picture's size
};

struct LRichElementBigImage : LRichElement {
    static constexpr float DEFAULT_SIZE = 120;
    LRichElementBigImage(std::int32_t id, float w, float h)
        : LRichElement(RichType::BIGIMG), ID(id), width(w == 0 ? DEFAULT_SIZE : w), height(h == 0 ? DEFAULT_SIZE : h) {}
    std::int32_t ID;
    float width, height;
};

/// Accepted into the queue; animations have no drawing.
struct LRichElementAnim : LRichElement {
    LRichElementAnim() : LRichElement(RichType::ANIM) {}
    std::string path;
    float fs = 0;
};

struct LRichElementNewline : LRichElement {
    LRichElementNewline() : LRichElement(RichType::NEWLINE) {}
};

/// One laid-out piece: a character (later a merged run), a picture or a line break.
struct LRenderElement {
    RichType type = RichType::TEXT;
    std::string strChar;
    float width = 0, height = 0, nativeWidth = 0, nativeHeight = 0;
    bool isOutLine = false, isUnderLine = false;
    Engine::Color outLineColor{0, 0, 0, 0};
    Engine::Font* font = nullptr;
    std::int32_t fontSize = 0;
    Engine::Color color{0, 0, 0, 0};
    std::string data, path;
    float fs = 0;
    bool isNewLine = false;
    Engine::Vec2 pos{0, 0};
    std::int32_t bigid = 0;

    LRenderElement Clone() const { return *this; }
    bool isSameStyle(const LRenderElement& other) const;
};

struct LRichCacheElement {
    bool isUse = false;
    Engine::Ref<Engine::GameObject> node;
};

class LRichText : public Engine::Component {
public:
    /// Height of one flow row before lines are measured, and the row a line break adds.
    static constexpr float ROW_HEIGHT = 27;
    static constexpr float NEWLINE_WIDTH = 1, NEWLINE_HEIGHT = 10;

    struct objInfo {
        RichType eType = RichType::TEXT;
        std::string strData;
        Engine::Color color{0, 0, 0, 0};
        Engine::Ref<Engine::Image> underLine;
        bool outLine = false;
    };

    /// Emoji pictures by name; the sprites belong to whoever filled the table.
    inline static std::map<std::string, Engine::Ref<Engine::Sprite>, std::less<>> _emoji;
    /// Puts the picture of a big-picture id into its image; empty by default.
    inline static Common::Callback<Engine::Image&, std::int32_t> FetchBigImage;

    Engine::Font* font = nullptr;
    Common::Callback<std::string> onClickHandler;
    std::int32_t defaultLabSize = 20;
    std::string defaultLabColor = "#ff00ff";

    float realLineHeight() const { return m_realLineHeight; }
    void SetRealLineHeight(float h) { m_realLineHeight = h; }
    float realLineWidth() const { return m_realLineWidth; }
    void SetRealLineWidth(float w) { m_realLineWidth = w; }

    void insertElement(std::string txt, Engine::Color color, std::int32_t fontSize, bool isUnderLine, bool isOutLine,
                       Engine::Color outLineColor, std::string data);
    void insertElement(std::string path, float fp, std::string data);
    void insertElement(std::string path, std::string data, float width, float height);
    void insertElement(std::int32_t id, float width, float height, std::string data);
    void insertElement(std::int32_t newline);

    void reloadData();
    void removeAllElements();
    /// Parses markup and lays it out; false (with the elements before the fault still queued) when it is
    /// malformed.
    bool parseRichDefaultString(std::string content, Common::Callback<std::string> callback = {});
    bool parseRichElemString(std::string_view content, const RichMarkup::TagHandler& handleFunc) {
        return RichMarkup::parseRichElemString(content, handleFunc);
    }

    // The markup readers, under the names the tag handler knows them by.
    static std::vector<std::string>& executeParseRichElem(std::vector<std::string>& result, std::string_view content,
                                                          std::size_t startIndex) {
        return RichMarkup::executeParseRichElem(result, content, startIndex);
    }
    static std::vector<std::string> SaftSplite(std::string_view content, char separater) {
        return RichMarkup::SaftSplite(content, separater);
    }
    static std::string DecodeString(std::string input) { return RichMarkup::DecodeString(std::move(input)); }
    static std::string EncodeString(std::string input) { return RichMarkup::EncodeString(std::move(input)); }
    static std::optional<Engine::Color> GetColor(std::string_view hexRgba) { return RichMarkup::GetColor(hexRgba); }
    static std::string ColorToString(const Engine::Color& color) { return RichMarkup::ColorToString(color); }
    /// Whether any character lies among the common Chinese ideographs (U+4E00 to U+9FBB).
    static bool isChinese(std::string_view text);

    void OnPointerEnter(Engine::PointerEventData& data);
    void OnPointerExit(Engine::PointerEventData& data);
    void OnPointerExit(Engine::GameObject& go, const objInfo& info);
    void OnPointerClick(Engine::PointerEventData& data);

    const std::vector<LRenderElement>& RenderElements() const { return _elemRenderArr; }
    std::size_t QueuedCount() const { return _richElements.size(); }
    const std::vector<std::pair<Engine::ObjectId, objInfo>>& ObjectData() const { return _objectDataMap; }

    static void DescribeFields(Engine::FieldList<LRichText>& f);

private:
    bool HandleTag(const std::string& tagName, const RichMarkup::Attributes& attributes);
    Engine::Font* TextFont() const;
    void formatRenderers();
    Engine::GameObject& getCacheLabel();
    Engine::GameObject& getCacheImage();
    Engine::GameObject& getCacheFramAnim();
    Engine::GameObject& MakePooled(std::vector<LRichCacheElement>& pool, bool label);
    Engine::Image* makeLabel(Engine::GameObject& go, const LRenderElement& piece);
    void makeImage(Engine::GameObject& go, const LRenderElement& piece);
    void makeBigImage(Engine::GameObject& go, const LRenderElement& piece);
    void makeFramAnim(Engine::GameObject&, const LRenderElement&) {}
    void AddTrigger(Engine::GameObject& go);
    const objInfo* InfoOf(const Engine::GameObject* go) const;

    float m_realLineHeight = 0, m_realLineWidth = 0;
    std::vector<std::unique_ptr<LRichElement>> _richElements;
    std::vector<LRenderElement> _elemRenderArr;
    std::vector<LRichCacheElement> _cacheLabElements, _cacheFramAnimElements;
    std::vector<std::pair<Engine::ObjectId, objInfo>> _objectDataMap;  // created object -> its link
    float maxLineWidth = 0;
};

}  // namespace Korvane::Qev::UIStructure
