// The test host's runner.
//
//   tavik_wine_host.exe TAVIK_DLL [NAME...]   runs the scenarios (all, or those whose names
//                                             start with one of the NAMEs), each in a child
//                                             process, and ends with "N passed, M failed"
//   tavik_wine_host.exe TAVIK_DLL --run NAME  runs one scenario in this process
//   tavik_wine_host.exe --list                names the scenarios
#include "tests/wine/host.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace wine_test {
namespace {

// The list lives inside the function so that it is built on first use. addScenarios can therefore
// run from another file's static initialiser, whatever order the files are initialised in.
std::vector<Scenario>& scenarios() {
    static std::vector<Scenario> all;
    return all;
}

// Host::row sets the label and fail prints it. It stays in force until the next row, so a failure
// is reported under the last row named. The failure count belongs to one process, and runHere
// turns it into the exit code.
std::string currentRow;
int failures = 0;

constexpr DWORD scenarioTimeoutMs = 120000;
// runAll compares a child's exit code with this value to tell a trap from other endings. It has to
// match the code the trap ends the process with, or such a child is listed as "exited abnormally".
constexpr DWORD trapExitCode = 70;

const wchar_t windowClass[] = L"tavik_wine_host_window";

}  // namespace

// Returns a value so that a call can initialise a namespace-scope variable and so run before main.
int addScenarios(const Scenario* begin, const Scenario* end) {
    scenarios().insert(scenarios().end(), begin, end);
    return 0;
}

