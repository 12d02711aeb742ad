// What the debug build (TAVIK_DEBUG_BUILD) keeps per thread about the checked call under way:
// whether the thread is between glBegin and glEnd, and the driver's messages of high severity
// raised during the call, as the debug output notes them (debug/debug_messages.cpp) for the
// checks to add to the call's GLException (checks/debug_checks.cpp). Trivially destructible,
// so a thread that ends leaves nothing to run. One object, so that a check finds all of it
// with one look-up of the thread's block (a library loaded at run time cannot count on room in
// the static TLS block, so every access goes through __tls_get_addr).
#pragma once

#if TAVIK_DEBUG_BUILD

#  include <jni.h>

#  include <cstddef>

namespace tavik {

inline constexpr std::size_t notesCapacity = 2048;
struct ThreadChecks {
    bool betweenBeginAndEnd;
    jint beginMode;
    std::size_t notesLength;
    char notes[notesCapacity];
};
[[gnu::tls_model("local-dynamic")]] inline thread_local ThreadChecks threadChecks;

// The mark of a call that met a null entry, one per thread: the entries of the entry table
// (context/extensions.h) set it, the checks around each GL native clear it before the call and
// read it after. Constant-initialised, so that the checks read it beside their own per-thread
// state without a call.
[[gnu::tls_model("local-dynamic")]] inline thread_local bool missingEntryMet = false;

}  // namespace tavik

#endif
