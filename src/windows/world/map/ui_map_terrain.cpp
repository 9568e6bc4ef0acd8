/*
 * Draws the map's terrain picture and lays player, element, border and line markers over it.
 * InitTerrain stores the half map size that MapPoint needs, then builds flags and borders from
 * UIMapLogic and the map data; Update then follows the player each frame. Flags are keyed by
 * element id and return to a free queue instead of being destroyed. Monster messages are heard
 * while the component is enabled, quest arrow messages from InitTerrain until ReleaseTerrain.
 * ReleaseTerrain has to run before another InitTerrain, which would otherwise add a second set of
 * borders.
 */
#include "windows/world/map/ui_map_terrain.h"

#include <cmath>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/assets/template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/extra/homeland_logic.h"
#include "systems/guide/guide_logic.h"
#include "ui/widgets/ui_atlas.h"
#include "windows/world/world_place.h"
#include "world/map/ui_map_texture_maker.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::DebugEx;
using Common::MessengerEventDef;
using Common::MessengerMode;
using Logic::Map::UIMapElementInfo;
using Logic::Map::UIMapElementKind;
using Logic::Map::UIMapLogic;

// Each code marks one failure in the log. A flag that cannot be instantiated logs two of them: the
// first from GetFreeFlagItem, the second from CreateFlagItem, which receives the null.
constexpr std::int32_t kCodeNewFlagNull = 3051308;
constexpr std::int32_t kCodeFlagNull = 3051309;
constexpr std::int32_t kCodeFlagMissing = 3051310;

constexpr std::string_view kFriendSprite = "t_ui_xmap_haoyoubj";
constexpr std::string_view kTeammateSprite = "t_ui_xmap_duiyoubj";
// These last two are only stems: FlagSpriteName appends the element's number, while the friend and
// teammate names above are used whole.
constexpr std::string_view kBuildingSprite = "t_ui_xmap_jzicon";
constexpr std::string_view kMonsterSprite = "t_ui_xmap_gwicon";

/// Degrees that turn a line hanging down from its pivot so that it points along `direction`.
float HangingLineAngle(Engine::Vec2 direction) {
    // Straight down is 0 and positive angles turn counterclockwise, hence x as the first argument
    // and the negated y as the second. Direction (1, 0) gives 90, and (0, 1) gives 180.
    return std::atan2(direction.x, -direction.y) * Engine::Math::RAD_TO_DEG;
}

// For a line that hangs down when unrotated, the results point right for ZForward, left for
// ZNegative, up for XNegative and down for XForward. The angle comes from the side alone and not
// from the points, so each list has to run parallel to its axis and in that direction, clockwise
// around the map.
Engine::Vec3 LineRotation(AirWailDir dir) {
    switch (dir) {
        case AirWailDir::ZForward:
            return {0, 0, 90};
        case AirWailDir::ZNegative:
            return {0, 0, -90};
        case AirWailDir::XNegative:
            return {-180, 0, 0};
        case AirWailDir::XForward:
        case AirWailDir::None:
            break;
    }
    return {0, 0, 0};
}

// Callers get one pointer to test: a held player that no longer passes Exists comes back as null,
// just like one that was never set.
Logic::Player::MainPlayer* LiveMainPlayer(const Engine::Ref<Logic::Player::MainPlayer>& held) {
    return Logic::Player::Exists(held) ? held.Get() : nullptr;
}

}  // namespace

// ---- UI_Map_FlagItem ----

void UI_Map_FlagItem::DescribeFields(Engine::FieldList<UI_Map_FlagItem>& f) {
    f.Add("m_UIAtlas", &UI_Map_FlagItem::m_UIAtlas).Add("m_picIcon", &UI_Map_FlagItem::m_picIcon);
}

