/*
 * Turns queued text and picture elements into positioned child objects and answers the pointer on
 * those that carry data. Elements come in through the insertElement overloads, called directly or
 * by HandleTag during parsing, and wait in _richElements until reloadData cuts them into
 * _elemRenderArr pieces, one per character for text. formatRenderers flows the pieces into rows,
 * merges equal neighbours, creates the objects and records links in _objectDataMap by object id.
 * The pointer handlers look links up there, so entries and objects must be dropped together, as
 * removeAllElements does. Set the click handler before reloadData, which checks it when attaching
 * listeners.
 */
#include "ui/widgets/l_rich_text.h"

#include <algorithm>
#include <cmath>

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/font.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

/// Under the pointer a text link and its underline turn full red.
constexpr Color LINK_HOVER{1, 0, 0, 1};
/// The underline of an outlined link.
constexpr Color OUTLINED_LINK{1, 150.0f / 255.0f, 0, 1};
// makeLabel passes just the magnitude of x to the outline, 0.5.
const Vec2 OUTLINE_DISTANCE{0.5f, -0.5f};
/// Chinese ideographs, as whole UTF-16 units.
constexpr char32_t CJK_FIRST = 0x4E00, CJK_LAST = 0x9FBB;

// Compares with a float tolerance, so tiny rounding differences between channels do not split a
// run of text.
bool SameColor(const Color& a, const Color& b) {
    return Engine::Math::Approximately(a.r, b.r) && Engine::Math::Approximately(a.g, b.g) &&
           Engine::Math::Approximately(a.b, b.b) && Engine::Math::Approximately(a.a, b.a);
}

/// UTF-16 units of UTF-8 text, each as its own UTF-8 string (a lone surrogate half as the replacement mark, as
/// the measurer and the label would show it).
std::vector<std::pair<char32_t, std::string>> Units(std::string_view utf8) {
    std::vector<std::pair<char32_t, std::string>> out;
    for (const auto& c : Engine::TextMarkup::Parse(utf8, false)) {
        std::string s;
        const char32_t code = c.m_code;
        if (code < 0x80) {
            s += char(code);
        } else if (code < 0x800) {
            s += char(0xC0 | (code >> 6));
            s += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three bytes cover the rest of the 16-bit range: U+4E2D gives 0xE0 | 4, 0x80 | 0x38
            // and 0x80 | 0x2D, that is E4 B8 AD.
            s += char(0xE0 | (code >> 12));
            s += char(0x80 | ((code >> 6) & 0x3F));
            s += char(0x80 | (code & 0x3F));
        } else {
            // A code point from 0x10000 up is a surrogate pair in UTF-16, so it counts as two
            // units and yields two marks.
            out.push_back({0xFFFD, "\xEF\xBF\xBD"});
            out.push_back({0xFFFD, "\xEF\xBF\xBD"});
            continue;
        }
        out.push_back({code, std::move(s)});
    }
    return out;
}

/// Sizes to whole even numbers where the layout gave an odd or fractional remainder (101 -> 102, 100.5 -> 101.5).
float EvenUp(float v) { return std::fmod(v, 2.0f) != 0 ? v + 1 : v; }

// Anchors the object to its parent's top left corner and puts its pivot at its own bottom left. An
// anchored position is therefore the piece's bottom left corner, with y running negative
// downwards; the layout arithmetic in formatRenderers depends on this.
Engine::RectTransform& PlaceTopLeft(GameObject& go) {
    auto* rect = go.GetComponent<Engine::RectTransform>();
    if (!rect) rect = &go.AddComponent<Engine::RectTransform>();
    rect->SetPivot({0, 0});
    rect->SetAnchors({0, 1}, {0, 1});
    return *rect;
}

}  // namespace

