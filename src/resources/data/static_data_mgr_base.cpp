/*
 * Binds a table's packaged bytes to the parser a derived class supplies: Load by file name wraps
 * them in a TableReader and passes that to the virtual Load, all inside the callback.
 */
#include "resources/data/static_data_mgr_base.h"

#include "core/log/debug_ex.h"
#include "resources/data/data_files.h"

namespace Korvane::Qev::Data {

using Common::DebugEx;

void StaticDataMgrBase::Load(const std::string& fileName) {
    const bool read =
        DataFiles::ReadPackaged(m_ChildDir, fileName, m_Extension, [&](std::span<const std::uint8_t> bytes) {
            // Empty data leaves the manager's rows untouched and logs no cut-short error.
            if (bytes.empty()) return;
            TableReader fs(bytes);
            Load(fs);
            if (!fs.Ok())
                DebugEx::LogError("StaticDataMgrBase Load, table " + fileName +
                                      " is cut short or holds a corrupt count; " + "the complete rows before byte " +
                                      std::to_string(fs.Position()) + " are kept",
                                  kCodeTableCutShort);
        });
    if (!read) DebugEx::LogError("Load file failed." + fileName, kCodeTableMissing);
}

}  // namespace Korvane::Qev::Data