// Keeps m_sprite as the holder of the loaded sprite, while the image gets only a raw pointer to
// it. Asking again for the same name reuses the sprite, or tries the atlas again if the last
// attempt gave none. An empty name leaves the image without a sprite.
void UI_Map_FlagItem::SetIcon(const std::string& spriteName) {
    Engine::Image* icon = m_picIcon.Get();
    if (m_strIcon != spriteName && m_sprite) {
        // The image must drop its pointer before the reset below releases the sprite, or it would
        // be left pointing at a released one.
        if (icon) icon->SetSprite(nullptr);
        m_sprite.reset();
    }
    m_strIcon = spriteName;
    // The name is recorded even without an image, but nothing is loaded then; a later call with
    // the same name still loads, because m_sprite is empty.
    if (!icon) return;
    if (!m_sprite && !spriteName.empty() && m_UIAtlas) m_sprite = m_UIAtlas->GetSprite(spriteName);
    icon->SetSprite(m_sprite.get());
    // Sprites can differ in size, so the image is resized to the new one; without a sprite it
    // keeps its last size.
    if (m_sprite) icon->SetNativeSize();
}

void UI_Map_FlagItem::OnDestroy() {
    // Same order as in SetIcon: detach first, release second.
    if (Engine::Image* icon = m_picIcon.Get()) icon->SetSprite(nullptr);
    m_sprite.reset();
}

// ---- UI_Map_AirWallLine ----

void UI_Map_AirWallLine::DescribeFields(Engine::FieldList<UI_Map_AirWallLine>& f) {
    f.Add("m_picLine", &UI_Map_AirWallLine::m_picLine, Engine::Need::Required);
}

void UI_Map_AirWallLine::SetLength(float length) {
    // Axis 1 is the vertical one. A line grows along its own height, and its rotation then gives
    // the direction on the map.
    if (Engine::Image* line = m_picLine.Get()) line->GetRect().SetSizeWithCurrentAnchors(1, length);
}

float UI_Map_AirWallLine::Length() const {
    const Engine::Image* line = m_picLine.Get();
    return line ? line->GetRect().SizeDelta().y : 0.0f;
}

// ---- UI_Map_Terrain ----

void UI_Map_Terrain::DescribeFields(Engine::FieldList<UI_Map_Terrain>& f) {
    // Fields not marked Required may stay unset. Without m_preQuestTargetLine or m_preSurviveLine,
    // NewLine returns null and that kind of line is simply not drawn.
    f.Add("m_transParent", &UI_Map_Terrain::m_transParent, Engine::Need::Required)
        .Add("m_preFlagItem", &UI_Map_Terrain::m_preFlagItem, Engine::Need::Required)
        .Add("m_picTerrain", &UI_Map_Terrain::m_picTerrain, Engine::Need::Required)
        .Add("m_picNavigateFlag", &UI_Map_Terrain::m_picNavigateFlag)
        .Add("m_buildingFlagOnHand", &UI_Map_Terrain::m_buildingFlagOnHand)
        .Add("m_rtPlayer", &UI_Map_Terrain::m_rtPlayer, Engine::Need::Required)
        .Add("m_tranScaleElement", &UI_Map_Terrain::m_tranScaleElement)
        .Add("m_preAirWallLine", &UI_Map_Terrain::m_preAirWallLine, Engine::Need::Required)
        .Add("m_preQuestTargetLine", &UI_Map_Terrain::m_preQuestTargetLine)
        .Add("m_preSurviveLine", &UI_Map_Terrain::m_preSurviveLine);
}

// Builds the atlas name for an element. A building with m_nParam 3 gives "t_ui_xmap_jzicon3"; the
// None and Max kinds give an empty name, which SetIcon turns into no picture.
std::string UI_Map_Terrain::FlagSpriteName(const UIMapElementInfo& info) {
    switch (info.m_eKind) {
        case UIMapElementKind::Friend:
            return std::string(kFriendSprite);
        case UIMapElementKind::Teammate:
            return std::string(kTeammateSprite);
        case UIMapElementKind::Building:
            return std::string(kBuildingSprite) + std::to_string(info.m_nParam);
        case UIMapElementKind::Monster:
            return std::string(kMonsterSprite) + std::to_string(info.m_nParam);
        case UIMapElementKind::None:
        case UIMapElementKind::Max:
            break;
    }
    return {};
}

