// SPDX-License-Identifier: MIT
// The package index: the input is "package.json" of an otherwise sound archive holding two files.
#include <zip.h>

#include <memory>
#include <string>

#include "engine/packages/PackageArchive.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The archive, made with libzip directly so that the index is whatever the fuzzer wrote.
std::string Archive(std::string_view index) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    zip_source_keep(out);
    const auto add = [&](const char* name, std::string_view bytes) {
        zip_source_t* s = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        zip_file_add(zip, name, s, ZIP_FL_OVERWRITE);
    };
    add("package.json", index);
    add("a.txt", "alpha");
    add("b.json", R"({"name":"b"})");
    zip_close(zip);
    std::string bytes;
    zip_source_open(out);
    zip_source_seek(out, 0, SEEK_END);
    bytes.resize(static_cast<std::size_t>(zip_source_tell(out)));
    zip_source_seek(out, 0, SEEK_SET);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string archive = Archive(fuzz::Text(data, size));
    try {
        (void)engine::packages::PackageArchive::Read(archive);
    } catch (const engine::packages::PackageError&) {
    }
    return 0;
}
