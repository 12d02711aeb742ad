// Two threads in the DummyWindow's class steps at once. The first DummyWindow registers the
// class and the last unregisters it, under the library's lock; here the host holds one thread
// in that step (through the library's import table, at its RegisterClassExW or
// UnregisterClassW) while a second thread's init needs a DummyWindow too. The host's hooks
// watch the second thread: with the lock it finds the lock taken (the SRWLOCK is contended,
// seen by the host's AcquireSRWLockExclusive) and waits there, and the held step ends as soon as
// that is seen; without the lock its own class call comes in while the first is held, every
// time, and one of the two registrations fails.
//
// The fake JVM serves one thread at a time, so the second thread, once it has come, waits for
// the first thread's init to end before it calls into the JVM again.
#include "tests/wine/host.h"

#include <cstring>

namespace wine_test {
namespace {

const wchar_t dummyClass[] = L"tavik_dummy_window_class";

enum Step : LONG { noStep, registerStep, unregisterStep };

// What the hooks and the scenario share.
struct Race {
    volatile LONG armed = noStep;  // the step whose next call is held
    volatile LONG holding = 0;     // a call is held now
    volatile DWORD heldThread = 0;
    volatile LONG contended = 0;          // other threads that found the lock taken during the hold
    volatile LONG classCalls = 0;         // class calls of other threads that returned during the hold
    volatile DWORD waitAfterRelease = 0;  // the thread that waits once it gives the lock back
    HANDLE heldEvent = nullptr;           // the first thread is held
    HANDLE goEvent = nullptr;             // the held call may go on
    HANDLE firstDone = nullptr;           // the first thread's init has returned

    decltype(&RegisterClassExW) registerClass = nullptr;
    decltype(&UnregisterClassW) unregisterClass = nullptr;
    decltype(&AcquireSRWLockExclusive) acquire = nullptr;
    decltype(&ReleaseSRWLockExclusive) release = nullptr;
};
Race race;

constexpr DWORD patienceMs = 10000;

void holdIfArmed(Step step) {
    if (InterlockedCompareExchange(&race.armed, noStep, step) != step) return;
    race.heldThread = GetCurrentThreadId();
    InterlockedExchange(&race.holding, 1);
    SetEvent(race.heldEvent);
    WaitForSingleObject(race.goEvent, patienceMs);  // nothing came: the scenario fails on that
    InterlockedExchange(&race.holding, 0);
}

// Counts another thread than the held one coming during the hold, and lets the held one go.
bool otherThreadCame(volatile LONG& counter) {
    if (!race.holding || GetCurrentThreadId() == race.heldThread) return false;
    InterlockedIncrement(&counter);
    SetEvent(race.goEvent);
    return true;
}

void awaitFirst() { WaitForSingleObject(race.firstDone, patienceMs); }

ATOM WINAPI registerClassHook(const WNDCLASSEXW* windowClass) {
    const bool dummy = windowClass && std::wcscmp(windowClass->lpszClassName, dummyClass) == 0;
    if (dummy) holdIfArmed(registerStep);
    const ATOM atom = race.registerClass(windowClass);
    if (dummy && otherThreadCame(race.classCalls)) awaitFirst();
    return atom;
}

BOOL WINAPI unregisterClassHook(LPCWSTR name, HINSTANCE instance) {
    const bool dummy = name && !IS_INTRESOURCE(name) && std::wcscmp(name, dummyClass) == 0;
    if (dummy) holdIfArmed(unregisterStep);
    const BOOL done = race.unregisterClass(name, instance);
    if (dummy && otherThreadCame(race.classCalls)) awaitFirst();
    return done;
}

void WINAPI acquireHook(PSRWLOCK lock) {
    if (TryAcquireSRWLockExclusive(lock)) return;
    const bool came = otherThreadCame(race.contended);
    race.acquire(lock);
    if (came) race.waitAfterRelease = GetCurrentThreadId();
}

void WINAPI releaseHook(PSRWLOCK lock) {
    race.release(lock);
    if (race.waitAfterRelease == GetCurrentThreadId()) {
        race.waitAfterRelease = 0;
        awaitFirst();
    }
}

bool dummyClassRegistered() {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return GetClassInfoExW(GetModuleHandleW(nullptr), dummyClass, &info) != 0;
}

struct Init {
    Host* host;
    jobject object;
    TestWindow* canvas;
    bool first;
    jlong dc = 0;
};

DWORD WINAPI initOnThread(void* parameter) {
    auto* call = static_cast<Init*>(parameter);
    Host& host = *call->host;
    call->dc = CALL_ON(call->object, init, call->canvas->component(), 8, 8, 8, 24, 8, 4);
    if (call->first) SetEvent(race.firstDone);
    return 0;
}

HANDLE startInit(Init& call) { return CreateThread(nullptr, 0, initOnThread, &call, 0, nullptr); }

void classStepsOnTwoThreads(Host& host) {
    ImportHook registerHook(host.library(), "USER32.dll", "RegisterClassExW",
                            reinterpret_cast<void*>(&registerClassHook));
    ImportHook unregisterHook(host.library(), "USER32.dll", "UnregisterClassW",
                              reinterpret_cast<void*>(&unregisterClassHook));
    ImportHook acquireHookEntry(host.library(), "KERNEL32.dll", "AcquireSRWLockExclusive",
                                reinterpret_cast<void*>(&acquireHook));
    ImportHook releaseHookEntry(host.library(), "KERNEL32.dll", "ReleaseSRWLockExclusive",
                                reinterpret_cast<void*>(&releaseHook));
    if (!EXPECT(registerHook.ok() && unregisterHook.ok() && acquireHookEntry.ok() && releaseHookEntry.ok()))
        return;
    race.registerClass = registerHook.original<decltype(&RegisterClassExW)>();
    race.unregisterClass = unregisterHook.original<decltype(&UnregisterClassW)>();
    race.acquire = acquireHookEntry.original<decltype(&AcquireSRWLockExclusive)>();
    race.release = releaseHookEntry.original<decltype(&ReleaseSRWLockExclusive)>();
    race.heldEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    race.goEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    race.firstDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);

