// The core forwarders on a classic WGL context that the host makes itself: state set through
// the native and read back through GL, pixels drawn through the natives and read back, and
// the Java long carrying a pointer. Under the i686 DLL every call also proves the stdcall
// argument sizes of the export against the JNI header (a wrong size corrupts the stack).
#include "tests/wine/host.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace wine_test {
namespace {

// The buffer holds four values because some state writes more than one, such as two for
// GL_POLYGON_MODE or four for a box; the caller gets the first. A pname with more than four
// values, such as a matrix, must not be read this way.
GLint getInt(GLenum pname) {
    GLint value[4] = {};
    glGetIntegerv(pname, value);
    return value[0];
}

// Sixteen slots fit a whole matrix, and index picks one value out of it. GL returns matrices
// column by column, so 12, 13 and 14 are the translation. If GL refuses the pname the result is 0
// and the error stays pending.
GLfloat getFloat(GLenum pname, int index = 0) {
    GLfloat values[16] = {};
    glGetFloatv(pname, values);
    return values[index];
}

// Used for depth state, which GL specifies in doubles. The test values are sums of powers of two,
// so they pass from float to double unchanged and can be compared with ==.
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

// Goes through the signed intptr_t, so with 32-bit pointers an address with its top bit set is
// sign-extended: 0x80000010 becomes 0xffffffff80000010. With 64-bit pointers the bits are
// unchanged.
jlong longOf(const void* pointer) { return static_cast<jlong>(reinterpret_cast<std::intptr_t>(pointer)); }

// The first values of a GL state, each compared with what is expected (within tolerance).
void expectFloats(const char* file, int line, GLenum pname, std::initializer_list<double> expected,
                  double tolerance) {
    // Sized for a matrix, the longest state compared here. A shorter list checks the leading
    // values and leaves the rest alone; a list of more than 16 would run past the end.
    GLdouble values[16] = {};
    glGetDoublev(pname, values);
    int i = 0;
    for (double e : expected) {
        if (std::fabs(values[i] - e) > tolerance)
            fail(file, line, format("value %d of 0x%04x is %.9g, expected %.9g", i, pname, values[i], e));
        ++i;
    }
}
// A macro rather than a plain call, so that a failure names the line of the row and not this
// helper. Zero tolerance suits values that a float holds exactly, such as 0.375 or -6.
#define EXPECT_FLOATS(pname, ...) expectFloats(__FILE__, __LINE__, pname, {__VA_ARGS__}, 0.0)
// For results that are rounded on the way, such as 128/255 or 48/49, where float and double differ
// in the last digits.
#define EXPECT_NEAR_FLOATS(pname, ...) expectFloats(__FILE__, __LINE__, pname, {__VA_ARGS__}, 1e-6)

GLboolean getBoolean(GLenum pname, int index = 0) {
    GLboolean values[4] = {};
    glGetBooleanv(pname, values);
    return values[index];
}

// The texel at (x, y) of a level of the bound 2D texture as 0xAABBGGRR; 0 outside it.
std::uint32_t texel(GLint level, int x, int y) {
    // A level with no image reports a size of 0 by 0, so the range test below turns away all
    // coordinates and glGetTexImage is not reached with an empty buffer.
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height);
    // Rows of four-byte texels are multiples of 4 already, so this alignment adds no padding and
    // the index y * width + x holds. It is also GL's default, so leaving it set changes nothing
    // for later rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels[static_cast<std::size_t>(y) * width + x];
}

// GL writes the bytes in the order R, G, B, A, and a little-endian read puts R lowest: opaque red
// is ff 00 00 ff in memory and 0xff0000ff as a number.
constexpr std::uint32_t red = 0xff0000ff, green = 0xff00ff00, blue = 0xffff0000;

