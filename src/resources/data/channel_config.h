// The build's distribution channel and the ids and keys the phone SDK glue hands to its packages, read once from
// "Config/channel.bytes". The two secrets come only from that file or from the build's settings, and no text
// made here ever holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/common/enum_names.h"
#include "resources/data/table_reader.h"
#include "resources/data/table_writer.h"

namespace Korvane::Qev::Data::Setting {

enum class EChannelInfo : std::uint8_t { Internal = 0, Appstore = 1, Merrow = 2, Quillet = 3, Bransk = 4 };

}  // namespace Korvane::Qev::Data::Setting

template <>
struct Korvane::Qev::Common::EnumNameTable<Korvane::Qev::Data::Setting::EChannelInfo> {
    using E = Korvane::Qev::Data::Setting::EChannelInfo;
    static constexpr std::pair<E, std::string_view> entries[] = {{E::Internal, "Internal"},
                                                                 {E::Appstore, "Appstore"},
                                                                 {E::Merrow, "Merrow"},
                                                                 {E::Quillet, "Quillet"},
                                                                 {E::Bransk, "Bransk"}};
};

namespace Korvane::Qev::Data::Setting {

class ChannelInfo {
public:
    /// The build's defaults: channel Internal, placeholder ids, and the secrets of the build settings (empty
    /// when the build sets none).
    ChannelInfo();

    void Load(TableReader& fSrc);
    void Save(TableWriter& fDest) const;
    /// One line per field, secrets left out.
    std::string ToString() const;

    /// The channel's member name, or its decimal number.
    std::string Name() const;
    EChannelInfo CurChannel() const { return m_CurChannel; }
    const std::string& AdId() const { return m_AdId; }
    const std::string& AdAreaId() const { return m_AdAreaId; }
    const std::string& AnalyticsId() const { return m_AnalyticsId; }
    const std::string& TesselId() const { return m_TesselId; }
    const std::string& TesselKey() const { return m_TesselKey; }
    const std::string& ChatAppId() const { return m_ChatAppId; }
    const std::string& ChatAppKey() const { return m_ChatAppKey; }
    const std::string& CrashReportId() const { return m_CrashReportId; }
    void SetCurChannel(EChannelInfo value) { m_CurChannel = value; }
    void SetAdId(std::string value) { m_AdId = std::move(value); }
    void SetAdAreaId(std::string value) { m_AdAreaId = std::move(value); }
    void SetAnalyticsId(std::string value) { m_AnalyticsId = std::move(value); }
    void SetTesselId(std::string value) { m_TesselId = std::move(value); }
    void SetTesselKey(std::string value) { m_TesselKey = std::move(value); }
    void SetChatAppId(std::string value) { m_ChatAppId = std::move(value); }
    void SetChatAppKey(std::string value) { m_ChatAppKey = std::move(value); }
    void SetCrashReportId(std::string value) { m_CrashReportId = std::move(value); }

private:
    EChannelInfo m_CurChannel = EChannelInfo::Internal;
    std::string m_AdId;
    std::string m_AdAreaId;
    std::string m_AnalyticsId;
    std::string m_TesselId;
    std::string m_TesselKey;
    std::string m_ChatAppId;
    std::string m_ChatAppKey;
    std::string m_CrashReportId;
};

class ChannelConfig {
public:
    /// The record, read from the package on first use.
    static const ChannelInfo& Info();
    /// Drops the record so the next use reads again.
    static void Reset();

private:
    ChannelInfo info;
};

}  // namespace Korvane::Qev::Data::Setting
