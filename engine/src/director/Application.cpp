/*
 * Remembers the application constructed last; destroying that one clears the pointer, destroying
 * an earlier one doesn't.
 */
#include "mk/director/Application.h"

namespace mk {

namespace {
Application* current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this) {
        current = nullptr;
    }
}

} // namespace mk
