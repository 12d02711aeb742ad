// Natives that hand GL a small vector in a Java array, pinned for the one call.
#include "natives/arrays.h"
#include "natives/gl.h"
#include "tavik_OpenGL.h"

using tavik::arrayHolds;
using tavik::Pinned;

namespace {

// How many values glGet writes for a state variable: the multi-valued ones of the
// fixed-function, texture and program state; one for everything else.
jlong valuesOfState(GLenum pname) {
    switch (pname) {
    case GL_MODELVIEW_MATRIX: case GL_PROJECTION_MATRIX: case GL_TEXTURE_MATRIX:
    case GL_TRANSPOSE_MODELVIEW_MATRIX: case GL_TRANSPOSE_PROJECTION_MATRIX:
    case GL_TRANSPOSE_TEXTURE_MATRIX: case GL_CURRENT_MATRIX_ARB: case GL_TRANSPOSE_CURRENT_MATRIX_ARB:
        return 16;
    case GL_VIEWPORT: case GL_SCISSOR_BOX: case GL_COLOR_WRITEMASK: case GL_COLOR_CLEAR_VALUE:
    case GL_ACCUM_CLEAR_VALUE: case GL_BLEND_COLOR: case GL_FOG_COLOR: case GL_LIGHT_MODEL_AMBIENT:
    case GL_CURRENT_COLOR: case GL_CURRENT_SECONDARY_COLOR: case GL_CURRENT_TEXTURE_COORDS:
    case GL_CURRENT_RASTER_POSITION: case GL_CURRENT_RASTER_COLOR: case GL_CURRENT_RASTER_SECONDARY_COLOR:
    case GL_CURRENT_RASTER_TEXTURE_COORDS: case GL_MAP2_GRID_DOMAIN:
        return 4;
    case GL_CURRENT_NORMAL:
        return 3;
    case GL_DEPTH_RANGE: case GL_POLYGON_MODE: case GL_MAX_VIEWPORT_DIMS: case GL_POINT_SIZE_RANGE:
    case GL_LINE_WIDTH_RANGE: case GL_ALIASED_POINT_SIZE_RANGE: case GL_ALIASED_LINE_WIDTH_RANGE:
    case GL_MAP1_GRID_DOMAIN: case GL_MAP2_GRID_SEGMENTS:
        return 2;
    case GL_COMPRESSED_TEXTURE_FORMATS: {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &formats);
        return formats;
    }
    default:
        return 1;
    }
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tavik_OpenGL_glGetIntegerv(JNIEnv* env, jclass, jint pname, jintArray params, jint offset) {
    if (!arrayHolds(env, params, "params", offset, valuesOfState(pname))) return;
    Pinned<jintArray> values(env, params);
    if (!values.failed()) glGetIntegerv(pname, values.at<GLint>(offset));
}

}  // extern "C"
