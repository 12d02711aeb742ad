// A GL context of its own for tests and benchmarks: its own X connection, a pbuffer of the
// requested size (RGBA8 with 24 depth and 8 stencil bits, double-buffered: GL draws to and
// reads from the back buffer) and a compatibility context current on the calling thread.
// One at a time per process.
#pragma once

namespace tavik_test {

// Creates the context and makes it current on the calling thread. Returns null on success,
// otherwise why it failed (with nothing left behind).
const char* openGlxContext(int width, int height);

// Makes the open context current on the calling thread; false when none is open.
bool makeGlxContextCurrent();

// Releases the context and the pbuffer; nothing when none is open. The X connection is kept
// for the next context and closes with the process.
void closeGlxContext();

// A GL function beyond OpenGL 1.1, or null.
void (*glxProc(const char* name))();

}  // namespace tavik_test
