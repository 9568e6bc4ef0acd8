// Base of every static table manager. A manager owns the rows of one table file, read once from the package
// and kept for the run; its owner is the StaticData registry. Loaders of every table share the section loop
// below, so each table lists only its own row layout and key rule.
#pragma once

#include <string>
#include <string_view>

#include "resources/data/table_reader.h"

namespace Korvane::Qev::Data {

class StaticDataMgrBase {
public:
    StaticDataMgrBase(std::string childDir, std::string extension)
        : m_ChildDir(std::move(childDir)), m_Extension(std::move(extension)) {}
    virtual ~StaticDataMgrBase() = default;
    StaticDataMgrBase(const StaticDataMgrBase&) = delete;
    StaticDataMgrBase& operator=(const StaticDataMgrBase&) = delete;

    /// Reads `fileName` (no folder, no extension) from the manager's folder and parses it. A missing file logs
    /// 3007301; a file cut short keeps its complete rows and logs 3007302 once.
    virtual void Load(const std::string& fileName);
    /// Parses every section of an opened table.
    virtual void Load(TableReader& fs) = 0;
    /// Empties the manager's rows.
    virtual void Destroy() = 0;

    const std::string& ChildDir() const { return m_ChildDir; }
    const std::string& Extension() const { return m_Extension; }

protected:
    /// One section: a row count, then rows read by `readRow(reader)` and handed to `enter(row)` while the data
    /// holds whole rows.
    template <class Row, class Enter>
    static void LoadSection(TableReader& fs, Enter enter, int countWidth = 4) {
        const std::int32_t count = fs.ReadCount(countWidth);
        for (std::int32_t i = 0; i < count && fs.Ok(); ++i) {
            Row row;
            row.Save(fs);
            if (fs.Ok()) enter(std::move(row), i);
        }
    }

private:
    std::string m_ChildDir;
    std::string m_Extension;
};

/// The log codes of the table framework.
inline constexpr std::int32_t kCodeTableMissing = 3007301;
inline constexpr std::int32_t kCodeTableCutShort = 3007302;

}  // namespace Korvane::Qev::Data