// Turns a world position into a point measured from the map's centre; world z becomes map y and
// the height is dropped. With an element width of 2 and a half size of (512, 512), world (300, 40,
// 256) gives (88, 0). The result is only right once InitTerrain has stored the half size.
Engine::Vec2 UI_Map_Terrain::MapPoint(const Engine::Vec3& world) const {
    const auto w = static_cast<float>(UIMapLogic::ElementWidth());
    return {world.x * w - m_v2HalfPixelMapSize.x, world.z * w - m_v2HalfPixelMapSize.y};
}

void UI_Map_Terrain::OnEnable() {
    NetBehaviour::OnEnable();
    using Common::Callback;
    using Common::Messenger;
    // These four are tied to the enabled state, so monster changes sent while the component is
    // disabled do not reach the flags.
    Messenger<std::int64_t>::AddListener(MessengerEventDef::MONSTER_CREATE,
                                         Callback<std::int64_t>::Bind(this, &UI_Map_Terrain::OnMonsterCreate));
    Messenger<std::int64_t>::AddListener(MessengerEventDef::MONSTER_DELETE,
                                         Callback<std::int64_t>::Bind(this, &UI_Map_Terrain::OnMonsterDelete));
    Messenger<std::int64_t, Engine::Vec3>::AddListener(
        MessengerEventDef::MONSTER_POS,
        Callback<std::int64_t, Engine::Vec3>::Bind(this, &UI_Map_Terrain::OnMonsterPos));
    Messenger<>::AddListener(MessengerEventDef::PLAYER_DESTORY_ALL_OTHER_PLAYER,
                             Callback<>::Bind(this, &UI_Map_Terrain::OnDestroyAllOtherPlayer));
}

void UI_Map_Terrain::OnDisable() {
    using Common::Callback;
    using Common::Messenger;
    // Mirrors OnEnable: every message and method added there needs its matching removal here, or a
    // disabled component would go on being called.
    Messenger<std::int64_t>::RemoveListener(MessengerEventDef::MONSTER_CREATE,
                                            Callback<std::int64_t>::Bind(this, &UI_Map_Terrain::OnMonsterCreate));
    Messenger<std::int64_t>::RemoveListener(MessengerEventDef::MONSTER_DELETE,
                                            Callback<std::int64_t>::Bind(this, &UI_Map_Terrain::OnMonsterDelete));
    Messenger<std::int64_t, Engine::Vec3>::RemoveListener(
        MessengerEventDef::MONSTER_POS,
        Callback<std::int64_t, Engine::Vec3>::Bind(this, &UI_Map_Terrain::OnMonsterPos));
    Messenger<>::RemoveListener(MessengerEventDef::PLAYER_DESTORY_ALL_OTHER_PLAYER,
                                Callback<>::Bind(this, &UI_Map_Terrain::OnDestroyAllOtherPlayer));
    NetBehaviour::OnDisable();
}

