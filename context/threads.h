// Contexts and the threads they are current on.
//
// A context of the library's left current by a thread that ends is let go by the library itself,
// in its DllMain, on that thread as it ends: WGL does not (under Wine the context stays current on the ended
// thread, and no other thread can ever bind or delete it). That step comes after Thread.join()
// has returned to whoever waits for the thread, so a release right after the join can find the
// context still taken. HoldingThread tells such a thread, which is gone as far as Java knows,
// from one that is alive: for the first the release waits until the thread's end has let the
// context go.
#pragma once

#include "platform/windows_api.h"

#include <jni.h>

namespace tavik {

// The Java thread a context was last made current on.
class HoldingThread {
public:
    // Records the calling thread after the context was made current on it. Asks Java for the
    // thread only when it is another one than last time.
    void madeCurrent(JNIEnv* env);
    // Whether the context was last made current on another thread than the calling one, and
    // that thread is no longer alive.
    bool hasEnded(JNIEnv* env) const;
    // Drops the reference to the thread.
    void forget(JNIEnv* env);

    // attempt() (a bind or a deletion of the context), and when it fails while the thread that
    // holds the context has ended, attempt() again every few milliseconds until that thread's
    // end has let the context go (a few seconds at most, more than any thread takes to end);
    // whether an attempt succeeded.
    template <class Attempt>
    bool tryWaitingForItsEnd(JNIEnv* env, Attempt&& attempt) const {
        if (attempt()) return true;
        if (!hasEnded(env)) return false;
        for (int i = 0; i < endingPauses; ++i) {
            Sleep(endingPauseMilliseconds);
            if (attempt()) return true;
        }
        return false;
    }

private:
    static constexpr int endingPauses = 2500, endingPauseMilliseconds = 2;  // 5 s

    jweak thread_ = nullptr;
    unsigned long long serial_ = 0;  // of the thread, as threadSerial() numbers them; 0: none
};

// The contexts the library has made (and not deleted yet): the ones it lets go of at the end of
// a thread that has one of them current. Another library's context is left as that library
// left it.
void noteLibraryContext(HGLRC context);
void forgetLibraryContext(HGLRC context);

}  // namespace tavik