// Output beyond 1023 characters is cut off, because vsnprintf keeps the last byte of the buffer
// for the terminator.
std::string format(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Records a failure and returns, so the scenario goes on and can report more than one. The path is
// shortened to what follows its last slash: "tests/wine/host.cpp" prints as "host.cpp".
void fail(const char* file, int line, const std::string& message) {
    ++failures;
    const char* base = std::strrchr(file, '/');
    std::printf("    FAIL %s:%d%s%s: %s\n", base ? base + 1 : file, line, currentRow.empty() ? "" : " in ",
                currentRow.c_str(), message.c_str());
    std::fflush(stdout);
}

void Host::row(const std::string& name) { currentRow = name; }

// Callers need no null check, since a missing export ends the process here. Exit code 1 makes the
// parent report it as "checks failed", and the checks at the end of runHere do not run.
FARPROC Host::exported(const char* name) {
    FARPROC function = GetProcAddress(library_, name);
    if (function == nullptr) {
        fail(__FILE__, __LINE__, format("the library does not export %s", name));
        std::fflush(stdout);
        ExitProcess(1);
    }
    return function;
}

TestWindow::TestWindow(Visibility visibility, int width, int height) {
    // The class is registered once per process, on the first window, and the result is kept: if
    // registration fails, each later window gives up here as well.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = windowClass;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) return;
    // The requested size is that of the client area, so the frame is added around it. The left and
    // top edges can become negative, which is why the differences are used below: a frame of {-8,
    // -31, 648, 488} around 640 by 480 gives a window of 656 by 519.
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    // A shown window is read back from the screen, so it must not lie under another one: the
    // host's processes show one window at a time (a mutex of the wineserver's session), away
    // from the corner where other programs on the same display put theirs.
    int x = 0, y = 0;
    if (visibility == shown) {
        screen_ = CreateMutexW(nullptr, FALSE, L"tavik_wine_host_screen");
        // Ownership lasts until the destructor, not just until destroy(). A mutex belongs to a
        // thread, so the object must be destroyed on the thread that built it. If an owner is
        // terminated, the wait still ends and hands over the mutex; the result is not looked at.
        if (screen_) WaitForSingleObject(screen_, INFINITE);
        x = 480;
        y = 320;
    }
    component_.window =
        CreateWindowExW(visibility == shown ? WS_EX_TOPMOST : 0, windowClass, L"tavik test",
                        WS_OVERLAPPEDWINDOW, x, y, frame.right - frame.left, frame.bottom - frame.top,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (component_.window) component_.peer = &peer_;
    if (component_.window && visibility == shown) {
        ShowWindow(component_.window, SW_SHOWNOACTIVATE);
        UpdateWindow(component_.window);
    }
}

// Takes the window away while the object lives on. Clearing the handle keeps the destructor, or a
// second call, from destroying it again.
void TestWindow::destroy() {
    component_.peer = nullptr;
    if (component_.window) DestroyWindow(component_.window);
    component_.window = nullptr;
}

TestWindow::~TestWindow() {
    if (component_.window) DestroyWindow(component_.window);
    if (screen_) {
        ReleaseMutex(screen_);
        CloseHandle(screen_);
    }
}

// Builds a window, device context, pixel format and context in that order, since each step needs
// the one before. A failed step returns early with no context made current; the destructor
// releases whatever was obtained.
ClassicContext::ClassicContext() {
    if (!window_.window()) return;
    dc_ = GetDC(window_.window());
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    const int format = ChoosePixelFormat(dc_, &pfd);
    if (format == 0 || !SetPixelFormat(dc_, format, &pfd)) return;
    context_ = wglCreateContext(dc_);
    // A context that cannot be made current is dropped at once, so a context that is kept was
    // current on this thread when construction ended.
    if (context_ && !wglMakeCurrent(dc_, context_)) {
        wglDeleteContext(context_);
        context_ = nullptr;
    }
}

ClassicContext::~ClassicContext() {
    if (context_) {
        // Unbinds only if this context is the current one, so another context made current
        // meanwhile stays bound.
        if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context_);
    }
    if (dc_) ReleaseDC(window_.window(), dc_);
}

// Reads from the current context's read buffer, with y counted from the bottom. Red lands in the
// lowest byte on a little-endian machine: red 0x11, green 0x22, blue 0x33, alpha 0x44 gives
// 0x44332211. The pack alignment stays at 1 afterwards.
std::uint32_t readPixel(int x, int y) {
    std::uint32_t pixel = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

namespace {

// Writes an import-table entry, which the loader leaves read-only.
void writeSlot(void** slot, void* value) {
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return;
    *slot = value;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

// Redirects one function for calls that go through this module's import table; pointers got from
// GetProcAddress are unaffected. The module must stay loaded while the hook lives, because the
// destructor writes the old address back. Hooks on the same slot must be undone in reverse order.
ImportHook::ImportHook(HMODULE module, const char* dll, const char* function, void* replacement) {
    auto* base = reinterpret_cast<unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name;
         ++d) {
        // The loader overwrites the FirstThunk entries with addresses, so names can be read only
        // from OriginalFirstThunk. A descriptor without that table cannot be searched.
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0 || d->OriginalFirstThunk == 0)
            continue;
        auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        // The two tables run in parallel: the name at index 3 belongs to the address at index 3,
        // so both pointers advance together.
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            slot_ = reinterpret_cast<void**>(&slots->u1.Function);
            original_ = *slot_;
            writeSlot(slot_, replacement);
            return;
        }
    }
}

ImportHook::~ImportHook() {
    if (slot_) writeSlot(slot_, original_);
}

// Clears the exception as it is read, so an expected one is not reported as left pending when the
// scenario ends.
std::string takeException(Host& host) {
    std::string pending = host.jvm().pendingException();
    host.jvm().clearException();
    return pending;
}

void checkJni(Host& host) {
    for (const std::string& problem : host.jvm().problems())
        fail(__FILE__, __LINE__, "JNI: " + problem);
    // Broken rules already reported are forgotten, so the check at the end of runHere does not
    // count them twice.
    host.jvm().clearProblems();
}

jintArray filledInts(Host& host, jsize length, jint fill) {
    jintArray array = host.jvm().newIntArray(length);
    jint* java = host.jvm().elementsAs<jint>(array);
    std::fill(java, java + length, fill);
    return array;
}

namespace {

const Scenario* find(const char* name) {
    for (const Scenario& s : scenarios())
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

// One scenario in this process: the library loaded afresh, then what the scenario left
// behind checked: JNI rules and resources, and the AWT as the test jawt.dll saw it.
int runHere(const char* libraryPath, const Scenario& scenario) {
    FakeJvm jvm;
    HMODULE library = LoadLibraryA(libraryPath);
    if (library == nullptr) {
        std::printf("    FAIL cannot load %s (error %lu)\n", libraryPath, GetLastError());
        return 1;
    }
    // A copy the library has already loaded is preferred, so that the state read is the one its
    // calls changed.
    HMODULE jawtLibrary = GetModuleHandleA("jawt.dll");
    if (jawtLibrary == nullptr) jawtLibrary = LoadLibraryA("jawt.dll");
    auto jawtState = jawtLibrary ? reinterpret_cast<JawtStateFunction>(
                                       reinterpret_cast<void*>(GetProcAddress(jawtLibrary, jawtStateExport)))
                                 : nullptr;
    if (jawtState == nullptr) {
        std::printf("    FAIL the test jawt.dll is not beside the host\n");
        return 1;
    }
    Host host(jvm, library, jawtState());
    scenario.run(host);

    currentRow = "the end of the scenario";
    for (const std::string& problem : jvm.problems())
        fail(__FILE__, __LINE__, "JNI: " + problem);
    if (!jvm.pendingException().empty())
        fail(__FILE__, __LINE__, "exception left pending: " + jvm.pendingException());
    const JawtState& awt = host.jawt();
    if (awt.misuse)
        fail(__FILE__, __LINE__, format("JAWT misused %d time(s), last: %s", awt.misuse, awt.lastMisuse));
    if (awt.awtLockDepth || awt.surfacesOut || awt.surfaceLockDepth || awt.infosOut)
        fail(__FILE__, __LINE__,
             format("JAWT not given back: AWT lock depth %d, surfaces %d, surface locks %d, infos %d",
                    awt.awtLockDepth, awt.surfacesOut, awt.surfaceLockDepth, awt.infosOut));
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

std::string quoted(const std::string& argument) { return "\"" + argument + "\""; }

// Every scenario in a child process of its own.
int runAll(const char* self, const char* libraryPath, const std::vector<const char*>& prefixes) {
    int passed = 0, failed = 0;
    for (const Scenario& scenario : scenarios()) {
        if (!prefixes.empty() && std::none_of(prefixes.begin(), prefixes.end(), [&](const char* prefix) {
                return std::strncmp(scenario.name, prefix, std::strlen(prefix)) == 0;
            }))
            continue;
        // The name goes in unquoted, so it must contain no spaces: main accepts --run only with
        // exactly four arguments.
        std::string command = quoted(self) + " " + quoted(libraryPath) + " --run " + scenario.name;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        std::fflush(stdout);
        const DWORD started = GetTickCount();
        if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &child)) {
            std::printf("FAIL %s: cannot start (error %lu)\n", scenario.name, GetLastError());
            ++failed;
            continue;
        }
        DWORD status = 0;
        const char* why = nullptr;
        if (WaitForSingleObject(child.hProcess, scenarioTimeoutMs) == WAIT_TIMEOUT) {
            TerminateProcess(child.hProcess, 2);
            // Termination is asynchronous, so the exit code is read only once the process has
            // really ended.
            WaitForSingleObject(child.hProcess, INFINITE);
            why = "timed out";
        }
        GetExitCodeProcess(child.hProcess, &status);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        // The unsigned subtraction stays right even if the tick counter wraps between the two
        // readings.
        const double seconds = (GetTickCount() - started) / 1000.0;
        if (!why && status == 0) {
            std::printf("ok   %s (%.1f s)\n", scenario.name, seconds);
            ++passed;
            continue;
        }
        if (!why) {
            // Tested in order: 1 comes from runHere or a missing export, and codes from 0xC0000000
            // up are unhandled exceptions, such as 0xC0000005 for an access violation.
            why = status == 1              ? "checks failed"
                  : status == trapExitCode ? "JNI trap"
                  : status >= 0xC0000000u  ? "crashed"
                                           : "exited abnormally";
        }
        std::printf("FAIL %s: %s (exit code 0x%lx)\n", scenario.name, why, status);
        ++failed;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    // A run in which nothing passed fails too, so a mistyped prefix that selects no scenario does
    // not look like success.
    return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace
}  // namespace wine_test

int main(int argc, char** argv) {
    using namespace wine_test;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // No error boxes: a crash ends the child and is reported by the parent.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Scenario& s : scenarios())
            std::printf("%s\n", s.name);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TAVIK_DLL [--run NAME | NAME-PREFIX...]\n", argv[0]);
        return 2;
    }
    if (argc == 4 && std::strcmp(argv[2], "--run") == 0) {
        const Scenario* scenario = find(argv[3]);
        if (!scenario) {
            std::fprintf(stderr, "no scenario %s\n", argv[3]);
            return 2;
        }
        return runHere(argv[1], *scenario);
    }
    // The children are started from the running executable's own path, which does not depend on
    // how argv[0] was typed.
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    return runAll(self, argv[1], std::vector<const char*>(argv + 2, argv + argc));
}
