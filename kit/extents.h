// How many elements GL reads or writes through an array argument, for the natives that check
// their arrays before GL sees them. Each rule lives here once.
#pragma once

#include "gl/gl.h"
#include "kit/arrays.h"

#include <jni.h>

namespace tavik {

// n elements: object names or enums (generated, deleted, draw buffers), bytes of a log or of
// buffer data. A negative n asks for nothing:
// GL rejects it itself.
constexpr jlong elements(jint n) { return n > 0 ? n : 0; }
constexpr jlong elements(jlong n) { return n > 0 ? n : 0; }

// count uniform vectors or matrices of `size` values each (2, 3, 4; 4, 9, 16).
constexpr jlong vectors(jint count, int size) { return count > 0 ? jlong{count} * size : 0; }

constexpr jlong matrixValues = 16;         // glLoadMatrixf, glMultMatrixf
constexpr jlong localParameterValues = 4;  // one program local parameter

// The number of values a state query (glGetIntegerv, glGetFloatv) answers pname with: the
// fixed counts of the multi-valued state known here, the length GL reports for the lists of
// formats (asked of the current context); for every other pname at least one, perhaps more
// (unlisted). An array shorter than the count is refused, and GL never writes past the array
// (queryInto).
QueryValues valuesOfState(GLenum pname);

// What the buffer of a one-value state query must hold: the count GL reports for the lists of
// formats, the longest answers there are; for every other pname no more than the buffer of
// queryCapacity values holds anyway (unlisted). Inline, so that the common case is three tests.
inline QueryValues valuesOfStateLists(GLenum pname) {
    const bool list = pname == GL_COMPRESSED_TEXTURE_FORMATS || pname == GL_PROGRAM_BINARY_FORMATS ||
                      pname == GL_SHADER_BINARY_FORMATS;
    return list ? valuesOfState(pname) : unlisted;
}

// The values of a parameter vector chosen by pname: texture and sampler parameters (4 for the
// border colour and the swizzle of all four components), point parameters (3 for the distance
// attenuation), patch parameters (4 outer levels, 2 inner); 1 for the scalars.
jlong texParameterValues(GLenum pname);
jlong pointParameterValues(GLenum pname);
jlong patchParameterValues(GLenum pname);

// The values glClearBuffer*v reads for a buffer: 4 for a colour buffer, 1 for depth or stencil.
jlong clearBufferValues(GLenum buffer);

// The control points an evaluator map reads: `order` points (uorder x vorder for a surface)
// `stride` values apart, each of as many values as the map's target has; 0 for arguments GL
// refuses (an unknown target, an order below 1, a stride below the point's values).
jlong mapPoints(GLenum target, jint stride, jint order);
jlong mapPoints(GLenum target, jint ustride, jint uorder, jint vstride, jint vorder);

// The values glGetMap*v answers for a map and query (GL_COEFF: the map's control points, as
// its current order says; GL_ORDER: 1 or 2; GL_DOMAIN: 2 or 4).
jlong mapValues(GLenum target, GLenum query);

// The entries of a pixel map, as GL holds its size.
jlong pixelMapValues(GLenum map);

// The values glGetActiveUniformBlockiv answers: the block's active uniforms for their
// indices, 1 otherwise.
jlong uniformBlockValues(GLuint program, GLuint index, GLenum pname);

// The values glGetActiveSubroutineUniformiv answers: the subroutines the uniform takes, as GL
// counts them, for GL_COMPATIBLE_SUBROUTINES; 1 otherwise. The same for
// glGetActiveAtomicCounterBufferiv: the buffer's active counters for their indices.
jlong subroutineUniformValues(GLuint program, GLenum shadertype, GLuint index, GLenum pname);
jlong atomicCounterBufferValues(GLuint program, GLuint bufferIndex, GLenum pname);

// Bytes of data that GL reads or writes for: a compressed texture level, as GL holds its
// size; glCallLists' n names of type; one pixel of format and type (the largest pixel, 16
// bytes, where the size is not known); the buffer bound to target, or a named buffer, whole.
jlong compressedLevelBytes(GLenum target, GLint level);
jlong callListsBytes(jint n, GLenum type);
jlong pixelBytes(GLenum format, GLenum type);
jlong boundBufferBytes(GLenum target);
jlong namedBufferBytes(GLuint buffer);

// The vector length of a fixed-function parameter: 4 for colours, positions and planes, 3 for
// the spot direction and the colour indexes, 1 for the scalars.
jlong fogValues(GLenum pname);
jlong lightValues(GLenum pname);
jlong lightModelValues(GLenum pname);
jlong materialValues(GLenum pname);
jlong texEnvValues(GLenum pname);
jlong texGenValues(GLenum pname);

// ---- images

// Which way pixels travel: from the client's memory into GL (uploads, glDrawPixels: the unpack
// state applies) or from GL into the client's memory (read-backs: the pack state applies).
enum class PixelTransfer { unpack, pack };

// The pixel-storage state of one direction, as glPixelStorei set it.
struct PixelStore {
    GLint rowLength, imageHeight, skipPixels, skipRows, skipImages, alignment;
};

// The current context's pixel-storage state for the direction. The image height and the
// skipped images, which only three-dimensional images have (and only drivers that have them
// know), are asked for only for those, and are 0 otherwise.
PixelStore pixelStore(PixelTransfer transfer, bool threeD);

// The extent of an image: width x height x depth pixels; the image height and the skipped
// images apply only to three-dimensional images.
struct ImageExtent {
    GLsizei width, height, depth;
    bool threeD;
};

constexpr ImageExtent extent1D(GLsizei width) { return {width, 1, 1, false}; }
constexpr ImageExtent extent2D(GLsizei width, GLsizei height) { return {width, height, 1, false}; }
constexpr ImageExtent extent3D(GLsizei width, GLsizei height, GLsizei depth) {
    return {width, height, depth, true};
}
// The polygon stipple: a 32 x 32 bitmap.
constexpr ImageExtent stippleExtent{32, 32, 1, false};

// Bytes a pixel of format and type occupies (GL_BITMAP: 0, a bit per pixel), or -1 when GL
// defines no pixel transfer for them.
int bytesPerPixel(GLenum format, GLenum type);

// What imageBytes answers instead of a count: the format and type have no known pixel size;
// the image takes 2^63 bytes or more, which no jlong counts (and no array holds).
constexpr jlong unknownPixelBytes = -1;
constexpr jlong pastLongBytes = -2;

// The number of bytes from the data pointer on that GL reads or writes for the image, by GL's
// unpacking and packing rules: rows of the row length (or the width) padded to the alignment,
// images of the image height (or the height) rows, the skipped pixels, rows and images before
// the first pixel, the last row unpadded; 0 for an empty image; unknownPixelBytes when
// bytesPerPixel is -1; pastLongBytes when the count does not fit in a jlong.
jlong imageBytes(const PixelStore& store, ImageExtent extent, GLenum format, GLenum type);

}  // namespace tavik
