// SPDX-License-Identifier: MIT
#include "content/assets/AssetManifest.h"

#include <zlib.h>

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace content {
namespace {

// Converts the content manifest between its in-memory form and the binary stream file, a debug
// text and gzip-packed JSON. The binary form is left to ReadAssetManifest and WriteAssetManifest.
// The compressed form is built as a JSON document and passed through the two zlib helpers, and
// import runs the same steps backwards, filling in defaults for absent members. The debug text is
// only written, not read back.
std::vector<std::uint8_t> Gzip(const std::string& text) {
    z_stream z{};
    // 15 is zlib's largest window, and adding 16 selects the gzip header and trailer instead of
    // zlib's own. Gunzip passes the same sum, so it takes gzip data only.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start");
    // deflateBound covers the worst case for the whole text, which lets the single deflate call
    // with Z_FINISH reach the end of the stream.
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(text.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    // total_out has to be read before deflateEnd releases the state. The return code is checked
    // only after that, so a failed run releases it too.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("gzip: cannot compress");
    return out;
}

// Inflates in steps of 64 KiB until zlib reports the end of the gzip stream; bytes after that end
// are ignored. Empty input makes no progress in inflate and is reported as damaged.
std::string Gunzip(std::span<const std::uint8_t> bytes) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) throw std::runtime_error("gzip: cannot start");
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            throw std::runtime_error("gzip: damaged manifest");
        }
        out.append(chunk, sizeof chunk - z.avail_out);
        // A manifest is a few MiB at most.
        if (out.size() > (256u << 20)) {
            inflateEnd(&z);
            throw std::runtime_error("gzip: manifest too large");
        }
        // Input used up with room left in the chunk means zlib has nothing more to give, so the
        // stream stopped early. A full chunk proves nothing, since output may still be pending,
        // and the loop goes round again.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            inflateEnd(&z);
            throw std::runtime_error("gzip: truncated manifest");
        }
    }
    inflateEnd(&z);
    return out;
}

}  // namespace

AssetManifest::AssetManifest(std::string app, std::string build)
    : appVersion(std::move(app)), buildVersion(std::move(build)) {}

AssetManifest::AssetManifest(std::span<const std::uint8_t> bytes) {
    auto data = ReadAssetManifest(bytes);
    buildVersion = std::move(data.buildVersion);
    creationDate = std::move(data.creationDate);
    appVersion = std::move(data.appVersion);
    assetList = std::move(data.assetList);
}

std::vector<std::uint8_t> AssetManifest::ExportToBinary() const {
    // The braces fill AssetManifestData by position. The first three members are all strings, so a
    // changed order would still compile and swap the texts in the file.
    return WriteAssetManifest({buildVersion, creationDate, appVersion, assetList});
}

std::string MebibytesText(std::uint32_t bytes) {
    const float mib = static_cast<float>(bytes) / 1048576.0f;
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale: 1572864 bytes give "1.5" and 1048576 give "1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, mib);
    return std::string(buffer, end);
}

std::string AssetManifest::ExportToString() const {
    std::string out = "buildVersion:" + buildVersion + "\ncreationDate:" + creationDate +
                      "\nappVersion:" + appVersion + "\n";
    for (const auto& e : assetList) {
        // Folder and name are joined as they are; a slash between them has to come from s3Folder.
        out += "FileName:" + e.s3Folder + e.assetName + "{crc:" + std::to_string(e.crc) + "}{hash:" + e.hash +
               "}{size:" + MebibytesText(e.size) + " mb}\n";
    }
    return out;
}

std::vector<std::uint8_t> AssetManifest::ExportToCompressed() const {
    // The ordered variant keeps members in the order they are added, where plain nlohmann::json
    // would sort them by name.
    nlohmann::ordered_json json;
    json["creationDate"] = creationDate;
    json["appVersion"] = appVersion;
    json["assetList"] = nlohmann::ordered_json::array();
    for (const auto& e : assetList) {
        json["assetList"].push_back({{"filePath", e.filePath},
                                     {"s3Folder", e.s3Folder},
                                     {"assetName", e.assetName},
                                     {"crc", e.crc},
                                     {"hash", e.hash},
                                     {"variant", e.variant},
                                     {"size", e.size}});
    }
    json["buildVersion"] = buildVersion;
    return Gzip(json.dump());
}

AssetManifest AssetManifest::ImportCompressed(std::span<const std::uint8_t> bytes) {
    // With exceptions switched off, bad text yields a discarded value, which is turned into the
    // same exception type as the gzip errors.
    auto json = nlohmann::json::parse(Gunzip(bytes), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw std::runtime_error("The compressed manifest is not JSON");
    AssetManifest manifest;
    try {
        // value() uses its default only for an absent member. One of the wrong type throws, and
        // the handler below turns that into std::runtime_error.
        manifest.creationDate = json.value("creationDate", std::string());
        manifest.appVersion = json.value("appVersion", std::string());
        manifest.buildVersion = json.value("buildVersion", std::string("0"));
        for (const auto& e : json.value("assetList", nlohmann::json::array())) {
            manifest.assetList.push_back(
                {e.value("filePath", std::string()), e.value("s3Folder", std::string()),
                 e.value("assetName", std::string()), e.value("crc", 0u), e.value("hash", std::string()),
                 e.value("variant", std::string()), e.value("size", 0u)});
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("The compressed manifest is damaged: ") + e.what());
    }
    return manifest;
}

}  // namespace content
