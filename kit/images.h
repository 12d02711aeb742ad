// Pixel and texture data in Java arrays: the kit of the image natives.
//
//     NATIVE(void, glTexImage2Dub)(..., jbyteArray pixels, jint offset) {
//         withImage(env, PIXELS(pixels, offset), NullPixels::allocate,
//                   upload({width, height, 1, false}, format, type),
//                   [=](auto data) { glTexImage2D(target, level, ..., format, type, data); });
//     }
//
// Before GL sees an array, withImage checks that it holds from the offset on every byte GL
// will read or write for the image under the current pixel-storage state (imageBytes), and
// throws otherwise: GL is not called and nothing is pinned. With a pixel buffer object bound
// for the direction, GL takes the data pointer as an offset into that buffer and never looks
// at client memory: a null array then stands for offset 0, and an array is refused with
// IllegalStateException, since its address would be taken for an offset.
#pragma once

#include "kit/arrays.h"
#include "kit/extents.h"

namespace tavik {

// An image argument: the array, its parameter's name and the byte at which GL starts.
template <class JArray>
struct PixelArgument {
    JArray array;
    const char* name;
    jlong offsetBytes;
};

// The offset counts elements of the array; PIXELS_IN_UNITS counts units of the given bytes.
#define PIXELS(array, offset)                                             \
  ::tavik::PixelArgument<decltype(array)> {                               \
    array, #array, jlong{offset} * ::tavik::elementBytes<decltype(array)> \
  }
#define PIXELS_IN_UNITS(array, offset, unitBytes) \
  ::tavik::PixelArgument<decltype(array)> { array, #array, jlong{offset} * (unitBytes) }

template <class JArray>
constexpr jlong elementBytes = sizeof(typename ArrayElement<JArray>::type);

// What a null array means to an image native.
enum class NullPixels {
    allocate,         // GL gets a null pointer: storage without contents, or offset 0 of a bound buffer
    bufferOffsetZero  // offset 0 of a bound pixel buffer; with none bound, NullPointerException
};

// An image on its way through glPixelStorei's rules.
struct Image {
    PixelTransfer transfer;
    ImageExtent extent;
    GLenum format, type;
};
inline Image upload(ImageExtent extent, GLenum format, GLenum type) {
    return {PixelTransfer::unpack, extent, format, type};
}
inline Image readBack(ImageExtent extent, GLenum format, GLenum type) {
    return {PixelTransfer::pack, extent, format, type};
}

// The extent of a level of the texture bound to target, as GL holds it.
ImageExtent textureLevelExtent(GLenum target, GLint level);

// Whether a pixel buffer object is bound for the direction.
bool pixelBufferBound(PixelTransfer transfer);

// Whether the array holds `bytes` bytes from offsetBytes on, the offset lying in the array
// (its end included); otherwise throws ArrayIndexOutOfBoundsException naming the parameter and
// the bytes needed. `bytes` is a count (0 or more), or pastLongBytes, which no array holds.
bool arrayHoldsBytes(JNIEnv* env, jarray array, const char* name, jlong offsetBytes, jlong bytes,
                     jlong elementBytes);

// Throws IllegalStateException: an array given while a pixel buffer is bound.
void refuseArrayForBuffer(JNIEnv* env, const char* name, PixelTransfer transfer);

// Throws IllegalArgumentException: a format and type whose bytes per pixel are not known.
void refuseUnknownPixels(JNIEnv* env, GLenum format, GLenum type);

// A null array, as `nulls` says; returns whether GL is to be called with a null pointer.
bool nullPixelsAccepted(JNIEnv* env, const char* name, NullPixels nulls, PixelTransfer transfer);

template <class JArray, class Call>
void withImage(JNIEnv* env, PixelArgument<JArray> a, NullPixels nulls, const Image& image, Call&& call) {
    if (a.array == nullptr) {
        if (nullPixelsAccepted(env, a.name, nulls, image.transfer)) call(ElementAddress(nullptr));
        return;
    }
    if (pixelBufferBound(image.transfer)) return refuseArrayForBuffer(env, a.name, image.transfer);
    const jlong bytes =
        imageBytes(pixelStore(image.transfer, image.extent.threeD), image.extent, image.format, image.type);
    if (bytes == unknownPixelBytes) return refuseUnknownPixels(env, image.format, image.type);
    if (!arrayHoldsBytes(env, a.array, a.name, a.offsetBytes, bytes, elementBytes<JArray>)) return;
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.atByte(a.offsetBytes));
}

// Compressed data: GL reads imageSize bytes. An imageSize of 0 hands GL a null pointer and
// looks at nothing else; a negative one, which GL refuses itself, asks for no bytes, but the
// offset must still lie in the array.
template <class JArray, class Call>
void withCompressed(JNIEnv* env, PixelArgument<JArray> a, jint imageSize, Call&& call) {
    if (imageSize == 0) return call(ElementAddress(nullptr));
    if (a.array == nullptr) {
        if (nullPixelsAccepted(env, a.name, NullPixels::bufferOffsetZero, PixelTransfer::unpack))
            call(ElementAddress(nullptr));
        return;
    }
    if (pixelBufferBound(PixelTransfer::unpack))
        return refuseArrayForBuffer(env, a.name, PixelTransfer::unpack);
    if (!arrayHoldsBytes(env, a.array, a.name, a.offsetBytes, elements(imageSize), elementBytes<JArray>))
        return;
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.atByte(a.offsetBytes));
}

// Untyped data that are not pixels (buffer contents, a clear value, list names): GL reads or
// writes `bytes` bytes from the offset's byte on, whatever the array's element type; a null
// array throws NullPointerException (withBytes) or hands GL a null pointer (withBytesOrNull).
template <class JArray, class Call>
void withBytesOrNull(JNIEnv* env, PixelArgument<JArray> a, jlong bytes, Call&& call) {
    if (a.array == nullptr) return call(ElementAddress(nullptr));
    if (!arrayHoldsBytes(env, a.array, a.name, a.offsetBytes, bytes, elementBytes<JArray>)) return;
    Pinned<JArray> pinned(env, a.array);
    if (!pinned.failed()) call(pinned.atByte(a.offsetBytes));
}
template <class JArray, class Call>
void withBytes(JNIEnv* env, PixelArgument<JArray> a, jlong bytes, Call&& call) {
    if (a.array == nullptr) return throwNullArgument(env, a.name);
    withBytesOrNull(env, a, bytes, call);
}

// Pixel data GL writes by a byte count rather than an image's extent (the read-backs bounded by
// a bufSize, compressed images): as withBytes, but with a pixel pack buffer bound GL takes the
// pointer for an offset into it, so a null array stands for offset 0 and an array is refused
// with IllegalStateException.
template <class JArray, class Call>
void withPackedBytes(JNIEnv* env, PixelArgument<JArray> a, jlong bytes, Call&& call) {
    if (pixelBufferBound(PixelTransfer::pack)) {
        if (a.array != nullptr) return refuseArrayForBuffer(env, a.name, PixelTransfer::pack);
        return call(ElementAddress(nullptr));
    }
    withBytes(env, a, bytes, call);
}

}  // namespace tavik
