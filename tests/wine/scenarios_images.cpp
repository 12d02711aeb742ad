// The image natives on real WGL, through the host's JNI: a texture uploaded from a byte[] at an
// offset with unpadded RGB rows, read back into another one, drawn and read from the canvas,
// and a 3D texture whose offset counts 4-byte units. Each pin is a copy with guard bytes, so GL
// writing past the array, or an unpin that drops GL's writes, shows; the texels and pixels are
// read with the host's own GL calls.
#include "tests/wine/host.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace wine_test {
namespace {

// The bytes of a source GL must not read, and the fill of a destination GL must not write.
constexpr unsigned char poison = 0xee, untouched = 0x5a;

// Pixel (x, y) of image z as r, g, b, a: a different colour for every pixel.
void colour(int x, int y, int z, unsigned char rgba[4]) {
    rgba[0] = static_cast<unsigned char>(0x10 + 0x13 * x + 0x05 * z);
    rgba[1] = static_cast<unsigned char>(0x20 + 0x0b * y + 0x31 * z);
    rgba[2] = static_cast<unsigned char>(0xc0 - 0x07 * x - 0x03 * y);
    rgba[3] = static_cast<unsigned char>(0x40 + 0x09 * x + 0x11 * y + 0x21 * z);
}

// A byte[] of `length` bytes, each `fill`.
jbyteArray filledBytes(Host& host, jsize length, unsigned char fill) {
    jbyteArray array = host.jvm().newByteArray(length);
    std::memset(host.jvm().elements(array), fill, static_cast<std::size_t>(length));
    return array;
}

unsigned char* bytesOf(Host& host, jbyteArray array) { return host.jvm().elementsAs<unsigned char>(array); }

bool pinned(const FakeJvm& jvm) {
    const auto& calls = jvm.calls();
    return std::find(calls.begin(), calls.end(), "GetPrimitiveArrayCritical") != calls.end();
}

// Compares `channels` bytes of each pixel of a width x height x depth image laid out with
// rows of rowBytes and images of imageBytes from `at` on; every other byte of the array must
// be `fill`. The colour of pixel (x, y, z) is that of (x + dx, y + dy, z).
void expectImage(Host& host, jbyteArray array, jsize length, int at, int width, int height, int depth,
                 int channels, int rowBytes, int imageBytes, int dx, int dy, unsigned char fill) {
    const unsigned char* bytes = bytesOf(host, array);
    std::vector<bool> inImage(static_cast<std::size_t>(length), false);
    int wrong = 0;
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char expected[4];
                colour(x + dx, y + dy, z, expected);
                const int p = at + z * imageBytes + y * rowBytes + x * channels;
                for (int c = 0; c < channels; ++c) {
                    inImage[static_cast<std::size_t>(p + c)] = true;
                    if (bytes[p + c] != expected[c] && wrong++ < 4)
                        fail(__FILE__, __LINE__,
                             format("pixel (%d, %d, %d) channel %d at byte %d is 0x%02x, expected 0x%02x", x,
                                    y, z, c, p + c, bytes[p + c], expected[c]));
                }
            }
    for (jsize i = 0; i < length; ++i)
        if (!inImage[static_cast<std::size_t>(i)] && bytes[i] != fill && wrong++ < 8)
            fail(__FILE__, __LINE__,
                 format("byte %d outside the image is 0x%02x", static_cast<int>(i), bytes[i]));
}

// The texels of a level of the bound texture as GL holds them, RGBA bytes, read by the host.
std::vector<unsigned char> texels(GLenum target, int count) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(target, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

// Every texel of the level is colour(x, y, z), alpha 0xff for RGB sources.
void expectTexels(GLenum target, int width, int height, int depth, bool alpha) {
    const std::vector<unsigned char> held = texels(target, width * height * depth);
    int wrong = 0;
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char expected[4];
                colour(x, y, z, expected);
                if (!alpha) expected[3] = 0xff;
                const unsigned char* t = &held[static_cast<std::size_t>(((z * height + y) * width + x) * 4)];
                if (std::memcmp(t, expected, 4) != 0 && wrong++ < 4)
                    fail(__FILE__, __LINE__,
                         format("texel (%d, %d, %d) is %02x%02x%02x%02x, expected %02x%02x%02x%02x", x, y, z,
                                t[0], t[1], t[2], t[3], expected[0], expected[1], expected[2], expected[3]));
            }
}

