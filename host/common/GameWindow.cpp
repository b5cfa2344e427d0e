/*
 * Builds the drawing chain in steps that each need the one before: window, SDL renderer, then the
 * scene renderer given to the director.
 */
#include "GameWindow.h"

#include "mk/audio/AudioEngine.h"
#include "mk/director/Director.h"

bool GameWindow::create(int position, int width, int height, Uint32 flags) {
    window_.reset(SDL_CreateWindow("Mimi", position, position, width, height, flags));
    return window_ != nullptr;
}

bool GameWindow::createRenderer(Uint32 flags) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    return renderer_ != nullptr;
}

void GameWindow::startDrawing() {
    mk::Director* director = mk::Director::getInstance();
    const mk::Size frame = director->getFrameSize();
    SDL_RenderSetLogicalSize(renderer_.get(), static_cast<int>(frame.width), static_cast<int>(frame.height));
    sceneRenderer_ = mk::SdlRenderer::createOnTarget(renderer_.get());
    director->setRenderer(sceneRenderer_.get());
    mk::AudioEngine::getInstance().useDefaultDevice();
}

void GameWindow::close() {
    // The director was given a plain pointer, so it lets go before the scene renderer is
    // destroyed. A second close, as from the destructor, finds nothing left to do.
    if (sceneRenderer_) {
        mk::Director::getInstance()->setRenderer(nullptr);
    }
    sceneRenderer_.reset();
    renderer_.reset();
    window_.reset();
}