    struct Row {
        const char* name;
        Step held;
    };
    const Row rows[] = {
        {"the first registration held", registerStep},
        {"the last unregistration held", unregisterStep},
    };
    for (const Row& row : rows) {
        host.row(row.name);
        TestWindow firstCanvas, secondCanvas;
        Init first{&host, host.jvm().newOpenGL(), &firstCanvas, true};
        Init second{&host, host.jvm().newOpenGL(), &secondCanvas, false};
        race.contended = race.classCalls = 0;
        ResetEvent(race.firstDone);
        InterlockedExchange(&race.armed, row.held);

        HANDLE firstThread = startInit(first);
        const bool held = WaitForSingleObject(race.heldEvent, patienceMs) == WAIT_OBJECT_0;
        EXPECT(held);
        HANDLE secondThread = held ? startInit(second) : nullptr;
        for (HANDLE thread : {firstThread, secondThread}) {
            if (!thread) continue;
            EXPECT_EQ(WaitForSingleObject(thread, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
            CloseHandle(thread);
        }
        InterlockedExchange(&race.armed, noStep);

        EXPECT(race.contended >= 1);  // the second thread was kept out by the lock
        EXPECT_EQ(race.classCalls, LONG{0});
        EXPECT(first.dc != 0);
        EXPECT(second.dc != 0);
        CALL_ON(first.object, release);
        CALL_ON(second.object, release);
        EXPECT(!dummyClassRegistered());
        EXPECT(wglGetCurrentContext() == nullptr);
    }
    CloseHandle(race.heldEvent);
    CloseHandle(race.goEvent);
    CloseHandle(race.firstDone);
}

const Scenario scenarios[] = {
    {"threads.dummy-window-class-steps", classStepsOnTwoThreads},
};
WINE_TEST_SCENARIOS(scenarios);

}  // namespace
}  // namespace wine_test
