/*
 * Gives each object a unique file name, writes the manifest, then builds the zip in a memory
 * buffer and copies its bytes out. Manifest and entries both follow the order of the objects, and
 * the same index links an object to its file name. Reference counts decide the lifetimes: the
 * archive takes over the sources added to it, while an extra reference keeps the output buffer
 * alive past zip_close. libzip reads the added data only on close, so the manifest text and the
 * objects' bytes must live until then.
 */
#include "bundle_writer.h"

#include <zip.h>

#include <fmt/format.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace Korvane::Qev::Pack {
namespace {

/// 2020-01-01 00:00 UTC: any fixed time will do; it only has to be the same on every pack.
constexpr time_t FIXED_TIME = 1577836800;

struct SourceFree {
    void operator()(zip_source_t* s) const { zip_source_free(s); }
};

[[noreturn]] void Fail(std::string_view what, zip_t* archive) {
    throw std::runtime_error(fmt::format("bundle {}: {}", what, archive ? zip_strerror(archive) : "libzip failed"));
}

}  // namespace

std::vector<std::uint8_t> WriteBundle(const std::vector<BundleObject>& objects) {
    // Entry names: the object's name and extension, numbered when two objects would share one.
    std::vector<std::string> files;
    std::set<std::string> used{"bundle.json"};
    for (const auto& o : objects) {
        std::string file = o.m_strName + o.m_strExtension;
        // Two objects named rock with .mesh become rock.mesh and rock_2.mesh; one named bundle
        // with .json becomes bundle_2.json, because the manifest's own name is taken from the
        // start.
        for (int n = 2; used.count(file); ++n) file = fmt::format("{}_{}{}", o.m_strName, n, o.m_strExtension);
        used.insert(file);
        files.push_back(file);
    }
    // Ordered JSON keeps name, type and file first in each entry.
    nlohmann::ordered_json manifest;
    manifest["objects"] = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        nlohmann::ordered_json entry;
        entry["name"] = objects[i].m_strName;
        entry["type"] = objects[i].m_strType;
        entry["file"] = files[i];
        // Added last, so an extra key called name, type or file would replace the value set above.
        for (const auto& [key, value] : objects[i].m_extra.items()) entry[key] = value;
        manifest["objects"].push_back(std::move(entry));
    }
    const std::string manifestText = manifest.dump(2) + "\n";

    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) throw std::runtime_error("bundle: cannot make a buffer");
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("bundle: cannot open a zip in memory");
    zip_source_keep(buffer.get());  // the archive releases one reference on close; we read the bytes after

    const auto add = [&](const std::string& name, const void* data, std::size_t size) {
        zip_source_t* src = zip_source_buffer(archive, data, size, 0);
        if (!src) Fail(name, archive);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // A failed add leaves the source with the caller; after a successful one the archive
            // frees it.
            zip_source_free(src);
            Fail(name, archive);
        }
        const auto i = static_cast<zip_uint64_t>(index);
        if (zip_file_set_mtime(archive, i, FIXED_TIME, 0) < 0) Fail(name, archive);
        if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 9) < 0) Fail(name, archive);
    };
    add("bundle.json", manifestText.data(), manifestText.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        add(files[i], objects[i].m_bytes.data(), objects[i].m_bytes.size());
    if (zip_close(archive) < 0) {
        // The message belongs to the archive, so it is copied before the discard. A failed close
        // doesn't free the archive, hence the discard.
        const std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("bundle: " + why);
    }

    std::vector<std::uint8_t> bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(buffer.get(), &st) < 0 || zip_source_open(buffer.get()) < 0)
        throw std::runtime_error("bundle: cannot read the finished zip");
    bytes.resize(static_cast<std::size_t>(st.size));
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), st.size);
    zip_source_close(buffer.get());
    if (read < 0 || static_cast<zip_uint64_t>(read) != st.size) throw std::runtime_error("bundle: short read");
    return bytes;
}

}  // namespace Korvane::Qev::Pack