void textureRoundTrip(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    constexpr int width = 5, height = 3, offset = 7;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    host.row("glTexImage2Dub: RGB rows of 15 bytes, alignment 1, from byte 7");
    constexpr jsize sourceLength = offset + width * height * 3 + 2;
    jbyteArray source = filledBytes(host, sourceLength, poison);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char rgba[4];
            colour(x, y, 0, rgba);
            std::memcpy(bytesOf(host, source) + offset + (y * width + x) * 3, rgba, 3);
        }
    CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 1);
    CALL(glTexImage2Dub, GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, source,
         offset);
    CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 4);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectTexels(GL_TEXTURE_2D, width, height, 1, false);
    checkJni(host);

    host.row("glTexImage2Dub: a byte short is refused before the array is pinned");
    host.jvm().clearCalls();
    jbyteArray shorter = filledBytes(host, offset + width * height * 3 - 1, poison);
    CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 1);
    CALL(glTexImage2Dub, GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, shorter,
         offset);
    CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 4);
    EXPECT_EQ(takeException(host), std::string("java/lang/ArrayIndexOutOfBoundsException: pixels: from byte "
                                               "7 on GL needs 45 bytes, array holds 51"));
    EXPECT(!pinned(host.jvm()));
    expectTexels(GL_TEXTURE_2D, width, height, 1, false);
    checkJni(host);

    host.row("glGetTexImageub: RGB rows of 15 bytes, alignment 1, into a byte[] from byte 3");
    constexpr jsize backLength = 3 + width * height * 3;  // to the last byte GL writes
    jbyteArray back = filledBytes(host, backLength, untouched);
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 1);
    CALL(glGetTexImageub, GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back, 3);
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 4);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectImage(host, back, backLength, 3, width, height, 1, 3, width * 3, 0, 0, 0, untouched);
    checkJni(host);

    host.row("glReadPixelsub: the texture drawn, RGB rows read with alignment 1 from byte 2");
    constexpr int viewX = 10, viewY = 20, readX = 11, readY = 21, readWidth = 4, readHeight = 2;
    glViewport(viewX, viewY, width, height);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0.f, 0.f);
    glVertex2f(-1.f, -1.f);
    glTexCoord2f(1.f, 0.f);
    glVertex2f(1.f, -1.f);
    glTexCoord2f(1.f, 1.f);
    glVertex2f(1.f, 1.f);
    glTexCoord2f(0.f, 1.f);
    glVertex2f(-1.f, 1.f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    constexpr jsize readLength = 2 + readWidth * readHeight * 3;
    jbyteArray read = filledBytes(host, readLength, untouched);
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 1);
    CALL(glReadPixelsub, readX, readY, readWidth, readHeight, GL_RGB, GL_UNSIGNED_BYTE, read, 2);
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 4);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectImage(host, read, readLength, 2, readWidth, readHeight, 1, 3, readWidth * 3, 0, readX - viewX,
                readY - viewY, untouched);
    checkJni(host);

    glDeleteTextures(1, &texture);
}

// A texture set by the host read back through glGetTexImageub: RGB rows padded to the pack
// alignment, and RGBA. The arrays end where GL's last byte goes: a check that asks for more
// refuses them, GL writing past them hits the pin's guard bytes.
void textureReadBack(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    constexpr int width = 4, height = 3;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            colour(x, y, 0, &rgba[static_cast<std::size_t>((y * width + x) * 4)]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());

    host.row("glGetTexImageub: RGB rows of 12 bytes padded to 16 from byte 5, the rest untouched");
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 8);
    constexpr jsize length = 5 + 2 * 16 + 12;  // the last row unpadded, to the array's end
    jbyteArray back = filledBytes(host, length, untouched);
    CALL(glGetTexImageub, GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back, 5);
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 4);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectImage(host, back, length, 5, width, height, 1, 3, 16, 0, 0, 0, untouched);
    checkJni(host);

    host.row("glGetTexImageub: the same a byte short is refused before the array is pinned");
    host.jvm().clearCalls();
    jbyteArray shorter = filledBytes(host, length - 1, untouched);
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 8);
    CALL(glGetTexImageub, GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, shorter, 5);
    CALL(glPixelStorei, GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(takeException(host), std::string("java/lang/ArrayIndexOutOfBoundsException: pixels: from byte "
                                               "5 on GL needs 44 bytes, array holds 48"));
    EXPECT(!pinned(host.jvm()));
    EXPECT(std::all_of(bytesOf(host, shorter), bytesOf(host, shorter) + length - 1,
                       [](unsigned char b) { return b == untouched; }));
    checkJni(host);

    host.row("glGetTexImageub: RGBA from byte 3, the rest untouched");
    constexpr jsize rgbaLength = 3 + width * height * 4;
    jbyteArray all = filledBytes(host, rgbaLength, untouched);
    CALL(glGetTexImageub, GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all, 3);
    EXPECT(takeException(host).empty());
    expectImage(host, all, rgbaLength, 3, width, height, 1, 4, width * 4, 0, 0, 0, untouched);
    checkJni(host);

    glDeleteTextures(1, &texture);
}

// glTexImage3Dub counts its offset in 4-byte units: 3 is byte 12.
void texture3DOffset(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    constexpr int width = 2, height = 2, depth = 3, unitOffset = 3, byteOffset = 12;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_3D, texture);

    host.row("glTexImage3Dub: RGBA 2x2x3 from offset 3 (byte 12)");
    constexpr jsize length = byteOffset + width * height * depth * 4 + 4;
    jbyteArray source = filledBytes(host, length, poison);
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                colour(x, y, z, bytesOf(host, source) + byteOffset + ((z * height + y) * width + x) * 4);
    CALL(glTexImage3Dub, GL_TEXTURE_3D, 0, GL_RGBA8, width, height, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE,
         source, unitOffset);
    EXPECT(takeException(host).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    expectTexels(GL_TEXTURE_3D, width, height, depth, true);
    checkJni(host);

    host.row("glTexImage3Dub: an array ending a byte short of offset 3's image is refused unpinned");
    host.jvm().clearCalls();
    jbyteArray shorter = filledBytes(host, byteOffset + width * height * depth * 4 - 1, poison);
    CALL(glTexImage3Dub, GL_TEXTURE_3D, 0, GL_RGBA8, width, height, depth, 0, GL_RGBA, GL_UNSIGNED_BYTE,
         shorter, unitOffset);
    EXPECT_EQ(takeException(host), std::string("java/lang/ArrayIndexOutOfBoundsException: pixels: from byte "
                                               "12 on GL needs 48 bytes, array holds 59"));
    EXPECT(!pinned(host.jvm()));
    checkJni(host);

    glDeleteTextures(1, &texture);
}

const Scenario scenarios[] = {
    {"images.texture-round-trip", textureRoundTrip},
    {"images.texture-read-back", textureReadBack},
    {"images.texture-3d-offset", texture3DOffset},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
