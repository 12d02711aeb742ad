// What the debug build says to the System.Logger "tavik" (java/tavik/DebugLog.java): why a
// native that creates or binds a context gives its failure result, and the driver's debug
// messages. In the product build nothing of it is compiled in: the texts are made by lambdas
// that only the debug build calls.
#pragma once

#include "debug/class_names.h"

#include <jni.h>

#include <string>

namespace tavik {

#if TAVIK_DEBUG_BUILD
inline constexpr bool debugBuild = true;
#else
inline constexpr bool debugBuild = false;
#endif

// The levels of System.Logger.Level the library uses.
enum class LogLevel { debug, info, warning, error };

// Logs text at level (debug build only; does nothing in the product build). Says nothing while
// an exception is pending (it stays pending); one the logger throws is cleared.
void logNote(JNIEnv* env, LogLevel level, const std::string& text);

// Logs text() at level in the debug build; in the product build text is never called.
template <class Text>
inline void explain(JNIEnv* env, LogLevel level, Text&& text) {
    if constexpr (debugBuild) logNote(env, level, text());
}

// "8/8/8, depth 24, stencil 8" (and ", 4 samples" when samples is not negative): a request for
// a pixel format, as the notes name it.
std::string describeBits(int red, int green, int blue, int depth, int stencil, int samples = -1);

// Whether the context current on the calling thread has the debug output of KHR_debug (or is
// OpenGL 4.3 or later). Debug build only.
bool contextHasDebugOutput();

// In the debug build: turns on synchronous debug output for the context current on the
// calling thread and installs the library's own callback, which sends the driver's messages to
// the logger, where the context has KHR_debug (or is OpenGL 4.3); says so when it has not.
void startDebugOutput(JNIEnv* env, const char* native);

// In the debug build, once per process: logs the window system chosen and why (on Linux;
// Windows has no choice to note).
void noteWindowSystem(JNIEnv* env);

}  // namespace tavik
