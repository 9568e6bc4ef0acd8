/*
 * Picks the usable object nearest to the player by walking a cube of terrain cells. Start sizes
 * the cube and the matching box; OnUpdate moves both to the new position, clears the old result
 * and asks the chunk at each cell for a usable object. FilterSceneUsableObject then compares the
 * finds through the shared m_nMinLen and m_v3Pos, so both must be set before the walk begins.
 */
#include "player/nfc/nfc_controller.h"

#include "engine/scene/game_object.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/chunk_logic.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Logic::Player {

void NFCController::DescribeFields(Engine::FieldList<NFCController>& f) {
    f.Add("m_nSize", &NFCController::m_nSize)
        .Add("m_v3BlockOffset", &NFCController::m_v3BlockOffset)
        .Add("m_v3NPCOffset", &NFCController::m_v3NPCOffset);
}

void NFCController::Start() {
    m_nHalfSize = m_nSize / 2;
    m_thisTrans = &GetGameObject();
    const float edge = static_cast<float>(m_nSize);
    // Extents are half the edge: size 6 gives 3, so with the player at x = 10 the box spans 7 to
    // 13.
    m_Bounds.m_v3Extents = Engine::Vec3{edge, edge, edge} * 0.5f;
}

SceneUsableObject* NFCController::NFCTarget() const { return m_NFCTarget.Get(); }

void NFCController::OnUpdate() {
    if (!m_thisTrans) return;
    m_v3Pos = m_thisTrans->GetTransform().Position();
    const Engine::Vec3& p = m_v3Pos;
    // Standing still keeps the target: the search runs only where the player moved to.
    if (p.x < 0 || p.y < 0 || p.z < 0) return;
    if (glm::length(p - m_Bounds.m_v3Center) < SAME_POSITION) return;
    m_Bounds.m_v3Center = p;
    // Target and distance are reset together, since a distance left from the old position would
    // shut out valid candidates.
    m_nMinLen = 0;
    m_NFCTarget = {};
    // Size 6 and p.x = 10.4 give 10 - 3 = 7, so cells 7 to 12 are searched. Halves round to the
    // even number: 10.5 also gives 10.
    m_nTempX = Engine::Math::RoundHalfEvenToInt(p.x) - m_nHalfSize;
    m_nTempY = Engine::Math::RoundHalfEvenToInt(p.y) - m_nHalfSize;
    m_nTempZ = Engine::Math::RoundHalfEvenToInt(p.z) - m_nHalfSize;
    for (x = 0; x < m_nSize; ++x) {
        for (y = 0; y < m_nSize; ++y) {
            for (z = 0; z < m_nSize; ++z) {
                const std::int32_t cx = m_nTempX + x, cy = m_nTempY + y, cz = m_nTempZ + z;
                if (cx < 0 || cy < 0 || cz < 0) continue;
                m_v3Temp = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cz)};
                Terrain::TerrainChunk* chunk = Chunk::ChunkLogic::FindChunk(m_v3Temp);
                if (!chunk) continue;
                if (SceneUsableObject* usable = chunk->GetFunUsableObject(m_v3Temp))
                    FilterSceneUsableObject(usable, m_v3BlockOffset);
            }
        }
    }
}

void NFCController::FilterSceneUsableObject(SceneUsableObject* candidate, const Engine::Vec3& offset) {
    if (!candidate) return;
    const Engine::Vec3 centre = candidate->GetGameObject().GetTransform().Position() + offset;
    if (!m_Bounds.Contains(centre)) return;
    m_nTempLen = glm::length(centre - m_v3Pos);
    if (m_nMinLen == 0 || m_nTempLen < m_nMinLen) {
        m_nMinLen = m_nTempLen;
        m_NFCTarget = candidate;
    }
}

QEV_REGISTER_COMPONENT(NFCController)

}  // namespace Korvane::Qev::Logic::Player
