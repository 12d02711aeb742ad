// The functions beyond OpenGL 1.1 that the library fetches by name with wglGetProcAddress:
// the one list of their names, in fetch order. Everything else about them (the table's typed
// fields, the fetch loops, the number of entries, and what the Linux layer's wglGetProcAddress
// needs to know to answer for a GL name) is generated from here.
//
//   GL(type, name, major, minor, extensions)
//       a GL function: its function-pointer type, its name, and what provides it: the core
//       version major.minor (0, 0 for none), or any one of the space-separated extensions
//   WGL(type, name)
//       a WGL extension function, which the window system answers for itself
//
// The commands of OpenGL 1.2 to 4.6 and those that only extensions of desktop GL bring come
// from the registry (gl/core_entries.h and gl/extension_entries.h, generated); the list here
// adds the extension functions that the hand-written natives call, which the generated list
// leaves to it. The types are resolved where the list is expanded. gl/alias_entries.h pairs a
// core command with the extension entries it falls back to.
#pragma once

#include "gl/alias_entries.h"
#include "gl/core_entries.h"
#include "gl/extension_entries.h"

// The pbuffer group (WGL_ARB_pbuffer), fetched by every multisample probe that finds the
// extension.
#define TAVIK_PBUFFER_ENTRIES(GL, WGL)                   \
  WGL(PFNWGLGETPBUFFERDCARBPROC, wglGetPbufferDCARB)     \
  WGL(PFNWGLCREATEPBUFFERARBPROC, wglCreatePbufferARB)   \
  WGL(PFNWGLDESTROYPBUFFERARBPROC, wglDestroyPbufferARB) \
  WGL(PFNWGLRELEASEPBUFFERDCARBPROC, wglReleasePbufferDCARB)

#define TAVIK_VBO "GL_ARB_vertex_buffer_object"
#define TAVIK_ARB_PROGRAM "GL_ARB_vertex_program GL_ARB_fragment_program"
#define TAVIK_SHADER_OBJECTS "GL_ARB_shader_objects"
#define TAVIK_FBO "GL_EXT_framebuffer_object"
#define TAVIK_MULTITEXTURE "GL_ARB_multitexture"

