// The extent rules of the commands whose counts depend on a pname, a target or GL's state, and
// the room GL gets for answers whose number of values only it knows.
#include "kit/extents.h"
#include "natives/command_native.h"
#include "natives/native.h"

#include <algorithm>
#include <cstring>

namespace tavik {

// Texture parameters with four values are the border colour's components and the four swizzles set
// together. Any other pname, a misspelt one included, counts as 1.
jlong texParameterValues(GLenum pname) {
    return pname == GL_TEXTURE_BORDER_COLOR || pname == GL_TEXTURE_SWIZZLE_RGBA ? 4 : 1;
}

jlong pointParameterValues(GLenum pname) { return pname == GL_POINT_DISTANCE_ATTENUATION ? 3 : 1; }

// A patch has four outer and two inner default tessellation levels. The default of 1 serves
// GL_PATCH_VERTICES and pnames GL does not know.
jlong patchParameterValues(GLenum pname) {
    switch (pname) {
    case GL_PATCH_DEFAULT_OUTER_LEVEL:
        return 4;
    case GL_PATCH_DEFAULT_INNER_LEVEL:
        return 2;
    default:
        return 1;
    }
}

// Colour clears read four components; depth and stencil clears read a single value.
jlong clearBufferValues(GLenum buffer) { return buffer == GL_COLOR ? 4 : 1; }

namespace {

// The values of one control point of an evaluator map, for GL_MAP1_* and GL_MAP2_* alike;
// 0 for a target that is neither.
jlong pointValues(GLenum target) {
    switch (target) {
    case GL_MAP1_INDEX:
    case GL_MAP2_INDEX:
    case GL_MAP1_TEXTURE_COORD_1:
    case GL_MAP2_TEXTURE_COORD_1:
        return 1;
    case GL_MAP1_TEXTURE_COORD_2:
    case GL_MAP2_TEXTURE_COORD_2:
        return 2;
    case GL_MAP1_VERTEX_3:
    case GL_MAP2_VERTEX_3:
    case GL_MAP1_NORMAL:
    case GL_MAP2_NORMAL:
    case GL_MAP1_TEXTURE_COORD_3:
    case GL_MAP2_TEXTURE_COORD_3:
        return 3;
    case GL_MAP1_VERTEX_4:
    case GL_MAP2_VERTEX_4:
    case GL_MAP1_COLOR_4:
    case GL_MAP2_COLOR_4:
    case GL_MAP1_TEXTURE_COORD_4:
    case GL_MAP2_TEXTURE_COORD_4:
        return 4;
    default:
        return 0;
    }
}

// Relies on the GL_MAP2_* targets being consecutive enum values from GL_MAP2_COLOR_4 up to
// GL_MAP2_VERTEX_4, so a range test covers all nine.
bool isSurfaceMap(GLenum target) { return target >= GL_MAP2_COLOR_4 && target <= GL_MAP2_VERTEX_4; }

}  // namespace

// The last control point needs its own values only, not a whole stride. GL_MAP1_VERTEX_3 with
// stride 5 and order 4 gives 3 * 5 + 3 = 18, not 20. Unknown targets, an order below 1 and a
// stride shorter than a point give 0, since GL refuses such calls.
jlong mapPoints(GLenum target, jint stride, jint order) {
    const jlong values = pointValues(target);
    if (values == 0 || order < 1 || stride < values) return 0;
    // Widening before the multiplication keeps a large order times a large stride from overflowing
    // a jint.
    return jlong{order - 1} * stride + values;
}

// Adds the start of the last point in both directions to that point's values, so it holds
// whichever direction is packed tighter. For GL_MAP2_VERTEX_3 with ustride 3, uorder 4, vstride 12
// and vorder 4 it is 9 + 36 + 3 = 48, which is 16 points of 3.
jlong mapPoints(GLenum target, jint ustride, jint uorder, jint vstride, jint vorder) {
    const jlong values = pointValues(target);
    if (values == 0 || uorder < 1 || vorder < 1 || ustride < values || vstride < values) return 0;
    return jlong{uorder - 1} * ustride + jlong{vorder - 1} * vstride + values;
}

jlong mapValues(GLenum target, GLenum query) {
    const bool surface = isSurfaceMap(target);
    switch (query) {
    case GL_ORDER:
        return surface ? 2 : 1;
    case GL_DOMAIN:
        return surface ? 4 : 2;
    case GL_COEFF: {
        // GL writes one order for a curve and two for a surface, so two elements fit both. The
        // zeros remain if the query fails and lead to a count of 0.
        GLint order[2] = {0, 0};
        glGetMapiv(target, GL_ORDER, order);
        // A 4 by 4 GL_MAP2_VERTEX_3 surface has 16 points and so 48 coefficients; a curve uses the
        // first order alone.
        const jlong points = surface ? jlong{order[0]} * order[1] : order[0];
        return points > 0 ? points * pointValues(target) : 0;
    }
    default:
        return 1;
    }
}

jlong pixelMapValues(GLenum map) {
    if (map < GL_PIXEL_MAP_I_TO_I || map > GL_PIXEL_MAP_A_TO_A) return 1;
    GLint size = 0;
    // The size enums follow the same sequence as the map enums, so the distance from the first map
    // finds the matching size: GL_PIXEL_MAP_I_TO_R, two after the first, leads to
    // GL_PIXEL_MAP_I_TO_R_SIZE.
    glGetIntegerv(map - GL_PIXEL_MAP_I_TO_I + GL_PIXEL_MAP_I_TO_I_SIZE, &size);
    return size > 0 ? size : 0;
}

// Only the index list has a variable length, and GL reports it through a second pname: a block
// with 5 active uniforms gives 5. A query that fails, say for a bad index, leaves the 0 in place.
jlong uniformBlockValues(GLuint program, GLuint index, GLenum pname) {
    if (pname != GL_UNIFORM_BLOCK_ACTIVE_UNIFORM_INDICES) return 1;
    GLint uniforms = 0;
    ext().glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_ACTIVE_UNIFORMS, &uniforms);
    return uniforms > 0 ? uniforms : 0;
}

