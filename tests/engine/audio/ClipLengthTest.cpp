// SPDX-License-Identifier: MIT
#include "engine/audio/ClipLength.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/WavBytes.h"

namespace engine::audio::test {
namespace {

// Checks how a clip's length is worked out from its bytes alone, for WAV and Ogg Vorbis. WAV input
// comes from a helper that makes silence in a given format, and single tests then insert a chunk,
// cut the data short or cut into the headers. Ogg input is put together page by page with just the
// fields the length depends on. Bytes that are no complete sound must give no length.
struct WavCase {
    const char* name;
    double seconds;
    int rate, channels, bits;
};

class WavLengthTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavLengthTest, ReadsTheLengthFromTheHeaders) {
    const WavCase& c = GetParam();
    const auto length = ClipLength(SilentWav(c.seconds, c.rate, c.channels, c.bits));
    ASSERT_TRUE(length);
    // A clip holds whole samples, so lengths are not exact: 0.1 seconds at 11025 a second would be
    // 1102.5 samples.
    EXPECT_NEAR(*length, c.seconds, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavLengthTest,
                         ::testing::Values(WavCase{"Mono16", 0.25, 8000, 1, 16},
                                           WavCase{"Stereo16", 1.5, 22050, 2, 16},
                                           WavCase{"Mono8", 0.1, 11025, 1, 8},
                                           WavCase{"Float32", 0.5, 44100, 2, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipLengthTest, SkipsOtherChunksIncludingOddSizedOnes) {
    std::string wav = SilentWav(0.5);
    // A 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
    std::string list = "LIST";
    PutLe(list, 3, 4);
    list += "abc";
    // The size field says 3 and leaves out this padding byte. A reader that moved on by 3 would
    // miss the start of "data".
    list += '\0';
    // 12 bytes of RIFF header and 24 of "fmt " chunk come before this point.
    wav.insert(36, list);
    const auto length = ClipLength(wav);
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 0.5, 1e-3);
}

TEST(ClipLengthTest, TruncatedDataPlaysWhatItHolds) {
    std::string wav = SilentWav(1.0);
    wav.resize(44 + 4000);  // half of 8000 bytes a second
    const auto length = ClipLength(wav);
    ASSERT_TRUE(length);
    // The header still announces a full second. The 4000 bytes left last 0.25 seconds at 16000
    // bytes a second, which is 8000 mono samples of 2 bytes.
    EXPECT_NEAR(*length, 0.25, 1e-3);
}

TEST(ClipLengthTest, RefusesWhatIsNotASound) {
    for (const std::string& bytes : {std::string(), std::string("RIFF"), std::string("\x89PNG\r\n\x1a\n...."),
                                     SilentWav(0.5).substr(0, 30), std::string("OggS")}) {
        EXPECT_FALSE(ClipLength(bytes)) << bytes.size();
    }
}

// The parts of an Ogg Vorbis file the length comes from: the first page's identification header and the
// granule position of the last page.
std::string OggPage(std::uint64_t granule, const std::string& body) {
    std::string page = "OggS";
    page += '\0';
    page += '\0';
    PutLe(page, static_cast<std::uint32_t>(granule), 4);
    PutLe(page, static_cast<std::uint32_t>(granule >> 32), 4);
    // Serial number, page number and checksum stay zero, so these pages work only with a reader
    // that does not verify checksums.
    page.append(12, '\0');
    page += static_cast<char>(1);
    // The single entry of the segment table is one byte, so a body must stay below 255 bytes.
    page += static_cast<char>(body.size());
    return page + body;
}

TEST(ClipLengthTest, OggVorbisLengthIsTheLastGranuleOverTheRate) {
    std::string id = "\x01vorbis";
    PutLe(id, 0, 4);      // version
    id += '\x02';         // channels
    PutLe(id, 44100, 4);  // rate
    id.append(16, '\0');
    const std::string ogg = OggPage(0, id) + OggPage(1000, "audio") + OggPage(66150, "audio");
    const auto length = ClipLength(ogg);
    ASSERT_TRUE(length);
    // 66150 / 44100 = 1.5. Using the middle page's 1000 would give about 0.02.
    EXPECT_NEAR(*length, 1.5, 1e-9);
}

}  // namespace
}  // namespace engine::audio::test
