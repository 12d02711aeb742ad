// The native side of a pbuffer handed to Java, and the process's record of the live ones.
//
// Java holds a pbuffer as the address of its Pbuffer in a long. An address that comes back from
// Java is looked up among the live records before anything is read through it, so a released or
// made-up handle finds nothing instead of freed or foreign memory.
#pragma once

#include "platform/windows_api.h"

namespace tavik {

// One pbuffer and its DC. Both are non-null while the record is live.
struct Pbuffer {
    HDC pbufferDC;
    HPBUFFERARB pbufferHandle;
};

// Makes pbuffer live. Raises std::bad_alloc, leaving it not live.
void registerPbuffer(Pbuffer* pbuffer);

// The DC of pbuffer if it is live, else null; pbuffer is not read unless it is live.
HDC livePbufferDC(const Pbuffer* pbuffer);

// Takes pbuffer out of the live records; true when it was live, and then the caller alone owns
// it: no other thread can find it any more.
bool unregisterPbuffer(const Pbuffer* pbuffer);

// Gives the record's DC back and destroys its pbuffer, each where there is one, zeroing the
// fields; what WGL answers is not looked at. The record itself stays.
void destroyPbuffer(Pbuffer& pbuffer);

}  // namespace tavik
