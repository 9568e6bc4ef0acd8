// A content source file read as JSON, with the line of every value kept so that errors can name file, line and
// field. The packer's readers walk it through JsonNode, which throws PackError on a missing or mistyped field.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"

namespace Korvane::Qev::Pack {

/// One packing failure, already worded as "file:line: message".
class PackError : public std::runtime_error {
public:
    PackError(std::string_view file, int line, std::string_view message);
    explicit PackError(const std::string& message) : std::runtime_error(message) {}
};

class JsonDoc;

/// A value inside a JsonDoc, with its JSON pointer; accessors throw PackError naming the field.
class JsonNode {
public:
    JsonNode(const JsonDoc& doc, const nlohmann::json& value, std::string pointer, std::string field)
        : m_doc(&doc), m_value(&value), m_strPointer(std::move(pointer)), m_strField(std::move(field)) {}

    const nlohmann::json& Value() const { return *m_value; }
    const JsonDoc& Doc() const { return *m_doc; }
    int Line() const;
    bool Has(std::string_view key) const { return m_value->is_object() && m_value->contains(key); }
    /// A required member of an object.
    JsonNode operator[](std::string_view key) const;
    JsonNode At(std::size_t index) const;
    std::size_t Size() const;
    /// Members of an object in file order.
    std::vector<std::pair<std::string, JsonNode>> Members() const;
    std::vector<JsonNode> Items() const;

    std::string Str() const;
    float Num() const;
    int Int() const;
    bool Bool() const;
    Engine::Vec3 Vec3() const;
    std::vector<float> Floats(std::size_t count) const;

    std::string StrOr(std::string_view key, std::string fallback) const {
        return Has(key) ? (*this)[key].Str() : fallback;
    }
    float NumOr(std::string_view key, float fallback) const { return Has(key) ? (*this)[key].Num() : fallback; }
    int IntOr(std::string_view key, int fallback) const { return Has(key) ? (*this)[key].Int() : fallback; }
    bool BoolOr(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }

    /// Throws "file:line: field 'name': message".
    [[noreturn]] void Fail(std::string_view message) const;

private:
    const JsonDoc* m_doc;
    const nlohmann::json* m_value;
    std::string m_strPointer;
    std::string m_strField;
};

class JsonDoc {
public:
    /// Parses text; a syntax error throws PackError with the line where it was found.
    JsonDoc(std::string name, std::string_view text);
    static std::unique_ptr<JsonDoc> Load(const std::filesystem::path& path, std::string name);

    const std::string& Name() const { return m_strName; }
    JsonNode Root() const { return JsonNode(*this, m_json, "", ""); }
    /// The line of the value at pointer, or of its nearest ancestor.
    int LineOf(std::string_view pointer) const;

private:
    std::string m_strName;
    nlohmann::json m_json;
    std::map<std::string, int, std::less<>> m_lines;
};

/// Reads a whole file; throws PackError naming it when it cannot be read.
std::string ReadText(const std::filesystem::path& path, std::string_view name);

}  // namespace Korvane::Qev::Pack
