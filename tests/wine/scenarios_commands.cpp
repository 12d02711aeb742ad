#include "tests/wine/host.h"

#include "tavik_DirectBuffers.h"
#include "tavik_GLCommands.h"

#include <cstdio>
#include <cstring>

namespace wine_test {
namespace {

template <class Function>
Function glEntry(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(wglGetProcAddress(name)));
}

void APIENTRY hostCallback(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*, const void*) {}

void probe(Host& host) {
    CanvasContext context(host);
    if (!EXPECT(context.ok())) return;
    std::printf("version %s\nrenderer %s\nglsl %s\n", glGetString(GL_VERSION), glGetString(GL_RENDERER),
                glGetString(GL_SHADING_LANGUAGE_VERSION));
    GLint mask = 0, flags = 0, n = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    glGetIntegerv(GL_CONTEXT_FLAGS, &flags);
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    std::printf("profile 0x%x flags 0x%x extensions %d\n", mask, flags, n);
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    std::printf("KHR_debug %d ARB_debug_output %d\n", std::strstr(ext, "GL_KHR_debug ") != nullptr,
                std::strstr(ext, "GL_ARB_debug_output") != nullptr);
    const char* names[] = {"glSpecializeShader", "glMultiDrawArraysIndirectCount",
                           "glMultiDrawElementsIndirectCount", "glPolygonOffsetClamp",
                           "glDebugMessageCallback", "glGetTextureSubImage", "glVertexAttribL4dv",
                           "glBindBuffersRange", "glGetnUniformdv", "glClipControl"};
    for (const char* name : names)
        std::printf("%s %p\n", name, reinterpret_cast<void*>(wglGetProcAddress(name)));
    auto cb = glEntry<PFNGLDEBUGMESSAGECALLBACKPROC>("glDebugMessageCallback");
    if (cb) {
        cb(hostCallback, &mask);
        void* f = nullptr;
        void* u = nullptr;
        glGetPointerv(GL_DEBUG_CALLBACK_FUNCTION, &f);
        glGetPointerv(GL_DEBUG_CALLBACK_USER_PARAM, &u);
        std::printf("callback %p (ours %p) user %p (ours %p) error 0x%x\n", f,
                    reinterpret_cast<void*>(&hostCallback), u, static_cast<void*>(&mask), glGetError());
    }
    std::printf("%s\n", ext);
}

const Scenario scenarios[] = {
    {"commands.probe", probe},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