void UI_Map_Terrain::InitTerrain(std::int32_t nMapID) {
    using Common::Callback;
    using Common::Messenger;
    // The guard keeps a repeated call from adding the quest listeners twice. They do not depend on
    // the enabled state and stay until ReleaseTerrain.
    if (!m_bInitialised) {
        Messenger<Engine::Vec3>::AddListener(MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW,
                                             Callback<Engine::Vec3>::Bind(this, &UI_Map_Terrain::ShowQuestTargetLine));
        Messenger<>::AddListener(MessengerEventDef::QUEST_NAVIGATE_ARROW_HIDE,
                                 Callback<>::Bind(this, &UI_Map_Terrain::HideQuestTargetLine));
        m_bInitialised = true;
    }

    if (Engine::RawImage* picture = m_picTerrain.Get()) {
        Engine::Texture2D* texture = Logic::Map::UIMapTextureMaker::MapTexture();
        picture->SetTexture(texture);
        // Without a texture the picture is cleared but keeps its former size.
        if (texture)
            picture->GetRect().SetSizeDelta(
                {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
    }
    m_MainPlayer = Logic::Player::PlayerLogic::GetMainPlayer();
    // Has to be set before anything below is placed, because MapPoint subtracts it.
    m_v2HalfPixelMapSize = UIMapLogic::PixelMapSize() / 2.0f;
    // Forces the next UpdatePlayerFlag to write the marker even if the player has not moved, since
    // the same world position can map to another point once the half size changes.
    m_bPlayerCached = false;

    // Runs before the quest line is shown further down, because that line is measured to the
    // marker's current position.
    UpdatePlayerFlag();

    for (const auto& [id, info] : UIMapLogic::DicBuildingElementInfo()) CreateFlagItem(&info);
    for (const auto& [id, info] : UIMapLogic::DicRoleElementInfo()) CreateFlagItem(&info);

    // An unknown map id leaves the map without borders; the rest is still set up.
    if (const Data::Map::MapInfo* map = Data::StaticData::MapMgr().GetMapById(nMapID)) {
        CreateAirWallLine(map->UpPointList, AirWailDir::ZForward);
        CreateAirWallLine(map->RightPointList, AirWailDir::XForward);
        CreateAirWallLine(map->DownPointList, AirWailDir::ZNegative);
        CreateAirWallLine(map->LeftPointList, AirWailDir::XNegative);
    }

    HideQuestTargetLine();
    RefreshNavigation();
    // The stored pack is read directly, so the line does not depend on a show message arriving
    // after the listeners were added.
    if (const auto& pack = Logic::Guide::GuideLogic::GuideFlagPack())
        ShowQuestTargetLine(pack->m_v3FlagPos);
    else
        HideQuestTargetLine();

    // Id 0 stands for no building in use and hides the flag.
    if (UIMapLogic::UsingBuildingId() != 0) {
        if (Engine::Image* flag = m_buildingFlagOnHand.Get()) flag->GetGameObject().SetActive(true);
        UpdateBuildingFlagOnHand(UIMapLogic::UsingBuildingId());
    } else if (Engine::Image* flag = m_buildingFlagOnHand.Get()) {
        flag->GetGameObject().SetActive(false);
    }
}

void UI_Map_Terrain::ReleaseTerrain() {
    using Common::Callback;
    using Common::Messenger;
    if (m_bInitialised) {
        Messenger<Engine::Vec3>::RemoveListener(
            MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW,
            Callback<Engine::Vec3>::Bind(this, &UI_Map_Terrain::ShowQuestTargetLine));
        Messenger<>::RemoveListener(MessengerEventDef::QUEST_NAVIGATE_ARROW_HIDE,
                                    Callback<>::Bind(this, &UI_Map_Terrain::HideQuestTargetLine));
        m_bInitialised = false;
    }
    // Cleared before the target and line are destroyed, so that UpdateQuestLine has nothing to
    // follow.
    isQuestNavigateUpdate = false;
    if (Engine::GameObject* target = m_transQuestTarget.Get()) Engine::GameObject::Destroy(*target);
    // Emptying the references makes the next ShowQuestTargetLine create a new target and line
    // instead of touching the destroyed ones.
    m_transQuestTarget = nullptr;
    if (UI_Map_AirWallLine* line = m_QuestTargetLine.Get()) Engine::GameObject::Destroy(line->GetGameObject());
    m_QuestTargetLine = nullptr;
    if (Engine::RawImage* picture = m_picTerrain.Get()) picture->SetTexture(nullptr);
    // Flags are only hidden and queued here, so the next InitTerrain can reuse their objects.
    ReleaseAllFlagItem();
    // The borders are drawn again by the next showing; lines left here would double them.
    DestroyAirWallLines();
    DestroySurviveLines();
}

// Counteracts the map's zoom so that markers keep their size on screen: at map scale 2 they get
// 0.5. The factor is kept for flags created later.
void UI_Map_Terrain::SetElementScale(float nMapScale) {
    // Zero would make the division below yield infinite scales, so the previous scale stays.
    if (nMapScale == 0.0f) return;
    m_v3TempElementScale = Engine::Vec3{1, 1, 1} / nMapScale;
    for (const auto& element : m_tranScaleElement)
        if (Engine::GameObject* go = element.Get()) go->GetTransform().SetLocalScale(m_v3TempElementScale);
    // Flags waiting in the free queue are not reached here; CreateFlagItem gives them the current
    // scale when they are reused.
    for (const auto& [id, flag] : m_dicFlagItem)
        if (UI_Map_FlagItem* item = flag.Get()) item->GetTransform().SetLocalScale(m_v3TempElementScale);
}

void UI_Map_Terrain::UpdateBuildingFlagOnHand(std::int64_t nBuildingUId) {
    const auto& buildings = UIMapLogic::DicBuildingElementInfo();
    const auto it = buildings.find(nBuildingUId);
    Engine::Image* flag = m_buildingFlagOnHand.Get();
    // An id without building data changes nothing: the flag keeps its place and visibility.
    if (it == buildings.end() || !flag) return;
    Engine::Vec2 point = MapPoint(it->second.m_v3Pos);
    // Lifts the flag above the building's own point. The offset is in map units, added after the
    // conversion from world units.
    point.y += kBuildingFlagRaise;
    PlaceAt(flag->GetGameObject(), point);
    flag->GetGameObject().SetActive(true);
}

void UI_Map_Terrain::RefreshNavigation() {
    Engine::Image* flag = m_picNavigateFlag.Get();
    if (!flag) return;
    if (UIMapLogic::HasNavigation()) {
        const Engine::Vec3 target = UIMapLogic::NavigationTarget();
        // The navigation target is already a map point, so x and y are taken as they are; passing
        // it through MapPoint would scale and shift it a second time.
        PlaceAt(flag->GetGameObject(), {target.x, target.y});
        flag->GetGameObject().SetActive(true);
    } else {
        flag->GetGameObject().SetActive(false);
    }
}

// Aims the quest line at a world position. The target object and the line are made on the first
// call and reused after that, which keeps the per-frame calls from CheckMainRolePos cheap.
void UI_Map_Terrain::ShowQuestTargetLine(Engine::Vec3 target) {
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    // A homeland's map id is compared with the main player's id, so in a homeland under another id
    // the call is ignored and a line already showing is left as it is.
    if (player && player->RoleAttr() && player->RoleAttr()->RoleLocation() == Common::PlayerLocation::Homeland &&
        Logic::Homeland::HomelandLogic::m_nMapID != Logic::Player::PlayerLogic::GetMainPlayerID())
        return;
    // The target's map point is kept in an object of its own, because UpdateQuestLine needs it
    // again each frame as the player moves.
    if (!m_transQuestTarget) {
        Engine::GameObject& made = Engine::GameObject::Create(std::string(kQuestTargetName), GetTransform());
        made.AddComponent<Engine::RectTransform>();
        made.GetTransform().SetLocalScale({1, 1, 1});
        m_transQuestTarget = &made;
    }
    PlaceAt(*m_transQuestTarget, MapPoint(target));
    if (!m_QuestTargetLine) {
        m_QuestTargetLine = NewLine(m_preQuestTargetLine.Get());
        if (m_QuestTargetLine && m_rtPlayer) {
            // Drawn beneath the player's arrow.
            const std::size_t index = m_rtPlayer->GetTransform().SiblingIndex();
            // Lower siblings are drawn first. If the marker is at index 4 under the same parent,
            // the line takes 4 and the marker moves to 5.
            m_QuestTargetLine->GetTransform().SetSiblingIndex(index);
        }
    }
    // Reached with null when the template is unset or cannot supply a line; the update flag then
    // stays as it was.
    if (!m_QuestTargetLine) return;
    m_QuestTargetLine->GetGameObject().SetActive(true);
    isQuestNavigateUpdate = true;
    UpdateQuestLine();
}

// Hides the line without destroying it, so ShowQuestTargetLine can bring it back. Clearing the
// flag also stops the per-frame redraw.
void UI_Map_Terrain::HideQuestTargetLine() {
    isQuestNavigateUpdate = false;
    if (UI_Map_AirWallLine* line = m_QuestTargetLine.Get()) line->GetGameObject().SetActive(false);
}

// Draws a fixed line between two world positions; unlike the quest line it is not updated
// afterwards. Map points (0, 0) and (30, 40) give a length of 50 and an angle of about 143
// degrees. Having at least one such line also switches CheckMainRolePos on.
void UI_Map_Terrain::CreateSurviveLine(const Engine::Vec3& begin, const Engine::Vec3& end) {
    UI_Map_AirWallLine* line = NewLine(m_preSurviveLine.Get());
    if (!line) return;
    const Engine::Vec2 from = MapPoint(begin);
    const Engine::Vec2 to = MapPoint(end);
    PlaceAt(line->GetGameObject(), from);
    line->SetLength(glm::distance(from, to));
    // The end point is kept as an object of its own, as the line is turned towards it.
    Engine::GameObject& aid = Engine::GameObject::Create("SurviveTarget", GetTransform());
    aid.AddComponent<Engine::RectTransform>();
    PlaceAt(aid, to);
    m_listSurviveTarget.emplace_back(&aid);
    line->GetTransform().SetLocalEulerAngles({0, 0, HangingLineAngle(to - from)});
    m_listSurviveLine.emplace_back(line);
}

void UI_Map_Terrain::Update() {
    // Comes first because the quest line is measured to the marker's position, which would
    // otherwise be one frame behind.
    UpdatePlayerFlag();
    UpdateQuestLine();
    CheckMainRolePos();
}

// Writes the marker's rotation and position only when they differ from the cached values, or when
// InitTerrain has cleared m_bPlayerCached.
void UI_Map_Terrain::UpdatePlayerFlag() {
    Logic::Player::MainPlayer* player = LiveMainPlayer(m_MainPlayer);
    Engine::RectTransform* marker = m_rtPlayer.Get();
    if (!player || !marker) return;
    if (Logic::Player::Exists(player->MoveCtrl())) {
        const float heading = player->MoveCtrl()->CharacterRotation();
        if (!m_bPlayerCached || heading != m_v3CachePlayerRotation) {
            m_v3CachePlayerRotation = heading;
            // Positive angles turn counterclockwise on the map, so the heading is negated: 90
            // becomes a clockwise quarter turn.
            marker->GetTransform().SetLocalEulerAngles({0, 0, -heading});
        }
    }
    const Engine::Vec3 position = player->Position();
    if (!m_bPlayerCached || position != m_v3CachePlayerPos) {
        m_v3CachePlayerPos = position;
        marker->SetAnchoredPosition(MapPoint(position));
    }
    m_bPlayerCached = true;
}

// Pins the line's pivot to the target and stretches it to the player. With the target at (0, 0)
// and the player at (0, -100), the length is 100 and the angle 0. Both points are anchored
// positions, so the two objects need the same parent frame and anchors to be comparable.
void UI_Map_Terrain::UpdateQuestLine() {
    UI_Map_AirWallLine* line = m_QuestTargetLine.Get();
    if (!isQuestNavigateUpdate || !line || !m_transQuestTarget || !m_rtPlayer) return;
    const Engine::Vec2 target = m_transQuestTarget->GetComponent<Engine::RectTransform>()->AnchoredPosition();
    const Engine::Vec2 player = m_rtPlayer->AnchoredPosition();
    PlaceAt(line->GetGameObject(), target);
    line->SetLength(glm::distance(target, player));
    line->GetTransform().SetLocalEulerAngles({0, 0, HangingLineAngle(player - target)});
}

// While survive lines exist, this decides the quest line on every frame: hidden where the player's
// position has a chunk, aimed at m_nSurviveTargetPos where it has none. A line shown by a quest
// message therefore lasts only until the next Update with a live player.
void UI_Map_Terrain::CheckMainRolePos() {
    if (m_listSurviveLine.empty()) return;
    const Logic::Player::MainPlayer* player = LiveMainPlayer(m_MainPlayer);
    if (!player) return;
    if (Logic::Chunk::ChunkLogic::FindChunk(player->Position()))
        HideQuestTargetLine();
    else
        ShowQuestTargetLine(m_nSurviveTargetPos);
}

void UI_Map_Terrain::CreateFlagItem(const UIMapElementInfo* info) {
    // Null is an ordinary case: OnMonsterCreate passes on its lookup without testing it.
    if (!info) return;
    // One flag per id. A repeated create keeps the first flag along with its icon and position.
    if (m_dicFlagItem.contains(info->m_nElementID)) return;
    UI_Map_FlagItem* flag = GetFreeFlagItem();
    if (!flag) {
        DebugEx::LogError("UI_Map_Terrain CreateFlagItem, flagItem can not be null.", kCodeFlagNull);
        return;
    }
    // A reused flag may have missed scale changes while it was queued.
    flag->GetTransform().SetLocalScale(m_v3TempElementScale);
    flag->GetGameObject().SetActive(true);
    flag->SetIcon(FlagSpriteName(*info));
    // Has to be stored before the next call, which finds the flag through this map.
    m_dicFlagItem[info->m_nElementID] = flag;
    UpdateFlagItem(info->m_nElementID);
}

void UI_Map_Terrain::UpdateFlagItem(std::int64_t id) {
    const auto it = m_dicFlagItem.find(id);
    if (it == m_dicFlagItem.end() || !it->second) {
        DebugEx::LogError("UI_Map_Terrain UpdateFlagItem, m_dicRoleFlagItem not ContainsKey : " + std::to_string(id),
                          kCodeFlagMissing);
        return;
    }
    // Roles and monsters are looked up first, then buildings. If neither knows the id, the flag
    // stays where it was.
    const UIMapElementInfo* info = UIMapLogic::GetUIMapElementInfo(id);
    if (!info) {
        const auto& buildings = UIMapLogic::DicBuildingElementInfo();
        const auto b = buildings.find(id);
        if (b == buildings.end()) return;
        info = &b->second;
    }
    PlaceAt(it->second->GetGameObject(), MapPoint(info->m_v3Pos));
}

// Hides the flag and queues it for reuse; an unknown id is ignored. The id is a copy, which
// matters because ReleaseAllFlagItem passes the key of the very entry erased here.
void UI_Map_Terrain::ReleaseFlagItem(std::int64_t id) {
    const auto it = m_dicFlagItem.find(id);
    if (it == m_dicFlagItem.end()) return;
    // A flag whose object is already gone is not queued, but its entry is still erased; the loop
    // in ReleaseAllFlagItem relies on that to end.
    if (UI_Map_FlagItem* flag = it->second.Get()) {
        flag->GetGameObject().SetActive(false);
        m_queueFreeFlagItem.push_back(it->second);
    }
    m_dicFlagItem.erase(it);
}

void UI_Map_Terrain::ReleaseAllFlagItem() {
    while (!m_dicFlagItem.empty()) ReleaseFlagItem(m_dicFlagItem.begin()->first);
}

// Takes the longest-waiting queued flag and instantiates the template only when none is left. The
// result is null if the template or parent is unset, or if the new object has no UI_Map_FlagItem.
UI_Map_FlagItem* UI_Map_Terrain::GetFreeFlagItem() {
    while (!m_queueFreeFlagItem.empty()) {
        Engine::Ref<UI_Map_FlagItem> free = m_queueFreeFlagItem.front();
        m_queueFreeFlagItem.pop_front();
        // Queued flags may have been destroyed in the meantime; those are dropped and the next one
        // is tried.
        if (free) return free.Get();
    }
    Engine::GameObject* made = nullptr;
    if (m_preFlagItem && m_transParent) made = m_preFlagItem->Instantiate(m_transParent->GetTransform());
    if (!made) {
        DebugEx::LogError("UI_Map_Terrain GetFreeFlagItem, newObj can not be null.", kCodeNewFlagNull);
        return nullptr;
    }
    return made->GetComponent<UI_Map_FlagItem>();
}

// Draws one line per pair of neighbouring points, so four points give three lines. Writing the
// test as i + 1 < size keeps an empty list from wrapping around, as size - 1 would.
void UI_Map_Terrain::CreateAirWallLine(std::span<const Engine::Vec2> points, AirWailDir dir) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        UI_Map_AirWallLine* line = NewLine(m_preAirWallLine.Get());
        if (!line) return;
        // The points are flat: their y is the world's z, so it goes into the third component for
        // MapPoint.
        const Engine::Vec2 from = MapPoint({points[i].x, 0, points[i].y});
        const Engine::Vec2 to = MapPoint({points[i + 1].x, 0, points[i + 1].y});
        PlaceAt(line->GetGameObject(), from);
        line->SetLength(glm::distance(from, to));
        line->GetTransform().SetLocalEulerAngles(LineRotation(dir));
        // Borders lie on the picture, beneath every marker.
        if (m_picTerrain) line->GetTransform().SetSiblingIndex(m_picTerrain->GetTransform().SiblingIndex() + 1);
        m_listAirWallLine.emplace_back(line);
    }
}

