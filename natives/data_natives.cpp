// Natives that move bulk data between Java and GL: texture images, pixel rectangles drawn and
// read, texture images read back (each checked against the bytes GL touches under the pixel
// storage state, kit/images.h), and buffer-object contents from a Java byte[] (checked
// against size, a null array allocating storage only) or from a native address (unchecked:
// the caller owns the bytes there).
#include "kit/images.h"
#include "natives/native.h"

using namespace tavik;

// The natives keep their signatures on one line, however long: each family reads as a table.
// clang-format off
// texture images; a null array gives the level storage without contents
NATIVE(void, glTexImage1Dub)(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint border, jint format, jint type, jbyteArray pixels, jint offset) {
    // withImage gets the array, the meaning of null and the image's shape, and hands the lambda
    // the pointer to pass on. The width GL takes already includes the border, so 64 texels with a
    // border of 1 arrive as 66 and nothing is added to the extent.
    withImage(env, PIXELS(pixels, offset), NullPixels::allocate, upload(extent1D(width), format, type),
              [=](auto data) { glTexImage1D(target, level, internalformat, width, border, format, type, data); });
}
NATIVE(void, glTexImage2Dub)(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint height, jint border, jint format, jint type, jbyteArray pixels, jint offset) {
    // Width and height enter the extent as given, border texels included; internalformat plays no
    // part in it, since it describes GL's storage and not the caller's pixels.
    withImage(env, PIXELS(pixels, offset), NullPixels::allocate, upload(extent2D(width, height), format, type),
              [=](auto data) { glTexImage2D(target, level, internalformat, width, height, border, format, type, data); });
}
NATIVE(void, glTexImage2Di)(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint height, jint border, jint format, jint type, jintArray pixels, jint offset) {
    // The bytes needed follow from format and type, not from the Java element type: a 2 by 2 image
    // of GL_RGBA and GL_UNSIGNED_BYTE takes 16 bytes, which is four ints.
    withImage(env, PIXELS(pixels, offset), NullPixels::allocate, upload(extent2D(width, height), format, type),
              [=](auto data) { glTexImage2D(target, level, internalformat, width, height, border, format, type, data); });
}
NATIVE(void, glTexImage2Df)(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint height, jint border, jint format, jint type, jfloatArray pixels, jint offset) {
    // The type must still be passed to match the contents: 2 by 2 pixels of GL_RGBA and GL_FLOAT
    // take 64 bytes, or 16 floats.
    withImage(env, PIXELS(pixels, offset), NullPixels::allocate, upload(extent2D(width, height), format, type),
              [=](auto data) { glTexImage2D(target, level, internalformat, width, height, border, format, type, data); });
}
// The offset of glTexImage3Dub counts 4-byte units.
NATIVE(void, glTexImage3Dub)(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint height, jint depth, jint border, jint format, jint type, jbyteArray pixels, jint offset) {
    // An offset of 3 therefore starts at byte 12 of the array. Depth joins the extent, so every
    // slice is counted.
    withImage(env, PIXELS_IN_UNITS(pixels, offset, 4), NullPixels::allocate, upload(extent3D(width, height, depth), format, type),
              [=](auto data) { ext().glTexImage3DEXT(target, level, internalformat, width, height, depth, border, format, type, data); });
}

// sub-images; a null array reads from the start of a bound pixel unpack buffer
NATIVE(void, glTexSubImage2Dub)(JNIEnv* env, jclass, jint target, jint level, jint xoffset, jint yoffset, jint width, jint height, jint format, jint type, jbyteArray pixels, jint offset) {
    // xoffset and yoffset place the rectangle inside the texture and do not move the start of the
    // source data, so they stay out of the extent. Null is an offset of zero here, not a request
    // for storage as in the glTexImage forms.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, upload(extent2D(width, height), format, type),
              [=](auto data) { glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, data); });
}
NATIVE(void, glTexSubImage2Di)(JNIEnv* env, jclass, jint target, jint level, jint xoffset, jint yoffset, jint width, jint height, jint format, jint type, jintArray pixels, jint offset) {
    // Only the rectangle being replaced is measured, not the whole level, which must already have
    // storage.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, upload(extent2D(width, height), format, type),
              [=](auto data) { glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, data); });
}
NATIVE(void, glTexSubImage2Df)(JNIEnv* env, jclass, jint target, jint level, jint xoffset, jint yoffset, jint width, jint height, jint format, jint type, jfloatArray pixels, jint offset) {
    // The same call as the other sub-image forms; the float array changes only where the bytes
    // come from, while type tells GL how to read them.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, upload(extent2D(width, height), format, type),
              [=](auto data) { glTexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, data); });
}
NATIVE(void, glCompressedTexImage2Dub)(JNIEnv* env, jclass, jint target, jint level, jint internalformat, jint width, jint height, jint border, jint imageSize, jbyteArray data, jint offset) {
    // A compressed image's size cannot be worked out from format and type, so the caller's
    // imageSize is both the amount checked and the amount given to GL. The two must stay the same
    // value.
    withCompressed(env, PIXELS(data, offset), imageSize, [=](auto bytes) {
        ext().glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, bytes);
    });
}

