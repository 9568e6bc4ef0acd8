/*
 * Converts JSON tables into binary records laid out by column lists, and copies the plain files
 * that go with them. PackTables drives the work: it reads each table, has WriteTable encode it,
 * writes the result and keeps the JSON. Encoding recurses between WriteRecord, which walks the
 * columns of an object, and WriteValue, which writes one value and returns to WriteRecord for
 * nested groups. Once all the tables are loaded, CheckReferences compares ids across them. Faults
 * travel as exceptions, gaining location text on the way, until PackTables turns them into its
 * error string.
 */
#include "pack_tables.h"

#include <bit>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>

namespace Korvane::Qev::Pack::Tables {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Text lengths are written in two bytes, and this limit keeps them non-negative when read as
// signed 16-bit numbers.
constexpr std::int64_t kMaxStringBytes = std::numeric_limits<std::int16_t>::max();

// Growing output buffer. Numbers go in lowest byte first, whatever the byte order of the machine
// running the packer.
class Bytes {
public:
    // Keeps only the low width bytes and checks nothing, so callers must test the range first. The
    // unsigned cast gives negatives their two's complement form: -2 at width 2 becomes FE FF, and
    // 258 at width 4 becomes 02 01 00 00.
    void Int(std::int64_t value, int width) {
        for (int i = 0; i < width; ++i)
            m_data.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
    void Float(float value) { Int(std::bit_cast<std::uint32_t>(value), 4); }
    // The prefix counts bytes, not characters, and no terminator follows the text.
    void Text(const std::string& text) {
        Int(static_cast<std::int64_t>(text.size()), 2);
        m_data.insert(m_data.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t> m_data;
};

// Throws runtime_error, the type PackTables catches around each table to put the folder in front
// of the message.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw std::runtime_error(where + ": " + message);
}

// Accepts true and false as 1 and 0 ahead of the range test; both lie within every range passed in
// here. A number written with a fraction, even 1.0, is refused because JSON parsing stores it as
// floating point.
std::int64_t Integer(const json& value, std::int64_t low, std::int64_t high, const std::string& where) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (!value.is_number_integer()) Fail(where, "expected a whole number");
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high)
        Fail(where, std::to_string(number) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return number;
}

float Number(const json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "expected a number");
    return value.get<float>();
}

// Declared ahead because WriteRecord and WriteValue call each other.
void WriteValue(Bytes& out, const Column& column, const json& value, const std::string& where);

// Bytes follow the order of the column list, so the order of keys in the JSON does not matter.
// Unknown keys are looked for first, so a misspelt field is reported under the name the source
// uses rather than as a missing column.
void WriteRecord(Bytes& out, const std::vector<Column>& columns, const json& row, const std::string& where) {
    if (!row.is_object()) Fail(where, "expected an object");
    for (const auto& name : row.items())
        if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return c.m_name == name.key(); }))
            Fail(where, "unknown field '" + name.key() + "'");
    for (const Column& column : columns) {
        const std::string field = where + " field '" + column.m_name + "'";
        // No presence marker is written: an absent group adds no bytes, and a present one adds
        // just its children. Inside a present group the usual rule returns, and each column that
        // is not optional must be there.
        if (column.m_kind == ColumnKind::Optional) {
            if (row.contains(column.m_name)) WriteRecord(out, column.m_children, row[column.m_name], field);
            continue;
        }
        if (!row.contains(column.m_name)) Fail(field, "missing");
        WriteValue(out, column, row[column.m_name], field);
    }
}

/// A record of zeros, for the unused slots of a fixed group.
json ZeroRecord(const std::vector<Column>& columns) {
    // Gives every column that is not a text the number 0, which suits scalar columns. WriteValue
    // refuses a 0 where it expects a list, vector or nested record, so a padded group needs scalar
    // or text children.
    json row = json::object();
    for (const Column& c : columns) row[c.m_name] = c.m_kind == ColumnKind::Str ? json("") : json(0);
    return row;
}