// Returns a line under this object, or null if the template is unset, cannot be instantiated or
// carries no UI_Map_AirWallLine. In the last case the new object is destroyed, so no stray stays
// on the map.
UI_Map_AirWallLine* UI_Map_Terrain::NewLine(const Engine::Template* tpl) {
    if (!tpl) return nullptr;
    Engine::GameObject* made = tpl->Instantiate(GetTransform());
    if (!made) return nullptr;
    auto* line = made->GetComponent<UI_Map_AirWallLine>();
    if (!line) {
        Engine::GameObject::Destroy(*made);
        return nullptr;
    }
    // At scale 1 a length given to SetLength equals the distance between map points.
    made->GetTransform().SetLocalScale({1, 1, 1});
    return line;
}

void UI_Map_Terrain::DestroyAirWallLines() {
    for (const auto& line : m_listAirWallLine)
        if (UI_Map_AirWallLine* l = line.Get()) Engine::GameObject::Destroy(l->GetGameObject());
    m_listAirWallLine.clear();
}

// Line and end-point objects are created in pairs, so both lists are emptied together. The empty
// line list also switches CheckMainRolePos off.
void UI_Map_Terrain::DestroySurviveLines() {
    for (const auto& line : m_listSurviveLine)
        if (UI_Map_AirWallLine* l = line.Get()) Engine::GameObject::Destroy(l->GetGameObject());
    m_listSurviveLine.clear();
    for (const auto& aid : m_listSurviveTarget)
        if (Engine::GameObject* go = aid.Get()) Engine::GameObject::Destroy(*go);
    m_listSurviveTarget.clear();
}

void UI_Map_Terrain::OnMonsterCreate(std::int64_t id) { CreateFlagItem(UIMapLogic::GetUIMapElementInfo(id)); }

void UI_Map_Terrain::OnMonsterDelete(std::int64_t id) { ReleaseFlagItem(id); }

// The position in the message is not used. UpdateFlagItem reads it from UIMapLogic, so the flag
// shows whatever is stored there when the message arrives.
void UI_Map_Terrain::OnMonsterPos(std::int64_t id, Engine::Vec3 /*position*/) { UpdateFlagItem(id); }

// m_dicFlagItem holds building, role and monster flags alike, so this clears every one of them,
// not only those of players.
void UI_Map_Terrain::OnDestroyAllOtherPlayer() { ReleaseAllFlagItem(); }

QEV_REGISTER_COMPONENT(UI_Map_FlagItem)
QEV_REGISTER_COMPONENT(UI_Map_AirWallLine)
QEV_REGISTER_COMPONENT(UI_Map_Terrain)

}  // namespace Korvane::Qev::UIStructure
