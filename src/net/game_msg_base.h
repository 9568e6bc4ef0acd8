// The base of every wire message and the one mechanism by which message classes lay out their bodies.
//
// A frame is: int32 length (10 + body), uint16 type, int64 session id, body. A message class derives from
// Message<Self, Type> and lists its body once, in wire order, in a member template `Fields(io)`; the same list
// decodes (io is a Wire::Reader) and encodes (a Wire::Writer). Irregular bodies are plain code in that list:
// `io(m_nErrorCode); if (m_nErrorCode != 0) return;` ends a failed reply in both directions.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/game_msg_type.h"
#include "net/memory_buffer.h"

namespace Korvane::Qev::Network {

/// What a connection needs of a message.
class INetWorkMessage {
public:
    virtual ~INetWorkMessage() = default;
    virtual bool DecodeMessage(NetReadBuffer& dataIn) = 0;
    virtual bool EncodeMessage(NetWriteBuffer& dataOut) const = 0;
};

class GameMsgBase : public INetWorkMessage {
public:
    /// Bytes of a frame header after the length field: type and session id.
    static constexpr std::int32_t HEADER_AFTER_LENGTH = 10;

    explicit GameMsgBase(std::uint16_t type) : m_nMsgType(type) {}

    /// The frame header has been consumed; reads the body.
    bool DecodeMessage(NetReadBuffer& dataIn) override { return DoDecode(dataIn); }
    /// Writes one whole frame; false, with the buffer as it was, when it did not fit.
    bool EncodeMessage(NetWriteBuffer& dataOut) const override;
    virtual bool DoDecode(NetReadBuffer& /*dataIn*/) { return true; }
    virtual bool DoEncode(NetWriteBuffer& /*dataOut*/) const { return true; }

    std::uint16_t GetMsgType() const { return m_nMsgType; }
    /// Written into every frame header. Nothing assigns it, so the client always sends 0.
    std::int64_t SessionId() const { return m_nSessionId; }
    void SetSessionId(std::int64_t id) { m_nSessionId = id; }

    /// The concrete message, or null when this is another type.
    template <class T>
    T* As() {
        return m_nMsgType == T::MSG_TYPE ? dynamic_cast<T*>(this) : nullptr;
    }

protected:
    std::uint16_t m_nMsgType;
    std::int64_t m_nSessionId = 0;
};

using MessagePtr = std::unique_ptr<GameMsgBase>;

/// A dictionary that keeps its insertion order, which its wire form shows. Setting a present key replaces its
/// value in place.
template <class K, class V>
class OrderedMap {
public:
    void Set(K key, V value) {
        for (auto& [k, v] : m_entries)
            if (k == key) {
                v = value;
                return;
            }
        m_entries.emplace_back(key, value);
    }
    std::optional<V> Get(K key) const {
        for (const auto& [k, v] : m_entries)
            if (k == key) return v;
        return std::nullopt;
    }
    std::size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<std::pair<K, V>> m_entries;
};

namespace Wire {

class Reader;
class Writer;

template <class T>
concept Record = requires(T& t, Reader& r, Writer& w) {
    t.Fields(r);
    t.Fields(w);
};
template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

/// How a decoder treats a list count that is not positive.
enum class Absent : std::uint8_t {
    WhenNotPositive,  // the list stays absent for a count of 0 or less
    OnlyWhenZero,     // absent for 0; a negative count cannot be
};

/// The fewest bytes a value of T takes on the wire: what bounds a list count before anything is allocated.
template <class T>
std::int32_t MinWireSize();

/// Decodes fields at the buffer's read position, within its read limit.
class Reader {
public:
    static constexpr bool DECODING = true;
    explicit Reader(NetReadBuffer& in) : m_in(in) {}

    template <class... T>
    void operator()(T&... fields) {
        (Field(fields), ...);
    }

    /// A counted list that stays absent when the count is not positive.
    template <class Count, class T>
    void List(std::optional<std::vector<T>>& list, Absent rule = Absent::WhenNotPositive) {
        list.reset();
        const std::int64_t n = ReadCount<Count>();
        if (n < 0 && rule == Absent::OnlyWhenZero) m_in.SetOverrun();
        if (n <= 0 || !Bounded<T>(n)) return;
        list.emplace(static_cast<std::size_t>(n));
        for (auto& e : *list) Field(e);
    }
    /// A counted list that always exists; decoded elements are appended.
    template <class Count, class T>
    void List(std::vector<T>& list) {
        const std::int64_t n = ReadCount<Count>();
        if (n <= 0 || !Bounded<T>(n)) return;
        const std::size_t first = list.size();
        list.resize(first + static_cast<std::size_t>(n));
        for (std::size_t i = first; i < list.size(); ++i) Field(list[i]);
    }
    /// A list whose count is left out entirely when the list is absent: present when body bytes remain.
    template <class Count, class T>
    void TrailingList(std::optional<std::vector<T>>& list) {
        if (m_in.GetLimitRemaining() > 0)
            List<Count>(list);
        else
            list.reset();
    }
    template <class Count, class K, class V>
    void Map(OrderedMap<K, V>& map) {
        const std::int64_t n = ReadCount<Count>();
        if (n <= 0 || !Bounded<std::pair<K, V>>(n)) return;
        for (std::int64_t i = 0; i < n && !m_in.IsOverrun(); ++i) {
            K key{};
            V value{};
            Field(key);
            Field(value);
            map.Set(key, value);
        }
    }

