// JNI side of tavik.test.CanvasProbe: drives a private copy of the
// window-system layer against real AWT canvases, to find out which pixel
// formats render into AWT's windows.  Test-only; linked with the layer's
// static library (not with libtavik.so), with the layer's symbols kept local.
#include "platform/linux/layer.h"
#include "platform/windows_api.h"

#include <jawt.h>
#include <jni.h>

#include <map>
#include <tuple>
#include <vector>

namespace {

HWND canvasWindow(JNIEnv* env, jobject canvas) {
    JAWT awt;
    awt.version = JAWT_VERSION_1_4;
    if (JAWT_GetAWT(env, &awt) != JNI_TRUE) return nullptr;
    HWND window = nullptr;
    awt.Lock(env);
    JAWT_DrawingSurface* surface = awt.GetDrawingSurface(env, canvas);
    if (surface != nullptr) {
        if ((surface->Lock(surface) & JAWT_LOCK_ERROR) == 0) {
            JAWT_DrawingSurfaceInfo* info = surface->GetDrawingSurfaceInfo(surface);
            if (info != nullptr) {
                window = windowFromDrawingSurfaceInfo(info->platformInfo);
                surface->FreeDrawingSurfaceInfo(info);
            }
            surface->Unlock(surface);
        }
        awt.FreeDrawingSurface(surface);
    }
    awt.Unlock(env);
    return window;
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_tavik_test_CanvasProbe_windowOf(JNIEnv* env, jclass, jobject canvas) {
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(canvasWindow(env, canvas)));
}

// One format of each kind that matters for rendering into a window: the
// visual's depth, multisampling, alpha, double buffering.  Returns
// {format, visual depth, samples, alpha, double buffered} per kind.
JNIEXPORT jintArray JNICALL Java_tavik_test_CanvasProbe_formatKinds(JNIEnv* env, jclass) {
    using namespace tavik_platform;
    std::vector<jint> out;
    {
        LayerLock lock;
        State& s = state();
        std::map<std::tuple<int, int, int, int>, int> kinds;
        const auto& all = formats(s);
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            const PixelFormat& f = all[i];
            auto k = std::make_tuple(f.depth, f.samples, f.alpha, f.doubleBuffer ? 1 : 0);
            if (kinds.count(k) == 0) kinds[k] = i + 1;
        }
        for (auto& k : kinds) {
            out.push_back(k.second);
            out.push_back(std::get<0>(k.first));
            out.push_back(std::get<1>(k.first));
            out.push_back(std::get<2>(k.first));
            out.push_back(std::get<3>(k.first));
        }
    }
    jintArray result = env->NewIntArray(static_cast<jsize>(out.size()));
    if (result != nullptr) env->SetIntArrayRegion(result, 0, static_cast<jsize>(out.size()), out.data());
    return result;
}

// Gives the canvas the format, clears it to grey and draws a white triangle
// over its lower-right half, and presents.  Returns GL_SAMPLES of the
// context, or -1 when a step fails.
JNIEXPORT jint JNICALL Java_tavik_test_CanvasProbe_draw(JNIEnv* env, jclass, jobject canvas, jint format,
                                                        jint width, jint height) {
    HWND window = canvasWindow(env, canvas);
    if (window == nullptr) return -1;
    HDC dc = GetDC(window);
    if (dc == nullptr) return -1;
    jint result = -1;
    HGLRC rc = nullptr;
    if (SetPixelFormat(dc, format, nullptr) && (rc = wglCreateContext(dc)) != nullptr &&
        wglMakeCurrent(dc, rc)) {
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        glViewport(0, 0, width, height);
        glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_MULTISAMPLE);
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_TRIANGLES);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 0.8f);
        glEnd();
        glFlush();
        if (SwapBuffers(dc)) result = samples;
        glFinish();
    }
    wglMakeCurrent(nullptr, nullptr);
    if (rc != nullptr) wglDeleteContext(rc);
    ReleaseDC(window, dc);
    return result;
}

}  // extern "C"
