// SPDX-License-Identifier: MIT
#include "content/assets/AssetManifestFile.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace content {

// The layout is written in the reader's and writer's own terms.
using namespace engine::nrbf;

namespace {

// Writes and reads the manifest file as four separate streams laid end to end: build version,
// creation date, app version and the entry array. Each stream has its own Writer, so object ids
// are unique only within one stream. Writing depends on a fixed order of records and member
// values, while reading takes the streams by position and the entry members by name, and checks
// the shape of the array and the class of its entries.
void WriteTextStream(std::vector<std::uint8_t>& out, std::string_view text) {
    Writer w;
    const std::int32_t id = w.NextId();
    w.Header(id);
    w.String(id, text);
    w.End();
    out.insert(out.end(), w.bytes().begin(), w.bytes().end());
}

// The member order here has to match the order of the value calls in WriteAssetManifest, since the
// values are written without their names.
ClassLayout EntryLayout(std::int32_t libraryId) {
    const auto text = MemberType::String();
    const auto u32 = MemberType::Of(PrimitiveType::UInt32);
    return {kManifestEntryClass,
            {{"filePath", text},
             {"s3Folder", text},
             {"assetName", text},
             {"crc", u32},
             {"hash", text},
             {"variant", text},
             {"size", u32}}};
}

// Turns a null text into "", so a null and an empty text cannot be told apart after reading.
std::string TextOrEmpty(const Value& v, std::string_view what) {
    return v.IsNull() ? std::string() : v.AsString(what);
}

}  // namespace

std::vector<std::uint8_t> WriteAssetManifest(const AssetManifestData& manifest,
                                             std::string_view libraryName) {
    std::vector<std::uint8_t> out;
    WriteTextStream(out, manifest.buildVersion);
    WriteTextStream(out, manifest.creationDate);
    WriteTextStream(out, manifest.appVersion);

    Writer w;
    // The array's id is taken first because the header names it as the stream's root, ahead of the
    // library record that the array's element type refers to.
    const std::int32_t arrayId = w.NextId();
    w.Header(arrayId);
    const std::int32_t libraryId = w.NextId();
    w.Library(libraryId, libraryName);
    w.Array(arrayId, static_cast<std::int32_t>(manifest.assetList.size()),
            MemberType::Class(kManifestEntryClass, libraryId));
    std::vector<std::int32_t> ids;
    ids.reserve(manifest.assetList.size());
    // The array holds only references, and the objects follow it. Their ids are therefore reserved
    // here and kept, so that the second loop can give each object the id its reference already
    // names.
    for (std::size_t i = 0; i < manifest.assetList.size(); ++i) {
        ids.push_back(w.NextId());
        w.Reference(ids.back());
    }
    const ClassLayout layout = EntryLayout(libraryId);
    for (std::size_t i = 0; i < manifest.assetList.size(); ++i) {
        const ManifestEntryData& e = manifest.assetList[i];
        // Only the first entry carries the full class layout; later ones point back to it by id.
        // Two entries give Class for ids[0], then ClassWithId for ids[1] with ids[0]. An empty
        // list writes neither.
        if (i == 0)
            w.Class(ids[i], layout, libraryId);
        else
            w.ClassWithId(ids[i], ids[0]);
        w.StringValue(e.filePath);
        w.StringValue(e.s3Folder);
        w.StringValue(e.assetName);
        w.UInt32(e.crc);
        w.StringValue(e.hash);
        w.StringValue(e.variant);
        w.UInt32(e.size);
    }
    w.End();
    out.insert(out.end(), w.bytes().begin(), w.bytes().end());
    return out;
}

AssetManifestData ReadAssetManifest(std::span<const std::uint8_t> bytes) {
    // The count of four is what the fixed indexes 0 to 3 below rely on.
    const std::vector<Stream> streams = ReadStreams(bytes, 4);
    AssetManifestData m;
    // Unlike the entry texts, these three are read without TextOrEmpty, so nulls are not mapped to
    // "" here.
    m.buildVersion = streams[0].root.AsString("manifest build version");
    m.creationDate = streams[1].root.AsString("manifest creation date");
    m.appVersion = streams[2].root.AsString("manifest app version");
    const ArrayObject& list = streams[3].root.AsArray("manifest asset list");
    if (list.lengths.size() != 1 || list.IsPrimitive())
        throw NrbfError("manifest asset list: expected a single-dimension array of entries");
    m.assetList.reserve(list.elements.size());
    for (const Value& element : list.elements) {
        // Skipping nulls can make assetList shorter than the stored array: three elements with one
        // null give two entries, and later ones move up.
        if (element.IsNull()) continue;
        const ClassObject& o = element.AsObject("manifest entry");
        // Only the class name is compared here, not the library name, which the writer lets its
        // caller choose.
        if (o.className() != kManifestEntryClass)
            throw NrbfError("manifest entry: expected class " + std::string(kManifestEntryClass) +
                            ", found " + o.className());
        ManifestEntryData e;
        e.filePath = TextOrEmpty(o.Member("filePath"), "manifest entry filePath");
        e.s3Folder = TextOrEmpty(o.Member("s3Folder"), "manifest entry s3Folder");
        e.assetName = TextOrEmpty(o.Member("assetName"), "manifest entry assetName");
        e.crc = o.Member("crc").AsUInt32("manifest entry crc");
        e.hash = TextOrEmpty(o.Member("hash"), "manifest entry hash");
        e.variant = TextOrEmpty(o.Member("variant"), "manifest entry variant");
        e.size = o.Member("size").AsUInt32("manifest entry size");
        m.assetList.push_back(std::move(e));
    }
    return m;
}

}  // namespace content
