#pragma once

// A web view test: the headless scene graph with the scripted page loader in place (or libcurl, for
// the tests that talk to a real server), and a view in a running scene that counts its reports.

#include "mk/nodes/Scene.h"
#include "mk/ui/Label.h"
#include "mk/web/FakePageLoader.h"
#include "mk/web/PageLoader.h"
#include "mk/web/WebView.h"
#include "mk_test/HeadlessTest.h"

#include <string>
#include <vector>

namespace mk_test {

class WebTest : public HeadlessTest {
protected:
    struct Report {
        bool finished;
        std::string url;
        std::uint64_t frame;
    };

    void SetUp() override {
        HeadlessTest::SetUp();
        pages_ = &mk::PageLoader::useFake();
        scene_ = runScene(mk::Scene::create());
    }

    void TearDown() override {
        HeadlessTest::TearDown();
        mk::PageLoader::set(nullptr);
    }

    /// The scripted loader in use.
    mk::FakePageLoader& pages() { return *pages_; }
    mk::Scene* scene() const { return scene_; }

    /// A 590 x 650 view in the scene whose reports land in `reports`.
    mk::WebView* addView() {
        auto* view = mk::WebView::create();
        view->setContentSize(mk::Size(590, 650));
        view->setOnDidFinishLoading([this](mk::WebView*, const std::string& url) { record(true, url); });
        view->setOnDidFailLoading([this](mk::WebView*, const std::string& url) { record(false, url); });
        scene_->addChild(view);
        return view;
    }

    /// Every report so far, in order.
    std::vector<Report> reports;

    std::size_t finishedCount() const { return count(true); }
    std::size_t failedCount() const { return count(false); }

    /// Whether `label` lies inside the view's rectangle.
    static bool insideView(const mk::WebView* view, const mk::Label* label) {
        mk::Rect box = label->getBoundingBox();
        const mk::Size& size = view->getContentSize();
        return box.getMinX() >= 0 && box.getMinY() >= 0 && box.getMaxX() <= size.width &&
               box.getMaxY() <= size.height;
    }

    /// The box of `node` in the view's own space, wherever in the view it hangs.
    static mk::Rect boxInView(const mk::WebView* view, const mk::Node* node) {
        const mk::Size& size = node->getContentSize();
        mk::Vec2 low = view->convertToNodeSpace(node->convertToWorldSpace(mk::Vec2()));
        mk::Vec2 high =
            view->convertToNodeSpace(node->convertToWorldSpace(mk::Vec2(size.width, size.height)));
        return mk::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    /// Whether the page's text has labels and each lies within the view's width, inside its margins.
    static bool textInsideView(const mk::WebView* view) {
        for (const mk::Label* label : view->getTextLabels()) {
            mk::Rect box = boxInView(view, label);
            if (box.getMinX() < mk::WebView::PADDING - 0.5f ||
                box.getMaxX() > view->getContentSize().width - mk::WebView::PADDING + 0.5f) {
                return false;
            }
        }
        return !view->getTextLabels().empty();
    }

private:
    void record(bool finished, const std::string& url) {
        reports.push_back(Report{finished, url, mk::Director::getInstance()->getTotalFrames()});
    }

    std::size_t count(bool finished) const {
        std::size_t n = 0;
        for (const Report& report : reports) {
            n += report.finished == finished ? 1 : 0;
        }
        return n;
    }

    mk::FakePageLoader* pages_ = nullptr;
    mk::Scene* scene_ = nullptr;
};

} // namespace mk_test
