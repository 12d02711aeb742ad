// The machine-dependent part of jni.h for Windows builds made with mingw-w64.
//
// The JDK's own jni.h includes this file; the definitions follow the ABI of the JDK for
// Windows, so that the natives link to a Windows JVM: exports are marked dllexport and use
// the __stdcall convention (on x86-64 the marker is accepted and means the one convention),
// jint is a 32-bit long (LLP64 and ILP32 alike) and jlong a 64-bit integer.
#pragma once

#ifndef _WIN32
#  error "platform/win32/jni_md.h is for Windows builds only"
#endif

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef long long jlong;
typedef signed char jbyte;
