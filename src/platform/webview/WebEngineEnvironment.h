#pragma once
// The process environment the web engine starts with, set once while this
// library loads: before main, so before any thread of the process (the app's
// or a test program's) can read the environment. Nothing changes it later:
// getenv is not safe beside a concurrent setenv, and the toolkit's, the
// allocator's and the resolver's threads read it at any time.
//
// The engine draws in software into an offscreen window and hands over
// pictures; this process needs no GL. Set here when not set already:
//  - WEBKIT_DISABLE_DMABUF_RENDERER, WEBKIT_DISABLE_COMPOSITING_MODE: no GPU
//    buffers, no compositing (the web processes inherit both, as they must);
//  - GDK_BACKEND=x11: the offscreen window is an X one;
//  - GDK_GL=disable: GTK opens no GLX to choose its visuals (read by
//    gtk_init, whenever the engine starts).
// And this process's EGL (glvnd) is told of no vendor: it reads its vendor
// list once, at its first call, which is made here with
// __EGL_VENDOR_LIBRARY_FILENAMES naming none, and the variable goes again at
// once, still before any thread, so the web processes the engine starts
// later keep their own EGL. Without a GPU, GTK's GL and the engine's EGL
// display would each load the software driver (llvmpipe: LLVM's code and
// relocated data, some 48 MB resident) into the app.

namespace platform::webview {

// Whether this process's start set the environment up (false only where the
// environment could not be written).
bool webEngineEnvironmentPrepared();

}  // namespace platform::webview
