// The packer's own column lists of every record table the client reads from "Res/StaticData/". A table is a list
// of sections; a section a list of columns; a column a name and a type written in a small notation:
//   i8 u8 bool i16 u16 i32 f32 str      one value
//   vec2 vec3 ivec3                     a JSON array of 2 or 3 numbers, as float32 (ivec3: int32)
//   list(T) list16(T) list8(T)          a counted list (int32, uint16 or uint8 count) of T
//   raw(T)                              a list written without its count
//   fixedN{...}                         exactly N records, missing ones written as zeros
//   {...}                               one inline record of columns
//   opt{...}                            a record written only when the JSON row has it
// Columns inside braces are separated by blanks like the top level.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Korvane::Qev::Pack::Tables {

enum class ColumnKind : std::uint8_t {
    I8,
    U8,
    Bool,
    I16,
    U16,
    I32,
    F32,
    Str,
    Vec2,
    Vec3,
    IVec3,
    List,
    Raw,
    Fixed,
    Record,
    Optional
};

struct Column {
    std::string m_name;
    ColumnKind m_kind = ColumnKind::I32;
    int m_nCountBytes = 4;           // lists
    int m_nFixed = 0;                // fixed records
    std::vector<Column> m_children;  // element type of a list (one unnamed column) or the columns of a record
};

struct Section {
    std::string m_name;  // the JSON member that holds its rows
    std::vector<Column> m_columns;
    int m_nCountBytes = 4;  // width of the row count
};

struct TableSchema {
    std::string m_name;  // file name without extension
    std::vector<Section> m_sections;
};

/// Parses one column list in the notation above; throws std::invalid_argument on a malformed one.
std::vector<Column> ParseColumns(const std::string& notation);
/// Every record table the packer writes, in the client's start-up order.
const std::vector<TableSchema>& AllTables();

}  // namespace Korvane::Qev::Pack::Tables