// Decides whether two neighbouring characters may share one label. Position, measured size and
// path are left out, as they do not affect how the run looks. Comparing data keeps two adjacent
// links with different data apart, each with its own object and click value.
bool LRenderElement::isSameStyle(const LRenderElement& other) const {
    return SameColor(color, other.color) && isOutLine == other.isOutLine && isUnderLine == other.isUnderLine &&
           SameColor(outLineColor, other.outLineColor) && font == other.font && fontSize == other.fontSize &&
           bigid == other.bigid && data == other.data;
}

void LRichText::DescribeFields(Engine::FieldList<LRichText>& f) {
    f.Add("defaultLabSize", &LRichText::defaultLabSize).Add("defaultLabColor", &LRichText::defaultLabColor);
}

// Can still be null when there is no default font; reloadData then measures text as 0 by 0.
Engine::Font* LRichText::TextFont() const { return font ? font : Engine::Font::Default(); }

// Like its overloads, this just queues the element; nothing shows until reloadData runs.
void LRichText::insertElement(std::string txt, Color color, std::int32_t fontSize, bool isUnderLine, bool isOutLine,
                              Color outLineColor, std::string data) {
    auto e = std::make_unique<LRichElementText>();
    e->txt = std::move(txt);
    e->color = color;
    e->fontSize = fontSize;
    e->isUnderLine = isUnderLine;
    e->isOutLine = isOutLine;
    e->outLineColor = outLineColor;
    e->data = std::move(data);
    _richElements.push_back(std::move(e));
}

void LRichText::insertElement(std::string path, float fp, std::string data) {
    auto e = std::make_unique<LRichElementAnim>();
    e->path = std::move(path);
    e->fs = fp;
    e->data = std::move(data);
    _richElements.push_back(std::move(e));
}

// A width or height of 0 asks for the picture's own size, which reloadData looks up.
void LRichText::insertElement(std::string path, std::string data, float width, float height) {
    auto e = std::make_unique<LRichElementImage>();
    e->path = std::move(path);
    e->data = std::move(data);
    e->width = width;
    e->height = height;
    _richElements.push_back(std::move(e));
}

// A width or height of 0 becomes the element's default of 120 here, unlike the emoji overload,
// because no sprite is at hand to measure.
void LRichText::insertElement(std::int32_t id, float width, float height, std::string data) {
    auto e = std::make_unique<LRichElementBigImage>(id, width, height);
    e->data = std::move(data);
    _richElements.push_back(std::move(e));
}

// The number serves to select this overload; its value is ignored.
void LRichText::insertElement(std::int32_t /*newline*/) {
    _richElements.push_back(std::make_unique<LRichElementNewline>());
}

// Clears what the last layout produced but leaves _richElements alone, since reloadData calls this
// first and reads the queue afterwards. The caches and the link map refer to the destroyed
// children and have to be emptied with them.
void LRichText::removeAllElements() {
    Engine::Transform& self = GetTransform();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) GameObject::Destroy(self.Child(i).Owner());
    _cacheLabElements.clear();
    _cacheFramAnimElements.clear();
    _elemRenderArr.clear();
    _objectDataMap.clear();
}

