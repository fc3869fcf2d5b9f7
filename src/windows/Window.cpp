// The Windows host's window: the console menu, a Win32 window or the full
// screen, the WGL context with its loader, the keys and the message loop.
#include "gpu/Gl.h"

#include <glad/wgl.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "base/ConsoleLine.h"
#include "host/Host.h"
#include "windows/Capture.h"
#include "windows/ConsoleKey.h"
#include "windows/Presented.h"
#include "windows/Process.h"
#include "windows/Window.h"

namespace {
constexpr wchar_t kClassName[] = L"Velmorante";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

HostCallbacks callbacks{};
HWND window = nullptr;
HDC deviceContext = nullptr;

int askDisplayMode() {
    std::cout << "[1] Fullscreen\n[2] 1024x720 Windowed\n[3] 640x480 Windowed\n" << std::flush;
    return readConsoleKey();
}

// A noted stop ends the show in order wherever it stands: at the menu (no
// window yet, nothing built), between build steps, between frames.
void endIfStopRequested() {
    const StopEvent stop = stopRequested();
    if (stop == kStopNone) return;
    freshConsoleLine();
    std::cerr << "velmorante: " << (stop == kStopTerminate ? "terminated" : "interrupted")
              << "; ending the show in order\n";
    callbacks.end(stopExitStatus(stop));
}

int hostKey(WPARAM key) {
    switch (key) {
    case VK_LEFT:
        return kHostKeyLeft;
    case VK_RIGHT:
        return kHostKeyRight;
    case VK_HOME:
        return kHostKeyHome;
    case VK_PRIOR:
        return kHostKeyPageUp;
    case VK_NEXT:
        return kHostKeyPageDown;
    default:
        return 0;
    }
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        if (wParam < 0x80) callbacks.key(static_cast<int>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (const int key = hostKey(wParam)) callbacks.key(key);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        callbacks.end(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int screenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int screenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

bool createWindow(DWORD style, int x, int y, int width, int height) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, kClassName, L"Velmorante", style, x, y, width, height, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
    if (window == nullptr) return false;
    deviceContext = GetDC(window);
    return true;
}

// A window whose client area is width x height pixels.
bool openWindow(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    return createWindow(kWindowStyle, 50, 50, frame.right - frame.left, frame.bottom - frame.top);
}

// The display switched to the desktop's own size (which sets the mode
// anew, as a game's full screen does) and a window over all of it; where
// the change is refused, the same borderless window over the desktop as it
// is.
bool enterFullScreen() {
    const int w = screenWidth();
    const int h = screenHeight();
    std::cout << w << ' ' << h << '\n';
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(w);
    mode.dmPelsHeight = static_cast<DWORD>(h);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL) {
        restoreDisplayModeAtExit();
    } else {
        std::cout << "The display mode " << w << 'x' << h << " is not available; using a full-screen window."
                  << std::endl;
    }
    return createWindow(WS_POPUP, 0, 0, w, h);
}

// A size asked for must fit on the screen: what lies outside it cannot be
// read back.
bool sizeFitsScreen(int width, int height) {
    const int sw = screenWidth();
    const int sh = screenHeight();
    if (width <= sw && height <= sh) return true;
    std::cerr << "velmorante: --size: " << width << 'x' << height << " is larger than the screen (" << sw << 'x'
              << sh << ")\n";
    return false;
}

// Loads every GL function through `name`: OpenGL32 exports GL 1.1 itself,
// the driver gives the rest.
GLADapiproc glFunction(const char* name) {
    static const HMODULE openGl = GetModuleHandleW(L"opengl32.dll");
    const PROC found = wglGetProcAddress(name);
    const auto value = reinterpret_cast<INT_PTR>(found);
    if (value != 0 && value != 1 && value != 2 && value != 3 && value != -1) {
        return reinterpret_cast<GLADapiproc>(found);
    }
    return reinterpret_cast<GLADapiproc>(GetProcAddress(openGl, name));
}

// A double-buffered RGBA pixel format with a depth buffer, and a context of
// GL 4.1's compatibility profile (shaders of #version 410 with quads, wide
// lines and bitmap text). False after one line on stderr.
bool makeContext() {
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cDepthBits = 24;
    const int chosen = ChoosePixelFormat(deviceContext, &format);
    if (chosen == 0 || !SetPixelFormat(deviceContext, chosen, &format)) {
        std::cerr << "velmorante: the display offers no double-buffered RGBA pixel format for OpenGL\n";
        return false;
    }
    HGLRC context = wglCreateContext(deviceContext);
    if (context == nullptr || !wglMakeCurrent(deviceContext, context)) {
        std::cerr << "velmorante: no OpenGL context for the window\n";
        return false;
    }
    gladLoadWGL(deviceContext, glFunction);
    if (GLAD_WGL_ARB_create_context && GLAD_WGL_ARB_create_context_profile) {
        const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 4, WGL_CONTEXT_MINOR_VERSION_ARB, 1,
                                  WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, 0};
        if (HGLRC asked = wglCreateContextAttribsARB(deviceContext, nullptr, attributes)) {
            wglMakeCurrent(deviceContext, asked);
            wglDeleteContext(context);
        }
    }
    const int version = gladLoadGL(glFunction);
    if (GLAD_VERSION_MAJOR(version) * 10 + GLAD_VERSION_MINOR(version) < 41) {
        std::cerr << "velmorante: the OpenGL driver offers version " << GLAD_VERSION_MAJOR(version) << '.'
                  << GLAD_VERSION_MINOR(version) << "; the show needs 4.1 with the compatibility profile\n";
        return false;
    }
    // Frames paced by the display, where the driver lets the program ask.
    if (GLAD_WGL_EXT_swap_control) wglSwapIntervalEXT(1);
    return true;
}

// Hands the window's messages to windowProcedure until none wait.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
}  // namespace

