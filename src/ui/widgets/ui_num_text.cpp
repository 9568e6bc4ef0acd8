/*
 * Shows numbers as rows of digit pictures and plays short pop-up texts. UINumText turns a value
 * into atlas sprites, and UIDamageText picks one of two such numbers, places it on screen and
 * starts the play. UIComboText draws digits from its own sprite lists, while UIFloatingText moves
 * and fades a plain text itself. Damage and combo texts follow an animator: Play marks them as
 * playing, and their owner must call OnUpdate regularly, which hides them when the animation has
 * run out. UIFinishingPop builds an animation that does come to an end.
 */
#include "ui/widgets/ui_num_text.h"

#include <algorithm>

#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/platform/time.h"
#include "ui/widgets/ui_local_place.h"

namespace Korvane::Qev::UIStructure::Grid {

using Common::DebugEx;
using Engine::GameObject;
using Engine::Image;
using Engine::Sprite;
using Engine::Vec3;

namespace {

/// A copy of a digit image (its rectangle and look) placed at the origin of parent.
Image& CloneImage(const Image& first, Engine::Transform& parent) {
    // The copy takes the name, rectangle, colour and raycast flag but no sprite; callers set that
    // before showing it.
    GameObject& go = GameObject::Create(first.GetGameObject().Name(), parent);
    auto& rect = go.AddComponent<Engine::RectTransform>();
    const Engine::RectTransform& source = first.GetRect();
    rect.SetAnchors(source.AnchorMin(), source.AnchorMax());
    rect.SetPivot(source.Pivot());
    rect.SetSizeDelta(source.SizeDelta());
    // Comes after the RectTransform is added and sized, because placing a rectangle moves its
    // anchored position, worked out from its current layout.
    ParentAtOrigin(go.GetTransform(), parent);
    auto& image = go.AddComponent<Image>();
    image.SetColor(first.GetColor());
    image.SetRaycastTarget(first.RaycastTarget());
    return image;
}

// Accepts null, so optional widgets can be passed without a test at every call.
void Show(Engine::Component* c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}

std::string DamageTypeName(DamageType dt) {
    switch (dt) {
        case DamageType::None:
            return "None";
        case DamageType::Physical:
            return "Physical";
        case DamageType::Magic:
            return "Magic";
        case DamageType::Critical:
            return "Critical";
    }
    // Reached for a value outside the enum, which is then named by its number.
    return std::to_string(static_cast<int>(dt));
}

}  // namespace

// ---- UINumText

void UINumText::DescribeFields(Engine::FieldList<UINumText>& f) {
    f.Add("m_Atlas", &UINumText::m_Atlas)
        .Add("m_listImage", &UINumText::m_listImage)
        .Add("m_GridLayoutGroup", &UINumText::m_GridLayoutGroup)
        .Add("m_strPrefix", &UINumText::m_strPrefix)
        .Add("m_strSuffix", &UINumText::m_strSuffix)
        .Add("m_Alignment", &UINumText::m_Alignment)
        .Add("m_NumClolor", &UINumText::m_NumClolor);
}

void UINumText::SetValue(std::int32_t nValue) {
    // The first image is the pattern for every further digit, so nothing can be drawn without it.
    if (m_listImage.empty() || !m_listImage.front()) {
        DebugEx::LogError("UINumText SetValue, m_listImage must has one element", CODE_NO_TEMPLATE);
        return;
    }
    // Hides all digits first, so a shorter number leaves none behind: after 1024, showing 64 uses
    // two images and the other two stay hidden.
    for (auto& image : m_listImage) Show(image.Get(), false);
    const std::string chars = std::to_string(nValue);
    // Runs parallel to m_listImage: entry i owns the sprite that image i shows.
    m_sprites.resize(m_listImage.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Compares with the characters drawn last time. Going from 128 to 129, the first two
        // images are merely shown again and only the third looks up a sprite. A skipped digit
        // keeps its old colour as well, unless ChangeFixString has emptied the record.
        const bool same = i < m_arrCharValue.size() && m_arrCharValue[i] == chars[i];
        if (same && i < m_listImage.size() && m_listImage[i]) {
            Show(m_listImage[i].Get(), true);
            continue;
        }
        // The index grows by one a turn, so a single clone is enough to catch up. Clones stay in
        // the list and are reused by later numbers.
        if (i >= m_listImage.size()) {
            Engine::Transform& parent =
                m_GridLayoutGroup ? m_GridLayoutGroup->GetTransform() : m_listImage.front()->GetTransform();
            m_listImage.emplace_back(&CloneImage(*m_listImage.front(), parent));
            m_sprites.emplace_back();
        }
        Image& image = *m_listImage[i];
        // The sprite name is prefix, character and suffix: with "t_baoji_" and no suffix, the
        // digit 7 asks for "t_baoji_7". A minus sign is looked up in the same way.
        auto sprite = m_Atlas ? m_Atlas->GetSprite(m_strPrefix + chars[i] + m_strSuffix) : nullptr;

        // The image takes the plain pointer before m_sprites takes ownership. In this order the
        // old sprite is let go only once the image no longer points at it.
        image.SetSprite(sprite.get());
        m_sprites[i] = std::move(sprite);
        image.SetColor(m_NumClolor);
        image.SetNativeSize();
        Show(&image, true);
    }
    m_arrCharValue = chars;

    // The first digit's size stands for all of them, so the pictures of a set should be equally
    // large. Without a sprite the size is 0.
    Engine::Vec2 cell{0, 0};
    if (const Sprite* first = m_listImage.front()->GetSprite())
        cell = {static_cast<float>(first->PixelRect().w), static_cast<float>(first->PixelRect().h)};
    const float count = static_cast<float>(chars.size());
    if (m_GridLayoutGroup) {
        m_GridLayoutGroup->SetCellSize(cell);
        // Alignment 1 moves the group left by half the row: four digits 30 wide make 120, so x
        // becomes -60. Alignment 0 leaves the group where the layout put it, and other values
        // return it to the origin.
        if (m_Alignment == 1)
            SetLocalPosition(m_GridLayoutGroup->GetTransform(), {-(cell.x * count) / 2, 0, 0});
        else if (m_Alignment != 0)
            SetLocalPosition(m_GridLayoutGroup->GetTransform(), {0, 0, 0});
    }
    m_nWidth = cell.x * count;
    m_nHeight = cell.y;
}

void UINumText::ChangeFixString(std::string strPrefix, std::string strSuffix) {
    m_strPrefix = std::move(strPrefix);
    m_strSuffix = std::move(strSuffix);
    // The same digit needs another picture under a new prefix or suffix, so the record is emptied
    // and the next SetValue redraws every digit.
    m_arrCharValue.clear();
}

// Destroys the first image too, so SetValue will log an error and draw nothing until m_listImage
// has been filled again.
void UINumText::ReleaseNumText() {
    for (auto& image : m_listImage) {
        if (!image) continue;
        // Detached before m_sprites is cleared, so no image is left pointing at a released sprite.
        image->SetSprite(nullptr);
        GameObject::Destroy(image->GetGameObject());
    }
    m_listImage.clear();
    m_sprites.clear();
    m_arrCharValue.clear();
}

void UINumText::OnDestroy() {
    for (auto& image : m_listImage)
        if (image) image->SetSprite(nullptr);
    m_sprites.clear();
}

// ---- UIDamageText

void UIDamageText::DescribeFields(Engine::FieldList<UIDamageText>& f) {
    f.Add("m_picIsMan", &UIDamageText::m_picIsMan)
        .Add("m_txtCriticalValue", &UIDamageText::m_txtCriticalValue)
        .Add("m_txtNormalValue", &UIDamageText::m_txtNormalValue)
        .Add("m_DelImg", &UIDamageText::m_DelImg)
        .Add("m_attachNode", &UIDamageText::m_attachNode)
        .Add("m_NorValNode", &UIDamageText::m_NorValNode);
}

// Call this before Play: the text is placed in the local space of rcTrans, and without one it
// isn't moved at all.
void UIDamageText::InitDamageText(Engine::RectTransform* rcTrans, Engine::Camera* camera) {
    m_rcTrans = rcTrans;
    m_Camera = camera;
}

void UIDamageText::Play(const Vec3& v3Target, DamageType dt, bool isMan, std::int32_t nValue) {
    m_v3Target = v3Target;
    // The object is reused from hit to hit, so whatever the last play showed is hidden before the
    // new parts are chosen.
    Show(m_picIsMan.Get(), false);
    Show(m_txtCriticalValue.Get(), false);
    Show(m_txtNormalValue.Get(), false);
    if (m_NorValNode) m_NorValNode->SetActive(false);

    UINumText* number = nullptr;
    if (isMan) {
        number = m_txtNormalValue.Get();
        if (m_attachNode && number) {
            // As a child of the number, the node follows its movement and scale.
            ParentAtOrigin(m_attachNode->GetTransform(), number->GetTransform());
        }
        Show(m_picIsMan.Get(), true);
        Show(number, true);
    } else {
        if (m_NorValNode) m_NorValNode->SetActive(true);
        const char* prefix = "t_shanghaizhi_";
        constexpr Engine::Color MAGIC{206.0f / 255, 117.0f / 255, 238.0f / 255, 1};
        switch (dt) {
            case DamageType::Physical:
                number = m_txtNormalValue.Get();
                // Physical and Magic share this number, so white must be set again here or the
                // tint of an earlier Magic hit would remain.
                if (number) number->SetNumClolor(Engine::Color::White());
                if (m_DelImg) m_DelImg->SetColor(Engine::Color::White());
                break;
            case DamageType::Magic:
                number = m_txtNormalValue.Get();
                if (number) number->SetNumClolor(MAGIC);
                if (m_DelImg) m_DelImg->SetColor(MAGIC);
                break;
            case DamageType::Critical:
                number = m_txtCriticalValue.Get();
                prefix = "t_baoji_";
                break;
            default:
                break;
        }
        if (number) {
            Show(number, true);
            // Has to come before SetValue. It sets the prefix for the sprite names and also forces
            // a full redraw, which carries the colour chosen above to digits that haven't changed.
            number->ChangeFixString(prefix, {});
            number->SetValue(nValue);
        }
    }

    Engine::Vec2 screen{0, 0};
    // A zero target means the shared screen centre, not the world origin. Other targets are
    // projected through the main camera; if neither source is available, the screen point stays
    // (0, 0).
    if (v3Target == Vec3{0, 0, 0}) {
        if (Engine::Transform* centre = Common::GameValue::ScreenCenterPoint()) {
            const auto* canvas = centre->Owner().GetComponentInParent<Engine::Canvas>();
            Engine::Camera* eye = canvas ? const_cast<Engine::Canvas*>(canvas)->EventCamera() : nullptr;
            screen = Engine::RectUtility::WorldToScreenPoint(eye, centre->Position());
        }
    } else if (Engine::Camera* main = Engine::Camera::Main()) {
        const Vec3 p = main->WorldToScreenPoint(v3Target);
        screen = {p.x, p.y};
    }
    if (m_rcTrans) {
        // The conversion may give no point, in which case the text keeps its position.
        if (auto local = Engine::RectUtility::ScreenPointToLocalPoint(*m_rcTrans, screen, m_Camera.Get()))
            SetLocalPosition(GetTransform(), {local->x, local->y, 0});
    }

    if (number) {
        // Taken from the chosen number's own object, since normal and critical numbers can have
        // different animations. OnUpdate follows this one to learn when the play is over.
        m_curAni = number->GetComponent<Engine::Animator>();
        if (m_curAni)
            m_isPlaying = true;
        else
            DebugEx::LogError("UIDamageText PlayDamageText, m_curAni can not be null, m_DamageType : " +
                              DamageTypeName(dt));
    }
    GetGameObject().SetActive(true);
}

void UIDamageText::OnUpdate() {
    if (!m_isPlaying || !m_curAni) return;
    // A normalized time of 1 is the end of the first run. Hiding the object then leaves it ready
    // for the next Play.
    if (m_curAni->GetCurrentStateInfo(0).m_fNormalizedTime >= 1) {
        m_isPlaying = false;
        GetGameObject().SetActive(false);
    }
}

// ---- UIComboText

void UIComboText::DescribeFields(Engine::FieldList<UIComboText>& f) {
    f.Add("m_2To3Nums", &UIComboText::m_2To3Nums)
        .Add("m_4To6Nums", &UIComboText::m_4To6Nums)
        .Add("m_7To9Nums", &UIComboText::m_7To9Nums)
        .Add("m_10MoreNums", &UIComboText::m_10MoreNums)
        .Add("m_ComboTxt", &UIComboText::m_ComboTxt)
        .Add("m_XImg", &UIComboText::m_XImg)
        .Add("m_listImage", &UIComboText::m_listImage)
        .Add("m_imageParent", &UIComboText::m_imageParent);
}

namespace {
// An index past the end gives null, so a list with too few pictures leaves an image empty instead
// of reading out of bounds.
Sprite* Entry(const std::vector<Engine::Ref<Sprite>>& list, std::size_t index) {
    return index < list.size() ? list[index].Get() : nullptr;
}
}  // namespace

// Returns the pictures for m_ComboTxt and m_XImg, in that order. Each list holds its digits first
// and these two after them: the list for 2 to 3 has digits at 0 and 1 and the pair at 2 and 3,
// while the list for ten and more has the pair at 10 and 11. Negative values fall through to that
// last list.
std::pair<Sprite*, Sprite*> UIComboText::RangePictures(std::int32_t value) const {
    if (value == 0 || value == 1) return {nullptr, nullptr};
    if (value >= 2 && value <= 3) return {Entry(m_2To3Nums, 2), Entry(m_2To3Nums, 3)};
    if (value >= 4 && value <= 6) return {Entry(m_4To6Nums, 3), Entry(m_4To6Nums, 4)};
    if (value >= 7 && value <= 9) return {Entry(m_7To9Nums, 3), Entry(m_7To9Nums, 4)};
    return {Entry(m_10MoreNums, 10), Entry(m_10MoreNums, 11)};
}

// The whole value picks the list, and the digit picks the entry in it. A combo of 5 takes entry 5
// - 4 = 1 of the 4 to 6 list; a combo of 42 takes entries 4 and 2 of the list for ten and more.
// Values 0 and 1 have no picture.
Sprite* UIComboText::DigitPicture(std::int32_t value, int digit) const {
    if (value > 9 || value < 0) return Entry(m_10MoreNums, static_cast<std::size_t>(digit));
    if (value >= 2 && value <= 3 && digit >= 2 && digit <= 3) return Entry(m_2To3Nums, digit - 2);
    if (value >= 4 && value <= 6 && digit >= 4 && digit <= 6) return Entry(m_4To6Nums, digit - 4);
    if (value >= 7 && value <= 9 && digit >= 7 && digit <= 9) return Entry(m_7To9Nums, digit - 7);
    return nullptr;
}

void UIComboText::Play(std::int32_t nValue) {
    // Hides the object first so that showing it again at the end restarts the animation, even when
    // the previous combo is still on screen.
    ClearTxt();
    m_curComboVal = nValue;
    const auto [combo, x] = RangePictures(nValue);
    if (m_ComboTxt) m_ComboTxt->SetSprite(combo);
    if (m_XImg) m_XImg->SetSprite(x);
    const std::string chars = std::to_string(nValue);
    // Counts images rather than characters, because the sign takes none: -12 fills images 0 and 1.
    std::size_t shown = 0;
    for (const char c : chars) {
        if (c < '0' || c > '9') continue;  // the sign of a negative count has no picture
        if (m_listImage.empty() || !m_listImage.front()) break;
        if (shown >= m_listImage.size()) {
            Engine::Transform& parent =
                m_imageParent ? m_imageParent->GetTransform() : m_listImage.front()->GetTransform();
            m_listImage.emplace_back(&CloneImage(*m_listImage.front(), parent));
        }
        Image& image = *m_listImage[shown++];
        image.SetSprite(DigitPicture(nValue, c - '0'));
        image.SetNativeSize();
        Show(&image, true);
    }
    m_curAni = GetComponent<Engine::Animator>();
    if (m_curAni)
        m_isPlaying = true;
    else
        DebugEx::LogError("UIDamageText PlayDamageText, m_curAni can not be null");
    GetGameObject().SetActive(true);
}

// Hides the digits as well as the object; otherwise going from 12 to 3 would bring the old second
// digit back when the object is shown again.
void UIComboText::ClearTxt() {
    m_isPlaying = false;
    GetGameObject().SetActive(false);
    for (auto& image : m_listImage) Show(image.Get(), false);
}

void UIComboText::OnUpdate() {
    if (!m_isPlaying || !m_curAni) return;
    if (m_curAni->GetCurrentStateInfo(0).m_fNormalizedTime >= 1) {
        m_isPlaying = false;
        GetGameObject().SetActive(false);
    }
}

// ---- UIFloatingText

void UIFloatingText::DescribeFields(Engine::FieldList<UIFloatingText>& f) {
    f.Add("m_txtValue", &UIFloatingText::m_txtValue)
        .Add("m_CanvasGroup", &UIFloatingText::m_CanvasGroup)
        .Add("m_transMove", &UIFloatingText::m_transMove)
        .Add("m_nLength", &UIFloatingText::m_nLength)
        .Add("m_nFloatingTime", &UIFloatingText::m_nFloatingTime)
        .Add("m_nAlphaDelayTime", &UIFloatingText::m_nAlphaDelayTime);
}

void UIFloatingText::Awake() { Common::GameFunc::SetFont(GetGameObject()); }

void UIFloatingText::PlayFloatingText(std::string strData, FinishCallback callback) {
    if (m_txtValue) m_txtValue->SetText(std::move(strData));
    m_v3BeginPos = {0, 0, 0};
    m_v3TargetPos = {0, m_nLength, 0};
    if (m_transMove) SetLocalPosition(m_transMove->GetTransform(), m_v3BeginPos);
    // Starting again during a play replaces the callback, so the earlier play ends without its own
    // being called.
    m_CallBackFinish = std::move(callback);
    m_nRunningTime = 0;
    m_isPlaying = true;
}

void UIFloatingText::Update() {
    if (!m_isPlaying) return;
    m_nRunningTime += Engine::Time::DeltaTime();
    // With no floating time the text goes straight to its target instead of dividing by zero.
    const float share = m_nFloatingTime > 0 ? m_nRunningTime / m_nFloatingTime : 1;
    if (m_transMove)
        SetLocalPosition(m_transMove->GetTransform(), Engine::Math::Lerp(m_v3BeginPos, m_v3TargetPos, share));
    if (m_CanvasGroup) {
        // The fade fills the time left after the delay. With a floating time of 2 and a delay of
        // 1, the alpha at 1.5 seconds is 1 - 0.5 / 1 = 0.5. If the delay takes up the whole time,
        // the alpha drops from 1 to 0 without a fade.
        const float fade = m_nFloatingTime - m_nAlphaDelayTime;
        m_CanvasGroup->SetAlpha(
            m_nRunningTime < m_nAlphaDelayTime ? 1 : (fade > 0 ? 1 - (m_nRunningTime - m_nAlphaDelayTime) / fade : 0));
    }
    if (m_nRunningTime > m_nFloatingTime) {
        // Cleared before the callback runs, so a callback that calls PlayFloatingText on this text
        // starts a play that stays on.
        m_isPlaying = false;
        m_CallBackFinish(*this);
    }
}

// ---- UIFinishingPop

void UIFinishingPop::DescribeFields(Engine::FieldList<UIFinishingPop>& f) {
    f.Add("m_Length", &UIFinishingPop::m_Length).Add("m_StartScale", &UIFinishingPop::m_StartScale);
}

void UIFinishingPop::Awake() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) animator = &GetGameObject().AddComponent<Engine::Animator>();
    auto clip = std::make_unique<Engine::AnimationClip>();
    // The clip's length is what brings the normalized time to 1. On a damage number or combo text
    // it therefore sets how long the object stays visible before OnUpdate hides it.
    clip->SetLength(m_Length);
    clip->SetWrapMode(Engine::WrapMode::Once);
    // A quick shrink from the start scale, then the number holds still until the play ends.
    const float settle = std::min(m_Length, 0.2f);
    // With a length of 1 each axis goes from m_StartScale to 1 in 0.2 seconds and holds; with a
    // length of 0.1 the shrink takes the whole play, so no key lies past the end. The curve is
    // built anew for each axis because SetCurve is given it by move.
    for (auto axis : {Engine::ClipProperty::ScaleX, Engine::ClipProperty::ScaleY, Engine::ClipProperty::ScaleZ}) {
        Engine::AnimationCurve curve({{0, m_StartScale}, {settle, 1}, {m_Length, 1}});
        clip->SetCurve("", axis, std::move(curve));
    }
    auto controller = std::make_unique<Engine::AnimatorController>();
    controller->AddState("Show", std::move(clip));
    controller->SetDefaultState("Show");
    animator->SetController(std::move(controller));
}

QEV_REGISTER_COMPONENT(UINumText)
QEV_REGISTER_COMPONENT(UIDamageText)
QEV_REGISTER_COMPONENT(UIComboText)
QEV_REGISTER_COMPONENT(UIFloatingText)
QEV_REGISTER_COMPONENT(UIFinishingPop)

}  // namespace Korvane::Qev::UIStructure::Grid