// Consumes the queue: old children go, elements become pieces, and formatRenderers places them.
// With an empty queue the result is an empty component of size 0 by 0.
void LRichText::reloadData() {
    removeAllElements();
    auto* ownRect = GetComponent<Engine::RectTransform>();
    // Read before formatRenderers resizes the rectangle to its content, so wrapping uses the width
    // found on entry. Without a rectangle the width is 0 and a piece of positive width goes to a
    // new row.
    maxLineWidth = ownRect ? ownRect->LocalRect().w : 0;
    Engine::Font* face = TextFont();
    for (const auto& element : _richElements) {
        switch (element->type) {
            case RichType::TEXT: {
                const auto& e = static_cast<const LRichElementText&>(*element);
                // Keeps glyph measuring within 1 to 512; the piece itself carries the queued size.
                const int size = std::clamp(e.fontSize, 1, 512);
                for (auto& [code, unit] : Units(e.txt)) {
                    LRenderElement piece;
                    piece.type = RichType::TEXT;
                    piece.strChar = std::move(unit);
                    // Rounds up per character, so an advance of 10.2 takes 11 units of the row.
                    // The flow works with these whole widths, while the finished label reports its
                    // own width later.
                    piece.width = face ? std::ceil(face->GetGlyph(code, size).m_fAdvance) : 0;
                    piece.height = face ? std::ceil(face->LineHeight(size)) : 0;
                    piece.font = font;
                    piece.fontSize = e.fontSize;
                    piece.color = e.color;
                    piece.isOutLine = e.isOutLine;
                    piece.isUnderLine = e.isUnderLine;
                    piece.outLineColor = e.outLineColor;
                    piece.data = e.data;
                    _elemRenderArr.push_back(std::move(piece));
                }
                break;
            }
            case RichType::IMAGE: {
                const auto& e = static_cast<const LRichElementImage&>(*element);
                const auto found = _emoji.find(e.path);
                if (found == _emoji.end()) break;  // an unknown picture is dropped
                LRenderElement piece;
                piece.type = RichType::IMAGE;
                // A table entry whose sprite reference is empty leaves the native size at 0.
                if (const Engine::Sprite* sprite = found->second.Get()) {
                    piece.nativeWidth = float(sprite->PixelRect().w);
                    piece.nativeHeight = float(sprite->PixelRect().h);
                }
                // Both sizes must be positive to count: 30 by 0 falls back to the native width and
                // height together, so a picture is not stretched along one side.
                const bool own = e.width > 0 && e.height > 0;
                piece.width = own ? e.width : piece.nativeWidth;
                piece.height = own ? e.height : piece.nativeHeight;
                piece.path = e.path;
                piece.data = e.data;
                _elemRenderArr.push_back(std::move(piece));
                break;
            }
            case RichType::ANIM:
                break;
            case RichType::NEWLINE: {
                LRenderElement piece;
                // The piece keeps the default TEXT type, so a break ends up as an empty label;
                // this flag is what the flow looks at. Its font size of 0 and transparent colour
                // keep ordinary text from merging into it.
                piece.isNewLine = true;
                _elemRenderArr.push_back(std::move(piece));
                break;
            }
            case RichType::BIGIMG: {
                const auto& e = static_cast<const LRichElementBigImage&>(*element);
                LRenderElement piece;
                piece.type = RichType::BIGIMG;
                piece.width = piece.nativeWidth = e.width;
                piece.height = piece.nativeHeight = e.height;
                piece.bigid = e.ID;
                piece.data = e.data;
                _elemRenderArr.push_back(std::move(piece));
                break;
            }
        }
    }
    // The pieces hold copies of what they need, so the queue can go before layout; left in place,
    // the elements would be laid out again by the next call.
    _richElements.clear();
    formatRenderers();
    if (onClickHandler) AddTrigger(GetGameObject());
}

