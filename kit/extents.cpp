/*
 * Works out how much memory GL touches for a parameter vector, a state query or an image. Vector
 * lengths come from tables over pname, while the lengths of the format lists are asked of GL,
 * which needs a current context. For an image, pixelStore reads the storage state and imageBytes
 * combines it with the extent and the pixel size from bytesPerPixel. The negative answers of
 * imageBytes must be sorted out before one is used as an extent, because arrayHolds takes a
 * negative count as nothing needed.
 */
#include "kit/extents.h"

namespace tavik {
namespace {

QueryValues reportedCount(GLenum countName) {
    // Starts at 0 because a failing glGetIntegerv writes nothing, and the count would otherwise be
    // indeterminate.
    GLint count = 0;
    glGetIntegerv(countName, &count);
    return exactly(count);
}

}  // namespace

// A pname listed here makes queryInto demand its whole count: GL_VIEWPORT into an array of 6 from
// offset 3 is refused, as 4 values are needed and 3 fit.
QueryValues valuesOfState(GLenum pname) {
    switch (pname) {
    case GL_MODELVIEW_MATRIX:
    case GL_PROJECTION_MATRIX:
    case GL_TEXTURE_MATRIX:
    case GL_COLOR_MATRIX:
    case GL_TRANSPOSE_MODELVIEW_MATRIX:
    case GL_TRANSPOSE_PROJECTION_MATRIX:
    case GL_TRANSPOSE_TEXTURE_MATRIX:
    case GL_TRANSPOSE_COLOR_MATRIX:
    case GL_CURRENT_MATRIX_ARB:
    case GL_TRANSPOSE_CURRENT_MATRIX_ARB:
        return exactly(16);
    case GL_VIEWPORT:
    case GL_SCISSOR_BOX:
    case GL_COLOR_WRITEMASK:
    case GL_COLOR_CLEAR_VALUE:
    case GL_ACCUM_CLEAR_VALUE:
    case GL_BLEND_COLOR:
    case GL_FOG_COLOR:
    case GL_LIGHT_MODEL_AMBIENT:
    case GL_CURRENT_COLOR:
    case GL_CURRENT_SECONDARY_COLOR:
    case GL_CURRENT_TEXTURE_COORDS:
    case GL_CURRENT_RASTER_POSITION:
    case GL_CURRENT_RASTER_COLOR:
    case GL_CURRENT_RASTER_SECONDARY_COLOR:
    case GL_CURRENT_RASTER_TEXTURE_COORDS:
    case GL_MAP2_GRID_DOMAIN:
        return exactly(4);
    case GL_CURRENT_NORMAL:
    case GL_POINT_DISTANCE_ATTENUATION:
        return exactly(3);
    case GL_DEPTH_RANGE:
    case GL_POLYGON_MODE:
    case GL_MAX_VIEWPORT_DIMS:
    case GL_POINT_SIZE_RANGE:
    case GL_LINE_WIDTH_RANGE:
    case GL_ALIASED_POINT_SIZE_RANGE:
    case GL_ALIASED_LINE_WIDTH_RANGE:
    case GL_MAP1_GRID_DOMAIN:
    case GL_MAP2_GRID_SEGMENTS:
    case GL_DEPTH_BOUNDS_EXT:
        return exactly(2);
    // The list lengths vary by driver and may exceed queryCapacity; queryInto then lets GL write
    // into the pinned array itself, so the count checked beforehand has to be GL's own.
    case GL_COMPRESSED_TEXTURE_FORMATS:
        return reportedCount(GL_NUM_COMPRESSED_TEXTURE_FORMATS);
    case GL_PROGRAM_BINARY_FORMATS:
        return reportedCount(GL_NUM_PROGRAM_BINARY_FORMATS);
    case GL_SHADER_BINARY_FORMATS:
        return reportedCount(GL_NUM_SHADER_BINARY_FORMATS);
    default:
        // For these queryInto hands GL a buffer of queryCapacity values and takes back what the
        // array has room for: with room for 3, the first 3 values return and further ones are
        // dropped.
        return unlisted;
    }
}

jlong fogValues(GLenum pname) { return pname == GL_FOG_COLOR ? 4 : 1; }

// A position has four homogeneous coordinates, a spot direction only three. Unknown pnames share
// the scalars' 1, and GL rejects them itself.
jlong lightValues(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_POSITION:
        return 4;
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 1;
    }
}

