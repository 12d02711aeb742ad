// The jawt.dll of the Wine tests: the AWT native interface as the test host's components
// offer it. A component (a TestComponent of test_jawt.h) names a real window of the host;
// its drawing-surface info carries the Win32 record with that window, as a Windows JVM's does.
// Every Lock, Get and Free is counted so the host can check that a lookup gave back what it
// took and left the AWT unlocked.
//
// Exported through jawt-<arch>.def only: on i686 as _JAWT_GetAWT@8, on x86_64 as JAWT_GetAWT,
// like the jawt.dll of a JVM of that architecture; a library importing any other name fails
// to load here as it would there.
#include <jni.h>
// The export comes from the .def file alone, so the declaration carries no dllimport/dllexport.
#undef _JNI_IMPORT_OR_EXPORT_
#define _JNI_IMPORT_OR_EXPORT_
#include "jawt_md.h"
#include <jawt.h>

#include "tests/wine/test_jawt.h"

#include <cstdio>
#include <new>

using wine_test::JawtState;
using wine_test::Surface;
using wine_test::TestComponent;

namespace {

JawtState state;

void misuse(const char* what) {
    ++state.misuse;
    std::snprintf(state.lastMisuse, sizeof state.lastMisuse, "%s", what);
}

TestComponent* componentOf(jobject target) {
    auto* component = reinterpret_cast<TestComponent*>(target);
    if (component == nullptr || component->tag != wine_test::componentTag) return nullptr;
    return component;
}

// A surface with the component it was made for, and the info it hands out.
struct TestSurface {
    JAWT_DrawingSurface ds;  // first: the library holds a JAWT_DrawingSurface*
    TestComponent* component;
};

struct Info {
    JAWT_DrawingSurfaceInfo info;  // first: the library holds a JAWT_DrawingSurfaceInfo*
    JAWT_Win32DrawingSurfaceInfo win32;
    JAWT_Rectangle clip;
};

jint JNICALL surfaceLock(JAWT_DrawingSurface* ds) {
    auto* surface = reinterpret_cast<TestSurface*>(ds);
    if (state.awtLockDepth <= 0) misuse("surface Lock without the AWT lock");
    if (surface->component->surface == Surface::lockError) return JAWT_LOCK_ERROR;
    ++state.surfaceLockDepth;
    return 0;
}

JAWT_DrawingSurfaceInfo* JNICALL getInfo(JAWT_DrawingSurface* ds) {
    auto* surface = reinterpret_cast<TestSurface*>(ds);
    if (state.surfaceLockDepth <= 0) misuse("GetDrawingSurfaceInfo on an unlocked surface");
    const TestComponent* component = surface->component;
    if (component->surface == Surface::noInfo) return nullptr;
    auto* info = new (std::nothrow) Info{};
    if (info == nullptr) return nullptr;
    RECT client{};
    GetClientRect(component->window, &client);
    info->info.bounds = {0, 0, static_cast<jint>(client.right), static_cast<jint>(client.bottom)};
    info->clip = info->info.bounds;
    info->info.clip = &info->clip;
    info->info.clipSize = 1;
    info->info.ds = ds;
    info->win32.hwnd = component->window;
    info->info.platformInfo = component->surface == Surface::noPlatformInfo ? nullptr : &info->win32;
    ++state.infosOut;
    return &info->info;
}

void JNICALL freeInfo(JAWT_DrawingSurfaceInfo* dsi) {
    if (dsi == nullptr) {
        misuse("FreeDrawingSurfaceInfo(null)");
        return;
    }
    --state.infosOut;
    delete reinterpret_cast<Info*>(dsi);
}

void JNICALL surfaceUnlock(JAWT_DrawingSurface*) {
    if (state.surfaceLockDepth <= 0) {
        misuse("surface Unlock without a successful Lock");
        return;
    }
    --state.surfaceLockDepth;
}

JAWT_DrawingSurface* JNICALL getDrawingSurface(JNIEnv* env, jobject target) {
    TestComponent* component = componentOf(target);
    if (component == nullptr) {
        misuse("GetDrawingSurface for something that is not a component");
        return nullptr;
    }
    if (component->surface == Surface::none) return nullptr;
    auto* surface = new (std::nothrow) TestSurface{};
    if (surface == nullptr) return nullptr;
    surface->ds.env = env;
    surface->ds.target = target;
    surface->ds.Lock = surfaceLock;
    surface->ds.GetDrawingSurfaceInfo = getInfo;
    surface->ds.FreeDrawingSurfaceInfo = freeInfo;
    surface->ds.Unlock = surfaceUnlock;
    surface->component = component;
    ++state.surfacesOut;
    return &surface->ds;
}

void JNICALL freeDrawingSurface(JAWT_DrawingSurface* ds) {
    if (ds == nullptr) {
        misuse("FreeDrawingSurface(null)");
        return;
    }
    --state.surfacesOut;
    delete reinterpret_cast<TestSurface*>(ds);
}

void JNICALL awtLock(JNIEnv*) {
    ++state.awtLockCalls;
    ++state.awtLockDepth;
}

void JNICALL awtUnlock(JNIEnv*) {
    if (state.awtLockDepth <= 0) {
        misuse("AWT Unlock without Lock");
        return;
    }
    --state.awtLockDepth;
}

jobject JNICALL unsupportedGetComponent(JNIEnv*, void*) {
    misuse("GetComponent is not offered by the tests");
    return nullptr;
}

}  // namespace

extern "C" {

jboolean JNICALL JAWT_GetAWT(JNIEnv*, JAWT* awt) {
    ++state.getAwtCalls;
    if (awt == nullptr) {
        misuse("JAWT_GetAWT(null)");
        return JNI_FALSE;
    }
    state.lastVersion = awt->version;
    if (state.refuse) return JNI_FALSE;
    switch (awt->version) {
    case JAWT_VERSION_1_3:
    case JAWT_VERSION_1_4:
    case JAWT_VERSION_1_7:
    case JAWT_VERSION_9:
        break;
    default:
        return JNI_FALSE;
    }
    awt->GetDrawingSurface = getDrawingSurface;
    awt->FreeDrawingSurface = freeDrawingSurface;
    awt->Lock = awtLock;
    awt->Unlock = awtUnlock;
    awt->GetComponent = unsupportedGetComponent;
    return JNI_TRUE;
}

JawtState* tavik_test_jawt() { return &state; }

}  // extern "C"