void WriteValue(Bytes& out, const Column& column, const json& value, const std::string& where) {
    switch (column.m_kind) {
        case ColumnKind::I8:
            out.Int(Integer(value, -128, 127, where), 1);
            break;
        case ColumnKind::U8:
            out.Int(Integer(value, 0, 255, where), 1);
            break;
        case ColumnKind::Bool:
            // Whole numbers from 0 to 255 are accepted too and written unchanged, so 2 stays 2
            // rather than becoming 1.
            out.Int(value.is_boolean() ? value.get<bool>() : Integer(value, 0, 255, where), 1);
            break;
        case ColumnKind::I16:
            out.Int(Integer(value, -32768, 32767, where), 2);
            break;
        case ColumnKind::U16:
            out.Int(Integer(value, 0, 65535, where), 2);
            break;
        case ColumnKind::I32:
            out.Int(Integer(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                            where),
                    4);
            break;
        case ColumnKind::F32:
            out.Float(Number(value, where));
            break;
        case ColumnKind::Str:
            if (!value.is_string()) Fail(where, "expected a text");
            // Has to come before Text, which would cut a longer size down to its low two bytes.
            if (static_cast<std::int64_t>(value.get<std::string>().size()) > kMaxStringBytes)
                Fail(where, "text too long");
            out.Text(value.get<std::string>());
            break;
        case ColumnKind::Vec2:
        case ColumnKind::Vec3:
        case ColumnKind::IVec3: {
            // The column kind fixes the length, so no count is written: Vec2 takes 8 bytes, the
            // other two take 12.
            const std::size_t size = column.m_kind == ColumnKind::Vec2 ? 2 : 3;
            if (!value.is_array() || value.size() != size) Fail(where, "expected " + std::to_string(size) + " numbers");
            for (const auto& v : value) {
                if (column.m_kind == ColumnKind::IVec3)
                    out.Int(Integer(v, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max(), where),
                            4);
                else
                    out.Float(Number(v, where));
            }
            break;
        }
        case ColumnKind::List:
        case ColumnKind::Raw: {
            if (!value.is_array()) Fail(where, "expected a list");
            // The largest count that fits the prefix; any width other than 1 or 2 gets the signed
            // 32-bit limit.
            const std::int64_t limit = column.m_nCountBytes == 1   ? 255
                                       : column.m_nCountBytes == 2 ? 65535
                                                                   : std::numeric_limits<std::int32_t>::max();
            if (static_cast<std::int64_t>(value.size()) > limit) Fail(where, "too many entries");
            // The count prefix is the only difference between the two kinds. Raw entries follow
            // with nothing to tell how many there are.
            if (column.m_kind == ColumnKind::List)
                out.Int(static_cast<std::int64_t>(value.size()), column.m_nCountBytes);
            // Every entry is written with the first child column, so entries of several fields
            // need a Record as that child. The index joins the location text, as in "field
            // 'X'[2]".
            for (std::size_t i = 0; i < value.size(); ++i)
                WriteValue(out, column.m_children.front(), value[i], where + "[" + std::to_string(i) + "]");
            break;
        }
        case ColumnKind::Fixed: {
            if (!value.is_array() || value.size() > static_cast<std::size_t>(column.m_nFixed))
                Fail(where, "expected at most " + std::to_string(column.m_nFixed) + " entries");
            // Always writes m_nFixed records. With three slots and one entry, the entry is
            // followed by two zero records; more than three entries are refused above.
            for (int i = 0; i < column.m_nFixed; ++i)
                WriteRecord(out, column.m_children,
                            static_cast<std::size_t>(i) < value.size() ? value[static_cast<std::size_t>(i)]
                                                                       : ZeroRecord(column.m_children),
                            where + "[" + std::to_string(i) + "]");
            break;
        }
        case ColumnKind::Record:
        // WriteRecord deals with its own optional columns, so this kind arrives here only as the
        // element of a list.
        case ColumnKind::Optional:
            WriteRecord(out, column.m_children, value, where);
            break;
    }
}

json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        // The parser's message does not know the file, so the path is added here.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

// Copies the files directly inside the folder and does not descend into subfolders. A source
// folder that does not exist counts as having nothing to copy.
void CopyFolder(const fs::path& from, const fs::path& to) {
    if (!fs::exists(from)) return;
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        // channel.json is the source of channel.bytes, not a file of its own.
        if (entry.is_regular_file() && entry.path().filename() != "channel.json")
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

/// An id column whose every non-zero value must name a row of another table.
struct Reference {
    const char* m_table;
    const char* m_section;
    const char* m_column;
    const char* m_targetTable;
    const char* m_targetSection;
    const char* m_targetColumn;
};

// Table, section and column names must match the JSON keys exactly, including case: food uses
// ItemID where its target uses ItemId. Each table named here must also be in AllTables, or the
// lookup in CheckReferences throws.
constexpr Reference kReferences[] = {
    {"blockdropout", "rows", "BlockId", "block", "blocks", "BlockId"},
    {"blockdropout", "rows", "BlockDropId", "item", "rows", "ItemId"},
    {"equipment", "equipment", "ItemId", "item", "rows", "ItemId"},
    {"equipment", "equipment", "InistailBullet", "item", "rows", "ItemId"},
    {"equipment", "equipment", "RisingBullet", "item", "rows", "ItemId"},
    {"compound", "rows", "ItemId", "item", "rows", "ItemId"},
    {"itembag", "rows", "ItemId", "item", "rows", "ItemId"},
    {"food", "rows", "ItemID", "item", "rows", "ItemId"},
    {"storagebox", "rows", "ItemId", "item", "rows", "ItemId"},
    {"rolecreate", "rows", "ItemId", "item", "rows", "ItemId"},
    {"adventure", "adventures", "MapId", "map", "rows", "MapId"},
    {"adventure", "entrances", "CopyId", "adventure", "adventures", "AdventureId"},
    // A mission's map column names the dungeon (adventure) it belongs to.
    {"mission", "missions", "MapId", "adventure", "adventures", "AdventureId"},
    {"mission", "tides", "LibraryId", "mission", "libraries", "LibraryId"},
    {"monster_info", "rows", "NormalAttackId", "monsterskill", "rows", "SkillID"},
    {"weapon", "compound", "ItemId", "item", "rows", "ItemId"},
    {"weapon", "fetter", "WeaponId", "item", "rows", "ItemId"},
};

// Needs all tables loaded, since a row may point into a table that comes later. Rows have been
// through WriteTable by then.
void CheckReferences(const std::map<std::string, json>& sources) {
    for (const Reference& ref : kReferences) {
        std::set<std::int64_t> targets;
        for (const auto& row : sources.at(ref.m_targetTable).at(ref.m_targetSection))
            targets.insert(row.at(ref.m_targetColumn).get<std::int64_t>());
        const auto& rows = sources.at(ref.m_table).at(ref.m_section);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto id = rows[i].at(ref.m_column).get<std::int64_t>();
            // Zero means no reference and passes even when the target table has no row 0. Row
            // numbers in the message start at 0, as they do in WriteTable.
            if (id != 0 && !targets.contains(id))
                Fail(std::string("tables/") + ref.m_table + ".json " + ref.m_section + " row " + std::to_string(i) +
                         " field '" + ref.m_column + "'",
                     std::to_string(id) + " names no row of " + ref.m_targetTable);
        }
    }
}