// pixel rectangles
NATIVE(void, glDrawPixelsub)(JNIEnv* env, jclass, jint width, jint height, jint format, jint type, jbyteArray pixels, jint offset) {
    // The rectangle lands at the current raster position, which has no bearing on how many bytes
    // are read.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, upload(extent2D(width, height), format, type),
              [=](auto data) { glDrawPixels(width, height, format, type, data); });
}
NATIVE(void, glDrawPixelsi)(JNIEnv* env, jclass, jint width, jint height, jint format, jint type, jintArray pixels, jint offset) {
    // With GL_UNSIGNED_BYTE and a four-component format, one int holds one pixel.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, upload(extent2D(width, height), format, type),
              [=](auto data) { glDrawPixels(width, height, format, type, data); });
}
NATIVE(void, glReadPixelsub)(JNIEnv* env, jclass, jint x, jint y, jint width, jint height, jint format, jint type, jbyteArray pixels, jint offset) {
    // GL writes into the array here, so readBack replaces upload and the pack state applies
    // instead of the unpack state. With the default alignment of 4, a row of three GL_RGB byte
    // pixels is 9 bytes long but the next row starts at byte 12. x and y choose the source in the
    // framebuffer and do not affect the size.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, readBack(extent2D(width, height), format, type),
              [=](auto data) { glReadPixels(x, y, width, height, format, type, data); });
}
NATIVE(void, glReadPixelsi)(JNIEnv* env, jclass, jint x, jint y, jint width, jint height, jint format, jint type, jintArray pixels, jint offset) {
    // Null makes GL write to the start of the bound pixel pack buffer.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, readBack(extent2D(width, height), format, type),
              [=](auto data) { glReadPixels(x, y, width, height, format, type, data); });
}

// texture images read back, the size that of the level GL holds
NATIVE(void, glGetTexImageub)(JNIEnv* env, jclass, jint target, jint level, jint format, jint type, jbyteArray pixels, jint offset) {
    // glGetTexImage takes no dimensions and writes the whole level, so the extent is looked up
    // from the texture bound to target before the call. Sizing the array from anything else could
    // let GL write past its end.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, readBack(textureLevelExtent(target, level), format, type),
              [=](auto data) { glGetTexImage(target, level, format, type, data); });
}
NATIVE(void, glGetTexImagei)(JNIEnv* env, jclass, jint target, jint level, jint format, jint type, jintArray pixels, jint offset) {
    // The lookup and the read must concern the same target and level, so both use the same
    // arguments.
    withImage(env, PIXELS(pixels, offset), NullPixels::bufferOffsetZero, readBack(textureLevelExtent(target, level), format, type),
              [=](auto data) { glGetTexImage(target, level, format, type, data); });
}
NATIVE(void, glGetTexImage)(JNIEnv* env, jclass, jint target, jint level, jint format, jint type, jfloatArray pixels) {
    // This form has no offset parameter, so the image starts at the first element.
    withImage(env, PIXELS(pixels, 0), NullPixels::bufferOffsetZero, readBack(textureLevelExtent(target, level), format, type),
              [=](auto data) { glGetTexImage(target, level, format, type, data); });
}

// buffer-object contents
NATIVE(void, glBufferDataARBub)(JNIEnv* env, jclass, jint target, jint size, jbyteArray data, jint offset, jint usage) {
    // Array elements are bytes, so size serves as the element count as well as GL's byte count.
    // With null, GL creates storage of that size with undefined contents.
    fromArrayOrNull(env, ARRAY(data, offset), elements(size), [=](auto bytes) {
        ext().glBufferDataARB(target, pointerSizedFromInt(size), bytes, usage);
    });
}
NATIVE(void, glBufferSubDataARBub)(JNIEnv* env, jclass, jint target, jint offset, jint size, jbyteArray data, jint dataOffset) {
    // The two offsets are separate: offset is a position in the buffer object, dataOffset one in
    // the Java array. With offset 16, dataOffset 4 and size 8, array bytes 4 to 11 go to buffer
    // bytes 16 to 23. There is no null form, as updating needs a source.
    fromArray(env, ARRAY(data, dataOffset), elements(size), [=](auto bytes) {
        ext().glBufferSubDataARB(target, pointerSizedFromInt(offset), pointerSizedFromInt(size), bytes);
    });
}
NATIVE(void, glBufferDataARBa)(JNIEnv*, jclass, jint target, jint size, jlong data, jint usage) {
    // At least size bytes must be readable at the address during the call. GL copies them before
    // returning, so the caller may release the memory afterwards.
    ext().glBufferDataARB(target, pointerSizedFromInt(size), fromJavaLong(data), usage);
}
NATIVE(void, glBufferSubDataARBa)(JNIEnv*, jclass, jint target, jint offset, jint size, jlong data) {
    // offset applies to the buffer object alone; data must already point at the first byte to
    // copy.
    ext().glBufferSubDataARB(target, pointerSizedFromInt(offset), pointerSizedFromInt(size), fromJavaLong(data));
}
// clang-format on
