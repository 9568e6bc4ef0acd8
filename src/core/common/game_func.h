// Class-wide helpers shared across the client: the unique id generator, the two data folders, layer assignment,
// block index and coordinate arithmetic inside a chunk, block and building rotations, 2D segment tests, the
// default font, date conversions and whole-record copies.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/common/date_convert.h"
#include "core/common/shared_enums.h"
#include "core/common/vectors.h"
#include "engine/math/math.h"

namespace Korvane::Engine {
class Font;
class GameObject;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Common {

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldAndItalic };

class GameFunc {
public:
    GameFunc() = delete;

    // Unique ids: milliseconds since s_IdEpoch in the top 42 bits, the worker in the next 10, a sequence in the
    // low 12. Any thread.
    static std::int64_t NextId(std::int64_t workerId);
    static std::int64_t timeGen();
    static std::int64_t tillNextMillis(std::int64_t lastTimestamp);
    /// Replaces the UTC clock in milliseconds since 1970 that ids are made from (null restores the real one);
    /// tests and scripted runs supply their own.
    static void SetIdClock(std::int64_t (*clock)());

    /// The read-only application data folder ending in "/", fetched once and kept.
    static const std::string& GetAppDir();
    /// The writable data folder ending in "/"; empty while no folder is known.
    static std::string GetWritableDir();
    /// Set the engine's application and writable folders (the command line does this at start-up).
    static void SetAppFolder(std::string folder);
    static void SetDataFolder(std::string folder);

    /// Names the engine's layers after the GameLayer members: at start-up, or at the first SetLayer by member.
    static void SetEngineLayerNames();
    /// Puts the object (and, with includeChildren, every object below it, inactive ones included) on the engine
    /// layer named like the member.
    static void SetLayer(Engine::GameObject& target, GameLayer layer, bool includeChildren);
    static void SetLayer(Engine::GameObject& target, std::int32_t layer, bool includeChildren);

    static bVector3 GetBlockbCoordByIndex(std::uint16_t blockIndex, std::uint16_t xLength, std::uint16_t zLength);
    static Engine::Vec3 GetBlockCoordByIndex(std::uint16_t blockIndex, std::uint16_t xLength, std::uint16_t zLength);
    /// x + z * xLength + y * xLength * zLength in floating point, truncated; a negative coordinate logs an error
    /// and gives 0.
    static std::uint16_t GetBlockIndexByCoord(float x, float y, float z, std::uint16_t xLength, std::uint16_t zLength);
    /// Euler angles in degrees of a block on a face, turned rotation quarter turns about y.
    static Engine::Vec3 GetBlockRotation(BlockFace face, BlockRotation rotation);

    // Building rotation about the vertical axis, for 0, 90, 180 and 270 degrees.
    static Engine::Vec3 RotateYCoord(const Engine::Vec3& srcCoord, std::int32_t angle, float rCoordx, float rCoordZ,
                                     const Engine::Vec3& oriScale);
    static bVector3 GetRotCoord(const Engine::Vec3& coord, ChunkRotaion rotation, const bVector3& oriBuildingScale);
    static Engine::Vec3 RotateYScale(std::int32_t angle, const Engine::Vec3& scale);
    static Engine::Vec3 RotateYCoordOffset(std::int32_t angle);
    static sVector3 GetBuildingPosByWorldPosScale(const Engine::Vec3& pos, std::int32_t angle,
                                                  const bVector3& oriScale);
    /// The inverse of GetRotCoord before its truncation: from a turned cell back to the cell of the unturned
    /// building of full size oriMaxScale; y never changes.
    static Engine::Vec3 Return2OriCoord(float coordX, float coordY, float coordZ, ChunkRotaion rotation,
                                        const Engine::Vec3& oriMaxScale);

    /// Twice the signed area of the triangle; positive when a0, a1, a2 turn counter-clockwise.
    static double DeterminantArea(const Engine::Vec2& a0, const Engine::Vec2& a1, const Engine::Vec2& a2);
    /// Whether two segments cross; touching counts.
    static bool IntersectSegment(const Engine::Vec2& st1, const Engine::Vec2& ed1, const Engine::Vec2& st2,
                                 const Engine::Vec2& ed2);

    static PID GetCurrentPID() { return PID::Internal; }
    /// The game's default font: the engine's UI face; null when no font file can be found.
    static Engine::Font* DefaultFont();
    /// Gives every text below the object, inactive ones included, the game's default font; returns how many
    /// texts it reached (0 without a default font).
    static std::size_t SetFont(Engine::GameObject& obj);
    /// Width (the sum of glyph advances, no kerning) and height (the tallest glyph, not the line) of one line
    /// of text at a size; (0, 0) without a font. The style only picks what is drawn into the glyph page.
    static Engine::Vec2 MathChatSize(Engine::Font* font, std::string_view strChat, int nFontSize, FontStyle fontStyle);

    /// The day after the date, at 00:00:00 local time.
    static DateTime GetNextRefreshDateTime(DateTime time);
    /// 1970-01-01 00:00 UTC plus d milliseconds (the callers pass Unix milliseconds).
    static DateTime ConvertSecondToDateTime(double d);
    /// Whole seconds since 1970-01-01 00:00 UTC, held to 0..4294967295.
    static std::uint32_t ConvertDateTimeToSecond(DateTime time);

    /// A deep copy of a whole record: every field and everything it owns. Records hold their parts by value, so
    /// the copy shares nothing with its source. Null stays null.
    template <class T>
    static std::unique_ptr<T> DeepClone(const T* obj) {
        return obj ? std::make_unique<T>(*obj) : nullptr;
    }
    /// A member-wise copy; the same as DeepClone for value records.
    template <class T>
    static std::unique_ptr<T> CopyOjbect(const T* obj) {
        return DeepClone(obj);
    }

    static inline const DateTime s_UnixStartTime{};
    static constexpr std::int64_t s_IdEpoch = 1500000000000LL;
    static constexpr std::int32_t s_WorkerIdBits = 10;
    static constexpr std::int32_t s_nSequenceBits = 12;
    static constexpr std::int32_t s_nWorkerIdShift = s_nSequenceBits;
    static constexpr std::int32_t s_nTimestampLeftShift = s_WorkerIdBits + s_nSequenceBits;
    static constexpr std::int64_t s_nMaxWorkerId = (1LL << s_WorkerIdBits) - 1;
    static constexpr std::int64_t s_nSequenceMask = (1LL << s_nSequenceBits) - 1;

private:
    inline static std::mutex Lock;  // guards the id generator's state
    inline static std::int64_t s_Sequence = 0;
    inline static std::int64_t s_nLastTimestamp = -1;
    inline static std::int64_t (*s_idClock)() = nullptr;
    inline static std::string appDir;
};

}  // namespace Korvane::Qev::Common