// Clears the draw buffer to red, then one pixel at (x, y) to blue, with GL directly.
void markedFrame(int x, int y) {
    glClearColor(1.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear respects the scissor box, so the second clear touches just the 1 by 1 box. The test
    // must go off again afterwards, or later clears and draws would be cut to that pixel. The
    // clear colour is left blue.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    glClearColor(0.f, 0.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Fills the stack below the caller with a pattern, so that a variable of a native called next
// that nothing sets holds the pattern rather than a chance 0.
__attribute__((noinline)) void dirtyStack() {
    // volatile keeps the stores, which an optimiser could otherwise drop because nothing reads
    // them. noinline gives the array a frame of its own, released on return, so the next call's
    // frame lies over the pattern. An int left unset there would read 0x5a5a5a5a, far from 0.
    volatile unsigned char bytes[4096];
    for (volatile unsigned char& b : bytes)
        b = 0x5a;
}

// One named check. The lambdas in the table capture nothing, so they convert to a plain function
// pointer.
struct Row {
    const char* name;
    void (*run)(Host& host);
};

// Each row sets state through natives and reads it back through GL directly.
const Row stateRows[] = {
    {"glEnable/glDisable",
     [](Host& host) {
         CALL(glEnable, GL_BLEND);
         EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
         CALL(glDisable, GL_BLEND);
         EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
     }},
    {"glHint",
     [](Host& host) {
         // Like most values in this table, GL_NICEST differs from GL's initial value
         // (GL_DONT_CARE), so a native that did nothing would fail.
         CALL(glHint, GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
         EXPECT_EQ(getInt(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
     }},
    {"glShadeModel",
     [](Host& host) {
         CALL(glShadeModel, GL_FLAT);
         EXPECT_EQ(getInt(GL_SHADE_MODEL), GL_FLAT);
     }},
    {"glCullFace",
     [](Host& host) {
         CALL(glCullFace, GL_FRONT);
         EXPECT_EQ(getInt(GL_CULL_FACE_MODE), GL_FRONT);
     }},
    {"glPolygonMode",
     [](Host& host) {
         // Setting the back face alone shows that the face argument arrives: the front must still
         // be GL_FILL.
         CALL(glPolygonMode, GL_BACK, GL_POINT);
         GLint modes[2] = {};
         glGetIntegerv(GL_POLYGON_MODE, modes);
         EXPECT_EQ(modes[0], GL_FILL);
         EXPECT_EQ(modes[1], GL_POINT);
         // The rows share one context, so a mode that could affect later drawing is put back.
         CALL(glPolygonMode, GL_FRONT_AND_BACK, GL_FILL);
     }},
    {"glPointSize/glLineWidth",
     [](Host& host) {
         CALL(glPointSize, 4.5f);
         EXPECT_EQ(getFloat(GL_POINT_SIZE), 4.5f);
         CALL(glLineWidth, 3.0f);
         EXPECT_EQ(getFloat(GL_LINE_WIDTH), 3.0f);
     }},
    {"glPushAttrib/glPopAttrib",
     [](Host& host) {
         CALL(glPushAttrib, GL_ENABLE_BIT);
         // Fog is switched on with GL directly between the two natives. It goes off again just if
         // the push saved the enable bits and the pop restored them; if either call did nothing,
         // fog would stay on.
         glEnable(GL_FOG);
         CALL(glPopAttrib);
         EXPECT_EQ(glIsEnabled(GL_FOG), GL_FALSE);
     }},
    {"glClearColor",
     [](Host& host) {
         // Four different values, so two swapped channels would show.
         CALL(glClearColor, 0.25f, 0.5f, 0.75f, 0.125f);
         EXPECT_FLOATS(GL_COLOR_CLEAR_VALUE, 0.25, 0.5, 0.75, 0.125);
     }},
    {"glClearDepth (float widened to double)",
     [](Host& host) {
         CALL(glClearDepth, 0.375f);
         EXPECT_EQ(getDouble(GL_DEPTH_CLEAR_VALUE), 0.375);
     }},
    {"glColorMask (booleans: each channel alone on, then alone off)",
     [](Host& host) {
         // Eight calls in all: 1000, 0100, 0010, 0001, then 0111, 1011, 1101, 1110. With one
         // channel differing from the rest, a swapped or dropped argument shows up at its own
         // position.
         for (const jboolean alone : {JNI_TRUE, JNI_FALSE}) {
             for (int channel = 0; channel < 4; ++channel) {
                 jboolean mask[4];
                 for (int i = 0; i < 4; ++i)
                     mask[i] = i == channel ? alone : !alone;
                 CALL(glColorMask, mask[0], mask[1], mask[2], mask[3]);
                 for (int i = 0; i < 4; ++i)
                     if (getBoolean(GL_COLOR_WRITEMASK, i) != mask[i])
                         fail(__FILE__, __LINE__,
                              format("channel %d of glColorMask(%d, %d, %d, %d) is %d", i, mask[0], mask[1],
                                     mask[2], mask[3], getBoolean(GL_COLOR_WRITEMASK, i)));
             }
         }
         // All channels must be writable again, because the texture rows further down clear the
         // frame and compare full colours.
         CALL(glColorMask, JNI_TRUE, JNI_TRUE, JNI_TRUE, JNI_TRUE);
     }},
    {"glDepthMask (both ways)/glDepthFunc",
     [](Host& host) {
         CALL(glDepthMask, JNI_FALSE);
         EXPECT_EQ(getBoolean(GL_DEPTH_WRITEMASK), GLboolean{GL_FALSE});
         CALL(glDepthMask, JNI_TRUE);
         EXPECT_EQ(getBoolean(GL_DEPTH_WRITEMASK), GLboolean{GL_TRUE});
         CALL(glDepthFunc, GL_GEQUAL);
         EXPECT_EQ(getInt(GL_DEPTH_FUNC), GL_GEQUAL);
     }},
    {"glDepthRange (floats widened to doubles)",
     [](Host& host) {
         CALL(glDepthRange, 0.25f, 0.75f);
         EXPECT_EQ(getDouble(GL_DEPTH_RANGE, 0), 0.25);
         EXPECT_EQ(getDouble(GL_DEPTH_RANGE, 1), 0.75);
         // Back to the default range, so that later rows map depth as usual.
         CALL(glDepthRange, 0.f, 1.f);
     }},
    {"glAlphaFunc",
     [](Host& host) {
         CALL(glAlphaFunc, GL_GREATER, 0.5f);
         EXPECT_EQ(getInt(GL_ALPHA_TEST_FUNC), GL_GREATER);
         EXPECT_EQ(getFloat(GL_ALPHA_TEST_REF), 0.5f);
     }},
    {"glBlendFunc",
     [](Host& host) {
         CALL(glBlendFunc, GL_SRC_ALPHA, GL_ONE);
         EXPECT_EQ(getInt(GL_BLEND_SRC), GL_SRC_ALPHA);
         EXPECT_EQ(getInt(GL_BLEND_DST), GL_ONE);
     }},
    {"glStencilFunc/glStencilOp",
     [](Host& host) {
         // The reference is clamped to what the stencil buffer can hold; 5 needs three bits. It
         // also differs from the mask 0x0F, so swapping the two would show.
         CALL(glStencilFunc, GL_EQUAL, 5, 0x0F);
         EXPECT_EQ(getInt(GL_STENCIL_FUNC), GL_EQUAL);
         EXPECT_EQ(getInt(GL_STENCIL_REF), 5);
         EXPECT_EQ(getInt(GL_STENCIL_VALUE_MASK), 0x0F);
         // A different operation for each of the three outcomes, so their order is checked as
         // well.
         CALL(glStencilOp, GL_INVERT, GL_INCR, GL_DECR);
         EXPECT_EQ(getInt(GL_STENCIL_FAIL), GL_INVERT);
         EXPECT_EQ(getInt(GL_STENCIL_PASS_DEPTH_FAIL), GL_INCR);
         EXPECT_EQ(getInt(GL_STENCIL_PASS_DEPTH_PASS), GL_DECR);
     }},
    {"glDrawBuffer/glReadBuffer",
     [](Host& host) {
         CALL(glDrawBuffer, GL_FRONT);
         EXPECT_EQ(getInt(GL_DRAW_BUFFER), GL_FRONT);
         CALL(glReadBuffer, GL_FRONT);
         EXPECT_EQ(getInt(GL_READ_BUFFER), GL_FRONT);
         // Both go back to GL_BACK. The copy rows below clear through the draw buffer and copy
         // from the read buffer, so the two have to name the same one.
         CALL(glDrawBuffer, GL_BACK);
         CALL(glReadBuffer, GL_BACK);
     }},
    {"glScissor/glViewport",
     [](Host& host) {
         CALL(glScissor, 1, 2, 3, 4);
         GLint box[4] = {};
         glGetIntegerv(GL_SCISSOR_BOX, box);
         EXPECT(box[0] == 1 && box[1] == 2 && box[2] == 3 && box[3] == 4);
         // This small viewport stays in force, which is why the glRasterPos2i row sets its own
         // before it relies on window coordinates.
         CALL(glViewport, 5, 6, 7, 8);
         glGetIntegerv(GL_VIEWPORT, box);
         EXPECT(box[0] == 5 && box[1] == 6 && box[2] == 7 && box[3] == 8);
     }},
    {"matrices: glTranslatef/glRotatef/glScalef",
     [](Host& host) {
         CALL(glMatrixMode, GL_MODELVIEW);
         CALL(glLoadIdentity);
         CALL(glTranslatef, 1.f, 2.f, 3.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 12), 1.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 13), 2.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 14), 3.f);
         // Transforms multiply onto the current matrix. Without a reset here the scale would be
         // combined with the translation above.
         CALL(glLoadIdentity);
         CALL(glScalef, 2.f, 3.f, 4.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 0), 2.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 5), 3.f);
         EXPECT_EQ(getFloat(GL_MODELVIEW_MATRIX, 10), 4.f);
         CALL(glLoadIdentity);
         CALL(glRotatef, 90.f, 2.f, 3.f, 6.f);  // a quarter turn about (2, 3, 6) / 7
         // The axis (2, 3, 6) has length 7, and a quarter turn has cosine 0 and sine 1. The first
         // column is then x*x = 4/49, x*y + z = 6/49 + 42/49 = 48/49 and x*z - y = 12/49 - 21/49 =
         // -9/49. As x, y and z all differ, a swapped axis argument changes the result.
         EXPECT_NEAR_FLOATS(GL_MODELVIEW_MATRIX, 4 / 49., 48 / 49., -9 / 49., 0, -36 / 49., 9 / 49., 32 / 49.,
                            0, 33 / 49., 4 / 49., 36 / 49., 0, 0, 0, 0, 1);
         CALL(glLoadIdentity);
     }},
    {"matrices: glPushMatrix/glPopMatrix",
     [](Host& host) {
         CALL(glMatrixMode, GL_MODELVIEW);
         CALL(glPushMatrix);
         // The stack starts with one matrix, so a push makes the depth 2. This counts on earlier
         // rows having left the modelview stack balanced.
         EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), 2);
         CALL(glPopMatrix);
         EXPECT_EQ(getInt(GL_MODELVIEW_STACK_DEPTH), 1);
     }},
    {"matrices: glOrtho/glFrustum (six doubles)",
     [](Host& host) {
         CALL(glMatrixMode, GL_PROJECTION);
         CALL(glLoadIdentity);
         // Each of the six values lands in its own place of the matrix.
         CALL(glOrtho, -1.0, 3.0, -2.0, 6.0, -5.0, 11.0);
         // The scales are 2/(3+1) = 0.5, 2/(6+2) = 0.25 and -2/(11+5) = -0.125. The offsets are
         // -(3-1)/4 = -0.5, -(6-2)/8 = -0.5 and -(11-5)/16 = -0.375, stored in the last column.
         EXPECT_NEAR_FLOATS(GL_PROJECTION_MATRIX, 0.5, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, -0.125, 0, -0.5, -0.5,
                            -0.375, 1);
         CALL(glLoadIdentity);
         CALL(glFrustum, -1.0, 3.0, -2.0, 6.0, 1.0, 9.0);
         // With near 1 and far 9: 2*1/4 = 0.5 and 2*1/8 = 0.25 on the diagonal, (3-1)/4 = 0.5 and
         // (6-2)/8 = 0.5 in the third column, then -(9+1)/8 = -1.25, and -2*9*1/8 = -2.25 in the
         // last column.
         EXPECT_NEAR_FLOATS(GL_PROJECTION_MATRIX, 0.5, 0, 0, 0, 0, 0.25, 0, 0, 0.5, 0.5, -1.25, -1, 0, 0,
                            -2.25, 0);
         CALL(glLoadIdentity);
         // The mode itself is shared state; it returns to the modelview matrix, which the
         // glRasterPos2i row leaves untouched and needs to be the identity.
         CALL(glMatrixMode, GL_MODELVIEW);
     }},
    {"current colour: glColor3f/glColor4f",
     [](Host& host) {
         // The four-component call comes first and leaves alpha at 0.25, so the three-component
         // call below can be seen to set alpha back to 1.
         CALL(glColor4f, 0.875f, 0.125f, 0.5f, 0.25f);
         EXPECT_FLOATS(GL_CURRENT_COLOR, 0.875, 0.125, 0.5, 0.25);
         CALL(glColor3f, 0.25f, 0.5f, 0.75f);
         EXPECT_FLOATS(GL_CURRENT_COLOR, 0.25, 0.5, 0.75, 1.0);
     }},
    {"current colour: glColor3ub/glColor4ub (bytes read unsigned)",
     [](Host& host) {
         // Java has no unsigned byte, so 255 travels as -1 and 128 as -128. GL must see 255/255 =
         // 1 and 128/255, about 0.502; a signed reading would make both negative.
         CALL(glColor4ub, static_cast<jbyte>(-1), static_cast<jbyte>(-128), 0, 127);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 0), 1.f);
         EXPECT(std::fabs(getFloat(GL_CURRENT_COLOR, 1) - 128.f / 255.f) < 1e-6f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 2), 0.f);
         EXPECT(std::fabs(getFloat(GL_CURRENT_COLOR, 3) - 127.f / 255.f) < 1e-6f);
         CALL(glColor3ub, static_cast<jbyte>(-128), 127, static_cast<jbyte>(-1));
         EXPECT_NEAR_FLOATS(GL_CURRENT_COLOR, 128 / 255., 127 / 255., 1.0, 1.0);
     }},
    {"glNormal3f",
     [](Host& host) {
         CALL(glNormal3f, 0.25f, -0.5f, 0.75f);
         EXPECT_FLOATS(GL_CURRENT_NORMAL, 0.25, -0.5, 0.75);
     }},
    {"glTexCoord2f/2i/3f/3i",
     [](Host& host) {
         // Coordinates that a call leaves out take their defaults, r = 0 and q = 1. The integer
         // forms are not normalised: 3 arrives as 3.0.
         CALL(glTexCoord2f, 0.75f, -0.25f);
         EXPECT_FLOATS(GL_CURRENT_TEXTURE_COORDS, 0.75, -0.25, 0.0, 1.0);
         CALL(glTexCoord2i, 3, -4);
         EXPECT_FLOATS(GL_CURRENT_TEXTURE_COORDS, 3, -4, 0, 1);
         CALL(glTexCoord3f, 0.5f, 0.25f, 0.125f);
         EXPECT_FLOATS(GL_CURRENT_TEXTURE_COORDS, 0.5, 0.25, 0.125, 1.0);
         CALL(glTexCoord3i, 5, -6, 7);
         EXPECT_FLOATS(GL_CURRENT_TEXTURE_COORDS, 5, -6, 7, 1);
     }},
    {"glRasterPos2i",
     [](Host& host) {
         // The raster position is transformed like a vertex. This projection with a 64 by 64
         // viewport makes one unit one pixel, so (3, 4) comes back as window position (3, 4),
         // given an identity modelview matrix.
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
    {"display lists",
     [](Host& host) {
         // Reserves two consecutive names and returns the first, or 0 on failure. The second name
         // is checked after the delete, to show that the count of 2 arrived there too.
         const jint list = CALL(glGenLists, 2);
         EXPECT(list != 0 && glIsList(list));
         CALL(glNewList, list, GL_COMPILE);
         // GL_COMPILE records the colour without applying it. White is then set directly, so the 0
         // and 0.5 read back below can come just from running the list.
         glColor3f(0.f, 0.5f, 0.f);
         CALL(glEndList);
         glColor3f(1.f, 1.f, 1.f);
         CALL(glCallList, list);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 0), 0.f);
         EXPECT_EQ(getFloat(GL_CURRENT_COLOR, 1), 0.5f);
         CALL(glDeleteLists, list, 2);
         EXPECT_EQ(glIsList(list), GL_FALSE);
         EXPECT_EQ(glIsList(list + 1), GL_FALSE);
     }},
    {"glEnableClientState/glDisableClientState",
     [](Host& host) {
         CALL(glEnableClientState, GL_NORMAL_ARRAY);
         EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), GL_TRUE);
         CALL(glDisableClientState, GL_NORMAL_ARRAY);
         EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY), GL_FALSE);
     }},
    {"glLightf/glColorMaterial",
     [](Host& host) {
         CALL(glLightf, GL_LIGHT1, GL_SPOT_EXPONENT, 7.f);
         // other starts at -1 so that a query which wrote nothing is not mistaken for light 0's
         // default exponent of 0. Light 0 has to keep that default while light 1 changes.
         GLfloat exponent = 0, other = -1;
         glGetLightfv(GL_LIGHT1, GL_SPOT_EXPONENT, &exponent);
         glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &other);
         EXPECT_EQ(exponent, 7.f);
         EXPECT_EQ(other, 0.f);
         CALL(glColorMaterial, GL_FRONT, GL_AMBIENT);
         EXPECT_EQ(getInt(GL_COLOR_MATERIAL_FACE), GL_FRONT);
         EXPECT_EQ(getInt(GL_COLOR_MATERIAL_PARAMETER), GL_AMBIENT);
     }},
    {"glFogf/glFogi",
     [](Host& host) {
         CALL(glFogf, GL_FOG_DENSITY, 0.5f);
         EXPECT_EQ(getFloat(GL_FOG_DENSITY), 0.5f);
         CALL(glFogi, GL_FOG_MODE, GL_EXP2);
         EXPECT_EQ(getInt(GL_FOG_MODE), GL_EXP2);
     }},
    {"textures: glBindTexture/glTexParameteri/f",
     [](Host& host) {
         // Classic GL creates a texture object when an unused name is first bound, so 7 needs no
         // glGenTextures call.
         CALL(glBindTexture, GL_TEXTURE_2D, 7);
         EXPECT_EQ(getInt(GL_TEXTURE_BINDING_2D), 7);
         CALL(glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
         GLint filter = 0;
         glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
         EXPECT_EQ(filter, GL_NEAREST);
         // Priorities are clamped to 0..1, and 0.5 passes through unchanged.
         CALL(glTexParameterf, GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, 0.5f);
         GLfloat priority = 0;
         glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, &priority);
         EXPECT_EQ(priority, 0.5f);
         CALL(glBindTexture, GL_TEXTURE_2D, 0);
     }},
    {"textures: glTexEnvi/glTexEnvf/glTexGeni",
     [](Host& host) {
         CALL(glTexEnvi, GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
         GLint mode = 0;
         glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
         EXPECT_EQ(mode, GL_REPLACE);
         CALL(glTexEnvf, GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, 0.5f);
         GLfloat bias = 0;
         glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, &bias);
         EXPECT_EQ(bias, 0.5f);
         // T alone is changed; S must keep its default GL_EYE_LINEAR, which shows that the
         // coordinate argument is passed on.
         CALL(glTexGeni, GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
         GLint gen = 0, other = 0;
         glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &gen);
         glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &other);
         EXPECT_EQ(gen, GL_SPHERE_MAP);
         EXPECT_EQ(other, GL_EYE_LINEAR);
     }},
    // The copies read a red frame with one blue pixel at (6, 11), into level 1.
    {"textures: glCopyTexImage2D/glGetTexLevelParameteriv/fv",
     [](Host& host) {
         GLuint texture = 0;
         glGenTextures(1, &texture);
         glBindTexture(GL_TEXTURE_2D, texture);
         markedFrame(6, 11);
         // Copies x 5..36, y 9..24 of the frame. The mark at (6, 11) therefore lands at texel
         // (6-5, 11-9) = (1, 2), and texel (2, 1), where swapped coordinates would put it, stays
         // red.
         CALL(glCopyTexImage2D, GL_TEXTURE_2D, 1, GL_RGBA8, 5, 9, 32, 16, 0);
         EXPECT_EQ(CALL(glGetTexLevelParameteriv, GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 32);
         EXPECT_EQ(CALL(glGetTexLevelParameterfv, GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT), 16.f);
         // Level 0 was never given an image, so its width is 0. A native that dropped the level
         // argument would answer the same for both levels.
         EXPECT_EQ(CALL(glGetTexLevelParameteriv, GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 0);
         EXPECT_EQ(texel(1, 1, 2), blue);
         EXPECT_EQ(texel(1, 2, 1), red);
         EXPECT_EQ(texel(1, 31, 15), red);
         glBindTexture(GL_TEXTURE_2D, 0);
         glDeleteTextures(1, &texture);
     }},
    {"textures: glCopyTexSubImage2D",
     [](Host& host) {
         GLuint texture = 0;
         glGenTextures(1, &texture);
         glBindTexture(GL_TEXTURE_2D, texture);
         // The level starts all green, a colour missing from the marked frame, so texels outside
         // the copied rectangle can be told from those inside it.
         glClearColor(0.f, 1.f, 0.f, 1.f);
         glClear(GL_COLOR_BUFFER_BIT);
         glCopyTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 0, 0, 32, 32, 0);
         markedFrame(6, 11);
         CALL(glCopyTexSubImage2D, GL_TEXTURE_2D, 1, 10, 20, 3, 7, 4, 6);
         // The copy covers x 10..13, y 20..25 of the level; the mark lands at (13, 24).
         EXPECT_EQ(texel(1, 10, 20), red);
         EXPECT_EQ(texel(1, 13, 24), blue);
         EXPECT_EQ(texel(1, 12, 25), red);
         EXPECT_EQ(texel(1, 13, 25), red);
         // The next four texels lie one step beyond the right, top, left and bottom edges of the
         // copy; a wrong offset or size would turn at least one of them red.
         EXPECT_EQ(texel(1, 14, 20), green);
         EXPECT_EQ(texel(1, 10, 26), green);
         EXPECT_EQ(texel(1, 9, 20), green);
         EXPECT_EQ(texel(1, 10, 19), green);
         glBindTexture(GL_TEXTURE_2D, 0);
         glDeleteTextures(1, &texture);
     }},
    // A query that GL refuses writes no value: the natives answer the 0 they preset, and the
    // error stays for glGetError. The stack is filled first, so a value left unset would show.
    // GL refuses a target before anything else, for both queries; an unknown pname it refuses
    // without writing for the int query only (it answers the float query through an int of its
    // own, converted and stored even when it records the error).
    {"textures: glGetTexLevelParameteriv/fv that GL refuses",
     [](Host& host) {
         // floatLeftAlone says whether the float query is known to leave its output unwritten.
         // Where it is false the returned value is not checked, just the error.
         struct Query {
             const char* name;
             GLenum target, pname;
             bool floatLeftAlone;
         };
         const Query queries[] = {
             {"a target GL does not know", 0x7fff, GL_TEXTURE_WIDTH, true},
             {"a target that names no texture", GL_TEXTURE_ENV, GL_TEXTURE_HEIGHT, true},
             {"a pname GL does not know", GL_TEXTURE_2D, GL_TEXTURE_ENV_MODE, false},
         };
         GLuint texture = 0;
         glGenTextures(1, &texture);
         glBindTexture(GL_TEXTURE_2D, texture);
         // Gives level 0 a real 8 by 4 image, so the first two queries are refused for their
         // target, and a width or height that slipped through would be 8 or 4 rather than 0.
         glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 8, 4, 0);
         for (const Query& q : queries) {
             host.row(std::string("textures: refused queries: ") + q.name);
             // Has to come directly before the native. Another call in between, even glGetError,
             // could overwrite the pattern, which is why it is repeated before the float query.
             dirtyStack();
             EXPECT_EQ(CALL(glGetTexLevelParameteriv, q.target, 0, q.pname), 0);
             // Reading the error also clears it, so the next query starts with none pending and
             // the check after the row finds none.
             EXPECT_EQ(CALL(glGetError), GL_INVALID_ENUM);
             dirtyStack();
             const jfloat value = CALL(glGetTexLevelParameterfv, q.target, 0, q.pname);
             if (q.floatLeftAlone) EXPECT_EQ(value, 0.f);
             EXPECT_EQ(CALL(glGetError), GL_INVALID_ENUM);
         }
         glBindTexture(GL_TEXTURE_2D, 0);
         glDeleteTextures(1, &texture);
     }},
    {"glPixelStorei/glPixelTransferf/glPixelZoom",
     [](Host& host) {
         CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 2);
         EXPECT_EQ(getInt(GL_UNPACK_ALIGNMENT), 2);
         CALL(glPixelStorei, GL_UNPACK_ALIGNMENT, 4);
         CALL(glPixelTransferf, GL_RED_SCALE, 0.5f);
         EXPECT_EQ(getFloat(GL_RED_SCALE), 0.5f);
         // The scale applies to pixel transfers, colour copies included, so it returns to 1.
         CALL(glPixelTransferf, GL_RED_SCALE, 1.f);
         CALL(glPixelZoom, 2.f, 3.f);
         EXPECT_EQ(getFloat(GL_ZOOM_X), 2.f);
         EXPECT_EQ(getFloat(GL_ZOOM_Y), 3.f);
         CALL(glPixelZoom, 1.f, 1.f);
     }},
    {"errors stay in GL for glGetError; glFlush/glFinish",
     [](Host& host) {
         // An enum GL does not know, to raise an error. It must survive the flush and the finish,
         // be returned once by the native glGetError, and then be gone.
         CALL(glEnable, 0x7fff);
         CALL(glFlush);
         CALL(glFinish);
         EXPECT_EQ(CALL(glGetError), GL_INVALID_ENUM);
         EXPECT_EQ(CALL(glGetError), GL_NO_ERROR);
     }},
};