HDC windowDeviceContext() { return deviceContext; }

bool hostCanCapture(const std::string& file) { return Capture::check(file); }

// Windows has no window-system options of its own to take.
const char* hostOptionsHelp() { return ""; }

int hostRun(const HostWindowRequest& request, const HostCallbacks& show) {
    callbacks = show;
    const int key = request.mode != 0 ? '0' + request.mode : askDisplayMode();
    endIfStopRequested();

    bool opened = false;
    if (key == '1' && request.width == 0) {
        opened = enterFullScreen();
    } else if (request.width > 0) {
        if (!sizeFitsScreen(request.width, request.height)) return 2;
        opened = openWindow(request.width, request.height);
    } else {
        opened = key == '3' ? openWindow(640, 480) : openWindow(1024, 720);
    }
    if (!opened) {
        std::cerr << "velmorante: the window could not be opened\n";
        return 1;
    }
    if (!makeContext()) return 1;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    pumpMessages();

    do {
        pumpMessages();
        endIfStopRequested();
    } while (callbacks.buildStep());
    for (;;) {
        pumpMessages();
        endIfStopRequested();
        // A paused show draws nothing: the loop rests instead of spinning.
        if (!callbacks.frame()) Sleep(10);
    }
}

int hostWindowWidth() {
    RECT client{};
    GetClientRect(window, &client);
    return client.right - client.left;
}

int hostWindowHeight() {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

void hostPresent(bool keepCopy, void (*overlay)()) {
    // Reads of the front buffer come from the copy, kept before the overlay.
    if (keepCopy || overlay != nullptr) {
        keepPresentedFrame(hostWindowWidth(), hostWindowHeight());
    } else {
        forgetPresentedFrame();
    }
    if (overlay != nullptr) overlay();
    SwapBuffers(deviceContext);
}

bool hostPresentKept(void (*overlay)()) {
    if (!restoreKeptFrame()) return false;
    overlay();
    SwapBuffers(deviceContext);
    return true;
}
