/*
 * Holds the channel record as one lazily created object: the first call to Info builds it from the
 * defaults, overwrites those from the packaged file if that can be read, and later calls return
 * the same object. Load and Save are mirror images of the same byte layout, and Reset drops the
 * object so that the next Info starts again.
 */
#include "resources/data/channel_config.h"

#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"

// The secrets are build settings (QEV_CHANNEL_TESSEL_KEY, QEV_CHANNEL_CHAT_APP_KEY), never source text.
#ifndef QEV_CHANNEL_TESSEL_KEY
#define QEV_CHANNEL_TESSEL_KEY ""
#endif
#ifndef QEV_CHANNEL_CHAT_APP_KEY
#define QEV_CHANNEL_CHAT_APP_KEY ""
#endif

namespace Korvane::Qev::Data::Setting {

using Common::DebugEx;

namespace {

// Null means not read yet. Info and Reset both work through this one pointer.
std::unique_ptr<ChannelConfig>& Instance() {
    static std::unique_ptr<ChannelConfig> s_Instance;
    return s_Instance;
}

}  // namespace

ChannelInfo::ChannelInfo()
    : m_AdId("1000001"),
      m_AdAreaId("100000001"),
      m_AnalyticsId("000000000000000000000001"),
      m_TesselId("100000001"),
      m_TesselKey(QEV_CHANNEL_TESSEL_KEY),
      m_ChatAppId("qc0000000000000001"),
      m_ChatAppKey(QEV_CHANNEL_CHAT_APP_KEY),
      m_CrashReportId("0000000001") {}

// The field order here is the file layout, one byte and then eight strings, and must match Save.
// The byte is cast unchecked, so 2 becomes Merrow, while a number without a member is kept and
// Name shows it in decimal.
void ChannelInfo::Load(TableReader& fSrc) {
    m_CurChannel = static_cast<EChannelInfo>(fSrc.ReadU8());
    for (std::string* field : {&m_AdId, &m_AdAreaId, &m_AnalyticsId, &m_TesselId, &m_TesselKey, &m_ChatAppId,
                               &m_ChatAppKey, &m_CrashReportId})
        *field = fSrc.ReadString();
}

void ChannelInfo::Save(TableWriter& fDest) const {
    fDest.U8(static_cast<std::uint8_t>(m_CurChannel));
    for (const std::string* field : {&m_AdId, &m_AdAreaId, &m_AnalyticsId, &m_TesselId, &m_TesselKey, &m_ChatAppId,
                                     &m_ChatAppKey, &m_CrashReportId})
        fDest.Str(*field);
}

std::string ChannelInfo::Name() const { return Common::ToString(m_CurChannel); }

// This text goes into the log when the record loads, so neither key may be added to it.
std::string ChannelInfo::ToString() const {
    return "Channel:" + Name() + "\n" + "AdId:" + m_AdId + "\n" + "AdAreaId:" + m_AdAreaId + "\n" +
           "AnalyticsId:" + m_AnalyticsId + "\n" + "TesselId:" + m_TesselId + "\n" + "ChatAppId:" + m_ChatAppId + "\n" +
           "CrashReportId:" + m_CrashReportId + "\n";
}

const ChannelInfo& ChannelConfig::Info() {
    auto& instance = Instance();
    if (instance) return instance->info;
    // Stored before the read, so a missing or empty file leaves the defaults in place and is not
    // tried again until Reset.
    instance = std::make_unique<ChannelConfig>();
    const auto parse = [&](std::span<const std::uint8_t> bytes) {
        // An empty file does not open.
        DebugEx::Log(std::string("加载渠道信息--") + (bytes.empty() ? "False" : "True"));
        if (bytes.empty()) return;
        TableReader reader(bytes);
        instance->info.Load(reader);
        DebugEx::Log("加载渠道信息完成--" + instance->info.ToString());
    };
    if (!DataFiles::ReadPackaged(AssetBundleDir::BUNDLE_PATH_CONFIG, "channel", "bytes", parse))
        DebugEx::Log("加载渠道信息--False");
    return instance->info;
}

// References handed out earlier by Info dangle after this call.
void ChannelConfig::Reset() { Instance().reset(); }

}  // namespace Korvane::Qev::Data::Setting
