// What the test host and its own jawt.dll share.
//
// The host stands in for the JVM, so the AWT components that it hands the library are its
// own records: a TestComponent is the jobject of a component, naming the real window that the
// host made for it and how its drawing surface behaves. The jawt.dll of the tests answers
// JAWT_GetAWT with functions that serve these records and count what the library takes and
// gives back (the AWT lock, surfaces, surface locks, infos), so a scenario can see that every
// lookup leaves the AWT as it found it.
#pragma once

#include <windows.h>

#include <cstdint>

namespace wine_test {

// Tags the first word of every object the host makes, so that a jobject of the wrong kind
// is caught wherever it is used.
enum ObjectTag : std::uint32_t {
    componentTag = 0x434f4d50,  // "COMP"
    classTag = 0x434c4153,      // "CLAS"
    instanceTag = 0x494e5354,   // "INST"
    arrayTag = 0x41525259,      // "ARRY"
    stringTag = 0x53545247,     // "STRG"
    awtPeerTag = 0x50454552,    // "PEER"
    threadTag = 0x54485244,     // "THRD"
};

// The AWT peer of a component: what java.awt.Component's field "peer" holds while the
// component has its native window.
struct AwtPeer {
    std::uint32_t tag = awtPeerTag;
};

// How a component's drawing surface behaves, for the lookup's failure paths.
enum class Surface : int {
    normal,          // surface, lock, info and the Win32 record with the window
    none,            // GetDrawingSurface gives null (the component is not displayable)
    lockError,       // the surface's Lock reports JAWT_LOCK_ERROR
    noInfo,          // GetDrawingSurfaceInfo gives null
    noPlatformInfo,  // the info's platformInfo is null
};

struct TestComponent {
    std::uint32_t tag = componentTag;
    HWND window = nullptr;
    Surface surface = Surface::normal;
    AwtPeer* peer = nullptr;  // null once AWT has taken the window away
};

// The state of the test jawt.dll, read and reset by the host.
struct JawtState {
    int refuse = 0;  // JAWT_GetAWT answers JNI_FALSE
    int getAwtCalls = 0;
    int lastVersion = 0;   // the version the last JAWT_GetAWT asked for
    int awtLockDepth = 0;  // Lock minus Unlock of the AWT
    int awtLockCalls = 0;
    int surfacesOut = 0;       // GetDrawingSurface minus FreeDrawingSurface
    int surfaceLockDepth = 0;  // successful surface Lock minus Unlock
    int infosOut = 0;          // GetDrawingSurfaceInfo minus FreeDrawingSurfaceInfo
    int misuse = 0;            // calls out of order (unlocking what is not locked, ...)
    char lastMisuse[160] = {};
};

// Exported by the test jawt.dll (undecorated, cdecl).
typedef JawtState* (*JawtStateFunction)();
constexpr const char* jawtStateExport = "tavik_test_jawt";

}  // namespace wine_test
