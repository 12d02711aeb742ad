// The core forwarders on a classic WGL context that the host makes itself: state set through
// the native and read back through GL, pixels drawn through the natives and read back, and
// the Java long carrying a pointer. Under the i686 DLL every call also proves the stdcall
// argument sizes of the export against the JNI header (a wrong size corrupts the stack).
#include "tests/wine/host.h"

#include <cmath>
#include <cstring>

namespace wine_test {
namespace {

GLint getInt(GLenum pname) {
    GLint value[4] = {};
    glGetIntegerv(pname, value);
    return value[0];
}

GLfloat getFloat(GLenum pname, int index = 0) {
    GLfloat values[16] = {};
    glGetFloatv(pname, values);
    return values[index];
}

GLdouble getDouble(GLenum pname, int index = 0) {
    GLdouble values[16] = {};
    glGetDoublev(pname, values);
    return values[index];
}

void* getPointer(GLenum pname) {
    void* pointer = nullptr;
    glGetPointerv(pname, &pointer);
    return pointer;
}

jlong longOf(const void* pointer) { return static_cast<jlong>(reinterpret_cast<std::intptr_t>(pointer)); }

struct Row {
    const char* name;
    void (*run)(Host& host);
};

// Each row sets state through natives and reads it back through GL directly.
const Row stateRows[] = {
    {"glEnable/glDisable", [](Host& host) {
         CALL(glEnable, GL_BLEND);
         EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
         CALL(glDisable, GL_BLEND);
         EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
     }},
    {"glHint", [](Host& host) {
         CALL(glHint, GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
         EXPECT_EQ(getInt(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
     }},
    {"glShadeModel", [](Host& host) {
         CALL(glShadeModel, GL_FLAT);
         EXPECT_EQ(getInt(GL_SHADE_MODEL), GL_FLAT);
     }},
    {"glCullFace", [](Host& host) {
         CALL(glCullFace, GL_FRONT);
         EXPECT_EQ(getInt(GL_CULL_FACE_MODE), GL_FRONT);
     }},
    {"glPolygonMode", [](Host& host) {
         CALL(glPolygonMode, GL_FRONT_AND_BACK, GL_LINE);
         GLint modes[2] = {};
         glGetIntegerv(GL_POLYGON_MODE, modes);
         EXPECT_EQ(modes[0], GL_LINE);
         EXPECT_EQ(modes[1], GL_LINE);
         CALL(glPolygonMode, GL_FRONT_AND_BACK, GL_FILL);
     }},
    {"glPointSize/glLineWidth", [](Host& host) {
         CALL(glPointSize, 4.5f);
         EXPECT_EQ(getFloat(GL_POINT_SIZE), 4.5f);
         CALL(glLineWidth, 3.0f);
         EXPECT_EQ(getFloat(GL_LINE_WIDTH), 3.0f);
     }},
    {"glPushAttrib/glPopAttrib", [](Host& host) {
         CALL(glPushAttrib, GL_ENABLE_BIT);
         glEnable(GL_FOG);
         CALL(glPopAttrib);
         EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);
     }},
    {"glClearColor", [](Host& host) {
         CALL(glClearColor, 0.25f, 0.5f, 0.75f, 1.0f);
         EXPECT_EQ(getFloat(GL_COLOR_CLEAR_VALUE, 0), 0.25f);
         EXPECT_EQ(getFloat(GL_COLOR_CLEAR_VALUE, 1), 0.5f);
         EXPECT_EQ(getFloat(GL_COLOR_CLEAR_VALUE, 2), 0.75f);
         EXPECT_EQ(getFloat(GL_COLOR_CLEAR_VALUE, 3), 1.0f);
     }},
    {"glClearDepth (float widened to double)", [](Host& host) {
         CALL(glClearDepth, 0.375f);
         EXPECT_EQ(getDouble(GL_DEPTH_CLEAR_VALUE), 0.375);
     }},
    {"glColorMask (booleans)", [](Host& host) {
         CALL(glColorMask, JNI_TRUE, JNI_FALSE, JNI_TRUE, JNI_FALSE);
         GLboolean mask[4] = {};
         glGetBooleanv(GL_COLOR_WRITEMASK, mask);
         EXPECT_EQ(mask[0], GL_TRUE);
         EXPECT_EQ(mask[1], GL_FALSE);
         EXPECT_EQ(mask[2], GL_TRUE);
         EXPECT_EQ(mask[3], GL_FALSE);
         CALL(glColorMask, JNI_TRUE, JNI_TRUE, JNI_TRUE, JNI_TRUE);
     }},
    {"glDepthMask/glDepthFunc", [](Host& host) {
         CALL(glDepthMask, JNI_FALSE);
         GLboolean mask = GL_TRUE;
         glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
         EXPECT_EQ(mask, GL_FALSE);
         CALL(glDepthMask, JNI_TRUE);
         CALL(glDepthFunc, GL_GEQUAL);
         EXPECT_EQ(getInt(GL_DEPTH_FUNC), GL_GEQUAL);
     }},
    {"glDepthRange (floats widened to doubles)", [](Host& host) {
         CALL(glDepthRange, 0.25f, 0.75f);
         EXPECT_EQ(getDouble(GL_DEPTH_RANGE, 0), 0.25);
         EXPECT_EQ(getDouble(GL_DEPTH_RANGE, 1), 0.75);
         CALL(glDepthRange, 0.f, 1.f);
     }},
    {"glAlphaFunc", [](Host& host) {
         CALL(glAlphaFunc, GL_GREATER, 0.5f);
         EXPECT_EQ(getInt(GL_ALPHA_TEST_FUNC), GL_GREATER);
         EXPECT_EQ(getFloat(GL_ALPHA_TEST_REF), 0.5f);
     }},
    {"glBlendFunc", [](Host& host) {
         CALL(glBlendFunc, GL_SRC_ALPHA, GL_ONE);
         EXPECT_EQ(getInt(GL_BLEND_SRC), GL_SRC_ALPHA);
         EXPECT_EQ(getInt(GL_BLEND_DST), GL_ONE);
     }},
    {"glStencilFunc/glStencilOp", [](Host& host) {
         CALL(glStencilFunc, GL_EQUAL, 5, 0x0F);
         EXPECT_EQ(getInt(GL_STENCIL_FUNC), GL_EQUAL);
         EXPECT_EQ(getInt(GL_STENCIL_REF), 5);
         EXPECT_EQ(getInt(GL_STENCIL_VALUE_MASK), 0x0F);
         CALL(glStencilOp, GL_KEEP, GL_INCR, GL_DECR);
         EXPECT_EQ(getInt(GL_STENCIL_FAIL), GL_KEEP);
         EXPECT_EQ(getInt(GL_STENCIL_PASS_DEPTH_FAIL), GL_INCR);
         EXPECT_EQ(getInt(GL_STENCIL_PASS_DEPTH_PASS), GL_DECR);
     }},
    {"glDrawBuffer/glReadBuffer", [](Host& host) {
         CALL(glDrawBuffer, GL_FRONT);
         EXPECT_EQ(getInt(GL_DRAW_BUFFER), GL_FRONT);
         CALL(glReadBuffer, GL_FRONT);
         EXPECT_EQ(getInt(GL_READ_BUFFER), GL_FRONT);
         CALL(glDrawBuffer, GL_BACK);
         CALL(glReadBuffer, GL_BACK);
     }},
    {"glScissor/glViewport", [](Host& host) {
         CALL(glScissor, 1, 2, 3, 4);
         GLint box[4] = {};
         glGetIntegerv(GL_SCISSOR_BOX, box);
         EXPECT(box[0] == 1 && box[1] == 2 && box[2] == 3 && box[3] == 4);
         CALL(glViewport, 5, 6, 7, 8);
         glGetIntegerv(GL_VIEWPORT, box);
         EXPECT(box[0] == 5 && box[1] == 6 && box[2] == 7 && box[3] == 8);
     }},
    {"matrices: glTranslatef/glRotatef/glScalef", [](Host& host) {
         CALL(glMatrixMode, GL_MODELVIEW);
         CALL(glLoadIdentity);
         CALL(glTranslatef, 1.f, 2.f, 3.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 12), 1.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 13), 2.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 14), 3.f);
         CALL(glLoadIdentity);
         CALL(glScalef, 2.f, 3.f, 4.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 0), 2.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 5), 3.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 10), 4.f);
         CALL(glLoadIdentity);
         CALL(glRotatef, 90.f, 0.f, 0.f, 1.f);  // x axis onto y
         EXPECT(std::fabs(getFloat(GL_MODELVIEW_MATRIX, 1) - 1.f) < 1e-6f);
         CALL(glLoadIdentity);
     }},
    {"matrices: glPushMatrix/glPopMatrix", [](Host& host) {
         CALL(glMatrixMode, GL_MODELVIEW);
         CALL(glPushMatrix);
         EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), 2);
         CALL(glPopMatrix);
         EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), 1);
     }},
    {"matrices: glOrtho/glFrustum (six doubles)", [](Host& host) {
         CALL(glMatrixMode, GL_PROJECTION);
         CALL(glLoadIdentity);
         CALL(glOrtho, 0.0, 2.0, 0.0, 4.0, -1.0, 1.0);
         EXPECT_EQ(getDouble(GL_PROJECTION_MATRIX, 0), 1.0);
         EXPECT_EQ(getDouble(GL_PROJECTION_MATRIX, 5), 0.5);
         EXPECT_EQ(getDouble(GL_PROJECTION_MATRIX, 12), -1.0);
         CALL(glLoadIdentity);
         CALL(glFrustum, -1.0, 1.0, -1.0, 1.0, 1.0, 3.0);
         EXPECT_EQ(getDouble(GL_PROJECTION_MATRIX, 10), -2.0);  // -(f+n)/(f-n)
         EXPECT_EQ(getDouble(GL_PROJECTION_MATRIX, 11), -1.0);
         CALL(glLoadIdentity);
         CALL(glMatrixMode, GL_MODELVIEW);
     }},
    {"current colour: glColor3f/glColor4f", [](Host& host) {
         CALL(glColor3f, 0.25f, 0.5f, 0.75f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 2), 0.75f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 3), 1.f);
         CALL(glColor4f, 1.f, 0.f, 0.5f, 0.25f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 0), 1.f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 3), 0.25f);
     }},
    {"current colour: glColor3ub/glColor4ub (bytes read unsigned)", [](Host& host) {
         CALL(glColor4ub, static_cast<jbyte>(-1), static_cast<jbyte>(-128), 0, 127);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 0), 1.f);
         EXPECT(std::fabs(getFloat(GL_CURRENT_COLOR, 1) - 128.f / 255.f) < 1e-6f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 2), 0.f);
         EXPECT(std::fabs(getFloat(GL_CURRENT_COLOR, 3) - 127.f / 255.f) < 1e-6f);
         CALL(glColor3ub, static_cast<jbyte>(-1), 0, static_cast<jbyte>(-1));
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 0), 1.f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 2), 1.f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 3), 1.f);
     }},
    {"glNormal3f", [](Host& host) {
         CALL(glNormal3f, 0.f, 1.f, 0.5f);
         EXPECT_EQ(getFloat(GL_CURRENT_NORMAL, 1), 1.f);
         EXPECT_EQ(getFloat(GL_CURRENT_NORMAL, 2), 0.5f);
     }},
    {"glTexCoord2f/2i/3f/3i", [](Host& host) {
         CALL(glTexCoord2f, 0.5f, 0.25f);
         EXPECT_EQ(getFloat(GL_CURRENT_TEXTURE_COORDS, 1), 0.25f);
         CALL(glTexCoord2i, 3, 4);
         EXPECT_EQ(getFloat(GL_CURRENT_TEXTURE_COORDS, 0), 3.f);
         EXPECT_EQ(getFloat(GL_CURRENT_TEXTURE_COORDS, 2), 0.f);
         CALL(glTexCoord3f, 0.5f, 0.25f, 0.125f);
         EXPECT_EQ(getFloat(GL_CURRENT_TEXTURE_COORDS, 2), 0.125f);
         CALL(glTexCoord3i, 5, 6, 7);
         EXPECT_EQ(getFloat(GL_CURRENT_TEXTURE_COORDS, 2), 7.f);
     }},
    {"glRasterPos2i", [](Host& host) {
         glMatrixMode(GL_PROJECTION);
         glLoadIdentity();
         glOrtho(0, 64, 0, 64, -1, 1);
         glViewport(0, 0, 64, 64);
         CALL(glRasterPos2i, 3, 4);
         EXPECT_EQ(getFloat(GL_CURRENT_RASTER_POSITION, 0), 3.f);
         EXPECT_EQ(getFloat(GL_CURRENT_RASTER_POSITION, 1), 4.f);
         glLoadIdentity();
         glMatrixMode(GL_MODELVIEW);
     }},
    {"display lists", [](Host& host) {
         const jint list = CALL(glGenLists, 2);
         EXPECT(list != 0 && glIsList(list));
         CALL(glNewList, list, GL_COMPILE);
         glColor3f(0.f, 0.5f, 0.f);
         CALL(glEndList);
         glColor3f(1.f, 1.f, 1.f);
         CALL(glCallList, list);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 0), 0.f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 1), 0.5f);
         CALL(glDeleteLists, list, 2);
         EXPECT_EQ(glIsList(list), GL_FALSE);
     }},
    {"glEnableClientState/glDisableClientState", [](Host& host) {
         CALL(glEnableClientState, GL_NORMAL_ARRAY);
         EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), GL_TRUE);
         CALL(glDisableClientState, GL_NORMAL_ARRAY);
         EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), GL_FALSE);
     }},
    {"glLightf/glColorMaterial", [](Host& host) {
         CALL(glLightf, GL_LIGHT0, GL_SPOT_EXPONENT, 7.f);
         GLfloat exponent = 0;
         glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exponent);
         EXPECT_EQ(exponent, 7.f);
         CALL(glColorMaterial, GL_FRONT, GL_AMBIENT);
         EXPECT_EQ(getInt(GL_COLOR_MATERIAL_FACE), GL_FRONT);
         EXPECT_EQ(getInt(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT);
     }},
    {"glFogf/glFogi", [](Host& host) {
         CALL(glFogf, GL_FOG_DENSITY, 0.5f);
         EXPECT_EQ(getFloat(GL_FOG_DENSITY), 0.5f);
         CALL(glFogi, GL_FOG_MODE, GL_EXP2);
         EXPECT_EQ(getInt(GL_FOG_MODE), GL_EXP2);
     }},
    {"textures: glBindTexture/glTexParameteri/f", [](Host& host) {
         CALL(glBindTexture, GL_TEXTURE_2D, 7);
         EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), 7);
         CALL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
         GLint filter = 0;
         glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
         EXPECT_EQ(filter, GL_NEAREST);
         CALL(glTexParameterf, GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, 0.5f);
         GLfloat priority = 0;
         glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, &priority);
         EXPECT_EQ(priority, 0.5f);
         CALL(glBindTexture, GL_TEXTURE_2D, 0);
     }},
    {"textures: glTexEnvi/glTexEnvf/glTexGeni", [](Host& host) {
         CALL(glTexEnvi, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
         GLint mode = 0;
         glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
         EXPECT_EQ(mode, GL_REPLACE);
         CALL(glTexEnvf, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<jfloat>(GL_MODULATE));
         glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
         EXPECT_EQ(mode, GL_MODULATE);
         CALL(glTexGeni, GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
         GLint gen = 0;
         glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &gen);
         EXPECT_EQ(gen, GL_SPHERE_MAP);
     }},
    {"textures: glCopyTexImage2D/glCopyTexSubImage2D/glGetTexLevelParameter", [](Host& host) {
         GLuint texture = 0;
         glGenTextures(1, &texture);
         glBindTexture(GL_TEXTURE_2D, texture);
         CALL(glCopyTexImage2D, GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 8, 4, 0);
         EXPECT_EQ(CALL(glGetTexLevelParameteriv, GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 8);
         EXPECT_EQ(CALL(glGetTexLevelParameterfv, GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 4.f);
         CALL(glCopyTexSubImage2D, GL_TEXTURE_2D, 0, 1, 1, 0, 0, 2, 2);
         EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
         // A GL error writes no value: the natives answer 0, and the error stays for glGetError.
         EXPECT_EQ(CALL(glGetTexLevelParameteriv, GL_TEXTURE_2D, 0, 0x7fff), 0);
         EXPECT_EQ(CALL(glGetError), GL_INVALID_ENUM);
         EXPECT_EQ(CALL(glGetTexLevelParameterfv, GL_TEXTURE_2D, 0, 0x7fff), 0.f);
         EXPECT_EQ(CALL(glGetError), GL_INVALID_ENUM);
         glBindTexture(GL_TEXTURE_2D, 0);
         glDeleteTextures(1, &texture);
     }},
    {"glPixelStorei/glPixelTransferf/glPixelZoom", [](Host& host) {
         CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 2);
         EXPECT_EQ(getInt(GL_UNPACK_ALIGNMENT), 2);
         CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 4);
         CALL(glPixelTransferf, GL_RED_SCALE, 0.5f);
         EXPECT_EQ(getFloat(GL_RED_SCALE), 0.5f);
         CALL(glPixelTransferf, GL_RED_SCALE, 1.f);
         CALL(glPixelZoom, 2.f, 3.f);
         EXPECT_EQ(getFloat(GL_ZOOM_X), 2.f);
         EXPECT_EQ(getFloat(GL_ZOOM_Y), 3.f);
         CALL(glPixelZoom, 1.f, 1.f);
     }},
    {"errors stay in GL for glGetError; glFlush/glFinish", [](Host& host) {
         CALL(glEnable, 0x7fff);
         CALL(glFlush);
         CALL(glFinish);
         EXPECT_EQ(CALL(glGetError), GL_INVALID_ENUM);
         EXPECT_EQ(CALL(glGetError), GL_NO_ERROR);
     }},
};