jlong lightModelValues(GLenum pname) { return pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1; }

jlong materialValues(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    // Four values, not eight: GL sets both colours from the same vector.
    case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    case GL_COLOR_INDEXES:
        return 3;
    default:
        return 1;
    }
}

jlong texEnvValues(GLenum pname) { return pname == GL_TEXTURE_ENV_COLOR ? 4 : 1; }

jlong texGenValues(GLenum pname) { return pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE ? 4 : 1; }

// ---- images

PixelStore pixelStore(PixelTransfer transfer, bool threeD) {
    const bool unpack = transfer == PixelTransfer::unpack;
    // These are GL's initial values, in member order with the alignment last, so a field that is
    // not queried keeps a meaningful value.
    PixelStore store{0, 0, 0, 0, 0, 4};
    glGetIntegerv(unpack ? GL_UNPACK_ROW_LENGTH : GL_PACK_ROW_LENGTH, &store.rowLength);
    glGetIntegerv(unpack ? GL_UNPACK_SKIP_PIXELS : GL_PACK_SKIP_PIXELS, &store.skipPixels);
    glGetIntegerv(unpack ? GL_UNPACK_SKIP_ROWS : GL_PACK_SKIP_ROWS, &store.skipRows);
    glGetIntegerv(unpack ? GL_UNPACK_ALIGNMENT : GL_PACK_ALIGNMENT, &store.alignment);
    if (threeD) {
        glGetIntegerv(unpack ? GL_UNPACK_IMAGE_HEIGHT : GL_PACK_IMAGE_HEIGHT, &store.imageHeight);
        glGetIntegerv(unpack ? GL_UNPACK_SKIP_IMAGES : GL_PACK_SKIP_IMAGES, &store.skipImages);
    }
    return store;
}

namespace {

// Counts the separate values in a pixel; 0 marks an unknown format, which bytesPerPixel turns into
// -1.
int componentsOf(GLenum format) {
    switch (format) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_COLOR_INDEX:
    case GL_STENCIL_INDEX:
    case GL_DEPTH_COMPONENT:
    case GL_RED_INTEGER:
    case GL_GREEN_INTEGER:
    case GL_BLUE_INTEGER:
    case GL_ALPHA_INTEGER:
        return 1;
    case GL_LUMINANCE_ALPHA:
    case GL_RG:
    case GL_RG_INTEGER:
    case GL_DEPTH_STENCIL:
        return 2;
    case GL_RGB:
    case GL_BGR:
    case GL_RGB_INTEGER:
    case GL_BGR_INTEGER:
        return 3;
    case GL_RGBA:
    case GL_BGRA:
    case GL_RGBA_INTEGER:
    case GL_BGRA_INTEGER:
    case GL_ABGR_EXT:
        return 4;
    default:
        return 0;
    }
}

// Bytes of one component, or, for the packed types, minus the bytes of a whole pixel.
int typeBytes(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE:
        return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_HALF_FLOAT:
        return 2;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT:
        return 4;
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV:
        return -1;
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV:
        return -2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_24_8:
    case GL_UNSIGNED_INT_10F_11F_11F_REV:
    case GL_UNSIGNED_INT_5_9_9_9_REV:
        return -4;
    // A 32-bit float depth followed by a 32-bit word that holds the stencil bits, hence 8 bytes
    // for the pair.
    case GL_FLOAT_32_UNSIGNED_INT_24_8_REV:
        return -8;
    default:
        return 0;
    }
}