    bool Failed() const { return m_in.IsOverrun(); }

private:
    template <class T>
    void Field(T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            v = m_in.ReadBool();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Field(raw);
            v = static_cast<T>(raw);
        } else if constexpr (Scalar<T>) {
            v = ReadScalar<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            v = m_in.ReadString().value_or(std::string{});
        } else if constexpr (requires { v.first, v.second; }) {
            Field(v.first);
            Field(v.second);
        } else {
            static_assert(Record<T>, "a wire field is a scalar, a text or a record with Fields(io)");
            v.Fields(*this);
        }
    }
    template <class T>
    T ReadScalar() {
        if constexpr (std::is_same_v<T, std::uint8_t>) return m_in.ReadByte();
        if constexpr (std::is_same_v<T, std::int8_t>) return m_in.ReadsByte();
        if constexpr (std::is_same_v<T, std::int16_t>) return m_in.ReadShort();
        if constexpr (std::is_same_v<T, std::uint16_t>) return m_in.ReadUShort();
        if constexpr (std::is_same_v<T, std::int32_t>) return m_in.ReadInt();
        if constexpr (std::is_same_v<T, std::uint32_t>) return m_in.ReadUInt();
        if constexpr (std::is_same_v<T, std::int64_t>) return m_in.ReadInt64();
        if constexpr (std::is_same_v<T, float>) return m_in.ReadFloat();
    }
    template <class Count>
    std::int64_t ReadCount() {
        Count n{};
        Field(n);
        return m_in.IsOverrun() ? 0 : static_cast<std::int64_t>(n);
    }
    /// A count whose smallest elements could not fit into what is left of the frame cannot be true.
    template <class T>
    bool Bounded(std::int64_t n) {
        if (n * MinWireSize<T>() <= m_in.GetLimitRemaining()) return true;
        m_in.SetOverrun();
        return false;
    }

    NetReadBuffer& m_in;
};

/// Encodes fields at the buffer's write position.
class Writer {
public:
    static constexpr bool DECODING = false;
    explicit Writer(NetWriteBuffer& out) : m_out(out) {}

    template <class... T>
    void operator()(const T&... fields) {
        (Field(fields), ...);
    }

    /// An absent list is written as the count 0.
    template <class Count, class T>
    void List(const std::optional<std::vector<T>>& list, Absent = Absent::WhenNotPositive) {
        if (list)
            List<Count>(*list);
        else
            Field(Count{0});
    }
    template <class Count, class T>
    void List(const std::vector<T>& list) {
        WriteCount<Count>(list.size());
        for (const auto& e : list) Field(e);
    }
    template <class Count, class T>
    void TrailingList(const std::optional<std::vector<T>>& list) {
        if (list) List<Count>(*list);
    }
    template <class Count, class K, class V>
    void Map(const OrderedMap<K, V>& map) {
        WriteCount<Count>(map.Count());
        for (const auto& [k, v] : map) (*this)(k, v);
    }

    bool Failed() const { return m_out.IsOverFlow(); }

private:
    template <class T>
    void Field(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            m_out.WriteBool(v);
        } else if constexpr (std::is_enum_v<T>) {
            Field(static_cast<std::underlying_type_t<T>>(v));
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            m_out.WriteByte(v);
        } else if constexpr (std::is_same_v<T, std::int8_t>) {
            m_out.WritesByte(v);
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
            m_out.WriteShort(v);
        } else if constexpr (std::is_same_v<T, std::uint16_t>) {
            m_out.WriteUShort(v);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            m_out.WriteInt(v);
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            m_out.WriteUInt(v);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            m_out.WriteInt64(v);
        } else if constexpr (std::is_same_v<T, float>) {
            m_out.WriteFloat(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            m_out.WriteString(v);
        } else if constexpr (requires { v.first, v.second; }) {
            Field(v.first);
            Field(v.second);
        } else {
            static_assert(Record<T>, "a wire field is a scalar, a text or a record with Fields(io)");
            // Fields is one list for both directions; writing only reads the record.
            const_cast<T&>(v).Fields(*this);
        }
    }
    template <class Count>
    void WriteCount(std::size_t n) {
        if (n > static_cast<std::size_t>(std::numeric_limits<Count>::max())) {
            m_out.MarkOverflow();
            return;
        }
        Field(static_cast<Count>(n));
    }

    NetWriteBuffer& m_out;
};

template <class T>
std::int32_t MinWireSize() {
    if constexpr (Scalar<T>) {
        return static_cast<std::int32_t>(sizeof(T));
    } else {
        // The default value is the smallest: empty texts, absent lists and zero values that omit fields.
        static const std::int32_t size = [] {
            NetWriteBuffer out(4096);
            Writer writer(out);
            writer(T{});
            return std::max(out.GetBufferPos(), 1);
        }();
        return size;
    }
}

}  // namespace Wire

/// The base of every concrete message: its type, its creation, and its body from Self::Fields.
template <class Self, std::uint16_t Type>
class Message : public GameMsgBase {
public:
    static constexpr std::uint16_t MSG_TYPE = Type;

    Message() : GameMsgBase(Type) {}

    static std::unique_ptr<Self> CreateMsg() { return std::make_unique<Self>(); }

    bool DoDecode(NetReadBuffer& dataIn) override {
        if constexpr (requires(Self & s, Wire::Reader & r) { s.Fields(r); }) {
            Wire::Reader io(dataIn);
            static_cast<Self&>(*this).Fields(io);
        }
        return true;
    }
    bool DoEncode(NetWriteBuffer& dataOut) const override {
        if constexpr (requires(Self & s, Wire::Writer & w) { s.Fields(w); }) {
            Wire::Writer io(dataOut);
            const_cast<Self&>(static_cast<const Self&>(*this)).Fields(io);
        }
        return true;
    }
};

}  // namespace Korvane::Qev::Network
