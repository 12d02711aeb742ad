// The OpenGL 1.1 functions with scalar arguments, each called directly in the system GL
// library: one call, nothing around it.
#include "natives/native.h"

using tavik::fromJavaLong;

// The natives keep their signatures on one line, however long: each family reads as a table.
// clang-format off
// errors and completion
NATIVE(jint, glGetError)(JNIEnv*, jclass) { return static_cast<jint>(glGetError()); }
// Hands the queued commands on and returns without waiting for them, so the Java thread may
// continue before GL has carried them out.
NATIVE(void, glFlush)(JNIEnv*, jclass) { glFlush(); }
// Blocks the calling Java thread until the effects of the earlier GL commands are complete.
NATIVE(void, glFinish)(JNIEnv*, jclass) { glFinish(); }

// state, capabilities and rasterisation
NATIVE(void, glEnable)(JNIEnv*, jclass, jint cap) { glEnable(cap); }
NATIVE(void, glDisable)(JNIEnv*, jclass, jint cap) { glDisable(cap); }
NATIVE(void, glHint)(JNIEnv*, jclass, jint target, jint mode) { glHint(target, mode); }
NATIVE(void, glShadeModel)(JNIEnv*, jclass, jint mode) { glShadeModel(mode); }
NATIVE(void, glCullFace)(JNIEnv*, jclass, jint mode) { glCullFace(mode); }
NATIVE(void, glPolygonMode)(JNIEnv*, jclass, jint face, jint mode) { glPolygonMode(face, mode); }
NATIVE(void, glPointSize)(JNIEnv*, jclass, jfloat size) { glPointSize(size); }
NATIVE(void, glLineWidth)(JNIEnv*, jclass, jfloat width) { glLineWidth(width); }
// Each push needs a matching glPopAttrib. A push on a full stack saves nothing and raises
// GL_STACK_OVERFLOW, so the next pop would restore an older set of state.
NATIVE(void, glPushAttrib)(JNIEnv*, jclass, jint mask) { glPushAttrib(mask); }
NATIVE(void, glPopAttrib)(JNIEnv*, jclass) { glPopAttrib(); }

// buffers, masks and per-fragment tests
NATIVE(void, glClear)(JNIEnv*, jclass, jint mask) { glClear(mask); }
NATIVE(void, glClearColor)(JNIEnv*, jclass, jfloat r, jfloat g, jfloat b, jfloat a) { glClearColor(r, g, b, a); }
// GL takes a double here. The Java float widens exactly, so 0.1f arrives as about 0.100000001, not
// as the double 0.1.
NATIVE(void, glClearDepth)(JNIEnv*, jclass, jfloat depth) { glClearDepth(depth); }
// jboolean and GLboolean are both unsigned 8-bit values, and JNI_TRUE and GL_TRUE are both 1, so
// the flags pass through unchanged.
NATIVE(void, glColorMask)(JNIEnv*, jclass, jboolean r, jboolean g, jboolean b, jboolean a) { glColorMask(r, g, b, a); }
NATIVE(void, glDepthMask)(JNIEnv*, jclass, jboolean flag) { glDepthMask(flag); }
NATIVE(void, glDepthFunc)(JNIEnv*, jclass, jint func) { glDepthFunc(func); }
// Both bounds widen from float to double. zNear may be greater than zFar, which reverses the depth
// mapping.
NATIVE(void, glDepthRange)(JNIEnv*, jclass, jfloat zNear, jfloat zFar) { glDepthRange(zNear, zFar); }
NATIVE(void, glAlphaFunc)(JNIEnv*, jclass, jint func, jfloat ref) { glAlphaFunc(func, ref); }
NATIVE(void, glBlendFunc)(JNIEnv*, jclass, jint sfactor, jint dfactor) { glBlendFunc(sfactor, dfactor); }
// The mask becomes unsigned with the same bits: -1 from Java arrives as 0xFFFFFFFF and compares
// every stencil bit. ref stays signed.
NATIVE(void, glStencilFunc)(JNIEnv*, jclass, jint func, jint ref, jint mask) { glStencilFunc(func, ref, mask); }
NATIVE(void, glStencilOp)(JNIEnv*, jclass, jint fail, jint zfail, jint zpass) { glStencilOp(fail, zfail, zpass); }
NATIVE(void, glDrawBuffer)(JNIEnv*, jclass, jint mode) { glDrawBuffer(mode); }
NATIVE(void, glReadBuffer)(JNIEnv*, jclass, jint mode) { glReadBuffer(mode); }
// x and y name the lower left corner, counted from the bottom of the window. A negative w or h
// raises GL_INVALID_VALUE and leaves the old box in place.
NATIVE(void, glScissor)(JNIEnv*, jclass, jint x, jint y, jint w, jint h) { glScissor(x, y, w, h); }
NATIVE(void, glViewport)(JNIEnv*, jclass, jint x, jint y, jint w, jint h) { glViewport(x, y, w, h); }