// Rounds up to a multiple of the alignment, which must be positive as it is the divisor: 15 bytes
// at alignment 4 give 18 / 4 * 4 = 16.
jlong roundUp(jlong bytes, jlong alignment) { return (bytes + alignment - 1) / alignment * alignment; }

}  // namespace

int bytesPerPixel(GLenum format, GLenum type) {
    // Handled before the tables because typeBytes does not know GL_BITMAP and its 0 would read as
    // an unknown type.
    if (type == GL_BITMAP) return format == GL_COLOR_INDEX || format == GL_STENCIL_INDEX ? 0 : -1;
    const int components = componentsOf(format);
    const int bytes = typeBytes(type);
    if (components == 0 || bytes == 0) return -1;
    // A packed type already holds the whole pixel, so the format's components do not multiply it:
    // GL_RGB with GL_UNSIGNED_SHORT_5_6_5 takes 2 bytes, with GL_UNSIGNED_BYTE 3 * 1 = 3.
    return bytes < 0 ? -bytes : components * bytes;
}

// Counts every row before the last at its padded size, then the last one only up to its final
// pixel. A 5 x 3 GL_RGB image of GL_UNSIGNED_BYTE at alignment 4 has rows of 15 bytes padded to
// 16, so it takes 2 * 16 + 15 = 47 bytes.
jlong imageBytes(const PixelStore& store, ImageExtent extent, GLenum format, GLenum type) {
    const int pixelBytes = bytesPerPixel(format, type);
    // Tested before the extent, so an unknown format is reported even for an empty image.
    if (pixelBytes < 0) return unknownPixelBytes;
    if (extent.width <= 0 || extent.height <= 0 || extent.depth <= 0) return 0;
    // The terms of one row are below 2^37 (2^31 pixels of at most 16 bytes, padded to an
    // alignment of a GLint), and the counts of rows and of images below 2^32: only the
    // products of rows and images with the row bytes, and their sums, can pass 2^63.
    const jlong alignment = store.alignment > 0 ? store.alignment : 1;
    const jlong rowPixels = store.rowLength > 0 ? store.rowLength : extent.width;
    const jlong skipPixels = store.skipPixels > 0 ? store.skipPixels : 0;
    const jlong skipRows = store.skipRows > 0 ? store.skipRows : 0;
    // GL_BITMAP: a bit per pixel, rows of whole bytes padded to the alignment.
    const jlong rowBytes = pixelBytes == 0 ? roundUp((rowPixels + 7) / 8, alignment)
                                           : roundUp(rowPixels * pixelBytes, alignment);
    // Padding is left out here, or an array that ends with the last pixel would be refused.
    // Skipped pixels count because they precede the row's data: for a bitmap, 3 skipped and 10
    // wide give (3 + 10 + 7) / 8 = 2 bytes.
    const jlong lastRowBytes =
        pixelBytes == 0 ? (skipPixels + extent.width + 7) / 8 : (skipPixels + extent.width) * pixelBytes;
    jlong bytes;
    if (__builtin_mul_overflow(skipRows + extent.height - 1, rowBytes, &bytes) ||
        __builtin_add_overflow(bytes, lastRowBytes, &bytes))
        return pastLongBytes;
    // Adds the images before the last as whole blocks of rows, on top of the last image's bytes
    // counted above. Two images of the 47-byte example take 1 * 3 * 16 + 47 = 95 bytes. Skipped
    // rows are counted once, since they shift the start and do not lengthen each image.
    if (extent.threeD) {
        const jlong imageRows = store.imageHeight > 0 ? store.imageHeight : extent.height;
        const jlong skipImages = store.skipImages > 0 ? store.skipImages : 0;
        jlong imagesBytes;
        if (__builtin_mul_overflow(skipImages + extent.depth - 1, imageRows, &imagesBytes) ||
            __builtin_mul_overflow(imagesBytes, rowBytes, &imagesBytes) ||
            __builtin_add_overflow(bytes, imagesBytes, &bytes))
            return pastLongBytes;
    }
    return bytes;
}

}  // namespace tavik
