#include "core/common/game_func.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/common/narrowing.h"
#include "core/log/debug_ex.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/font.h"
#include "engine/widgets/text.h"

namespace Korvane::Qev::Common {
namespace {

using namespace std::chrono;

constexpr std::int32_t CODE_NEGATIVE_COORD = 3001701;

std::int64_t UtcMilliseconds() { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); }

/// Sine and cosine of a whole number of degrees, each truncated toward zero: exact for quarter turns.
std::int32_t TruncatedSin(std::int32_t angle) {
    return static_cast<std::int32_t>(std::sin(static_cast<float>(angle) * Engine::Math::DEG_TO_RAD));
}
std::int32_t TruncatedCos(std::int32_t angle) {
    return static_cast<std::int32_t>(std::cos(static_cast<float>(angle) * Engine::Math::DEG_TO_RAD));
}

/// What a turned building adds after the rotation about its centre, by angle: (x, z).
Engine::Vec2 TurnOffset(std::int32_t angle, float h) {
    switch (angle) {
        case 90:
            return {h, -h - 1};
        case 180:
            return {-1, -1};
        case 270:
            return {h - 1, -h};
        default:
            return {0, 0};
    }
}

}  // namespace

void GameFunc::SetIdClock(std::int64_t (*clock)()) {
    std::lock_guard lock(Lock);
    s_idClock = clock;
}

std::int64_t GameFunc::timeGen() {
    const double now = static_cast<double>(s_idClock ? s_idClock() : UtcMilliseconds());
    return static_cast<std::int64_t>(now - static_cast<double>(s_IdEpoch));
}

std::int64_t GameFunc::tillNextMillis(std::int64_t lastTimestamp) {
    std::int64_t t = timeGen();
    while (t <= lastTimestamp) t = timeGen();
    return t;
}

std::int64_t GameFunc::NextId(std::int64_t workerId) {
    std::lock_guard lock(Lock);
    std::int64_t t = timeGen();
    // A clock set back keeps counting in the last millisecond handed out, so no id repeats; when that
    // millisecond is full it borrows the next one rather than spin until the clock catches up.
    const bool clockBehind = t < s_nLastTimestamp;
    if (clockBehind) t = s_nLastTimestamp;
    if (t == s_nLastTimestamp) {
        s_Sequence = (s_Sequence + 1) & s_nSequenceMask;
        if (s_Sequence == 0) t = clockBehind ? s_nLastTimestamp + 1 : tillNextMillis(s_nLastTimestamp);
    }
    if (t > s_nLastTimestamp) s_Sequence = 0;
    s_nLastTimestamp = t;
    return (t << s_nTimestampLeftShift) | ((workerId % s_nMaxWorkerId) << s_nWorkerIdShift) | s_Sequence;
}

const std::string& GameFunc::GetAppDir() {
    if (appDir.empty()) {
        appDir = Engine::Paths::AppDir() + "/";
        DebugEx::Log("--------------------------AppDir:" + appDir);
    }
    return appDir;
}

std::string GameFunc::GetWritableDir() {
    const std::string& folder = Engine::Paths::DataDir();
    if (folder.empty()) return {};
    return folder + "/";
}

void GameFunc::SetAppFolder(std::string folder) {
    Engine::Paths::SetAppDir(std::move(folder));
    appDir.clear();
}

void GameFunc::SetDataFolder(std::string folder) { Engine::Paths::SetDataDir(std::move(folder)); }

void GameFunc::SetEngineLayerNames() {
    for (const auto& [layer, name] : EnumNameTable<GameLayer>::entries)
        Engine::Layers::SetName(static_cast<int>(layer), std::string(name));
}

void GameFunc::SetLayer(Engine::GameObject& target, GameLayer layer, bool includeChildren) {
    int number = Engine::Layers::NameToLayer(EnumName(layer));
    if (number < 0) {
        // The engine's layers are named after the members once; a caller that comes first names them.
        SetEngineLayerNames();
        number = Engine::Layers::NameToLayer(EnumName(layer));
    }
    if (number < 0) {
        DebugEx::LogError(fmt::format("GameFunc SetLayer error, no engine layer is named {}.", layer));
        return;
    }
    SetLayer(target, number, includeChildren);
}

void GameFunc::SetLayer(Engine::GameObject& target, std::int32_t layer, bool includeChildren) {
    if (includeChildren)
        target.SetLayerRecursive(layer);
    else
        target.SetLayer(layer);
}

