// Sprite throughput: N textured, rotated, moving sprites drawn into a software picture of the frame
// through the scene graph and the SDL renderer backend, against the same quads handed to SDL by hand.
// Both run in the same iteration, one after the other, so the ratio is not skewed by clock drift.

#include "mk/base/AutoreleasePool.h"
#include "mk/caches/Texture2D.h"
#include "mk/director/Director.h"
#include "mk/nodes/Scene.h"
#include "mk/nodes/Sprite.h"
#include "sdl/SdlRenderer.h"

#include "sdl/SdlImage.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int FRAME_WIDTH = 640;
constexpr int FRAME_HEIGHT = 1136;
constexpr float PI = 3.14159265f;

struct Mover {
    float x, y, vx, vy, angle, spin;

    void step(float dt) {
        x = std::fmod(x + vx * dt + FRAME_WIDTH, float(FRAME_WIDTH));
        y = std::fmod(y + vy * dt + FRAME_HEIGHT, float(FRAME_HEIGHT));
        angle += spin * dt;
    }
};

std::vector<Mover> makeMovers(int count) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0, FRAME_WIDTH), down(0, FRAME_HEIGHT), speed(-120, 120),
        turn(-180, 180);
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        movers.push_back(
            Mover{across(random), down(random), speed(random), speed(random), turn(random), turn(random)});
    }
    return movers;
}

/// A square picture with a soft edge, so blending does real work.
SDL_Surface* makePicture(int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; ++x) {
            bool edge = x < 2 || y < 2 || x >= size - 2 || y >= size - 2;
            Uint8 pixel[] = {Uint8(x * 255 / size), Uint8(y * 255 / size), 160, Uint8(edge ? 96 : 255)};
            SDL_memcpy(row + x * 4, pixel, 4);
        }
    }
    return surface;
}

/// The frame the scene graph draws into and the raw calls draw into, alike.
struct Target {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, FRAME_WIDTH, FRAME_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(picture);
    }
};

class SceneGraphSprites {
public:
    SceneGraphSprites(SDL_Renderer* target, int count, int size) : movers_(makeMovers(count)) {
        mk::Director* director = mk::Director::getInstance();
        director->reset();
        director->setFrameSize(FRAME_WIDTH, FRAME_HEIGHT);
        director->setDesignResolutionSize(FRAME_WIDTH, FRAME_HEIGHT, mk::ResolutionPolicy::SHOW_ALL);
        renderer_ = mk::SdlRenderer::createOnTarget(target);
        director->setRenderer(renderer_.get());
        mk::Texture2D* texture = mk::SdlImage::createTexture(makePicture(size));
        mk::Scene* scene = mk::Scene::create();
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            mk::Sprite* sprite = mk::Sprite::createWithTexture(texture);
            scene->addChild(sprite);
            sprites_.push_back(sprite);
        }
        director->runWithScene(scene);
        mk::AutoreleasePool::getInstance().clear();
    }
    ~SceneGraphSprites() { mk::Director::getInstance()->reset(); }

    void frame(float dt) {
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            movers_[i].step(dt);
            sprites_[i]->setPosition(movers_[i].x, movers_[i].y);
            sprites_[i]->setRotation(movers_[i].angle);
        }
        mk::Director::getInstance()->mainLoop(dt);
    }

private:
    std::vector<Mover> movers_;
    std::vector<mk::Sprite*> sprites_;
    std::unique_ptr<mk::SdlRenderer> renderer_;
};

class RawSprites {
public:
    RawSprites(SDL_Renderer* target, int count, int size)
        : target_(target), size_(size), movers_(makeMovers(count)) {
        SDL_Surface* picture = makePicture(size);
        texture_ = SDL_CreateTextureFromSurface(target, picture);
        SDL_FreeSurface(picture);
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < count; ++i) {
            for (int index : {0, 1, 2, 2, 1, 3}) {
                indices_.push_back(i * 4 + index);
            }
        }
        vertices_.resize(std::size_t(count) * 4);
    }
    ~RawSprites() { SDL_DestroyTexture(texture_); }

    void frame(float dt) {
        const float half = float(size_) / 2;
        const float corners[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            Mover& m = movers_[i];
            m.step(dt);
            // Clockwise on screen with y up is a negative angle in the maths sense.
            float c = std::cos(-m.angle * PI / 180), s = std::sin(-m.angle * PI / 180);
            for (int k = 0; k < 4; ++k) {
                float x = m.x + c * corners[k][0] - s * corners[k][1];
                float y = m.y + s * corners[k][0] + c * corners[k][1];
                vertices_[i * 4 + k] = SDL_Vertex{{x, FRAME_HEIGHT - y}, {255, 255, 255, 255}, uv[k]};
            }
        }
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
        SDL_RenderGeometry(target_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
        SDL_RenderPresent(target_);
    }

private:
    SDL_Renderer* target_;
    int size_;
    SDL_Texture* texture_ = nullptr;
    std::vector<Mover> movers_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

void BM_SpriteThroughput(benchmark::State& state) {
    const int count = int(state.range(0));
    const int size = int(state.range(1));
    Target ours, raw;
    SceneGraphSprites sceneGraph(ours.renderer, count, size);
    RawSprites baseline(raw.renderer, count, size);
    using Clock = std::chrono::steady_clock;
    Clock::duration sceneGraphTime{}, rawTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        sceneGraph.frame(1.0f / 60);
        auto middle = Clock::now();
        baseline.frame(1.0f / 60);
        auto end = Clock::now();
        sceneGraphTime += middle - start;
        rawTime += end - middle;
        benchmark::ClobberMemory();
    }
    auto perFrameMs = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    };
    state.counters["scene_ms"] = perFrameMs(sceneGraphTime);
    state.counters["raw_ms"] = perFrameMs(rawTime);
    // The software rasteriser dominates both sides; this is what the scene graph adds per frame.
    state.counters["overhead_ms"] = perFrameMs(sceneGraphTime) - perFrameMs(rawTime);
    state.counters["ratio"] = perFrameMs(sceneGraphTime) / perFrameMs(rawTime);
}

// {sprites, picture size}: 32x32 pictures as the game's, and 4x4 ones, where the rasteriser does so
// little that the scene graph's own share shows.
BENCHMARK(BM_SpriteThroughput)
    ->ArgNames({"sprites", "size"})
    ->Args({500, 32})
    ->Args({2000, 32})
    ->Args({2000, 4})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
