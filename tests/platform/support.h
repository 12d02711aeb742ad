// Helpers shared by the layer's tests: a hidden window of our own class with
// its DC, and a clear-and-read-back check of what a context renders.
#pragma once

#include "platform/windows_api.h"
#include "tests/seams/layer/seams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

inline const wchar_t* const className = L"tavik_test_window_class";

inline WNDCLASSEXW windowClass(const wchar_t* name = className) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    return wc;
}

inline HWND createWindow(const wchar_t* name = className) {
    return CreateWindowExW(0, name, L"tavik", WS_POPUP, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Each test starts from a clean seam state with the test class registered
// and checks that it leaves no window, DC, context or pbuffer behind.
class LayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        tavik_seam_reset();
        WNDCLASSEXW wc = windowClass();
        ASSERT_NE(RegisterClassExW(&wc), 0);
        baseline_ = live();
    }
    void TearDown() override {
        EXPECT_EQ(live(), baseline_) << "windows, dcs, pbufferDCs, contexts, pbuffers";
        EXPECT_EQ(tavik_seam_counter("orphanedDCs"), 0);
        EXPECT_TRUE(UnregisterClassW(className, GetModuleHandleW(nullptr)));
        tavik_seam_reset();
    }
    static std::vector<long> live() {
        std::vector<long> v;
        for (const char* n : {"windows", "dcs", "pbufferDCs", "contexts", "pbuffers"})
            v.push_back(tavik_seam_counter(n));
        return v;
    }

private:
    std::vector<long> baseline_;
};

// A hidden window and its DC, given back at the end of the scope.
struct TestWindow {
    HWND hwnd = createWindow();
    HDC dc = hwnd != nullptr ? GetDC(hwnd) : nullptr;
    ~TestWindow() {
        if (dc != nullptr) ReleaseDC(hwnd, dc);
        if (hwnd != nullptr) DestroyWindow(hwnd);
    }
    TestWindow() = default;
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
};

// An entry point of the current context, as its function type.
template <class F>
F fetch(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

inline PIXELFORMATDESCRIPTOR describe(HDC dc, int format) {
    PIXELFORMATDESCRIPTOR pfd{};
    DescribePixelFormat(dc, format, sizeof pfd, &pfd);
    return pfd;
}

// Clears the current context's draw buffer to a colour and reads one pixel
// back: true when the pixel has that colour, i.e. the context really renders
// into its drawable.
inline ::testing::AssertionResult rendersColour(float r, float g, float b) {
    glViewport(0, 0, 4, 4);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char px[4] = {0, 0, 0, 0};
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    GLenum err = glGetError();
    auto near = [](unsigned char got, float want) {
        int w = static_cast<int>(want * 255.0f + 0.5f);
        return got >= w - 8 && got <= w + 8;
    };
    if (err == GL_NO_ERROR && near(px[0], r) && near(px[1], g) && near(px[2], b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "read back " << int(px[0]) << "," << int(px[1]) << ","
                                         << int(px[2]) << " GL error 0x" << std::hex << err;
}

// Makes a context of dc's format current on dc, checks it renders, and
// deletes it again.
inline ::testing::AssertionResult contextRendersOn(HDC dc) {
    HGLRC rc = wglCreateContext(dc);
    if (rc == nullptr) return ::testing::AssertionFailure() << "wglCreateContext failed";
    ::testing::AssertionResult result = ::testing::AssertionFailure() << "wglMakeCurrent failed";
    if (wglMakeCurrent(dc, rc)) result = rendersColour(0.0f, 1.0f, 0.0f);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    return result;
}

}  // namespace test_support