// Works in passes over _elemRenderArr, which reloadData must have filled along with maxLineWidth:
// flow into rows of fixed height, group by row, merge text runs, correct the heights, then create
// objects. Merging has to follow the flow, because wrapping is decided character by character.
void LRichText::formatRenderers() {
    // Flow: rows of ROW_HEIGHT, wrapping strictly past the line width.
    int row = 1;
    // With a width of 100, a piece 10 wide still fits at x = 90, while one 11 wide moves to the
    // next row.
    float x = 0;
    for (LRenderElement& piece : _elemRenderArr) {
        if (piece.isNewLine) {
            // The break opens the next row and sits at its start without advancing x, so following
            // text also begins at 0. Two breaks in a row leave a line holding just the first one,
            // 10 high.
            piece.pos = {0, -ROW_HEIGHT * float(row + 1)};
            ++row;
            x = 0;
            piece.width = NEWLINE_WIDTH;
            piece.height = NEWLINE_HEIGHT;
        } else if (x + piece.width > maxLineWidth) {
            piece.pos = {0, -ROW_HEIGHT * float(row + 1)};
            ++row;
            x = piece.width;
        } else {
            piece.pos = {x, -ROW_HEIGHT * float(row)};
            x += piece.width;
        }
    }

    // Lines: pieces grouped by row, top row first, in flow order inside each.
    std::map<int, std::vector<LRenderElement>, std::greater<>> rows;
    // Row y values are negative multiples of 27, hence whole numbers that convert to int exactly.
    // Descending order puts -27 before -54, the top row first. The pieces are moved out, so
    // _elemRenderArr holds husks until it is cleared below.
    for (LRenderElement& piece : _elemRenderArr) rows[static_cast<int>(piece.pos.y)].push_back(std::move(piece));

    // Merge runs of same-style characters of a line into one piece.
    std::vector<std::vector<LRenderElement>> lines;
    for (auto& [y, pieces] : rows) {
        std::vector<LRenderElement> merged;
        bool runOpen = false;
        for (LRenderElement& piece : pieces) {
            // A picture ends the open run, so text on its two sides stays in separate labels even
            // when the style matches.
            if (piece.type != RichType::TEXT) {
                merged.push_back(std::move(piece));
                runOpen = false;
            } else if (runOpen && merged.back().isSameStyle(piece)) {
                // Just the string grows; position and width remain those of the run's first
                // character. That is why the object pass asks the label for its width.
                merged.back().strChar += piece.strChar;
            } else {
                merged.push_back(std::move(piece));
                runOpen = true;
            }
        }
        lines.push_back(std::move(merged));
    }

    // Vertical placement: each line drops by its tallest piece instead of a row.
    m_realLineHeight = 0;
    float offset = 0;
    for (auto& line : lines) {
        float h = 0;
        for (const auto& piece : line) h = std::max(h, piece.height);
        m_realLineHeight += h;
        // The correction accumulates over the lines. With heights 20 and 30 the first offset is 20
        // - 27 = -7, moving y from -27 to -20; the second is -7 + 3 = -4, moving -54 to -50. Each
        // y is then the bottom of its line, and pieces of different height share that bottom edge.
        offset += h - ROW_HEIGHT;
        for (auto& piece : line) {
            piece.pos.y -= offset;
            // The height is at least the depth of the lowest piece, not merely the sum of line
            // heights.
            m_realLineHeight = std::max(m_realLineHeight, std::trunc(std::fabs(piece.pos.y)));
        }
    }

    // Objects.
    m_realLineWidth = 0;
    // Refilled below with the merged pieces, so after layout RenderElements yields runs rather
    // than single characters.
    _elemRenderArr.clear();
    for (auto& line : lines) {
        float advance = 0;
        for (auto& piece : line) {
            GameObject* go = nullptr;
            Engine::Image* underLine = nullptr;
            switch (piece.type) {
                case RichType::TEXT: {
                    go = &getCacheLabel();
                    underLine = makeLabel(*go, piece);
                    // The label must be filled by makeLabel first, as its preferred width depends
                    // on text and font size.
                    advance += go->GetComponent<Engine::Text>()->PreferredWidth();
                    break;
                }
                case RichType::BIGIMG:
                    go = &getCacheImage();
                    makeBigImage(*go, piece);
                    advance += piece.width;
                    break;
                case RichType::IMAGE:
                    go = &getCacheImage();
                    makeImage(*go, piece);
                    advance += piece.width;
                    break;
                case RichType::ANIM:
                case RichType::NEWLINE:
                    go = &getCacheFramAnim();
                    makeFramAnim(*go, piece);
                    advance += piece.width;
                    break;
            }
            go->SetActive(true);
            // Pieces without data let the pointer pass through to what lies behind them.
            if (auto* graphic = go->GetComponent<Engine::Graphic>()) graphic->SetRaycastTarget(!piece.data.empty());
            go->GetTransform().SetParent(&GetTransform(), false);
            PlaceTopLeft(*go).SetAnchoredPosition(piece.pos);
            if (!piece.data.empty()) {
                objInfo info;
                info.eType = piece.type;
                info.strData = piece.data;
                // Colour, underline and outline flag are what OnPointerExit needs to undo the
                // hover effect; pictures have no such effect.
                if (piece.type == RichType::TEXT) {
                    info.color = piece.color;
                    info.underLine = underLine;
                    info.outLine = piece.isOutLine;
                }
                _objectDataMap.emplace_back(go->Id(), std::move(info));
            }
            _elemRenderArr.push_back(std::move(piece));
        }
        m_realLineWidth = std::max(m_realLineWidth, advance);
    }

    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({EvenUp(m_realLineWidth), EvenUp(m_realLineHeight)});
}