// Runs the whole table in order on one context, so what a row leaves set is what the next one
// starts with. A new row should put back anything that later rows depend on, such as buffers,
// masks, the matrix mode and the texture binding.
void coreState(Host& host) {
    ClassicContext gl;
    if (!EXPECT(gl.ok())) return;
    for (const Row& row : stateRows) {
        host.row(row.name);
        row.run(host);
        // Read after each row, so an error is reported under the row that caused it and is cleared
        // before the next one runs.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Immediate mode, vertex arrays, display lists and pixel copies drawn through the natives
// into the back buffer of a 64x64 window, read back through GL.
void coreDrawing(Host& host) {
    ClassicContext gl;
    if (!EXPECT(gl.ok())) return;
    CALL(glViewport, 0, 0, 64, 64);
    CALL(glMatrixMode, GL_PROJECTION);
    CALL(glLoadIdentity);
    // One unit is one pixel, with the origin at the bottom left, so the vertex coordinates below
    // can be read as pixel positions.
    CALL(glOrtho, 0.0, 64.0, 0.0, 64.0, -1.0, 1.0);
    CALL(glMatrixMode, GL_MODELVIEW);
    CALL(glLoadIdentity);

    host.row("glClear");
    CALL(glClearColor, 0.f, 0.f, 1.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(readPixel(5, 5), blue);

    // Shapes, places and sizes differ in x and y, so each coordinate must reach GL in its place.
    host.row("glBegin/glVertex2f/glEnd");
    // The quad fills x 0..31, y 0..23. With x and y swapped it would fill x 0..23, y 0..31: (28,
    // 4) would then be blue and (4, 28) red.
    CALL(glColor3f, 1.f, 0.f, 0.f);
    CALL(glBegin, GL_QUADS);
    CALL(glVertex2f, 0.f, 0.f);
    CALL(glVertex2f, 32.f, 0.f);
    CALL(glVertex2f, 32.f, 24.f);
    CALL(glVertex2f, 0.f, 24.f);
    CALL(glEnd);
    EXPECT_EQ(readPixel(10, 10), red);
    EXPECT_EQ(readPixel(28, 4), red);
    EXPECT_EQ(readPixel(4, 28), blue);
    EXPECT_EQ(readPixel(40, 40), blue);

    host.row("glVertex2i/glVertex3f/glColor4ub");
    CALL(glColor4ub, 0, static_cast<jbyte>(255), 0, static_cast<jbyte>(255));
    CALL(glBegin, GL_TRIANGLES);
    // The sloping edge runs from (32, 32) to (64, 56), so at x = 60 the triangle reaches up to y =
    // 53. (60, 40) is inside, and (34, 60) is well above the edge.
    CALL(glVertex2i, 32, 32);
    CALL(glVertex2i, 64, 32);
    CALL(glVertex3f, 64.f, 56.f, 0.25f);
    CALL(glEnd);
    EXPECT_EQ(readPixel(60, 40), green);
    EXPECT_EQ(readPixel(62, 50), green);
    EXPECT_EQ(readPixel(34, 60), blue);

    host.row("glVertexPointer/glDrawArrays");
    // Three floats a vertex, the third never read; the first vertex is skipped.
    static const GLfloat strip[] = {0, 0, 9, 32, 0, 9, 64, 0, 9, 32, 16, 9, 64, 16, 9};
    CALL(glColor3f, 1.f, 1.f, 0.f);
    CALL(glEnableClientState, GL_VERTEX_ARRAY);
    // The stride of 12 bytes steps over the unused third float. A stride taken as 0 would mean 8
    // bytes and mix the 9s into the positions.
    CALL(glVertexPointer, 2, GL_FLOAT, 12, longOf(strip));
    // Vertices 1 to 4 are (32, 0), (64, 0), (32, 16) and (64, 16), a full rectangle beside the red
    // quad.
    CALL(glDrawArrays, GL_TRIANGLE_STRIP, 1, 4);
    EXPECT_EQ(readPixel(48, 8), 0xff00ffffu);
    EXPECT_EQ(readPixel(34, 2), 0xff00ffffu);

    host.row("glColorPointer/glDrawElements");
    static const GLfloat quad[] = {0, 32, 16, 32, 16, 48, 0, 48};
    static const GLubyte colors[] = {255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255};
    static const GLushort indices[] = {0, 1, 2, 0, 2, 3};
    CALL(glEnableClientState, GL_COLOR_ARRAY);
    // Stride 0 means tightly packed, here three bytes a vertex. The missing alpha counts as 1,
    // hence the ff on top of the expected magenta. While this array is enabled it replaces the
    // yellow current colour.
    CALL(glColorPointer, 3, GL_UNSIGNED_BYTE, 0, longOf(colors));
    CALL(glVertexPointer, 2, GL_FLOAT, 0, longOf(quad));
    // Six indices make two triangles, 0-1-2 and 0-2-3, which together cover x 0..15, y 32..47.
    CALL(glDrawElements, GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, longOf(indices));
    EXPECT_EQ(readPixel(8, 40), 0xffff00ffu);
    CALL(glDisableClientState, GL_COLOR_ARRAY);
    CALL(glDisableClientState, GL_VERTEX_ARRAY);

    host.row("glRasterPos2i/glCopyPixels");
    // 10 by 6 pixels from inside the red quad to (16..25, 48..53); read from x and y swapped
    // the top rows would be blue, with width and height swapped the copy 6 by 10.
    CALL(glRasterPos2i, 16, 48);
    // The source is x 20..29, y 3..8. Read from (3, 20) instead, it would take in rows 24 and 25
    // above the quad, and (18, 53) would be blue. A copy 6 wide and 10 high would miss (24, 50)
    // and cover (18, 56).
    CALL(glCopyPixels, 20, 3, 10, 6, GL_COLOR);
    EXPECT_EQ(readPixel(18, 50), red);
    EXPECT_EQ(readPixel(18, 53), red);
    EXPECT_EQ(readPixel(24, 50), red);
    EXPECT_EQ(readPixel(18, 56), blue);
    EXPECT_EQ(readPixel(27, 50), blue);

    host.row("glScissor with GL_SCISSOR_TEST");
    CALL(glEnable, GL_SCISSOR_TEST);
    // The box covers x 1..5, y 58..60. The first two pixels read below are opposite corners of it,
    // and the other three lie one step outside on the right, top and left.
    CALL(glScissor, 1, 58, 5, 3);
    CALL(glClearColor, 0.f, 1.f, 0.f, 1.f);
    CALL(glClear, GL_COLOR_BUFFER_BIT);
    CALL(glDisable, GL_SCISSOR_TEST);
    EXPECT_EQ(readPixel(1, 58), green);
    EXPECT_EQ(readPixel(5, 60), green);
    EXPECT_EQ(readPixel(6, 59), blue);
    EXPECT_EQ(readPixel(2, 61), blue);
    EXPECT_EQ(readPixel(0, 59), blue);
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
    // javaLong is unsigned so that bit patterns with the top bit set can be written as plain hex;
    // address is what GL must report for it.
    struct Case {
        const char* name;
        std::uint64_t javaLong;
        std::uintptr_t address;
    };
#ifdef _WIN64
    // The last case would come back as 0x80001230 if the native cut the long to 32 bits.
    const Case cases[] = {
        {"small address", 0x1230, 0x1230},
        {"address above 2^32", 0x00007ffe12345670ull, 0x00007ffe12345670ull},
        {"the whole long is the address", 0xffffffff80001230ull, 0xffffffff80001230ull},
    };
#else
    // Sign-extended, 2^31 + 16 is the negative long -2147483632. The native has to take the low
    // half whatever the sign, so rejecting or clamping negative values would fail here.
    const Case cases[] = {
        {"small address", 0x1230, 0x1230},
        {"address 2^31 + 16, sign-extended", 0xffffffff80000010ull, 0x80000010u},
        {"address 0xfffffff0, sign-extended", 0xfffffffffffffff0ull, 0xfffffff0u},
        {"junk in the high half is ignored", 0x1234567800004560ull, 0x00004560u},
        {"address 2^31 zero-extended", 0x0000000080000000ull, 0x80000000u},
    };
#endif
    for (const Case& c : cases) {
        // Changes the type and not the bits; values from 2^63 up become negative longs.
        const jlong value = static_cast<jlong>(c.javaLong);
        host.row(format("%s: glVertexPointer", c.name));
        // These addresses point at nothing usable. That does no harm as long as no array is
        // enabled and nothing is drawn in this scenario.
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
    // Size, type and stride differ from what the loop above left behind, and the strides 16, 8, 24
    // and 40 differ from one another, so a value that was dropped or sent to the wrong array would
    // show.
    host.row("the other arguments of the pointer natives");
    CALL(glNormalPointer, GL_BYTE, 16, 0);
    EXPECT_EQ(getInt(GL_NORMAL_ARRAY_TYPE), GL_BYTE);
    EXPECT_EQ(getInt(GL_NORMAL_ARRAY_STRIDE), 16);
    CALL(glColorPointer, 3, GL_UNSIGNED_BYTE, 8, 0);
    EXPECT_EQ(getInt(GL_COLOR_ARRAY_SIZE), 3);
    EXPECT_EQ(getInt(GL_COLOR_ARRAY_TYPE), GL_UNSIGNED_BYTE);
    EXPECT_EQ(getInt(GL_COLOR_ARRAY_STRIDE), 8);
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

// Each scenario makes a context of its own, so none of them depends on GL state left by another.
const Scenario scenarios[] = {
    {"core.state", coreState},
    {"core.drawing", coreDrawing},
    {"core.pointers-in-longs", pointersInLongs},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
