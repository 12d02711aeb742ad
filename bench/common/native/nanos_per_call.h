// The C side of the benches: ns per call of a loop of `calls` calls that body(calls) makes,
// timed around it with the steady clock.
#pragma once

#include <jni.h>

#include <chrono>

namespace tavik_bench {

template <class Body>
jdouble nanosPerCall(jint calls, Body body) {
    const auto start = std::chrono::steady_clock::now();
    body(calls);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

}  // namespace tavik_bench