// Hands out a free object from the pool or creates one. Labels get a Text with a size fitter and
// others an Image, and makeLabel relies on that Text being present.
GameObject& LRichText::MakePooled(std::vector<LRichCacheElement>& pool, bool label) {
    for (auto& cached : pool) {
        if (!cached.isUse && cached.node) {
            cached.isUse = true;
            return *cached.node;
        }
    }
    GameObject& go = GameObject::Create(label ? "lab" : "anim", GetTransform());
    go.SetLayer(GetGameObject().Layer());
    PlaceTopLeft(go);
    if (label) {
        go.AddComponent<Engine::Text>();
        go.AddComponent<Engine::ContentSizeFitter>().SetFit(true, true);
    } else {
        go.AddComponent<Engine::Image>();
    }
    pool.push_back({true, &go});
    return go;
}

GameObject& LRichText::getCacheLabel() { return MakePooled(_cacheLabElements, true); }
GameObject& LRichText::getCacheFramAnim() { return MakePooled(_cacheFramAnimElements, false); }

// Creates a new object on each call and enters it in no pool; as a child of this component it is
// destroyed by removeAllElements.
GameObject& LRichText::getCacheImage() {
    GameObject& go = GameObject::Create("img", GetTransform());
    go.SetLayer(GetGameObject().Layer());
    PlaceTopLeft(go);
    go.AddComponent<Engine::Image>();
    return go;
}

// Fills the label and, for a link, adds a separate underline object beside it. Returns the
// underline's image for the link record, or null when the piece has no data.
Engine::Image* LRichText::makeLabel(GameObject& go, const LRenderElement& piece) {
    auto& text = *go.GetComponent<Engine::Text>();
    // Rich text is off so that characters are shown literally, and wrapping is off because the
    // flow has already chosen the line breaks.
    text.SetRichText(false);
    text.SetWrap(false);
    text.SetText(piece.strChar);
    text.SetFontSize(piece.fontSize);
    text.SetColor(piece.color);
    if (piece.isOutLine)
        text.SetOutline(true, {piece.outLineColor.r, piece.outLineColor.g, piece.outLineColor.b, text.GetColor().a},
                        std::fabs(OUTLINE_DISTANCE.x));
    else
        text.SetOutline(false);
    const float width = text.PreferredWidth();
    PlaceTopLeft(go).SetSizeDelta({width, text.PreferredHeight()});
    Engine::Image* underImage = nullptr;
    // The presence of data decides on the underline. It is a sibling of the label at the same
    // bottom left corner, 1 high and as wide as the text.
    if (!piece.data.empty()) {
        GameObject& line = GameObject::Create("underline", GetTransform());
        line.SetLayer(GetGameObject().Layer());
        auto& rect = PlaceTopLeft(line);
        underImage = &line.AddComponent<Engine::Image>();
        underImage->SetColor(piece.isOutLine ? OUTLINED_LINK : piece.color);
        // The underline must not catch the pointer: it has no entry in _objectDataMap, so a hit on
        // it would find no link.
        underImage->SetRaycastTarget(false);
        line.SetActive(true);
        line.GetTransform().SetLocalScale({1, 1, 1});
        rect.SetSizeDelta({width, 1});
        rect.SetAnchoredPosition(piece.pos);
    }
    AddTrigger(go);
    return underImage;
}

