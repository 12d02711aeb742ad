// Pbuffers of a context's pixel format: creating them, directing the context to one and
// destroying them. The natives that use the peer field do nothing for an object without a
// native side; a pbuffer handle that is not live (0, released, made up) is not touched.
#include "base/native.h"
#include "context/extensions.h"
#include "context/native_context.h"
#include "context/pbuffer.h"
#include "context/peer.h"

#include <memory>
#include <string>

namespace tavik {

namespace {

// A live pbuffer of width by height pixels in the context's pixel format, made on its window
// DC. Raises WindowSystemFailure (or std::bad_alloc), having destroyed what it made.
std::unique_ptr<Pbuffer> makePbuffer(const NativeContext& context, int width, int height) {
    auto pbuffer = std::make_unique<Pbuffer>(Pbuffer{nullptr, nullptr});
    try {
        pbuffer->pbufferHandle =
            extensions().wglCreatePbufferARB(context.windowDC, context.pixelFormat, width, height, nullptr);
        if (pbuffer->pbufferHandle == nullptr)
            failBecause([&] {
                return "the driver refuses a pbuffer of " + std::to_string(width) + " by " +
                       std::to_string(height) + " pixels in pixel format " +
                       std::to_string(context.pixelFormat);
            });
        pbuffer->pbufferDC = extensions().wglGetPbufferDCARB(pbuffer->pbufferHandle);
        if (pbuffer->pbufferDC == nullptr)
            failBecause([] { return std::string("the pbuffer gives no device context"); });
        registerPbuffer(pbuffer.get());
    } catch (...) {
        destroyPbuffer(*pbuffer);
        throw;
    }
    return pbuffer;
}

}  // namespace

}  // namespace tavik

using namespace tavik;

NATIVE(jboolean, arePbuffersAvailable)(JNIEnv*, jclass) { return pbuffersAvailable() ? JNI_TRUE : JNI_FALSE; }

// The new pbuffer's handle, or 0; 0 at once, calling nothing, while the process has no
// pbuffer functions.
NATIVE(jlong, createPbuffer)(JNIEnv* env, jobject self, jint width, jint height) {
    if (!pbuffersAvailable()) {
        explain(env, LogLevel::warning, [] {
            return std::string(
                "createPbuffer: no pbuffers (the driver lacks WGL_ARB_pbuffer, or no init has "
                "asked for more than one sample yet)");
        });
        return 0;
    }
    NativeContext* context = peerOf(env, self);
    if (context == nullptr) {
        explain(env, LogLevel::warning, [] {
            return std::string(
                "createPbuffer: the object has no context (init gave 0, or release was called)");
        });
        return 0;
    }
    try {
        return toJavaLong(makePbuffer(*context, width, height).release());
    } catch (const WindowSystemFailure& failure) {
        explain(env, LogLevel::warning, [&] { return "createPbuffer: " + failure.why; });
        return 0;
    } catch (...) {
        return 0;
    }
}

NATIVE(void, setPbuffer)(JNIEnv* env, jobject self, jlong pbuffer) {
    NativeContext* context = peerOf(env, self);
    if (context == nullptr) return;
    if (HDC dc = livePbufferDC(fromJavaLong<Pbuffer>(pbuffer))) context->selectSurface(dc);
}

// Moves the context back to its window first if the pbuffer is its surface, then gives the
// pbuffer's DC back, destroys the pbuffer and frees the record, whatever WGL answers.
NATIVE(void, releasePbuffer)(JNIEnv* env, jobject self, jlong pbuffer) {
    NativeContext* context = peerOf(env, self);
    if (context == nullptr) return;
    Pbuffer* record = fromJavaLong<Pbuffer>(pbuffer);
    if (!unregisterPbuffer(record)) return;
    if (context->currentDC == record->pbufferDC) context->selectSurface(nullptr);
    destroyPbuffer(*record);
    delete record;
}
