// The live Pbuffer records: a short list of addresses behind one lock. A process has a handful
// of pbuffers at most, so a linear search is all the lookup needs.
#include "context/pbuffer.h"

#include "context/extensions.h"
#include "platform/lock.h"

#include <algorithm>
#include <vector>

namespace tavik {

namespace {

Lock pbufferLock;
std::vector<const Pbuffer*> livePbuffers;  // guarded by pbufferLock

// The record's place in livePbuffers, or end(); pbufferLock must be held.
std::vector<const Pbuffer*>::iterator findLive(const Pbuffer* pbuffer) {
    return std::find(livePbuffers.begin(), livePbuffers.end(), pbuffer);
}

}  // namespace

void registerPbuffer(Pbuffer* pbuffer) {
    Locked locked(pbufferLock);
    livePbuffers.push_back(pbuffer);
}

HDC livePbufferDC(const Pbuffer* pbuffer) {
    Locked locked(pbufferLock);
    return findLive(pbuffer) != livePbuffers.end() ? pbuffer->pbufferDC : nullptr;
}

bool unregisterPbuffer(const Pbuffer* pbuffer) {
    Locked locked(pbufferLock);
    const auto place = findLive(pbuffer);
    if (place == livePbuffers.end()) return false;
    livePbuffers.erase(place);
    return true;
}

void destroyPbuffer(Pbuffer& pbuffer) {
    if (pbuffer.pbufferDC) {
        extensions().wglReleasePbufferDCARB(pbuffer.pbufferHandle, pbuffer.pbufferDC);
        pbuffer.pbufferDC = nullptr;
    }
    if (pbuffer.pbufferHandle) {
        extensions().wglDestroyPbufferARB(pbuffer.pbufferHandle);
        pbuffer.pbufferHandle = nullptr;
    }
}

}  // namespace tavik
