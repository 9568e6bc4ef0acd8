/*
 * Three independent components publish themselves in Awake and withdraw in OnDestroy, so static
 * calls from other code reach whichever instance is current. The larger part is the tutorial
 * picture: a step starts two texture loads, each completion stores its texture and tries to start
 * playback, and playback begins once both are present. From then on the per-frame update swaps the
 * two pictures. The icon name ties this together: while it is set, two loads are pending or held,
 * and hiding gives both back and clears it.
 */
#include "ui/core/ui_scene_mgrs.h"

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/widgets/l_rich_text.h"
#include "windows/emerging/ui_emerging_item.h"

namespace Korvane::Qev::UIStructure {

// ---- EmergingMgr ----

void EmergingMgr::DescribeFields(Engine::FieldList<EmergingMgr>& f) {
    f.Add("m_EmergingItem", &EmergingMgr::m_EmergingItem, Engine::Need::Required);
}

UI_Emerging_Item* EmergingMgr::EmergingItem() const { return m_EmergingItem.Get(); }

void EmergingMgr::Awake() { m_Instance = this; }

void EmergingMgr::OnDestroy() {
    // Another instance may have taken the slot in its own Awake, so the slot is cleared only while
    // it still points here.
    if (m_Instance.Get() == this) m_Instance.Reset();
}

void EmergingMgr::ShowDestroyBlockEmerging(const Data::Item::ItemInfo& info, std::int32_t count) {
    if (auto* mgr = m_Instance.Get()) mgr->ShowEmergingItemText(info, count);
}

void EmergingMgr::ReleaseAll() {
    if (auto* mgr = m_Instance.Get()) mgr->DestroyEmergingItemObjects();
}

void EmergingMgr::ShowEmergingItemText(const Data::Item::ItemInfo& info, std::int32_t addNum) {
    // For an addNum of 3 the caption passed on is "X 3".
    if (auto* item = m_EmergingItem.Get()) item->InitItemEmerging(info, EmergingText(addNum));
}

void EmergingMgr::DestroyEmergingItemObjects() {
    if (auto* item = m_EmergingItem.Get()) item->Clear();
}

QEV_REGISTER_COMPONENT(EmergingMgr)

// ---- EmojiMgr ----

void EmojiMgr::DescribeFields(Engine::FieldList<EmojiMgr>& f) { f.Add("Emojis", &EmojiMgr::Emojis); }

void EmojiMgr::Awake() { m_Instance = this; }

void EmojiMgr::Start() {
    for (const auto& sprite : Emojis) {
        // An empty slot in the scene's list has no name to serve as a key.
        if (!sprite) continue;
        // A name already there is not added again.
        LRichText::_emoji.try_emplace(sprite->SpriteName(), sprite);
    }
}

void EmojiMgr::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance.Reset();
}

QEV_REGISTER_COMPONENT(EmojiMgr)

// ---- GuideMgr ----

void GuideMgr::DescribeFields(Engine::FieldList<GuideMgr>& f) {
    f.Add("m_picTexture", &GuideMgr::m_picTexture, Engine::Need::Required);
    f.Add("m_objCanvas", &GuideMgr::m_objCanvas);
    f.Add("m_nSpaceTime", &GuideMgr::m_nSpaceTime, Engine::Need::Required);
}

void GuideMgr::Awake() {
    s_Instance = this;
    if (auto* picture = m_picTexture.Get()) picture->GetGameObject().SetActive(false);
}

