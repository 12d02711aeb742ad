// Test seams of the Linux window-system layer. They exist only in its test
// build (the target tavik_platform_seams, with seams.cpp beside this header),
// never in the library's own build nor on Windows: only tests may include
// this header.
//
// Operation names are the names of the layer's functions as declared in
// platform/windows_api.h ("GetDC", "wglMakeCurrent", "wglCreatePbufferARB",
// ...). The functions have default visibility so that a test-only JNI library
// can reach them inside the test copy of libtavik.so (build/lib-test).
#pragma once

#ifdef _WIN32
#  error "the layer's test seams exist only in the Linux build"
#endif

#define TAVIK_SEAM_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// A counter by name:
//   "windows"   live windows made by CreateWindowExW
//   "classes"   registered window classes
//   "dcs"       DCs handed out by GetDC and not given back
//   "contexts"  live GL contexts
//   "pbuffers"  live pbuffers
//   "pbufferDCs" pbuffer DCs handed out and not given back
//   "orphanedDCs" DCs that were still held when their window was destroyed
//                 (a leak on Windows; counted since the last reset)
//   "asyncXErrors" X errors of the layer's own requests that arrived outside
//                 an operation waiting for them (a bind or swap on a window
//                 the server no longer has); counted since the last reset
//   "calls:OP"  calls of operation OP since the last reset
//   "held", "holdsMet", "holdsTimedOut"   see tavik_seam_hold
// Unknown names give -1.
TAVIK_SEAM_API long tavik_seam_counter(const char* name);

// Makes the n-th call (1 = the next one) of operation op from now on fail the
// way Windows reports that failure, without doing anything else. n <= 0
// clears a pending failure. Returns 0 for an operation the layer does not
// know, 1 otherwise.
TAVIK_SEAM_API int tavik_seam_fail_nth(const char* op, int n);

// Driver profiles. hide_extension removes an extension name from what the
// layer reports: a WGL name disappears from wglGetExtensionsStringARB (and the
// functions of that extension from wglGetProcAddress), a GL name makes
// wglGetProcAddress answer null for the functions that need it. hide_proc
// makes wglGetProcAddress answer null for one function name. An EGL client
// extension hidden before the window system is chosen (the platforms:
// "EGL_MESA_platform_surfaceless", "EGL_EXT_platform_device") is missing for
// the EGL side.
TAVIK_SEAM_API void tavik_seam_hide_extension(const char* name);
TAVIK_SEAM_API void tavik_seam_hide_proc(const char* name);
// offer_swap_control offers WGL_EXT_swap_control where the server has no swap
// control (Xvfb's): wglSwapIntervalEXT then only records the interval.
TAVIK_SEAM_API void tavik_seam_offer_swap_control(void);

// The interval wglSwapIntervalEXT last gave the context current on the
// calling thread, or -1 when it gave none (or none is current).
TAVIK_SEAM_API int tavik_seam_swap_interval(void);

// The integer attribute list last given to wglChoosePixelFormatARB, with its
// terminating 0 pair: copies at most max ints to out and returns the full
// length, or -1 when the chooser has not been called since the last reset
// (0 when it was called with a null list).
TAVIK_SEAM_API int tavik_seam_last_chooser_attribs(int* out, int max);

// The 40-byte descriptor last given to ChoosePixelFormat, copied to out.
// Returns 0 when ChoosePixelFormat has not been called with a descriptor since
// the last reset, 1 otherwise.
TAVIK_SEAM_API int tavik_seam_last_descriptor(void* out40);

// The value of the next handle that the layer hands out (handles count up
// from there), for tests of handles at or above 2^31. Values below 0x100 or
// colliding with live handles are not checked for; use a fresh range.
TAVIK_SEAM_API void tavik_seam_set_next_handle(unsigned long value);

// Holds the next call of op on its way in, before it does anything (and
// without the layer's lock), until a call of until_op made on another thread
// has returned or timeout_ms have passed; the held call then goes on as
// usual. Only "RegisterClassExW", "UnregisterClassW" and "wglDeleteContext"
// can be held, and only their calls end a hold. Counters: "held" (1 while a call is held),
// "holdsMet" and "holdsTimedOut" (holds ended either way since the last
// reset). Returns 0 for an operation that cannot be held, 1 otherwise.
TAVIK_SEAM_API int tavik_seam_hold(const char* op, const char* until_op, int timeout_ms);

// The EGL library the layer opens when it chooses EGL (libEGL.so.1 unless
// named here): a missing name stands for a machine without EGL. Takes effect
// only before the window system is chosen; reset leaves it.
TAVIK_SEAM_API void tavik_seam_egl_library(const char* name);

// Clears the call counters, pending failures, hidden names, offered swap
// control, an armed hold and the last chooser list and descriptor. Live
// objects, their counters and the intervals contexts were given stay.
TAVIK_SEAM_API void tavik_seam_reset(void);

#ifdef __cplusplus
}
#endif
