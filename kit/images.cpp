/*
 * Checks what a Java array or a null stands for before its address goes to GL, and raises the
 * exception when it must not go. The withImage family settles null first, then a bound pixel
 * buffer, then the byte count, and pins the array last. A Java exception does not unwind native
 * code, so callers must return without calling GL once one of these functions has thrown. The GL
 * queries need a current context.
 */
#include "kit/images.h"

#include "context/extensions.h"

#include <cstdio>

namespace tavik {
namespace {

const char* bufferName(PixelTransfer transfer) {
    return transfer == PixelTransfer::unpack ? "pixel unpack" : "pixel pack";
}

}  // namespace

ImageExtent textureLevelExtent(GLenum target, GLint level) {
    // A query that GL rejects writes nothing, so the zeros here then stand as the extent.
    GLint width = 0, height = 0, depth = 0;
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(target, level, GL_TEXTURE_DEPTH, &depth);
    // withImage passes this flag to pixelStore, since GL applies the image-height and skip-images
    // settings to layered images and not to 2D ones.
    const bool threeD =
        target == GL_TEXTURE_3D || target == GL_TEXTURE_2D_ARRAY || target == GL_TEXTURE_CUBE_MAP_ARRAY;
    return {width, height, depth, threeD};
}

// A driver without buffer objects has no pixel buffer bound, and is not asked (it would record
// GL_INVALID_ENUM for the query).
bool pixelBufferBound(PixelTransfer transfer) {
    if (!extensions().glBindBufferARB) return false;
    GLint buffer = 0;
    glGetIntegerv(
        transfer == PixelTransfer::unpack ? GL_PIXEL_UNPACK_BUFFER_BINDING : GL_PIXEL_PACK_BUFFER_BINDING,
        &buffer);
    return buffer != 0;
}

bool arrayHoldsBytes(JNIEnv* env, jarray array, const char* name, jlong offsetBytes, jlong bytes,
                     jlong elementBytes) {
    const jlong available = jlong{env->GetArrayLength(array)} * elementBytes;
    // Subtracting instead of adding keeps huge counts from overflowing. With 10 ints, available is
    // 40: from offset 8, 32 bytes pass and 33 are refused.
    if (bytes >= 0 && offsetBytes >= 0 && offsetBytes <= available && bytes <= available - offsetBytes)
        return true;
    char needed[40] = "at least 2^63";
    // pastLongBytes marks a size beyond jlong, so the text set above stays in place of a number.
    if (bytes != pastLongBytes) std::snprintf(needed, sizeof needed, "%lld", static_cast<long long>(bytes));
    char message[200];
    std::snprintf(message, sizeof message, "%s: from byte %lld on GL needs %s bytes, array holds %lld", name,
                  static_cast<long long>(offsetBytes), needed, static_cast<long long>(available));
    throwNew(env, "java/lang/ArrayIndexOutOfBoundsException", message);
    return false;
}

void refuseArrayForBuffer(JNIEnv* env, const char* name, PixelTransfer transfer) {
    char message[200];
    std::snprintf(message, sizeof message,
                  "%s: a %s buffer is bound, so GL takes the data pointer as an offset into it; "
                  "pass null for offset 0",
                  name, bufferName(transfer));
    throwNew(env, "java/lang/IllegalStateException", message);
}

void refuseUnknownPixels(JNIEnv* env, GLenum format, GLenum type) {
    char message[160];
    std::snprintf(message, sizeof message,
                  "format 0x%X with type 0x%X: not a pixel format and type whose size is known", format,
                  type);
    throwNew(env, "java/lang/IllegalArgumentException", message);
}

bool nullPixelsAccepted(JNIEnv* env, const char* name, NullPixels nulls, PixelTransfer transfer) {
    if (nulls == NullPixels::allocate) return true;
    if (nulls == NullPixels::bufferOffsetZero && pixelBufferBound(transfer)) return true;
    throwNullArgument(env, name);
    return false;
}

}  // namespace tavik