void GuideMgr::OnDestroy() {
    // The loader holds callbacks bound to this object, so they must be handed back before it goes;
    // a load finishing later would otherwise call into a destroyed component.
    HideGuide();
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void GuideMgr::PlayGuide(const Data::Guide::GuideEffectInfo& stepInfo) {
    if (auto* mgr = s_Instance.Get()) mgr->ShowGuide(stepInfo);
}

void GuideMgr::StopGuide() {
    if (auto* mgr = s_Instance.Get()) mgr->HideGuide();
}

void GuideMgr::OpenGuideEffect(bool isOpen) {
    if (auto* mgr = s_Instance.Get()) mgr->OpenGuide(isOpen);
}

void GuideMgr::ShowGuide(const Data::Guide::GuideEffectInfo& stepInfo) {
    // A step of another kind returns before anything is released, so a dialogue picture already
    // showing stays up.
    if (stepInfo.m_eLogicType != Common::GuideEffectType::DialogueView) return;
    // A step that follows another without a stop gives the earlier pictures back first, so every load is paired
    // with one unload.
    if (m_strIconName) HideGuide();
    // Set before the loads start, because both completions test the name and look their textures
    // up by it. A view named "talk" loads "talk" and "talk_2".
    m_strIconName = stepInfo.m_strViewName;
    auto& loader = Loader::TextureLoader::Instance();
    loader.LoadTextureAsync(*m_strIconName, false,
                            Common::Callback<std::string>::Bind(this, &GuideMgr::OnLoadIconFinish1));
    loader.LoadTextureAsync(*m_strIconName + SECOND_SUFFIX, false,
                            Common::Callback<std::string>::Bind(this, &GuideMgr::OnLoadIconFinish2));
}

void GuideMgr::OnLoadIconFinish1(std::string /*name*/) {
    // No name means the guide was hidden in the meantime, so there is nothing left to show.
    if (!m_strIconName) return;
    Engine::Texture2D* texture = Loader::TextureLoader::Instance().GetTexture(*m_strIconName);
    // The slot stays empty after a failure, so Play never gets past its check for this step. The
    // name stays set, so HideGuide still unloads both names.
    if (!texture) {
        Common::DebugEx::LogError("GuideMgr LoadIconFinish, UIAtlas can not be null. " + *m_strIconName,
                                  ERR_NO_TEXTURE);
        return;
    }
    m_texture2D1 = texture;
    Play();
}

void GuideMgr::OnLoadIconFinish2(std::string /*name*/) {
    // Same path as the first picture. Whichever load finishes last starts playback, so their order
    // does not matter.
    if (!m_strIconName) return;
    const std::string name = *m_strIconName + SECOND_SUFFIX;
    Engine::Texture2D* texture = Loader::TextureLoader::Instance().GetTexture(name);
    if (!texture) {
        Common::DebugEx::LogError("GuideMgr LoadIconFinish, UIAtlas can not be null. " + name, ERR_NO_TEXTURE);
        return;
    }
    m_texture2D2 = texture;
    Play();
}

void GuideMgr::Play() {
    if (!m_texture2D1 || !m_texture2D2) return;  // the other picture is still on its way
    m_isPlaying = true;
    m_isShowOne = false;
    m_nTimeCount = 0;
    // The texture and its size are set before the object is activated, so the picture does not
    // appear with old content.
    SetTexture(m_texture2D1.Get());
    if (auto* picture = m_picTexture.Get()) picture->GetGameObject().SetActive(true);
}

void GuideMgr::Update() {
    if (!m_isPlaying) return;
    m_nTimeCount += Engine::Time::DeltaTime();
    // With an interval of 0.5 and frames of 0.2 seconds, the count goes 0.2, 0.4, 0.6 and the
    // change comes on the third frame. The count then restarts from 0, so the extra 0.1 is not
    // carried over.
    if (m_nTimeCount <= m_nSpaceTime) return;
    const bool wasSet = m_isShowOne;
    m_isShowOne = !m_isShowOne;
    // Play starts with the flag clear, so the first picture stays for two intervals before they alternate.
    SetTexture(wasSet ? m_texture2D2.Get() : m_texture2D1.Get());
    m_nTimeCount = 0;
}

void GuideMgr::Stop() {
    m_isPlaying = false;
    if (auto* picture = m_picTexture.Get()) picture->GetGameObject().SetActive(false);
}

// May be called with nothing loaded: the picture is then just hidden. The names and callbacks
// given back here must match those ShowGuide passed to the loader.
void GuideMgr::HideGuide() {
    Stop();
    if (m_strIconName) {
        auto& loader = Loader::TextureLoader::Instance();
        // Handing each load's callback back withdraws a load that is still pending.
        loader.UnloadTexture(*m_strIconName, Common::Callback<std::string>::Bind(this, &GuideMgr::OnLoadIconFinish1));
        loader.UnloadTexture(*m_strIconName + SECOND_SUFFIX,
                             Common::Callback<std::string>::Bind(this, &GuideMgr::OnLoadIconFinish2));
        m_texture2D1.Reset();
        m_texture2D2.Reset();
        // Cleared after both unloads, which still need it. An empty name also keeps a second call
        // from unloading the same textures again.
        m_strIconName.reset();
    }
    if (m_shown) SetTexture(nullptr);
}

void GuideMgr::OpenGuide(bool isOpen) {
    // Only switches the canvas object; the icon name and the loaded textures are kept.
    if (auto* canvas = m_objCanvas.Get()) canvas->SetActive(isOpen);
}

// Null takes the texture off but leaves the size as it was. A texture of 256 by 128 sets the size
// to 256 by 128.
void GuideMgr::SetTexture(Engine::Texture2D* texture) {
    m_shown = texture;
    auto* picture = m_picTexture.Get();
    if (!picture) return;
    picture->SetTexture(texture);
    if (!texture) return;
    // The picture takes the texture's own size.
    if (auto* rect = picture->GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

QEV_REGISTER_COMPONENT(GuideMgr)

}  // namespace Korvane::Qev::UIStructure
