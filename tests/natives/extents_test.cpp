// imageBytes where the count reaches 2^63: the last count a jlong holds is given exactly, the
// next is pastLongBytes, and the largest inputs of every kind are counted without overflow
// (the sanitizer build reports any).
#include "kit/extents.h"

#include <gtest/gtest.h>

#include <climits>

using tavik::ImageExtent;
using tavik::PixelStore;

namespace {

struct Count {
    const char* name;
    PixelStore store;  // rowLength, imageHeight, skipPixels, skipRows, skipImages, alignment
    ImageExtent extent;
    GLenum format, type;
    jlong expected;
};

void PrintTo(const Count& c, std::ostream* out) { *out << c.name; }

class ImageBytesAt2To63 : public testing::TestWithParam<Count> {};

TEST_P(ImageBytesAt2To63, CountsWhatAJlongHolds) {
    const Count& c = GetParam();
    EXPECT_EQ(tavik::imageBytes(c.store, c.extent, c.format, c.type), c.expected);
}

// One-byte pixels, rows of 2^30 bytes, images of 2^29 rows: 14 images of 2^59 rows of 2^30
// bytes (7 * 2^60), 2^30 - 1 rows (2^60 - 2^30), and a last row of 2^30 - 1 or 2^30 bytes.
constexpr PixelStore below2To63{1 << 30, 1 << 29, (1 << 30) - 6, (1 << 30) - 3, 11, 1};
constexpr PixelStore at2To63{1 << 30, 1 << 29, (1 << 30) - 5, (1 << 30) - 3, 11, 1};
constexpr PixelStore largest{INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX};
constexpr ImageExtent volume{5, 3, 4, true};

INSTANTIATE_TEST_SUITE_P(
    Extents, ImageBytesAt2To63,
    testing::Values(Count{"2^63 - 1", below2To63, volume, GL_RED, GL_UNSIGNED_BYTE, LLONG_MAX},
                    Count{"2^63", at2To63, volume, GL_RED, GL_UNSIGNED_BYTE, tavik::pastLongBytes},
                    Count{"largest 3D image",
                          largest,
                          {INT_MAX, INT_MAX, INT_MAX, true},
                          GL_RGBA,
                          GL_FLOAT,
                          tavik::pastLongBytes},
                    Count{"largest 2D image",
                          largest,
                          {INT_MAX, INT_MAX, 1, false},
                          GL_RGBA,
                          GL_FLOAT,
                          tavik::pastLongBytes},
                    Count{"largest 2D bitmap, which fits",
                          largest,
                          {INT_MAX, INT_MAX, 1, false},
                          GL_COLOR_INDEX,
                          GL_BITMAP,
                          // 2^32 - 3 rows of (2^31 - 1 + 7) / 8 = 2^28 bytes padded to 2^31 - 1, and a last
                          // row of (2^32 - 2 + 7) / 8 = 2^29 bytes
                          (2LL * INT_MAX - 1) * INT_MAX + (1LL << 29)},
                    Count{"an unknown format under the largest state",
                          largest,
                          {INT_MAX, INT_MAX, INT_MAX, true},
                          0x1234,
                          GL_UNSIGNED_BYTE,
                          tavik::unknownPixelBytes}),
    [](const testing::TestParamInfo<Count>& info) { return "case" + std::to_string(info.index); });

}  // namespace