bVector3 GameFunc::GetBlockbCoordByIndex(std::uint16_t blockIndex, std::uint16_t xLength, std::uint16_t zLength) {
    const Engine::Vec3 c = GetBlockCoordByIndex(blockIndex, xLength, zLength);
    return {static_cast<std::uint8_t>(c.x), static_cast<std::uint8_t>(c.y), static_cast<std::uint8_t>(c.z)};
}

Engine::Vec3 GameFunc::GetBlockCoordByIndex(std::uint16_t blockIndex, std::uint16_t xLength, std::uint16_t zLength) {
    const std::uint32_t layer = std::uint32_t(xLength) * zLength;
    if (layer == 0) return {0, 0, 0};
    const std::uint32_t rest = blockIndex % layer;
    return {static_cast<float>(rest % xLength), static_cast<float>(blockIndex / layer),
            static_cast<float>(rest / xLength)};
}

std::uint16_t GameFunc::GetBlockIndexByCoord(float x, float y, float z, std::uint16_t xLength, std::uint16_t zLength) {
    if (x < 0 || y < 0 || z < 0) {
        DebugEx::LogError(fmt::format("GetBlockIdByLocalPos error, xzy can not be null.{},{},{}", x, z, y),
                          CODE_NEGATIVE_COORD);
        return 0;
    }
    const float xl = xLength, zl = zLength;
    return TruncateWrap<std::uint16_t>(x + z * xl + y * xl * zl);
}

Engine::Vec3 GameFunc::GetBlockRotation(BlockFace face, BlockRotation rotation) {
    const float y = static_cast<float>(static_cast<int>(rotation) * 90);
    switch (face) {
        case BlockFace::Left:
            return {0, y, 270};
        case BlockFace::Right:
            return {0, y, 90};
        case BlockFace::Up:
            return {180, y, 0};
        case BlockFace::Down:
            return {0, y, 0};
        case BlockFace::Forward:
            return {270, y, 0};
        case BlockFace::Back:
            return {90, y, 0};
    }
    return {0, 0, 0};
}

Engine::Vec3 GameFunc::RotateYCoord(const Engine::Vec3& srcCoord, std::int32_t angle, float rCoordx, float rCoordZ,
                                    const Engine::Vec3& oriScale) {
    const auto s = static_cast<float>(TruncatedSin(angle));
    const auto c = static_cast<float>(TruncatedCos(angle));
    const float dx = srcCoord.x - rCoordx;
    const float dz = srcCoord.z - rCoordZ;
    const float x = dz * s + dx * c + rCoordx;
    const float z = dz * c - dx * s + rCoordZ;
    const float h = (oriScale.z - oriScale.x) * 0.5f;
    const Engine::Vec2 offset = TurnOffset(angle, h);
    return {x + offset.x, srcCoord.y, z + offset.y};
}

bVector3 GameFunc::GetRotCoord(const Engine::Vec3& coord, ChunkRotaion rotation, const bVector3& oriBuildingScale) {
    const Engine::Vec3 scale = oriBuildingScale;
    const Engine::Vec3 r = RotateYCoord(coord, static_cast<int>(rotation) * 90, scale.x * 0.5f, scale.z * 0.5f, scale);
    return {TruncateWrap<std::uint8_t>(r.x), TruncateWrap<std::uint8_t>(r.y), TruncateWrap<std::uint8_t>(r.z)};
}

Engine::Vec3 GameFunc::RotateYScale(std::int32_t angle, const Engine::Vec3& scale) {
    if (angle == 90 || angle == 270) return {scale.z, scale.y, scale.x};
    return scale;
}

Engine::Vec3 GameFunc::RotateYCoordOffset(std::int32_t angle) {
    switch (angle) {
        case 90:
            return {0, 0, -1};
        case 180:
            return {-1, 0, -1};
        case 270:
            return {-1, 0, 0};
        default:
            return {0, 0, 0};
    }
}