// Uses the column notation of the tables, but only its columns are used: the channel file is one
// bare record without a row count.
const Section kChannelRecord{"channel", ParseColumns("Channel:u8 AdId:str AdAreaId:str AnalyticsId:str TesselId:str "
                                                     "TesselKey:str ChatAppId:str ChatAppKey:str CrashReportId:str")};

}  // namespace

std::vector<std::uint8_t> WriteTable(const TableSchema& schema, const json& source) {
    Bytes out;
    // Sections are written in schema order, each as a row count followed by its rows. An empty
    // list is valid and writes just a zero count, while an absent section is an error.
    for (const Section& section : schema.m_sections) {
        const std::string where = schema.m_name + ".json " + section.m_name;
        if (!source.contains(section.m_name) || !source[section.m_name].is_array()) Fail(where, "missing list of rows");
        const auto& rows = source[section.m_name];
        out.Int(static_cast<std::int64_t>(rows.size()), section.m_nCountBytes);
        for (std::size_t i = 0; i < rows.size(); ++i)
            WriteRecord(out, section.m_columns, rows[i], where + " row " + std::to_string(i));
    }
    // The client accepts its role attribute record only when it is the one row of its table.
    if (schema.m_name == "roleattributes" && source["rows"].size() != 1)
        Fail(schema.m_name + ".json rows", "needs exactly one row");
    return std::move(out.m_data);
}

bool PackTables(const fs::path& contentDir, const fs::path& outDir, std::string& error) {
    try {
        // Keeps each parsed table until the references are checked.
        std::map<std::string, json> sources;
        for (const TableSchema& schema : AllTables()) {
            // Read outside the inner try because ReadJson already puts the full path in its
            // messages.
            auto source = ReadJson(contentDir / "tables" / (schema.m_name + ".json"));
            try {
                WriteFile(outDir / "Res/StaticData" / (schema.m_name + ".bytes"), WriteTable(schema, source));
            } catch (const std::runtime_error& e) {
                // WriteTable's messages start at the table's file name, so the folder is added to
                // give "tables/item.json rows row 3 ...".
                throw std::runtime_error("tables/" + std::string(e.what()));
            }
            // The source is moved away here, so encoding has to be finished first.
            sources.emplace(schema.m_name, std::move(source));
        }
        // The table files are already on disk at this point, so a bad reference returns false and
        // leaves them there. Callers should not take the presence of output as success.
        CheckReferences(sources);
        CopyFolder(contentDir / "texts", outDir / "Res/StaticData");
        CopyFolder(contentDir / "tables/monstercreate", outDir / "Res/MonsterCreate");
        CopyFolder(contentDir / "config", outDir / "Config");
        // The channel file is optional; without it no channel.bytes is written and packing still
        // succeeds.
        if (const fs::path channel = contentDir / "config/channel.json"; fs::exists(channel)) {
            Bytes record;
            WriteRecord(record, kChannelRecord.m_columns, ReadJson(channel), "config/channel.json");
            WriteFile(outDir / "Config/channel.bytes", record.m_data);
        }
        return true;
    } catch (const std::exception& e) {
        // Catches std::exception, so errors from the JSON library and the filesystem also end up
        // as text in error.
        error = e.what();
        return false;
    }
}

}  // namespace Korvane::Qev::Pack::Tables
