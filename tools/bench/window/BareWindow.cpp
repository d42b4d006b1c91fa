// An SDL window with an OpenGL ES 2 context and nothing else, as the game's own is made: the least that
// showing a frame costs on this machine, in time from launch and in memory.
//
//     bare-window [--since NS] [--stay SECONDS]

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "Launch.hpp"

int main(int argc, char** argv) {
    const double launched = launch::launchMs(argc, argv);
    launch::Phases phases{.mainMs = launch::nowMs() - launched};
    double stayMs = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--stay") stayMs = std::strtod(argv[i + 1], nullptr) * 1000;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 640,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(1);
    phases.windowMs = phases.startedMs = launch::nowMs() - launched;

    double firstFrame = 0;
    double worstFrame = 0;
    launch::CoreShare share;
    for (double last = 0;;) {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        const double now = launch::nowMs();
        if (firstFrame == 0) {
            firstFrame = now - launched;
        } else {
            worstFrame = std::max(worstFrame, now - last);
        }
        last = now;
        share.frame(now, launched + firstFrame);
        if (now - launched - firstFrame >= stayMs) break;
        SDL_Delay(16);
    }
    launch::report(phases, firstFrame, worstFrame, share);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
