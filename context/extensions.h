// The GL and WGL functions beyond OpenGL 1.1, fetched at run time with wglGetProcAddress and
// kept for the life of the process.
//
// Reading an entry (from any thread):
//     tavik::extensions().glUniform4fvARB(location, count, values);   // call it
//     if (auto setInterval = tavik::extensions().wglSwapIntervalEXT.get()) setInterval(1);
// Each read is one relaxed atomic load (a plain load on x86). An entry is null until `init`
// has fetched it, and stays null when the driver lacks the function.
#pragma once

#include "platform/windows_api.h"

#include <GL/glext.h>

#include <atomic>
#include <utility>

namespace tavik {

// The entries, each with its function type and the name it is fetched under, in fetch order.
// This is the one list of names: the table's fields and the fetch loops are generated from it.
//
// The pbuffer group (WGL_ARB_pbuffer), fetched by every multisample probe that finds the
// extension.
#define TAVIK_PBUFFER_ENTRIES(X)                                    \
    X(PFNWGLGETPBUFFERDCARBPROC, wglGetPbufferDCARB)                \
    X(PFNWGLCREATEPBUFFERARBPROC, wglCreatePbufferARB)              \
    X(PFNWGLDESTROYPBUFFERARBPROC, wglDestroyPbufferARB)            \
    X(PFNWGLRELEASEPBUFFERDCARBPROC, wglReleasePbufferDCARB)

// The main group, fetched once per process with the first context that `init` makes current.
#define TAVIK_MAIN_ENTRIES(X)                                                   \
    /* buffer objects */                                                        \
    X(PFNGLGENBUFFERSARBPROC, glGenBuffersARB)                                  \
    X(PFNGLBINDBUFFERARBPROC, glBindBufferARB)                                  \
    X(PFNGLBUFFERDATAARBPROC, glBufferDataARB)                                  \
    X(PFNGLBUFFERSUBDATAARBPROC, glBufferSubDataARB)                            \
    X(PFNGLMAPBUFFERARBPROC, glMapBufferARB)                                    \
    X(PFNGLUNMAPBUFFERARBPROC, glUnmapBufferARB)                                \
    X(PFNGLDELETEBUFFERSARBPROC, glDeleteBuffersARB)                            \
    /* assembly programs */                                                     \
    X(PFNGLGENPROGRAMSARBPROC, glGenProgramsARB)                                \
    X(PFNGLBINDPROGRAMARBPROC, glBindProgramARB)                                \
    X(PFNGLPROGRAMSTRINGARBPROC, glProgramStringARB)                            \
    X(PFNGLPROGRAMLOCALPARAMETER4FARBPROC, glProgramLocalParameter4fARB)        \
    X(PFNGLPROGRAMLOCALPARAMETER4FVARBPROC, glProgramLocalParameter4fvARB)      \
    X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB)                                  \
    X(PFNGLGETPROGRAMIVARBPROC, glGetProgramivARB)                              \
    X(PFNGLDELETEPROGRAMSARBPROC, glDeleteProgramsARB)                          \
    /* shader objects */                                                        \
    X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB)                  \
    X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB)                \
    X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB)                              \
    X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB)                            \
    X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB)                              \
    X(PFNGLDETACHOBJECTARBPROC, glDetachObjectARB)                              \
    X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB)                                \
    X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB)                      \
    X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB)                  \
    X(PFNGLUNIFORM1FARBPROC, glUniform1fARB)                                    \
    X(PFNGLUNIFORM1IARBPROC, glUniform1iARB)                                    \
    X(PFNGLUNIFORM2FARBPROC, glUniform2fARB)                                    \
    X(PFNGLUNIFORM3FARBPROC, glUniform3fARB)                                    \
    X(PFNGLUNIFORM4FARBPROC, glUniform4fARB)                                    \
    X(PFNGLUNIFORM1FVARBPROC, glUniform1fvARB)                                  \
    X(PFNGLUNIFORM2FVARBPROC, glUniform2fvARB)                                  \
    X(PFNGLUNIFORM3FVARBPROC, glUniform3fvARB)                                  \
    X(PFNGLUNIFORM4FVARBPROC, glUniform4fvARB)                                  \
    X(PFNGLUNIFORMMATRIX2FVARBPROC, glUniformMatrix2fvARB)                      \
    X(PFNGLUNIFORMMATRIX3FVARBPROC, glUniformMatrix3fvARB)                      \
    X(PFNGLUNIFORMMATRIX4FVARBPROC, glUniformMatrix4fvARB)                      \
    X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB)              \
    X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB)                              \
    /* framebuffer and renderbuffer objects */                                  \
    X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT)                        \
    X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT)                        \
    X(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT)              \
    X(PFNGLFRAMEBUFFERTEXTURE3DEXTPROC, glFramebufferTexture3DEXT)              \
    X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT)        \
    X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT)                  \
    X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT)          \
    X(PFNGLGENERATEMIPMAPEXTPROC, glGenerateMipmapEXT)                          \
    X(PFNGLBLITFRAMEBUFFEREXTPROC, glBlitFramebufferEXT)                        \
    X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT)                      \
    X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT)                      \
    X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT)                \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC, glRenderbufferStorageMultisampleEXT) \
    X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT)                \
    X(PFNGLDRAWBUFFERSARBPROC, glDrawBuffersARB)                                \
    /* multitexture */                                                          \
    X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB)                            \
    X(PFNGLMULTITEXCOORD2IARBPROC, glMultiTexCoord2iARB)                        \
    X(PFNGLMULTITEXCOORD3IARBPROC, glMultiTexCoord3iARB)                        \
    X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB)                        \
    X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB)                \
    /* 3D and compressed textures, blending */                                  \
    X(PFNGLTEXIMAGE3DEXTPROC, glTexImage3DEXT)                                  \
    X(PFNGLCOPYTEXSUBIMAGE3DEXTPROC, glCopyTexSubImage3DEXT)                    \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, glCompressedTexImage2D)                    \
    X(PFNGLBLENDFUNCSEPARATEEXTPROC, glBlendFuncSeparateEXT)                    \
    X(PFNGLBLENDCOLOREXTPROC, glBlendColorEXT)                                  \
    /* sync objects */                                                          \
    X(PFNGLFENCESYNCPROC, glFenceSync)                                          \
    X(PFNGLISSYNCPROC, glIsSync)                                                \
    X(PFNGLDELETESYNCPROC, glDeleteSync)                                        \
    X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                                \
    X(PFNGLWAITSYNCPROC, glWaitSync)                                            \
    /* swap control */                                                          \
    X(PFNWGLSWAPINTERVALEXTPROC, wglSwapIntervalEXT)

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

    // Calls the function; the caller knows the entry is not null.
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return get()(std::forward<Args>(args)...);
    }
};

struct ExtensionTable {
#define TAVIK_ENTRY_FIELD(type, name) Entry<type> name;
    TAVIK_PBUFFER_ENTRIES(TAVIK_ENTRY_FIELD)
    TAVIK_MAIN_ENTRIES(TAVIK_ENTRY_FIELD)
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
inline bool entryPointsLoaded() {
    return detail::entryPointsLoaded.load(std::memory_order_acquire);
}

// Whether all four pbuffer entries are there. Once true, stays true.
inline bool pbuffersAvailable() {
    return detail::pbuffersAvailable.load(std::memory_order_acquire);
}

// Fetches the main group with wglGetProcAddress, unless it has been fetched before. A context
// must be current on the calling thread. A name the driver does not know leaves its entry null;
// no name is retried.
void fetchEntryPoints();

// Fetches the pbuffer group with wglGetProcAddress; a context must be current on the calling
// thread. When the driver gives all four functions they replace the entries and
// pbuffersAvailable becomes true; otherwise the entries and the flag stay as they were, so
// that pbuffersAvailable always speaks for four usable entries.
void fetchPbufferEntries();

}  // namespace tavik
