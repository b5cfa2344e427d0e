// The program's start on a phone: SDL's activity calls this on its own thread once the screen is
// there. Only this file needs the device; everything else of the host is built and tested on the
// desktop too.
#include "AndroidPlatform.h"

#include <SDL.h>
#include <string>

int main(int, char*[]) {
    AndroidPlatform::forgetEarlierRun();
    const char* storage = SDL_AndroidGetInternalStoragePath();
    AndroidPlatform platform(storage ? storage : "");
    std::string error;
    if (!platform.open(error) || !mk::Platform::install(platform, error)) {
        SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "mimi: %s", error.c_str());
        return 1;
    }
    return platform.pumpFrames();
}
