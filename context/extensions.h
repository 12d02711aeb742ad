// The GL and WGL functions beyond OpenGL 1.1, fetched at run time with wglGetProcAddress and
// kept for the life of the process.
//
// Reading an entry (from any thread):
//     tavik::extensions().glUniform4fvARB(location, count, values);   // call it
//     if (auto setInterval = tavik::extensions().wglSwapIntervalEXT.get()) setInterval(1);
// Each read is one relaxed atomic load (a plain load on x86). An entry is null until `init`
// has fetched it, and stays null when the driver lacks the function; calling a null entry
// calls nothing and gives the zero of the function's result type (0, false, null), so no
// native needs a test of its own.
#pragma once

#include "debug/call_state.h"  // missingEntryMet, which the entries set in the debug build
#include "platform/windows_api.h"

#include "gl/core_types.h"
#include "gl/entry_points.h"
#include "gl/extension_types.h"

#include <GL/glext.h>

#include <atomic>
#include <string>
#include <utility>

namespace tavik {

// The entries are those of gl/entry_points.h, the one list of names; the table's fields
// and the fetch loops are generated from it.
// A function address from wglGetProcAddress as the function type it really has. (The detour
// through void(*)() is the cast that compilers accept between unrelated function types.)
template <class Function>
Function functionFromProc(PROC address) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// The address of one fetched function, or null. Written by the fetch loops, read anywhere.
class EntrySlot {
public:
    constexpr EntrySlot() = default;
    EntrySlot(const EntrySlot&) = delete;
    EntrySlot& operator=(const EntrySlot&) = delete;

    PROC address() const { return address_.load(std::memory_order_relaxed); }
    void store(PROC address) { address_.store(address, std::memory_order_relaxed); }

private:
    std::atomic<PROC> address_{nullptr};
};

// An entry of a known function type.
template <class Function>
class Entry : public EntrySlot {
public:
    // The function, or null.
    Function get() const { return functionFromProc<Function>(address()); }
    explicit operator bool() const { return address() != nullptr; }

    // Calls the function; when the entry is null, calls nothing and gives the zero value of
    // the function's result type (and in the debug build marks the call).
    template <class... Args>
    auto operator()(Args&&... args) const {
        const Function function = get();
        using Result = decltype(function(std::forward<Args>(args)...));
        if (function == nullptr) [[unlikely]] {
#if TAVIK_DEBUG_BUILD
            missingEntryMet = true;
#endif
            return Result();
        }
        return function(std::forward<Args>(args)...);
    }
};

struct ExtensionTable {
#define TAVIK_ENTRY_FIELD(type, name, ...) Entry<type> name;
    TAVIK_PBUFFER_ENTRIES(TAVIK_ENTRY_FIELD, TAVIK_ENTRY_FIELD)
    TAVIK_MAIN_ENTRIES(TAVIK_ENTRY_FIELD, TAVIK_ENTRY_FIELD)
#undef TAVIK_ENTRY_FIELD
};

namespace detail {
extern ExtensionTable extensionTable;
extern std::atomic<bool> entryPointsLoaded;
extern std::atomic<bool> pbuffersAvailable;
}  // namespace detail

// The process's entries.
inline const ExtensionTable& extensions() { return detail::extensionTable; }

// Whether the main group has been fetched. Once true, every main-group entry holds what the
// driver gave for it.
inline bool entryPointsLoaded() { return detail::entryPointsLoaded.load(std::memory_order_acquire); }

// Whether all four pbuffer entries are there. Once true, stays true.
inline bool pbuffersAvailable() { return detail::pbuffersAvailable.load(std::memory_order_acquire); }

// Fetches the main group with wglGetProcAddress, unless it has been fetched before. A context
// must be current on the calling thread. A name the driver does not know leaves its entry null;
// no name is retried. A core command the driver gives no entry of takes the first entry of an
// extension command that aliases it (gl/alias_entries.h); never the other way round.
void fetchEntryPoints();

// The names of the GL functions of the main group whose entries hold a function, each
// followed by a space.
std::string foundGlEntries();

// Fetches the pbuffer group with wglGetProcAddress; a context must be current on the calling
// thread. When the driver gives all four functions they replace the entries and
// pbuffersAvailable becomes true; otherwise the entries and the flag stay as they were, so
// that pbuffersAvailable always speaks for four usable entries.
void fetchPbufferEntries();

}  // namespace tavik
