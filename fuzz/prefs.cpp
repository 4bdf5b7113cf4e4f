// SPDX-License-Identifier: MIT
// The preferences file: written as the input, loaded on first use, then saved back.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {
// A folder of its own for each input, gone once the input is done: libFuzzer's exit runs no clean-up.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const Folder folder;
    {
        std::ofstream out(folder.path / engine::PlayerPrefs::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::ResetForTests(folder.path);
    (void)engine::PlayerPrefs::GetInt("k");
    (void)engine::PlayerPrefs::GetFloat("k");
    (void)engine::PlayerPrefs::GetString("k");
    engine::PlayerPrefs::SetInt("fuzz", 1);
    (void)engine::PlayerPrefs::Save();
    // What was saved loads back.
    engine::PlayerPrefs::ResetForTests(folder.path);
    if (engine::PlayerPrefs::GetInt("fuzz") != 1) std::abort();
    engine::PlayerPrefs::ResetForTests({});
    return 0;
}
