/*
 * Tells how many values GL reads or writes for a pname, both for the state queries and for fog,
 * light, light model, material, texture environment and texture coordinate generation. State
 * counts are returned as QueryValues, which can also say that a pname is not listed; the other
 * functions return a plain number and fall back to 1. Apart from three format lists, whose length
 * is asked of the current context, the answers are constants.
 */
#include "natives/extents.h"

namespace tavik {
namespace {

QueryValues reportedCount(GLenum countName) {
    // Starts at 0 so that a failed query reports an empty list.
    GLint count = 0;
    glGetIntegerv(countName, &count);
    return exactly(count);
}

}  // namespace

QueryValues valuesOfState(GLenum pname) {
    switch (pname) {
    case GL_MODELVIEW_MATRIX: case GL_PROJECTION_MATRIX: case GL_TEXTURE_MATRIX: case GL_COLOR_MATRIX:
    case GL_TRANSPOSE_MODELVIEW_MATRIX: case GL_TRANSPOSE_PROJECTION_MATRIX:
    case GL_TRANSPOSE_TEXTURE_MATRIX: case GL_TRANSPOSE_COLOR_MATRIX:
    case GL_CURRENT_MATRIX_ARB: case GL_TRANSPOSE_CURRENT_MATRIX_ARB:
        return exactly(16);
    case GL_VIEWPORT: case GL_SCISSOR_BOX: case GL_COLOR_WRITEMASK: case GL_COLOR_CLEAR_VALUE:
    case GL_ACCUM_CLEAR_VALUE: case GL_BLEND_COLOR: case GL_FOG_COLOR: case GL_LIGHT_MODEL_AMBIENT:
    case GL_CURRENT_COLOR: case GL_CURRENT_SECONDARY_COLOR: case GL_CURRENT_TEXTURE_COORDS:
    case GL_CURRENT_RASTER_POSITION: case GL_CURRENT_RASTER_COLOR: case GL_CURRENT_RASTER_SECONDARY_COLOR:
    case GL_CURRENT_RASTER_TEXTURE_COORDS: case GL_MAP2_GRID_DOMAIN:
        return exactly(4);
    case GL_CURRENT_NORMAL: case GL_POINT_DISTANCE_ATTENUATION:
        return exactly(3);
    case GL_DEPTH_RANGE: case GL_POLYGON_MODE: case GL_MAX_VIEWPORT_DIMS: case GL_POINT_SIZE_RANGE:
    case GL_LINE_WIDTH_RANGE: case GL_ALIASED_POINT_SIZE_RANGE: case GL_ALIASED_LINE_WIDTH_RANGE:
    case GL_MAP1_GRID_DOMAIN: case GL_MAP2_GRID_SEGMENTS: case GL_DEPTH_BOUNDS_EXT:
        return exactly(2);
    // The length of these lists differs between drivers, so it is queried on each call and not
    // stored.
    case GL_COMPRESSED_TEXTURE_FORMATS:
        return reportedCount(GL_NUM_COMPRESSED_TEXTURE_FORMATS);
    case GL_PROGRAM_BINARY_FORMATS:
        return reportedCount(GL_NUM_PROGRAM_BINARY_FORMATS);
    case GL_SHADER_BINARY_FORMATS:
        return reportedCount(GL_NUM_SHADER_BINARY_FORMATS);
    default:
        // Kept apart from a count of 1, so callers can give GL spare room for a pname whose size
        // is unknown.
        return unlisted;
    }
}

jlong fogValues(GLenum pname) { return pname == GL_FOG_COLOR ? 4 : 1; }

jlong lightValues(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT: case GL_DIFFUSE: case GL_SPECULAR: case GL_POSITION:
        return 4;
    // A direction has x, y and z only, unlike GL_POSITION, which carries a w.
    case GL_SPOT_DIRECTION:
        return 3;
    default:
        return 1;
    }
}

jlong lightModelValues(GLenum pname) { return pname == GL_LIGHT_MODEL_AMBIENT ? 4 : 1; }

jlong materialValues(GLenum pname) {
    switch (pname) {
    case GL_AMBIENT: case GL_DIFFUSE: case GL_SPECULAR: case GL_EMISSION: case GL_AMBIENT_AND_DIFFUSE:
        return 4;
    // The ambient, diffuse and specular indices.
    case GL_COLOR_INDEXES:
        return 3;
    default:
        return 1;
    }
}

jlong texEnvValues(GLenum pname) { return pname == GL_TEXTURE_ENV_COLOR ? 4 : 1; }

// Both planes are given by four coefficients; the generation mode is one value.
jlong texGenValues(GLenum pname) {
    return pname == GL_OBJECT_PLANE || pname == GL_EYE_PLANE ? 4 : 1;
}

}  // namespace tavik