// matrices
NATIVE(void, glMatrixMode)(JNIEnv*, jclass, jint mode) { glMatrixMode(mode); }
NATIVE(void, glLoadIdentity)(JNIEnv*, jclass) { glLoadIdentity(); }
NATIVE(void, glPushMatrix)(JNIEnv*, jclass) { glPushMatrix(); }
// Works on the stack that glMatrixMode selected, so a push and its pop must run under the same
// mode. Popping the last matrix raises GL_STACK_UNDERFLOW and leaves it in place.
NATIVE(void, glPopMatrix)(JNIEnv*, jclass) { glPopMatrix(); }
// Multiplies the current matrix on the right, as glRotatef and glScalef do, so the transform
// issued last is applied to a vertex first.
NATIVE(void, glTranslatef)(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) { glTranslatef(x, y, z); }
// The angle is in degrees, not the radians of java.lang.Math.
NATIVE(void, glRotatef)(JNIEnv*, jclass, jfloat angle, jfloat x, jfloat y, jfloat z) { glRotatef(angle, x, y, z); }
NATIVE(void, glScalef)(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) { glScalef(x, y, z); }
// The bounds are doubles on both sides and lose no precision. n and f must both be positive and
// differ from each other, or GL raises GL_INVALID_VALUE and keeps the matrix.
NATIVE(void, glFrustum)(JNIEnv*, jclass, jdouble l, jdouble r, jdouble b, jdouble t, jdouble n, jdouble f) { glFrustum(l, r, b, t, n, f); }
// Unlike glFrustum, n and f may be zero or negative; an error arises where the two bounds of a
// pair are equal.
NATIVE(void, glOrtho)(JNIEnv*, jclass, jdouble l, jdouble r, jdouble b, jdouble t, jdouble n, jdouble f) { glOrtho(l, r, b, t, n, f); }

// immediate mode
NATIVE(void, glBegin)(JNIEnv*, jclass, jint mode) { glBegin(mode); }
NATIVE(void, glEnd)(JNIEnv*, jclass) { glEnd(); }
NATIVE(void, glVertex2f)(JNIEnv*, jclass, jfloat x, jfloat y) { glVertex2f(x, y); }
NATIVE(void, glVertex2i)(JNIEnv*, jclass, jint x, jint y) { glVertex2i(x, y); }
NATIVE(void, glVertex3f)(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) { glVertex3f(x, y, z); }
NATIVE(void, glNormal3f)(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) { glNormal3f(x, y, z); }
NATIVE(void, glColor3f)(JNIEnv*, jclass, jfloat r, jfloat g, jfloat b) { glColor3f(r, g, b); }
NATIVE(void, glColor4f)(JNIEnv*, jclass, jfloat r, jfloat g, jfloat b, jfloat a) { glColor4f(r, g, b, a); }
// Java bytes are signed and GL's are unsigned, so the conversion wraps modulo 256: (byte) 255 is
// -1 in Java and arrives as 255, full intensity, while -128 arrives as 128.
NATIVE(void, glColor3ub)(JNIEnv*, jclass, jbyte r, jbyte g, jbyte b) { glColor3ub(r, g, b); }
NATIVE(void, glColor4ub)(JNIEnv*, jclass, jbyte r, jbyte g, jbyte b, jbyte a) { glColor4ub(r, g, b, a); }
NATIVE(void, glTexCoord2f)(JNIEnv*, jclass, jfloat s, jfloat t) { glTexCoord2f(s, t); }
NATIVE(void, glTexCoord2i)(JNIEnv*, jclass, jint s, jint t) { glTexCoord2i(s, t); }
NATIVE(void, glTexCoord3f)(JNIEnv*, jclass, jfloat s, jfloat t, jfloat r) { glTexCoord3f(s, t, r); }
NATIVE(void, glTexCoord3i)(JNIEnv*, jclass, jint s, jint t, jint r) { glTexCoord3i(s, t, r); }
NATIVE(void, glRasterPos2i)(JNIEnv*, jclass, jint x, jint y) { glRasterPos2i(x, y); }

// display lists
NATIVE(jint, glGenLists)(JNIEnv*, jclass, jint range) { return static_cast<jint>(glGenLists(range)); }
// Commands up to glEndList are recorded under this name; an existing list of that name is replaced
// when glEndList runs. List 0 raises GL_INVALID_VALUE.
NATIVE(void, glNewList)(JNIEnv*, jclass, jint list, jint mode) { glNewList(list, mode); }
NATIVE(void, glEndList)(JNIEnv*, jclass) { glEndList(); }
NATIVE(void, glCallList)(JNIEnv*, jclass, jint list) { glCallList(list); }
// Deletes a run of names: list 5 with range 3 deletes 5, 6 and 7. Names in the run without a list
// are ignored.
NATIVE(void, glDeleteLists)(JNIEnv*, jclass, jint list, jint range) { glDeleteLists(list, range); }