sVector3 GameFunc::GetBuildingPosByWorldPosScale(const Engine::Vec3& pos, std::int32_t angle,
                                                 const bVector3& oriScale) {
    std::int16_t x = TruncateWrap<std::int16_t>(pos.x);
    const std::int16_t y = TruncateWrap<std::int16_t>(pos.y);
    std::int16_t z = TruncateWrap<std::int16_t>(pos.z);
    const auto sub = [](std::int16_t a, std::uint8_t b) { return static_cast<std::int16_t>(a - b); };
    if (angle == 270) {
        x = sub(x, oriScale.z);
    } else if (angle == 180) {
        x = sub(x, oriScale.x);
        z = sub(z, oriScale.z);
    } else if (angle == 90) {
        z = sub(z, oriScale.x);
    }
    return {x, y, z};
}

Engine::Vec3 GameFunc::Return2OriCoord(float coordX, float coordY, float coordZ, ChunkRotaion rotation,
                                       const Engine::Vec3& oriMaxScale) {
    const std::int32_t angle = static_cast<int>(rotation) * 90;
    if (angle == 0) return {coordX, coordY, coordZ};
    // Undo the offset, then turn back about the same centre (the rotation by -angle).
    const auto s = static_cast<float>(TruncatedSin(angle));
    const auto c = static_cast<float>(TruncatedCos(angle));
    const float px = oriMaxScale.x * 0.5f, pz = oriMaxScale.z * 0.5f;
    const Engine::Vec2 offset = TurnOffset(angle, (oriMaxScale.z - oriMaxScale.x) * 0.5f);
    const float qx = coordX - offset.x - px;
    const float qz = coordZ - offset.y - pz;
    return {qx * c - qz * s + px, coordY, qx * s + qz * c + pz};
}

double GameFunc::DeterminantArea(const Engine::Vec2& a0, const Engine::Vec2& a1, const Engine::Vec2& a2) {
    const double x0 = a0.x, y0 = a0.y, x1 = a1.x, y1 = a1.y, x2 = a2.x, y2 = a2.y;
    return x0 * y1 + y0 * x2 + x1 * y2 - y1 * x2 - x0 * y2 - y0 * x1;
}

bool GameFunc::IntersectSegment(const Engine::Vec2& st1, const Engine::Vec2& ed1, const Engine::Vec2& st2,
                                const Engine::Vec2& ed2) {
    return DeterminantArea(st1, ed1, st2) * DeterminantArea(st1, ed1, ed2) <= 0 &&
           DeterminantArea(st2, ed2, st1) * DeterminantArea(st2, ed2, ed1) <= 0;
}

Engine::Font* GameFunc::DefaultFont() { return Engine::Font::Default(); }

std::size_t GameFunc::SetFont(Engine::GameObject& obj) {
    // Without a default font there is nothing to give.
    if (!DefaultFont()) return 0;
    // A text bears no font of its own: each draws in the UI face, which is the default font, so every text below
    // the object, inactive ones too, has it from here on and none keeps another.
    return obj.GetComponentsInChildren<Engine::Text>(true).size();
}

Engine::Vec2 GameFunc::MathChatSize(Engine::Font* font, std::string_view strChat, int nFontSize,
                                    [[maybe_unused]] FontStyle fontStyle) {
    Engine::Vec2 size{0, 0};
    if (!font) return size;
    const int pixels = std::clamp(nFontSize, 1, 512);
    for (const auto& c : Engine::TextMarkup::Parse(strChat, false)) {
        const Engine::Glyph& glyph = font->GetGlyph(c.m_code, pixels);
        size.x += glyph.m_fAdvance;
        size.y = std::max(size.y, std::fabs(glyph.m_v2Size.y));
    }
    return size;
}

DateTime GameFunc::GetNextRefreshDateTime(DateTime time) {
    const LocalDateTime t = DateConvert::ToLocal(time);
    return DateConvert::FromLocal(t.m_nYear, t.m_nMonth, t.m_nDay + 1);
}

DateTime GameFunc::ConvertSecondToDateTime(double d) {
    // Held a second inside what the clock can show, so the conversion to its finer unit cannot overflow.
    constexpr double LIMIT =
        static_cast<double>(duration_cast<milliseconds>(system_clock::duration::max()).count() - 1000);
    if (std::isnan(d)) d = 0;
    const double ms = std::clamp(d, -LIMIT, LIMIT);
    return s_UnixStartTime + duration_cast<system_clock::duration>(duration<double, std::milli>(ms));
}

std::uint32_t GameFunc::ConvertDateTimeToSecond(DateTime time) {
    const auto seconds = duration_cast<std::chrono::seconds>(time - s_UnixStartTime).count();
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace Korvane::Qev::Common