jlong subroutineUniformValues(GLuint program, GLenum shadertype, GLuint index, GLenum pname) {
    if (pname != GL_COMPATIBLE_SUBROUTINES) return 1;
    GLint subroutines = 0;
    ext().glGetActiveSubroutineUniformiv(program, shadertype, index, GL_NUM_COMPATIBLE_SUBROUTINES,
                                         &subroutines);
    return subroutines > 0 ? subroutines : 0;
}

jlong atomicCounterBufferValues(GLuint program, GLuint bufferIndex, GLenum pname) {
    if (pname != GL_ATOMIC_COUNTER_BUFFER_ACTIVE_ATOMIC_COUNTER_INDICES) return 1;
    GLint counters = 0;
    ext().glGetActiveAtomicCounterBufferiv(program, bufferIndex,
                                           GL_ATOMIC_COUNTER_BUFFER_ACTIVE_ATOMIC_COUNTERS, &counters);
    return counters > 0 ? counters : 0;
}

namespace {

// How many values GL answers a program resource's property with: the number it reports for the
// properties that list values, 1 for the others.
jlong resourcePropertyValues(GLuint program, GLenum programInterface, GLuint index, GLenum property) {
    // The property whose single value is the length of the list asked for.
    GLenum number;
    if (property == GL_ACTIVE_VARIABLES)
        number = GL_NUM_ACTIVE_VARIABLES;
    else if (property == GL_COMPATIBLE_SUBROUTINES)
        number = GL_NUM_COMPATIBLE_SUBROUTINES;
    else
        return 1;
    GLint values = 0;
    ext().glGetProgramResourceiv(program, programInterface, index, 1, &number, 1, nullptr, &values);
    return values > 0 ? values : 0;
}

}  // namespace

void programResourceValues(JNIEnv* env, GLuint program, GLenum programInterface, GLuint index,
                           GLsizei propCount, const GLenum* props, GLsizei count, GLsizei* length,
                           GLint* params) {
    jlong room = 0;
    for (GLsizei i = 0; props && params && count > 0 && i < propCount; ++i)
        room += resourcePropertyValues(program, programInterface, index, props[i]);
    // With a name length and the active variables of a block that has 6, room is 1 + 6 = 7. A
    // count of 10 lets GL write straight into params; a count of 4 takes the detour through a
    // larger buffer.
    if (room <= count)
        return ext().glGetProgramResourceiv(program, programInterface, index, propCount, props, count, length,
                                            params);
    std::unique_ptr<GLint[]> answer(new (std::nothrow) GLint[static_cast<std::size_t>(room)]);
    if (!answer) return throwOutOfMemory(env, "params");
    // The new array is uninitialised, so the caller's values go in first; otherwise copying back
    // would overwrite elements GL left alone with garbage.
    std::memcpy(answer.get(), params, static_cast<std::size_t>(count) * sizeof(GLint));
    // Stays -1 when GL reports no length, in which case the caller's length is not touched.
    GLsizei written = -1;
    // GL is still told count, not room: the extra elements only catch what a driver writes beyond
    // it.
    ext().glGetProgramResourceiv(program, programInterface, index, propCount, props, count, &written,
                                 answer.get());
    std::memcpy(params, answer.get(), static_cast<std::size_t>(count) * sizeof(GLint));
    if (length && written >= 0) *length = std::min(written, count);
}

// GL reports this size for compressed levels only; for others the query fails and the result is 0.
jlong compressedLevelBytes(GLenum target, GLint level) {
    GLint bytes = 0;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &bytes);
    return bytes > 0 ? bytes : 0;
}

jlong callListsBytes(jint n, GLenum type) {
    // A type outside the switch keeps 0, so no bytes are asked for.
    jlong each = 0;
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        each = 1;
        break;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_2_BYTES:
        each = 2;
        break;
    case GL_3_BYTES:
        each = 3;
        break;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_4_BYTES:
        each = 4;
        break;
    }
    return elements(n) * each;
}

jlong pixelBytes(GLenum format, GLenum type) {
    constexpr jlong largestPixel = 16;  // four 32-bit components
    const int bytes = bytesPerPixel(format, type);
    // A negative answer from bytesPerPixel is replaced by the largest size, so the estimate errs
    // towards too much room.
    return bytes >= 0 ? bytes : largestPixel;
}

jlong boundBufferBytes(GLenum target) {
    GLint64 bytes = 0;
    // The 64-bit query is preferred because a GLint cannot express sizes of 2 GiB and more; where
    // the entry is absent, the 32-bit one serves.
    if (ext().glGetBufferParameteri64v) {
        ext().glGetBufferParameteri64v(target, GL_BUFFER_SIZE, &bytes);
    } else {
        GLint small = 0;
        ext().glGetBufferParameteriv(target, GL_BUFFER_SIZE, &small);
        bytes = small;
    }
    return bytes > 0 ? bytes : 0;
}

// Asks by buffer name, so no binding is needed or changed.
jlong namedBufferBytes(GLuint buffer) {
    GLint64 bytes = 0;
    ext().glGetNamedBufferParameteri64v(buffer, GL_BUFFER_SIZE, &bytes);
    return bytes > 0 ? bytes : 0;
}

}  // namespace tavik