// vertex arrays: the pointers are client addresses, or offsets into a bound buffer object
NATIVE(void, glEnableClientState)(JNIEnv*, jclass, jint array) { glEnableClientState(array); }
NATIVE(void, glDisableClientState)(JNIEnv*, jclass, jint array) { glDisableClientState(array); }
// GL keeps the pointer and reads the vertices at draw time, so client memory must stay valid until
// then. With a buffer bound to GL_ARRAY_BUFFER at this call the value is a byte offset: 12 starts
// at byte 12. A stride of 0 means tightly packed.
NATIVE(void, glVertexPointer)(JNIEnv*, jclass, jint size, jint type, jint stride, jlong pointer) { glVertexPointer(size, type, stride, fromJavaLong(pointer)); }
NATIVE(void, glNormalPointer)(JNIEnv*, jclass, jint type, jint stride, jlong pointer) { glNormalPointer(type, stride, fromJavaLong(pointer)); }
NATIVE(void, glColorPointer)(JNIEnv*, jclass, jint size, jint type, jint stride, jlong pointer) { glColorPointer(size, type, stride, fromJavaLong(pointer)); }
// Sets the array of the active client texture unit, so with several units the unit must be
// selected before this call.
NATIVE(void, glTexCoordPointer)(JNIEnv*, jclass, jint size, jint type, jint stride, jlong pointer) { glTexCoordPointer(size, type, stride, fromJavaLong(pointer)); }
NATIVE(void, glDrawArrays)(JNIEnv*, jclass, jint mode, jint first, jint count) { glDrawArrays(mode, first, count); }
// With a buffer bound to GL_ELEMENT_ARRAY_BUFFER, indices is a byte offset, not an index number:
// to start at the seventh GL_UNSIGNED_SHORT index, pass 6 * 2 = 12.
NATIVE(void, glDrawElements)(JNIEnv*, jclass, jint mode, jint count, jint type, jlong indices) { glDrawElements(mode, count, type, fromJavaLong(indices)); }

// lighting and fog
NATIVE(void, glLightf)(JNIEnv*, jclass, jint light, jint pname, jfloat param) { glLightf(light, pname, param); }
NATIVE(void, glColorMaterial)(JNIEnv*, jclass, jint face, jint mode) { glColorMaterial(face, mode); }
NATIVE(void, glFogf)(JNIEnv*, jclass, jint pname, jfloat param) { glFogf(pname, param); }
NATIVE(void, glFogi)(JNIEnv*, jclass, jint pname, jint param) { glFogi(pname, param); }

// textures
NATIVE(void, glBindTexture)(JNIEnv*, jclass, jint target, jint texture) { glBindTexture(target, texture); }
NATIVE(void, glTexParameteri)(JNIEnv*, jclass, jint target, jint pname, jint param) { glTexParameteri(target, pname, param); }
NATIVE(void, glTexParameterf)(JNIEnv*, jclass, jint target, jint pname, jfloat param) { glTexParameterf(target, pname, param); }
NATIVE(void, glTexEnvi)(JNIEnv*, jclass, jint target, jint pname, jint param) { glTexEnvi(target, pname, param); }
NATIVE(void, glTexEnvf)(JNIEnv*, jclass, jint target, jint pname, jfloat param) { glTexEnvf(target, pname, param); }
NATIVE(void, glTexGeni)(JNIEnv*, jclass, jint coord, jint pname, jint param) { glTexGeni(coord, pname, param); }
// The pixels come from the framebuffer, so no Java array is involved and there is no size to
// check.
NATIVE(void, glCopyTexImage2D)(JNIEnv*, jclass, jint target, jint level, jint internalformat, jint x, jint y, jint width, jint height, jint border) {
    glCopyTexImage2D(target, level, internalformat, x, y, width, height, border);
}
NATIVE(void, glCopyTexSubImage2D)(JNIEnv*, jclass, jint target, jint level, jint xoffset, jint yoffset, jint x, jint y, jint width, jint height) {
    glCopyTexSubImage2D(target, level, xoffset, yoffset, x, y, width, height);
}
// One value of the native's own, preset to 0 so a GL error that writes nothing returns 0.
NATIVE(jint, glGetTexLevelParameteriv)(JNIEnv*, jclass, jint target, jint level, jint pname) {
    GLint value = 0;
    // A level parameter is a single value, so the address of one local is room enough for GL's
    // answer.
    glGetTexLevelParameteriv(target, level, pname, &value);
    return value;
}
NATIVE(jfloat, glGetTexLevelParameterfv)(JNIEnv*, jclass, jint target, jint level, jint pname) {
    GLfloat value = 0;
    glGetTexLevelParameterfv(target, level, pname, &value);
    return value;
}

// pixels
NATIVE(void, glPixelStorei)(JNIEnv*, jclass, jint pname, jint param) { glPixelStorei(pname, param); }
NATIVE(void, glPixelTransferf)(JNIEnv*, jclass, jint pname, jfloat param) { glPixelTransferf(pname, param); }
// Negative factors mirror: (1, -1) draws rows downwards from the raster position, which suits
// images stored top row first.
NATIVE(void, glPixelZoom)(JNIEnv*, jclass, jfloat xfactor, jfloat yfactor) { glPixelZoom(xfactor, yfactor); }
// x and y name the source; the copy lands at the current raster position, and nothing is drawn
// while that position is invalid.
NATIVE(void, glCopyPixels)(JNIEnv*, jclass, jint x, jint y, jint width, jint height, jint type) { glCopyPixels(x, y, width, height, type); }
// clang-format on