// The main group, fetched once per process with the first context that `init` makes current.
#define TAVIK_MAIN_ENTRIES(GL, WGL)                                                                \
  /* buffer objects */                                                                             \
  GL(PFNGLGENBUFFERSARBPROC, glGenBuffersARB, 0, 0, TAVIK_VBO)                                     \
  GL(PFNGLBINDBUFFERARBPROC, glBindBufferARB, 0, 0, TAVIK_VBO)                                     \
  GL(PFNGLBUFFERDATAARBPROC, glBufferDataARB, 0, 0, TAVIK_VBO)                                     \
  GL(PFNGLBUFFERSUBDATAARBPROC, glBufferSubDataARB, 0, 0, TAVIK_VBO)                               \
  GL(PFNGLMAPBUFFERARBPROC, glMapBufferARB, 0, 0, TAVIK_VBO)                                       \
  GL(PFNGLUNMAPBUFFERARBPROC, glUnmapBufferARB, 0, 0, TAVIK_VBO)                                   \
  GL(PFNGLDELETEBUFFERSARBPROC, glDeleteBuffersARB, 0, 0, TAVIK_VBO)                               \
  /* assembly programs */                                                                          \
  GL(PFNGLGENPROGRAMSARBPROC, glGenProgramsARB, 0, 0, TAVIK_ARB_PROGRAM)                           \
  GL(PFNGLBINDPROGRAMARBPROC, glBindProgramARB, 0, 0, TAVIK_ARB_PROGRAM)                           \
  GL(PFNGLPROGRAMSTRINGARBPROC, glProgramStringARB, 0, 0, TAVIK_ARB_PROGRAM)                       \
  GL(PFNGLPROGRAMLOCALPARAMETER4FARBPROC, glProgramLocalParameter4fARB, 0, 0, TAVIK_ARB_PROGRAM)   \
  GL(PFNGLPROGRAMLOCALPARAMETER4FVARBPROC, glProgramLocalParameter4fvARB, 0, 0, TAVIK_ARB_PROGRAM) \
  GL(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB, 0, 0, TAVIK_SHADER_OBJECTS)                          \
  GL(PFNGLGETPROGRAMIVARBPROC, glGetProgramivARB, 0, 0, TAVIK_ARB_PROGRAM)                         \
  GL(PFNGLDELETEPROGRAMSARBPROC, glDeleteProgramsARB, 0, 0, TAVIK_ARB_PROGRAM)                     \
  /* shader objects */                                                                             \
  GL(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB, 0, 0, TAVIK_SHADER_OBJECTS)          \
  GL(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB, 0, 0, TAVIK_SHADER_OBJECTS)        \
  GL(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB, 0, 0, TAVIK_SHADER_OBJECTS)                      \
  GL(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB, 0, 0, TAVIK_SHADER_OBJECTS)                    \
  GL(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB, 0, 0, TAVIK_SHADER_OBJECTS)                      \
  GL(PFNGLDETACHOBJECTARBPROC, glDetachObjectARB, 0, 0, TAVIK_SHADER_OBJECTS)                      \
  GL(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB, 0, 0, TAVIK_SHADER_OBJECTS)                        \
  GL(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB, 0, 0, TAVIK_SHADER_OBJECTS)              \
  GL(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB, 0, 0, TAVIK_SHADER_OBJECTS)          \
  GL(PFNGLUNIFORM1FARBPROC, glUniform1fARB, 0, 0, TAVIK_SHADER_OBJECTS)                            \
  GL(PFNGLUNIFORM1IARBPROC, glUniform1iARB, 0, 0, TAVIK_SHADER_OBJECTS)                            \
  GL(PFNGLUNIFORM2FARBPROC, glUniform2fARB, 0, 0, TAVIK_SHADER_OBJECTS)                            \
  GL(PFNGLUNIFORM3FARBPROC, glUniform3fARB, 0, 0, TAVIK_SHADER_OBJECTS)                            \
  GL(PFNGLUNIFORM4FARBPROC, glUniform4fARB, 0, 0, TAVIK_SHADER_OBJECTS)                            \
  GL(PFNGLUNIFORM1FVARBPROC, glUniform1fvARB, 0, 0, TAVIK_SHADER_OBJECTS)                          \
  GL(PFNGLUNIFORM2FVARBPROC, glUniform2fvARB, 0, 0, TAVIK_SHADER_OBJECTS)                          \
  GL(PFNGLUNIFORM3FVARBPROC, glUniform3fvARB, 0, 0, TAVIK_SHADER_OBJECTS)                          \
  GL(PFNGLUNIFORM4FVARBPROC, glUniform4fvARB, 0, 0, TAVIK_SHADER_OBJECTS)                          \
  GL(PFNGLUNIFORMMATRIX2FVARBPROC, glUniformMatrix2fvARB, 0, 0, TAVIK_SHADER_OBJECTS)              \
  GL(PFNGLUNIFORMMATRIX3FVARBPROC, glUniformMatrix3fvARB, 0, 0, TAVIK_SHADER_OBJECTS)              \
  GL(PFNGLUNIFORMMATRIX4FVARBPROC, glUniformMatrix4fvARB, 0, 0, TAVIK_SHADER_OBJECTS)              \
  GL(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB, 0, 0, TAVIK_SHADER_OBJECTS)      \
  GL(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB, 0, 0, TAVIK_SHADER_OBJECTS)                      \
  /* framebuffer and renderbuffer objects */                                                       \
  GL(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT, 0, 0, TAVIK_FBO)                           \
  GL(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT, 0, 0, TAVIK_FBO)                           \
  GL(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT, 0, 0, TAVIK_FBO)                 \
  GL(PFNGLFRAMEBUFFERTEXTURE3DEXTPROC, glFramebufferTexture3DEXT, 0, 0, TAVIK_FBO)                 \
  GL(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT, 0, 0, TAVIK_FBO)           \
  GL(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT, 0, 0, TAVIK_FBO)                     \
  GL(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT, 0, 0, TAVIK_FBO)             \
  GL(PFNGLGENERATEMIPMAPEXTPROC, glGenerateMipmapEXT, 0, 0, TAVIK_FBO)                             \
  GL(PFNGLBLITFRAMEBUFFEREXTPROC, glBlitFramebufferEXT, 0, 0, "GL_EXT_framebuffer_blit")           \
  GL(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT, 0, 0, TAVIK_FBO)                         \
  GL(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT, 0, 0, TAVIK_FBO)                         \
  GL(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT, 0, 0, TAVIK_FBO)                   \
  GL(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC, glRenderbufferStorageMultisampleEXT, 0, 0,        \
     "GL_EXT_framebuffer_multisample")                                                             \
  GL(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT, 0, 0, TAVIK_FBO)                   \
  GL(PFNGLDRAWBUFFERSARBPROC, glDrawBuffersARB, 0, 0, "GL_ARB_draw_buffers")                       \
  /* multitexture */                                                                               \
  GL(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB, 0, 0, TAVIK_MULTITEXTURE)                      \
  GL(PFNGLMULTITEXCOORD2IARBPROC, glMultiTexCoord2iARB, 0, 0, TAVIK_MULTITEXTURE)                  \
  GL(PFNGLMULTITEXCOORD3IARBPROC, glMultiTexCoord3iARB, 0, 0, TAVIK_MULTITEXTURE)                  \
  GL(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB, 0, 0, TAVIK_MULTITEXTURE)                  \
  GL(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB, 0, 0, TAVIK_MULTITEXTURE)          \
  /* 3D textures, blending */                                                                      \
  GL(PFNGLTEXIMAGE3DEXTPROC, glTexImage3DEXT, 0, 0, "GL_EXT_texture3D")                            \
  GL(PFNGLCOPYTEXSUBIMAGE3DEXTPROC, glCopyTexSubImage3DEXT, 0, 0, "GL_EXT_copy_texture")           \
  GL(PFNGLBLENDFUNCSEPARATEEXTPROC, glBlendFuncSeparateEXT, 0, 0, "GL_EXT_blend_func_separate")    \
  GL(PFNGLBLENDCOLOREXTPROC, glBlendColorEXT, 0, 0, "GL_EXT_blend_color")                          \
  /* swap control */                                                                               \
  WGL(PFNWGLSWAPINTERVALEXTPROC, wglSwapIntervalEXT)                                               \
  /* the commands of OpenGL 1.2 to 4.6 */                                                          \
  TAVIK_CORE_ENTRIES(GL, WGL)                                                                      \
  /* the commands of the extensions */                                                             \
  TAVIK_EXTENSION_ENTRIES(GL, WGL)