void LRichText::makeImage(GameObject& go, const LRenderElement& piece) {
    auto* image = go.GetComponent<Engine::Image>();
    const auto found = _emoji.find(piece.path);
    if (!image || found == _emoji.end()) return;
    image->SetSprite(found->second.Get());
    PlaceTopLeft(go).SetSizeDelta({piece.width, piece.height});
}

void LRichText::makeBigImage(GameObject& go, const LRenderElement& piece) {
    auto* image = go.GetComponent<Engine::Image>();
    if (!image) return;
    // Without a fetcher the image still gets its size, so the layout does not depend on the
    // picture.
    if (FetchBigImage) FetchBigImage(*image, piece.bigid);
    PlaceTopLeft(go).SetSizeDelta({piece.width, piece.height});
}

void LRichText::AddTrigger(GameObject& go) {
    auto& listener = UIEventListener::Get(go);
    listener.onPointEnter = PointerCallback::Bind(this, &LRichText::OnPointerEnter);
    // The cast picks the event overload of OnPointerExit, since the name alone is ambiguous.
    listener.onPointExit = PointerCallback::Bind(
        this, static_cast<void (LRichText::*)(Engine::PointerEventData&)>(&LRichText::OnPointerExit));
    listener.onClick = PointerCallback::Bind(this, &LRichText::OnPointerClick);
}

// Returns null for a null object or one that is no link. The pointer refers into _objectDataMap
// and is valid until the next layout or removeAllElements.
const LRichText::objInfo* LRichText::InfoOf(const GameObject* go) const {
    if (!go) return nullptr;
    for (const auto& [id, info] : _objectDataMap)
        if (id == go->Id()) return &info;
    return nullptr;
}

void LRichText::OnPointerEnter(Engine::PointerEventData& data) {
    GameObject* go = data.m_pointerEnter.Get();
    const objInfo* info = InfoOf(go);
    // Picture links have no hover colour, and a found record also proves that go is not null.
    if (!info || info->eType != RichType::TEXT) return;
    auto* text = go->GetComponent<Engine::Text>();
    Engine::Image* line = info->underLine.Get();
    if (!text || !line) return;
    text->SetColor(LINK_HOVER);
    line->SetColor(LINK_HOVER);
}

void LRichText::OnPointerExit(Engine::PointerEventData& data) {
    GameObject* go = data.m_pointerEnter.Get();
    if (const objInfo* info = InfoOf(go); info && info->eType == RichType::TEXT) OnPointerExit(*go, *info);
}

void LRichText::OnPointerExit(GameObject& go, const objInfo& info) {
    auto* text = go.GetComponent<Engine::Text>();
    Engine::Image* line = info.underLine.Get();
    if (!text || !line) return;
    text->SetColor(info.color);
    // Has to repeat the colour choice of makeLabel, or the underline would change after the first
    // hover.
    line->SetColor(info.outLine ? OUTLINED_LINK : info.color);
}

void LRichText::OnPointerClick(Engine::PointerEventData& data) {
    // Compares with the button of a default-constructed event, so clicks of other buttons are
    // ignored.
    if (!onClickHandler || data.m_nButton != Engine::PointerEventData{}.m_nButton) return;
    // Prefers the object that was pressed and falls back to the one under the pointer.
    GameObject* go = data.m_pointerPress.Get();
    if (!go) go = data.m_pointerEnter.Get();
    const objInfo* info = InfoOf(go);
    if (!info) return;
    const objInfo copy = *info;  // the handler may lay the text out anew
    // The hover colours are reset before the handler runs, while the object and its underline
    // still exist.
    OnPointerExit(*go, copy);
    onClickHandler(copy.strData);
}