void coreState(Host& host) {
    ClassicContext gl;
    if (!EXPECT(gl.ok())) return;
    for (const Row& row : stateRows) {
        host.row(row.name);
        row.run(host);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

constexpr std::uint32_t red = 0xff0000ff, green = 0xff00ff00, blue = 0xffff0000;

// Immediate mode, vertex arrays, display lists and pixel copies drawn through the natives
// into the back buffer of a 64x64 window, read back through GL.
void coreDrawing(Host& host) {
    ClassicContext gl;
    if (!EXPECT(gl.ok())) return;
    CALL(glViewport, 0, 0, 64, 64);
    CALL(glMatrixMode, GL_PROJECTION);
    CALL(glLoadIdentity);
    CALL(glOrtho, 0.0, 64.0, 0.0, 64.0, -1.0, 1.0);
    CALL(glMatrixMode, GL_MODELVIEW);
    CALL(glLoadIdentity);

    host.row("glClear");
    CALL(glClearColor, 0.f, 0.f, 1.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(readPixel(5, 5), blue);

    host.row("glBegin/glVertex2f/glEnd");
    CALL(glColor3f, 1.f, 0.f, 0.f);
    CALL(glBegin, GL_QUADS);
    CALL(glVertex2f, 0.f, 0.f);
    CALL(glVertex2f, 32.f, 0.f);
    CALL(glVertex2f, 32.f, 32.f);
    CALL(glVertex2f, 0.f, 32.f);
    CALL(glEnd);
    EXPECT_EQ(readPixel(10, 10), red);
    EXPECT_EQ(readPixel(40, 40), blue);

    host.row("glVertex2i/glVertex3f/glColor4ub");
    CALL(glColor4ub, 0, static_cast<jbyte>(255), 0, static_cast<jbyte>(255));
    CALL(glBegin, GL_TRIANGLES);
    CALL(glVertex2i, 32, 32);
    CALL(glVertex2i, 64, 32);
    CALL(glVertex3f, 64.f, 64.f, 0.f);
    CALL(glEnd);
    EXPECT_EQ(readPixel(60, 40), green);
    EXPECT_EQ(readPixel(34, 60), blue);

    host.row("glVertexPointer/glDrawArrays");
    static const GLfloat strip[] = {32, 0, 64, 0, 32, 16, 64, 16};
    CALL(glColor3f, 1.f, 1.f, 0.f);
    CALL(glEnableClientState, GL_VERTEX_ARRAY);
    CALL(glVertexPointer, 2, GL_FLOAT, 0, longOf(strip));
    CALL(glDrawArrays, GL_TRIANGLE_STRIP, 0, 4);
    EXPECT_EQ(readPixel(48, 8), 0xff00ffffu);

    host.row("glColorPointer/glDrawElements");
    static const GLfloat quad[] = {0, 32, 16, 32, 16, 48, 0, 48};
    static const GLubyte colors[] = {255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255};
    static const GLushort indices[] = {0, 1, 2, 0, 2, 3};
    CALL(glEnableClientState, GL_COLOR_ARRAY);
    CALL(glColorPointer, 3, GL_UNSIGNED_BYTE, 0, longOf(colors));
    CALL(glVertexPointer, 2, GL_FLOAT, 0, longOf(quad));
    CALL(glDrawElements, GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, longOf(indices));
    EXPECT_EQ(readPixel(8, 40), 0xffff00ffu);
    CALL(glDisableClientState, GL_COLOR_ARRAY);
    CALL(glDisableClientState, GL_VERTEX_ARRAY);

    host.row("glRasterPos2i/glCopyPixels");
    CALL(glRasterPos2i, 16, 48);
    CALL(glCopyPixels, 0, 0, 8, 8, GL_COLOR);  // red corner to (16..24, 48..56)
    EXPECT_EQ(readPixel(20, 52), red);
    EXPECT_EQ(readPixel(26, 52), blue);

    host.row("glScissor with GL_SCISSOR_TEST");
    CALL(glEnable, GL_SCISSOR_TEST);
    CALL(glScissor, 0, 60, 4, 4);
    CALL(glClearColor, 0.f, 1.f, 0.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glDisable, GL_SCISSOR_TEST);
    EXPECT_EQ(readPixel(1, 62), green);
    EXPECT_EQ(readPixel(6, 62), blue);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A client pointer travels in a Java long. With 32-bit pointers the native takes the long's
// low 32 bits and ignores the rest, so a Java long holding an address at or above 2^31
// sign-extended (high bits all set), or junk in the high half, still gives GL the address;
// with 64-bit pointers the whole long is the address. GL keeps a vertex-array pointer without
// reading it, so glGetPointerv shows exactly what arrived.
void pointersInLongs(Host& host) {
    ClassicContext gl;
    if (!EXPECT(gl.ok())) return;
    struct Case {
        const char* name;
        std::uint64_t javaLong;
        std::uintptr_t address;
    };
#ifdef _WIN64
    const Case cases[] = {
        {"small address", 0x1230, 0x1230},
        {"address above 2^32", 0x00007ffe12345670ull, 0x00007ffe12345670ull},
        {"the whole long is the address", 0xffffffff80001230ull, 0xffffffff80001230ull},
    };
#else
    const Case cases[] = {
        {"small address", 0x1230, 0x1230},
        {"address 2^31 + 16, sign-extended", 0xffffffff80000010ull, 0x80000010u},
        {"address 0xfffffff0, sign-extended", 0xfffffffffffffff0ull, 0xfffffff0u},
        {"junk in the high half is ignored", 0x1234567800004560ull, 0x00004560u},
        {"address 2^31 zero-extended", 0x0000000080000000ull, 0x80000000u},
    };
#endif
    for (const Case& c : cases) {
        const jlong value = static_cast<jlong>(c.javaLong);
        host.row(format("%s: glVertexPointer", c.name));
        CALL(glVertexPointer, 3, GL_FLOAT, 0, value);
        EXPECT_EQ(getPointer(GL_VERTEX_ARRAY_POINTER), reinterpret_cast<void*>(c.address));
        host.row(format("%s: glNormalPointer", c.name));
        CALL(glNormalPointer, GL_FLOAT, 0, value);
        EXPECT_EQ(getPointer(GL_NORMAL_ARRAY_POINTER), reinterpret_cast<void*>(c.address));
        host.row(format("%s: glColorPointer", c.name));
        CALL(glColorPointer, 4, GL_FLOAT, 0, value);
        EXPECT_EQ(getPointer(GL_COLOR_ARRAY_POINTER), reinterpret_cast<void*>(c.address));
        host.row(format("%s: glTexCoordPointer", c.name));
        CALL(glTexCoordPointer, 2, GL_FLOAT, 0, value);
        EXPECT_EQ(getPointer(GL_TEXTURE_COORD_ARRAY_POINTER), reinterpret_cast<void*>(c.address));
    }
    host.row("the other arguments of the pointer natives");
    CALL(glVertexPointer, 4, GL_SHORT, 24, 0);
    EXPECT_EQ(getInt(GL_VERTEX_ARRAY_SIZE), 4);
    EXPECT_EQ(getInt(GL_VERTEX_ARRAY_TYPE), GL_SHORT);
    EXPECT_EQ(getInt(GL_VERTEX_ARRAY_STRIDE), 24);
    CALL(glTexCoordPointer, 3, GL_DOUBLE, 40, 0);
    EXPECT_EQ(getInt(GL_TEXTURE_COORD_ARRAY_SIZE), 3);
    EXPECT_EQ(getInt(GL_TEXTURE_COORD_ARRAY_TYPE), GL_DOUBLE);
    EXPECT_EQ(getInt(GL_TEXTURE_COORD_ARRAY_STRIDE), 40);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

const Scenario scenarios[] = {
    {"core.state", coreState},
    {"core.drawing", coreDrawing},
    {"core.pointers-in-longs", pointersInLongs},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
