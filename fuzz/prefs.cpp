// SPDX-License-Identifier: MIT
// The preferences file: written as the input, loaded on first use, then saved back.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const auto& folder = Folder();
    // A damaged file is moved aside: start each input from an empty folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
    {
        std::ofstream out(folder / engine::PlayerPrefs::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::ResetForTests(folder);
    (void)engine::PlayerPrefs::GetInt("k");
    (void)engine::PlayerPrefs::GetFloat("k");
    (void)engine::PlayerPrefs::GetString("k");
    engine::PlayerPrefs::SetInt("fuzz", 1);
    (void)engine::PlayerPrefs::Save();
    // What was saved loads back.
    engine::PlayerPrefs::ResetForTests(folder);
    if (engine::PlayerPrefs::GetInt("fuzz") != 1) std::abort();
    return 0;
}