// Queues the element for one tag. A missing attribute takes its default, but one that is present
// and cannot be parsed returns false, which stops the whole parse.
bool LRichText::HandleTag(const std::string& tagName, const RichMarkup::Attributes& attributes) {
    const auto get = [&](std::string_view key, std::string_view fallback) -> std::string {
        const auto it = attributes.find(key);
        return it == attributes.end() ? std::string(fallback) : it->second;
    };
    const auto has = [&](std::string_view key) { return attributes.find(key) != attributes.end(); };
    if (tagName == "lab") {
        const auto color = RichMarkup::GetColor(get("color", defaultLabColor));
        const auto outLineColor = RichMarkup::GetColor(get("outLineColor", "#000000"));
        const auto size = has("size") ? RichMarkup::ParseInt(get("size", "")) : std::optional<int>(defaultLabSize);
        const auto underLine = has("isUnderLine") ? RichMarkup::ParseBool(get("isUnderLine", "")) : false;
        const auto outLine = has("isOutLine") ? RichMarkup::ParseBool(get("isOutLine", "")) : false;
        // These are optionals, so !underLine means that parsing failed, not that the flag is
        // false.
        if (!color || !outLineColor || !size || !underLine || !outLine) return false;
        insertElement(get("txt", ""), *color, *size, *underLine, *outLine, *outLineColor, get("data", ""));
    } else if (tagName == "img") {
        const auto width = has("width") ? RichMarkup::ParseFloat(get("width", "")) : 0.0f;
        const auto height = has("height") ? RichMarkup::ParseFloat(get("height", "")) : 0.0f;
        if (!width || !height) return false;
        insertElement(get("path", ""), get("data", ""), *width, *height);
    } else if (tagName == "newline") {
        insertElement(0);
    } else if (tagName == "nbsp") {
        // A malformed, zero or negative count adds nothing and is not an error. The blanks are
        // ordinary text, so they take up width and can wrap.
        if (const auto count = RichMarkup::ParseInt(get("count", "0")); count && *count > 0) {
            // Counts past a screenful of blanks are clipped: nothing would show them.
            constexpr int MAX_BLANKS = 1024;
            insertElement(std::string(std::size_t(std::min(*count, MAX_BLANKS)), ' '), Color::White(), defaultLabSize,
                          false, false, Color::White(), "");
        }
    } else if (tagName == "bigimg") {
        const auto id = has("id") ? RichMarkup::ParseInt(get("id", "")) : 0;
        const auto width = has("width") ? RichMarkup::ParseFloat(get("width", "")) : 0.0f;
        const auto height = has("height") ? RichMarkup::ParseFloat(get("height", "")) : 0.0f;
        if (!id || !width || !height) return false;
        insertElement(*id, *width, *height, get("data", ""));
    }
    // Unknown tag names also arrive here and are skipped without failing.
    return true;
}

// Elements already in the queue stay there and are laid out ahead of the parsed ones. On failure
// reloadData is not reached, so the previous children remain, though the new click handler is
// already in place.
bool LRichText::parseRichDefaultString(std::string content, Common::Callback<std::string> callback) {
    if (!font) font = Engine::Font::Default();
    onClickHandler = std::move(callback);
    // Raw line breaks and tabs in the source are dropped; a break in the output takes a newline
    // tag.
    std::erase_if(content, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
    if (!parseRichElemString(content, [this](const std::string& name, const RichMarkup::Attributes& attributes) {
            return HandleTag(name, attributes);
        })) {
        Common::DebugEx::LogWarning("LRichText parseRichDefaultString, malformed markup: " + content);
        return false;
    }
    reloadData();
    return true;
}

bool LRichText::isChinese(std::string_view text) {
    for (const auto& c : Engine::TextMarkup::Parse(text, false))
        if (c.m_code >= CJK_FIRST && c.m_code <= CJK_LAST) return true;
    return false;
}

QEV_REGISTER_COMPONENT(LRichText)

}  // namespace Korvane::Qev::UIStructure
