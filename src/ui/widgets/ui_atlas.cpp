/*
 * Keeps a table of named rectangles for an atlas page and cuts sprites from it on request. Find
 * asks the loader for the template and keeps one live copy per atlas name in a process-wide map,
 * replacing it when the template changes. Awake fills the table from the packed sprites, and the
 * lookups go through IndexOf. Names and records sit in two parallel vectors, so whatever changes
 * one must change the other at the same index.
 */
#include "ui/widgets/ui_atlas.h"

#include <cmath>
#include <map>

#include "engine/assets/template.h"
#include "engine/scene/game_object.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::UIStructure::UIEx {
namespace {

/// The live copy of each loaded atlas template, by atlas name.
struct AtlasCopy {
    // Kept to be compared with the loader's current template: a different one means this copy is
    // stale.
    Engine::Ref<Engine::Template> m_template;
    Engine::Ref<UIAtlas> m_atlas;
};
// Built on first use. The transparent comparison lets Find search by string_view without making a
// string.
std::map<std::string, AtlasCopy, std::less<>>& Copies() {
    static std::map<std::string, AtlasCopy, std::less<>> copies;
    return copies;
}

// Rounds to the nearest pixel where a plain cast would cut off: 10.6 becomes 11, not 10.
Engine::RectInt ToPixels(const Engine::Rect& r) {
    return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
            static_cast<int>(std::lround(r.h))};
}

}  // namespace

void UIAtlas::DescribeFields(Engine::FieldList<UIAtlas>& f) {
    f.Add("m_Texture", &UIAtlas::m_Texture, Engine::Need::Required)
        .Add("m_PixelsPerUnit", &UIAtlas::m_PixelsPerUnit)
        .Add("m_Sprites", &UIAtlas::m_Sprites);
}

void UIAtlas::Awake() {
    for (const auto& ref : m_Sprites) {
        const Engine::Sprite* sprite = ref.Get();
        if (!sprite) continue;
        const Engine::RectInt px = sprite->PixelRect();
        UISprite record;
        record.name = sprite->SpriteName();
        record.border = sprite->Border();
        record.rect = {float(px.x), float(px.y), float(px.w), float(px.h)};
        // The first sprite of a name wins; later ones with the same name are dropped.
        if (!ContainsUISprite(record.name)) {
            // The name is copied before the record is moved from, which would leave it
            // unspecified.
            m_SpriteNames.push_back(record.name);
            m_UISprites.push_back(std::move(record));
        }
    }
}

UIAtlas* UIAtlas::Find(std::string_view atlasName) {
    Engine::Template* tpl = Loader::AtlasLoader::Instance().GetAtlas(atlasName);
    auto& copies = Copies();
    auto it = copies.find(atlasName);
    // Tested before the null return below, so a stale copy can go even on a call that finds no
    // template.
    if (it != copies.end() && (it->second.m_template.Get() != tpl || !it->second.m_atlas)) {
        // The bundle was unloaded (and maybe loaded again): its old copy goes with it.
        if (UIAtlas* old = it->second.m_atlas.Get()) Engine::GameObject::Destroy(old->GetGameObject());
        copies.erase(it);
        it = copies.end();
    }
    if (!tpl) return nullptr;
    if (it != copies.end()) return it->second.m_atlas.Get();
    Engine::GameObject* go = tpl->Instantiate();
    if (!go) return nullptr;
    Engine::GameObject::DontDestroyOnLoad(*go);
    UIAtlas* atlas = go->GetComponent<UIAtlas>();
    if (!atlas) {
        // Nothing is cached in this case, so the next call instantiates the template again.
        Engine::GameObject::Destroy(*go);
        return nullptr;
    }
    copies.emplace(std::string(atlasName), AtlasCopy{tpl, atlas});
    return atlas;
}

// Linear search; an empty name counts as unlisted. The index holds only until the table next
// changes.
std::optional<std::size_t> UIAtlas::IndexOf(std::string_view spriteName) const {
    if (spriteName.empty()) return std::nullopt;
    for (std::size_t i = 0; i < m_SpriteNames.size(); ++i)
        if (m_SpriteNames[i] == spriteName) return i;
    return std::nullopt;
}

std::unique_ptr<Engine::Sprite> UIAtlas::GetSprite(std::string_view spriteName) const {
    const UISprite* record = GetUISprite(spriteName);
    if (!record) return nullptr;
    return std::make_unique<Engine::Sprite>(std::string(spriteName), m_Texture.Get(), ToPixels(record->rect),
                                            record->border);
}

const UISprite* UIAtlas::GetUISprite(std::string_view spriteName) const {
    const auto index = IndexOf(spriteName);
    // Points into the vector, so adding, removing or clearing records can leave it dangling.
    return index ? &m_UISprites[*index] : nullptr;
}

void UIAtlas::SetUISprite(const UISprite* sprite) {
    if (!sprite) return;
    if (const auto index = IndexOf(sprite->name)) {
        UISprite& known = m_UISprites[*index];
        known.rect = sprite->rect;
        known.alignment = sprite->alignment;
        known.pivot = sprite->pivot;
        return;
    }
    m_SpriteNames.push_back(sprite->name);
    // A new record is copied whole, border included, unlike the update above.
    m_UISprites.push_back(*sprite);
}

void UIAtlas::RemoveUISprite(std::string_view spriteName) {
    const auto index = IndexOf(spriteName);
    if (!index) return;
    // Both erasures use the same index, so later entries move down together: with three entries,
    // removing 1 makes the old 2 the new 1 in both vectors.
    m_SpriteNames.erase(m_SpriteNames.begin() + std::ptrdiff_t(*index));
    m_UISprites.erase(m_UISprites.begin() + std::ptrdiff_t(*index));
}

void UIAtlas::ClearUISprite() {
    m_SpriteNames.clear();
    m_UISprites.clear();
}

QEV_REGISTER_COMPONENT(UIAtlas)

}  // namespace Korvane::Qev::UIStructure::UIEx
