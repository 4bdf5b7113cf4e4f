// SPDX-License-Identifier: MIT
#include "engine/packages/PackageArchive.h"

#include <zip.h>

#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/packages/PackageNames.h"

namespace engine::packages {
namespace {

// Any fixed time: archives of the same assets must hash the same.
constexpr time_t kFixedTime = 1577836800;  // 2020-01-01

// Discarding closes the archive without writing changes, so an exception on the way through Write
// commits nothing.
struct ArchiveCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// The text belongs to the error object, so it is copied before zip_error_fini frees it. The error
// is finished afterwards and must not be finished again.
std::string ZipErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// Returns one file of the archive in full or throws. `total` is the sum of the declared sizes so
// far, carried by the caller from one call to the next.
std::string ReadMember(zip_t* archive, const std::string& file, std::uint64_t& total) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, file.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw PackageError("The package has no file " + file);
    if (st.size > PackageArchive::kMaxEntryBytes)
        throw PackageError("The package file " + file + " is too large");
    // Both limits are tested before any memory is reserved. The index counts as well: after an
    // index of 100 bytes, two entries of 512 MiB come to 1073741924, above the limit of
    // 1073741824, and the second is refused.
    total += st.size;
    if (total > PackageArchive::kMaxTotalBytes) throw PackageError("The package is too large");
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> member(zip_fopen(archive, file.c_str(), 0),
                                                              &zip_fclose);
    if (!member)
        throw PackageError("The package file " + file + " cannot be opened: " + zip_strerror(archive));
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    std::size_t got = 0;
    // zip_fread may return fewer bytes than asked for, so reading goes on until the declared size
    // is reached; an early end leaves `got` short and is reported as truncation.
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(member.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0)
            throw PackageError("The package file " + file +
                               " is damaged: " + zip_file_strerror(member.get()));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != bytes.size()) throw PackageError("The package file " + file + " is truncated");
    // A read past the declared size makes libzip check the CRC.
    char extra;
    // Only 0, the plain end of the file, is accepted: a negative result is a read error, and 1
    // means there is more data than declared. For an empty file this is the only read.
    if (zip_fread(member.get(), &extra, 1) != 0)
        throw PackageError("The package file " + file + " is damaged: " + zip_file_strerror(member.get()));
    return bytes;
}

}  // namespace

PackageArchive PackageArchive::Read(std::string_view zipBytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip neither copies nor frees it. zipBytes has to
    // stay valid until Read returns, but not longer, as the entries hold their own copies.
    zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
    if (!source) throw PackageError("The package cannot be read: " + ZipErrorText(&error));
    ArchivePtr archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        throw PackageError("The package is not a zip archive: " + ZipErrorText(&error));
    }
    zip_error_fini(&error);

    std::uint64_t total = 0;
    const std::string indexText = ReadMember(archive.get(), kIndexFile, total);
    // With exceptions turned off, broken JSON comes back as a discarded value, so it ends in the
    // same PackageError as an index of the wrong shape.
    nlohmann::json index = nlohmann::json::parse(indexText, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("assets") ||
        !index["assets"].is_array())
        throw PackageError("The package index package.json is not an object with an \"assets\" list");

    PackageArchive out;
    std::set<std::string> names;
    for (const auto& item : index["assets"]) {
        auto text = [&](const char* key) -> std::string {
            if (!item.is_object() || !item.contains(key) || !item[key].is_string())
                throw PackageError(std::string("An asset of package.json has no text \"") + key + "\"");
            return item[key].get<std::string>();
        };
        // The name is lowered before the duplicate test, so "Icon" and "icon" in one index count
        // as the same asset and are refused.
        PackageEntry entry{AsciiLower(text("name")), text("type"), text("file"), {}};
        if (entry.name.empty()) throw PackageError("An asset of package.json has an empty name");
        if (!names.insert(entry.name).second)
            throw PackageError("The package lists the asset " + entry.name + " twice");
        entry.bytes = ReadMember(archive.get(), entry.file, total);
        out.entries_.push_back(std::move(entry));
    }
    return out;
}

std::string PackageArchive::Write(const std::vector<PackageEntry>& entries) {
    // The ordered variant keeps keys in the order they are added, which fixes the text of the
    // index.
    nlohmann::ordered_json index;
    index["assets"] = nlohmann::ordered_json::array();
    // Starting with the index file's own name stops an asset from taking package.json.
    std::set<std::string> files{kIndexFile};
    std::set<std::string> names;
    for (const auto& e : entries) {
        if (e.name.empty() || e.file.empty() || e.type.empty())
            throw PackageError("A package asset needs a name, a type and a file");
        // Upper case is refused here, whereas Read converts it.
        if (AsciiLower(e.name) != e.name)
            throw PackageError("The asset name " + e.name + " is not lower case");
        if (!names.insert(e.name).second) throw PackageError("The asset " + e.name + " is listed twice");
        if (!files.insert(e.file).second) throw PackageError("The package file " + e.file + " is used twice");
        index["assets"].push_back({{"name", e.name}, {"type", e.type}, {"file", e.file}});
    }
    const std::string indexText = index.dump(2);

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) throw PackageError("Cannot make a package: " + ZipErrorText(&error));
    // The second reference keeps the buffer alive once the archive has given up its own, so the
    // written bytes can be read back. `keep` drops it on every way out.
    zip_source_keep(buffer);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, &zip_source_free);
    ArchivePtr archive(zip_open_from_source(buffer, ZIP_TRUNCATE, &error));
    if (!archive) {
        // A failed open has not taken the archive's reference, so it is dropped here and `keep`
        // drops the other.
        zip_source_free(buffer);
        throw PackageError("Cannot make a package: " + ZipErrorText(&error));
    }
    zip_error_fini(&error);

    auto add = [&](const std::string& file, const std::string& bytes) {
        // Only a pointer is stored, and the bytes are read in zip_close. indexText and `entries`
        // must therefore stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        if (!data) throw PackageError("Cannot add " + file + ": " + zip_strerror(archive.get()));
        const zip_int64_t idx = zip_file_add(archive.get(), file.c_str(), data, ZIP_FL_ENC_UTF_8);
        // A source that could not be added still belongs to the caller.
        if (idx < 0) {
            zip_source_free(data);
            throw PackageError("Cannot add " + file + ": " + zip_strerror(archive.get()));
        }
        // Without a set time libzip would stamp the current one, and equal entries would give
        // different bytes.
        zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(idx), kFixedTime, 0);
    };
    add(kIndexFile, indexText);
    for (const auto& e : entries) add(e.file, e.bytes);
    if (zip_close(archive.get()) != 0)
        throw PackageError("Cannot write the package: " + std::string(zip_strerror(archive.get())));
    // A successful zip_close has already freed the archive, so the pointer must let go of it
    // without discarding. After a failed close it still owns the archive and discards it.
    archive.release();

    if (zip_source_open(buffer) != 0) throw PackageError("Cannot read the written package");
    std::string out;
    char chunk[65536];
    zip_int64_t n;
    // The loop stops at 0 for the end or below 0 for an error; the sign is examined after the
    // source is closed.
    while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
        out.append(chunk, static_cast<std::size_t>(n));
    zip_source_close(buffer);
    if (n < 0) throw PackageError("Cannot read the written package");
    return out;
}

}  // namespace engine::packages
