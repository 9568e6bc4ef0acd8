#include "json_source.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace Korvane::Qev::Pack {

PackError::PackError(std::string_view file, int line, std::string_view message)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, message)) {}

namespace {

/// Walks JSON text once and records the line where each value starts, keyed by JSON pointer. The text has already
/// been parsed successfully, so the walk can trust its syntax.
class LineIndexer {
public:
    LineIndexer(std::string_view text, std::map<std::string, int, std::less<>>& out) : m_text(text), m_out(out) {}
    void Run() {
        SkipSpace();
        Value("");
    }

private:
    void SkipSpace() {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
            if (m_text[m_pos] == '\n') ++m_line;
            ++m_pos;
        }
    }
    std::string String() {
        std::string s;
        ++m_pos;  // opening quote
        while (m_pos < m_text.size() && m_text[m_pos] != '"') {
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size()) {
                ++m_pos;
                s += m_text[m_pos] == '/' ? '/' : m_text[m_pos];
            } else {
                s += m_text[m_pos];
            }
            ++m_pos;
        }
        ++m_pos;
        return s;
    }
    static std::string Escape(const std::string& key) {
        std::string out;
        for (char c : key) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }
    void Value(const std::string& pointer) {
        m_out.emplace(pointer, m_line);
        if (m_pos >= m_text.size()) return;
        const char c = m_text[m_pos];
        if (c == '{') {
            ++m_pos;
            SkipSpace();
            while (m_pos < m_text.size() && m_text[m_pos] != '}') {
                const std::string key = String();
                SkipSpace();
                ++m_pos;  // ':'
                SkipSpace();
                Value(pointer + "/" + Escape(key));
                SkipSpace();
                if (m_pos < m_text.size() && m_text[m_pos] == ',') ++m_pos;
                SkipSpace();
            }
            ++m_pos;
        } else if (c == '[') {
            ++m_pos;
            SkipSpace();
            for (std::size_t i = 0; m_pos < m_text.size() && m_text[m_pos] != ']'; ++i) {
                Value(pointer + "/" + std::to_string(i));
                SkipSpace();
                if (m_pos < m_text.size() && m_text[m_pos] == ',') ++m_pos;
                SkipSpace();
            }
            ++m_pos;
        } else if (c == '"') {
            String();
        } else {
            while (m_pos < m_text.size() && m_text[m_pos] != ',' && m_text[m_pos] != '}' && m_text[m_pos] != ']' &&
                   !std::isspace(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
        }
    }

    std::string_view m_text;
    std::map<std::string, int, std::less<>>& m_out;
    std::size_t m_pos = 0;
    int m_line = 1;
};

int LineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

}  // namespace

std::string ReadText(const std::filesystem::path& path, std::string_view name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError(fmt::format("{}: cannot be read", name));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

JsonDoc::JsonDoc(std::string name, std::string_view text) : m_strName(std::move(name)) {
    try {
        m_json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw PackError(m_strName, LineAt(text, e.byte == 0 ? 0 : e.byte - 1), "not valid JSON");
    }
    LineIndexer(text, m_lines).Run();
}

std::unique_ptr<JsonDoc> JsonDoc::Load(const std::filesystem::path& path, std::string name) {
    const std::string text = ReadText(path, name);
    return std::make_unique<JsonDoc>(std::move(name), text);
}

int JsonDoc::LineOf(std::string_view pointer) const {
    std::string p(pointer);
    for (;;) {
        if (const auto it = m_lines.find(p); it != m_lines.end()) return it->second;
        const auto slash = p.rfind('/');
        if (slash == std::string::npos) return 1;
        p.resize(slash);
    }
}

int JsonNode::Line() const { return m_doc->LineOf(m_strPointer); }

void JsonNode::Fail(std::string_view message) const {
    if (m_strField.empty()) throw PackError(m_doc->Name(), Line(), message);
    throw PackError(m_doc->Name(), Line(), fmt::format("field '{}': {}", m_strField, message));
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!m_value->is_object()) Fail("is not an object");
    const auto it = m_value->find(key);
    if (it == m_value->end()) Fail(fmt::format("has no field '{}'", key));
    std::string escaped;
    for (char c : key) escaped += c == '/' ? std::string("~1") : c == '~' ? std::string("~0") : std::string(1, c);
    return JsonNode(*m_doc, *it, m_strPointer + "/" + escaped, std::string(key));
}

JsonNode JsonNode::At(std::size_t index) const {
    if (!m_value->is_array()) Fail("is not a list");
    if (index >= m_value->size()) Fail(fmt::format("has no item {}", index));
    return JsonNode(*m_doc, (*m_value)[index], m_strPointer + "/" + std::to_string(index), m_strField);
}

std::size_t JsonNode::Size() const {
    if (!m_value->is_array() && !m_value->is_object()) Fail("is not a list");
    return m_value->size();
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    if (!m_value->is_object()) Fail("is not an object");
    // nlohmann's object is sorted by key; file order comes from the recorded lines.
    std::vector<std::pair<std::string, JsonNode>> out;
    for (const auto& [key, value] : m_value->items()) out.emplace_back(key, (*this)[key]);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second.Line() < b.second.Line(); });
    return out;
}

std::vector<JsonNode> JsonNode::Items() const {
    std::vector<JsonNode> out;
    for (std::size_t i = 0; i < Size(); ++i) out.push_back(At(i));
    return out;
}

std::string JsonNode::Str() const {
    if (!m_value->is_string()) Fail("must be text");
    return m_value->get<std::string>();
}

float JsonNode::Num() const {
    if (!m_value->is_number()) Fail("must be a number");
    return m_value->get<float>();
}

int JsonNode::Int() const {
    if (!m_value->is_number_integer()) Fail("must be a whole number");
    return m_value->get<int>();
}

bool JsonNode::Bool() const {
    if (!m_value->is_boolean()) Fail("must be true or false");
    return m_value->get<bool>();
}

std::vector<float> JsonNode::Floats(std::size_t count) const {
    if (!m_value->is_array() || m_value->size() != count) Fail(fmt::format("must be a list of {} numbers", count));
    std::vector<float> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(At(i).Num());
    return out;
}

Engine::Vec3 JsonNode::Vec3() const {
    const auto f = Floats(3);
    return {f[0], f[1], f[2]};
}

}  // namespace Korvane::Qev::Pack
