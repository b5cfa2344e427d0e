// The web view on the largest page a loader lets through (PageLoader::MAX_PAGE_BYTES): reducing the
// HTML alone, and the worst frame from the load's answer to the page on screen, against the 16.7 ms of
// one frame at 60 frames per second. Three pages of that size: the shipped information page repeated
// (a real page's mix of markup and text), one paragraph of plain text, and markup with almost no text.
#include "mk/base/AutoreleasePool.h"
#include "mk/director/Director.h"
#include "mk/director/DrawList.h"
#include "mk/nodes/Scene.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/PageLoader.h"
#include "mk/web/PageText.h"
#include "mk/web/WebView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
const std::string ADDRESS = "https://info.test/";

std::string shippedPage() {
    std::ifstream in(MIMI_INFO_PAGE, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// `piece` repeated up to the loaders' cap, inside `head` and `tail`.
std::string fillToCap(const std::string& head, const std::string& piece, const std::string& tail) {
    std::string page = head;
    std::size_t room = mk::PageLoader::MAX_PAGE_BYTES - head.size() - tail.size();
    while (page.size() + piece.size() <= head.size() + room) {
        page += piece;
    }
    return page + tail;
}

std::string pageOfKind(int kind) {
    switch (kind) {
    case 0: {
        std::string page = shippedPage();
        std::size_t bodyStart = page.find("<body>") + 6;
        std::size_t bodyEnd = page.find("</body>");
        return fillToCap(page.substr(0, bodyStart), page.substr(bodyStart, bodyEnd - bodyStart),
                         page.substr(bodyEnd));
    }
    case 1:
        return fillToCap("<title>長いおしらせ</title><p>", "耳かきはそっと回して、やさしく押しこみます。",
                         "</p>");
    default:
        return fillToCap("<title>tags</title>",
                         "<b><span style=\"color:#d9709b\"><a href=\"https://x.test/\">x</a></span></b>", "");
    }
}

const char* kindName(int kind) {
    return kind == 0 ? "shipped page repeated" : kind == 1 ? "one paragraph" : "markup";
}

// The time this thread ran: on a shared machine the wall clock also counts the time other
// processes had the core.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

double millisecondsOf(const std::chrono::steady_clock::duration& d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Reading the page as the view does (`/1`: at most the text it shows) and whole (`/0`, as the fuzz
// target does).
void BM_PageReduce(benchmark::State& state) {
    std::string html = pageOfKind(int(state.range(0)));
    std::size_t cap = state.range(1) ? mk::WebView::MAX_SHOWN_TEXT : std::string::npos;
    for (auto _ : state) {
        mk::PageText page = mk::PageText::fromHtml(html, cap);
        benchmark::DoNotOptimize(page);
    }
    state.SetLabel(kindName(int(state.range(0))));
    state.counters["page_MiB"] = double(html.size()) / (1024 * 1024);
}
BENCHMARK(BM_PageReduce)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

// The view as the game's popup has it: hidden while its page arrives and is made ready, then shown.
// Every frame from the load's start until a few frames after it is shown is timed on its own; the
// worst of them is what a player would feel as a stall.
void BM_PageArrivalFrame(benchmark::State& state) {
    std::string html = pageOfKind(int(state.range(0)));
    mk::Director* director = mk::Director::getInstance();
    director->reset();
    director->setFrameSize(640, 1136);
    director->setDesignResolutionSize(640, 1136, mk::ResolutionPolicy::SHOW_ALL);
    mk::FakePageLoader& pages = mk::PageLoader::useFake();
    pages.answer(ADDRESS, html);
    auto* scene = mk::Scene::create();
    director->runWithScene(scene);
    // No font is opened before: the splash and the title hold no text, so the first page of a run
    // opens every font it needs.
    director->mainLoop(1.0f / 60);

    double worst = 0;
    double worstCpu = 0;
    int framesToReady = 0;
    for (auto _ : state) {
        auto* view = mk::WebView::create();
        view->setContentSize(mk::Size(590, 650));
        view->setPosition(25, 243);
        view->setVisible(false);
        bool arrived = false;
        view->setOnDidFinishLoading([&arrived](mk::WebView*, const std::string&) { arrived = true; });
        scene->addChild(view);
        view->loadURL(ADDRESS);
        int afterShown = 0;
        int frames = 0;
        while (afterShown < 5 && frames < 600) {
            auto start = std::chrono::steady_clock::now();
            double cpuStart = threadCpuMilliseconds();
            director->mainLoop(1.0f / 60);
            // The frame's draw, where labels rasterise their text (no renderer runs headless).
            mk::DrawList list;
            director->buildDrawList(list);
            worst = std::max(worst, millisecondsOf(std::chrono::steady_clock::now() - start));
            worstCpu = std::max(worstCpu, threadCpuMilliseconds() - cpuStart);
            ++frames;
            if (view->isVisible()) {
                ++afterShown;
            } else if (arrived && view->isPageReady()) {
                framesToReady = frames;
                view->setVisible(true);
            }
        }
        if (afterShown < 5) {
            state.SkipWithError("the page was never made ready");
            break;
        }
        state.PauseTiming();
        view->removeFromParent();
        mk::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    director->reset();
    mk::PageLoader::set(nullptr);
    state.SetLabel(kindName(int(state.range(0))));
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_cpu_ms"] = worstCpu;
    state.counters["frames_of_budget"] = worstCpu / FRAME_MS;
    state.counters["frames_to_ready"] = framesToReady;
}
BENCHMARK(BM_PageArrivalFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
