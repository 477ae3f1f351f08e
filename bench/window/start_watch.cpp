// How long the real program takes from exec to its first frame and to the
// intro shown, watched from outside on the X server (bench/window_play.sh
// runs it under Xvfb with a white root window):
//
//   bench_window_start <program> [argument...]
//
// starts the program, waits for its window to be mapped, then reads a few
// of its pixels again and again: the first frame is there when the
// window's middle is no longer the root's white, the intro when the band of
// yellow across its top shows. Prints "map_ms first_frame_ms intro_ms" and
// ends the program with SIGTERM.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

unsigned long PixelAt(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// Whether the intro's title band (picture rows 90 to 170, yellow 0xFFFF55)
// shows: one row through its middle, read whole.
bool IntroShown(Display* display, Window window, int scale) {
    XImage* image = XGetImage(display, window, 60 * scale, 130 * scale, 520 * scale, 20 * scale, AllPlanes, ZPixmap);
    if (!image) return false;
    bool yellow = false;
    for (int y = 0; y < image->height && !yellow; ++y) {
        for (int x = 0; x < image->width && !yellow; ++x) yellow = (XGetPixel(image, x, y) & 0xFFFFFF) == 0xFFFF55;
    }
    XDestroyImage(image);
    return yellow;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window_start <program> [argument...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_window_start: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        // The program's console echo is not ours to print.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::_Exit(127);
        execv(argv[1], argv + 1);
        std::perror("bench_window_start: exec");
        std::_Exit(127);
    }
    double mapped = -1, firstFrame = -1, intro = -1;
    Window window = 0;
    int scale = 1;
    while (NowMs() - start < 10'000 && intro < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && window == 0) {
                window = event.xmap.window;
                mapped = NowMs() - start;
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, window, &attributes);
                scale = attributes.width / 640 > 0 ? attributes.width / 640 : 1;
            }
        }
        if (window != 0 && firstFrame < 0 && PixelAt(display, window, 320 * scale, 240 * scale) != 0xFFFFFF) {
            firstFrame = NowMs() - start;
        }
        if (window != 0 && IntroShown(display, window, scale)) intro = NowMs() - start;
        if (window == 0) usleep(200);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    std::printf("%.1f %.1f %.1f\n", mapped, firstFrame, intro);
    return intro < 0 ? 1 : 0;
}
