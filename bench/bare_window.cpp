// The yardstick for start-up: a bare SDL2 program that opens the game's window (540 × 960,
// resizable, high-DPI aware) with the renderer the game asks for (accelerated, vsync),
// clears it to the game's background and presents one frame. With TOUCHLINE_FRAME_STATS
// set it prints the moment of that present on stderr, as the game does for its first frame
// (first_present_ns=, CLOCK_MONOTONIC), so bench/startup.sh can time both the same way.
// With TOUCHLINE_BARE_STAY set it keeps the window open, waiting for events, until it is
// told to quit (bench/peers.sh measures its still window).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // As the game does: a software renderer's pixels are shown without an OpenGL texture.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver && SDL_strcasecmp(driver, "software") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                        960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 12, 22, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (std::getenv("TOUCHLINE_FRAME_STATS")) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first_present_ns=%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
  }
  if (std::getenv("TOUCHLINE_BARE_STAY")) {
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
