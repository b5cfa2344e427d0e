#include "mk/web/WebView.h"

#include "PageLayout.h"
#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/events/EventDispatcher.h"
#include "mk/events/EventListenerTouchOneByOne.h"
#include "mk/events/Touch.h"
#include "mk/nodes/LayerColor.h"
#include "mk/ui/Label.h"
#include "mk/ui/ScrollView.h"
#include "mk/web/PageLoader.h"
#include "ui/HitTest.h"

#include <algorithm>

namespace mk {

namespace {

const Color4B GROUND{255, 255, 255, 255};
const Color4B TITLE_COLOR{20, 20, 20, 255};
const Color4B TEXT_COLOR{40, 40, 40, 255};
// A finger this close to a link's letters is on the link.
constexpr float LINK_SLOP = 8.0f;

// The first `limit` bytes of `text`, not cutting a UTF-8 character.
std::string cutAtCharacter(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

PageLayout::Sizes textSizes() {
    PageLayout::Sizes sizes;
    sizes.text = WebView::TEXT_FONT_SIZE;
    return sizes;
}

} // namespace

WebView* WebView::create() {
    auto* view = new WebView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool WebView::init() {
    if (!Node::init()) {
        return false;
    }
    ground_ = LayerColor::create(GROUND, 0.0f, 0.0f);
    addChild(ground_.get(), -1);
    scheduleUpdate();
    return true;
}

WebView::~WebView() {
    stopLoading();
}

WebView::WebView() = default;

void WebView::loadURL(const std::string& url) {
    stopLoading();
    url_ = url;
    if (!PageLoader::isSupportedAddress(url)) {
        failAtOnce(url, "not an http, https or file address");
        return;
    }
    // The ticket, not the view, decides whether the answer is delivered: once it is cancelled the
    // loader never calls back, so the raw pointer is only used while the view lives.
    ticket_ = PageLoader::get().start(url, [this, url](const PageResult& result) { finish(url, result); });
}

void WebView::stopLoading() {
    if (ticket_) {
        ticket_->cancel();
        ticket_ = nullptr;
    }
}

void WebView::reload() {
    if (!url_.empty()) {
        loadURL(url_);
    }
}

void WebView::failAtOnce(const std::string& url, const std::string& reason) {
    // Reported from the main loop, like every other answer, so that callers never see a callback
    // inside their own loadURL.
    auto ticket = std::make_shared<LoadTicket>();
    ticket_ = ticket;
    Director::getInstance()->performInMainThread([this, ticket, url, reason] {
        if (!ticket->isCancelled()) {
            finish(url, PageResult::failure(reason));
        }
    });
}

void WebView::finish(const std::string& url, const PageResult& result) {
    RefPtr<WebView> keepAlive(this); // a callback may remove and release the view
    ticket_ = nullptr;
    if (result.ok) {
        showPage(PageText::fromHtml(result.body, MAX_SHOWN_TEXT));
        report(onFinished_, url);
    } else {
        logTagged(Log::Priority::WARN, "web", "web page failed to load: %s (%s)", url.c_str(),
                  result.error.c_str());
        report(onFailed_, url);
    }
}

void WebView::report(const Callback& callback, const std::string& url) {
    if (callback) {
        Callback call = callback; // the callback may replace itself
        call(this, url);
    }
}

void WebView::showPage(PageText page) {
    page_ = std::move(page);
    if (isShownOnScreen()) {
        layoutPage();
        return;
    }
    // Opening a font size takes a few milliseconds and a page asks for several; opened one a frame
    // while the view is hidden, none of them lands in the frame that shows the page.
    clearPage();
    preparing_ = true;
    fontsToOpen_ = PageLayout::fontsOf(page_.blocks, textSizes());
    if (!page_.title.empty()) {
        fontsToOpen_.push_back(PageLayout::fontFor(true, TITLE_FONT_SIZE));
    }
}

void WebView::setPreparesAhead(bool prepares) {
    preparesAhead_ = prepares;
    preparesFromFrame_ = Director::getInstance()->getTotalFrames() + 1;
}

void WebView::prepareStep() {
    if (isShownOnScreen()) {
        layoutPage();
    } else if (!preparesAhead_ || Director::getInstance()->getTotalFrames() < preparesFromFrame_) {
        return;
    } else if (!fontsToOpen_.empty()) {
        TextRasterizer::get().hasFont(fontsToOpen_.back());
        fontsToOpen_.pop_back();
    } else {
        layoutPage();
    }
}

void WebView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (ground_) {
        ground_->setContentSize(size);
        if (!preparing_) {
            layoutPage();
        }
    }
}

void WebView::clearPage() {
    if (titleLabel_) {
        titleLabel_->removeFromParent();
        titleLabel_ = nullptr;
    }
    if (scroll_) {
        scroll_->removeFromParent();
        scroll_ = nullptr;
    }
    textLabels_.clear();
    layout_ = nullptr;
    tapListener_ = nullptr;
    pressedLink_ = nullptr;
}

void WebView::layoutPage() {
    clearPage();
    preparing_ = false;
    fontsToOpen_.clear();
    const Color4B& ground = page_.background.a ? page_.background : GROUND;
    ground_->setColor(Color3B{ground.r, ground.g, ground.b});
    if (page_.title.empty() && page_.blocks.empty()) {
        return;
    }
    float width = std::max(1.0f, getContentSize().width - 2 * PADDING);
    float top = getContentSize().height - PADDING;
    addTitle(width, top);
    addText(width, top);
}

void WebView::addTitle(float width, float& top) {
    if (page_.title.empty()) {
        return;
    }
    titleLabel_ = Label::createWithSystemFont(cutAtCharacter(page_.title, MAX_SHOWN_TITLE), "Helvetica Bold",
                                              TITLE_FONT_SIZE, Size(width, 0));
    titleLabel_->setTextColor(TITLE_COLOR);
    titleLabel_->setAnchorPoint(Vec2(0.0f, 1.0f));
    titleLabel_->setPosition(PADDING, top);
    addChild(titleLabel_.get());
    top -= titleLabel_->getContentSize().height + PADDING;
}

// The text scrolls in the rest of the rectangle below the title; it starts at the top of that part
// and ends a margin above its bottom when scrolled to the end.
void WebView::addText(float width, float top) {
    layout_ = std::make_unique<PageLayout>(page_.blocks, width, textSizes());
    textLabels_.assign(layout_->getPieces().size(), nullptr);
    float viewHeight = std::max(1.0f, top);
    scroll_ = ScrollView::create();
    scroll_->setContentSize(Size(getContentSize().width, viewHeight));
    scroll_->setInnerContainerSize(
        Size(getContentSize().width, std::max(viewHeight, layout_->getHeight() + PADDING)));
    addChild(scroll_.get());
    listenForTaps();
    showNearbyLabels();
}

Label* WebView::makeLabel(std::size_t k) {
    const PageLayout::Piece& piece = layout_->getPieces()[k];
    RefPtr<Label> label(
        Label::createWithSystemFont(piece.text, piece.bold ? "Helvetica Bold" : "Helvetica", piece.fontSize));
    label->setTextColor(piece.color.a ? piece.color : TEXT_COLOR);
    label->setAnchorPoint(Vec2(0.0f, 1.0f));
    label->setPosition(PADDING + piece.x, scroll_->getInnerContainerSize().height - piece.top);
    scroll_->getInnerContainer()->addChild(label.get());
    textLabels_[k] = label;
    return label.get();
}

std::vector<Label*> WebView::getTextLabels() const {
    std::vector<Label*> labels;
    for (const RefPtr<Label>& label : textLabels_) {
        if (label) {
            labels.push_back(label.get());
        }
    }
    return labels;
}

std::string WebView::getShownText() const {
    std::string text;
    if (!layout_) {
        return text;
    }
    const std::vector<PageLayout::Piece>& pieces = layout_->getPieces();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0 && pieces[k].top != pieces[k - 1].top) {
            // A step of two lines or more is an empty line between; a gap between blocks is less.
            float extra = pieces[k].top - pieces[k - 1].top - pieces[k - 1].height;
            text += extra >= 0.9f * pieces[k - 1].height ? "\n\n" : "\n";
        }
        text += pieces[k].text;
    }
    return text;
}

std::string WebView::getLinkOf(const Label* label) const {
    for (std::size_t k = 0; k < textLabels_.size(); ++k) {
        if (label && textLabels_[k].get() == label) {
            return layout_->getPieces()[k].link;
        }
    }
    return std::string();
}

// Touches on the text go to the view first (its container is drawn above the scroll view), which
// hands them on to the scroll view as a button in it would, and opens a link only on a tap.
void WebView::listenForTaps() {
    tapListener_ = EventListenerTouchOneByOne::create();
    tapListener_->setSwallowTouches(true);
    tapListener_->onTouchBegan = [this](Touch* touch, Event*) { return tapBegan(touch); };
    tapListener_->onTouchMoved = [this](Touch* touch, Event*) { tapMoved(touch); };
    tapListener_->onTouchEnded = [this](Touch* touch, Event*) { tapEnded(touch, false); };
    tapListener_->onTouchCancelled = [this](Touch* touch, Event*) { tapEnded(touch, true); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        tapListener_.get(), scroll_->getInnerContainer());
}

bool WebView::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool WebView::tapBegan(Touch* touch) {
    if (!isShownOnScreen() || !HitTest::hits(scroll_.get(), touch->getLocation())) {
        return false;
    }
    scroll_->interceptTouch(TouchPhase::BEGAN, scroll_.get(), touch);
    dragged_ = false;
    pressedLink_ = linkLabelAt(touch->getLocation());
    return true;
}

void WebView::tapMoved(Touch* touch) {
    if (scroll_->interceptTouch(TouchPhase::MOVED, scroll_.get(), touch)) {
        dragged_ = true;
    }
}

void WebView::tapEnded(Touch* touch, bool cancelled) {
    bool dragged = scroll_->interceptTouch(cancelled ? TouchPhase::CANCELLED : TouchPhase::ENDED,
                                           scroll_.get(), touch) ||
                   dragged_;
    const Label* pressed = pressedLink_;
    pressedLink_ = nullptr;
    if (dragged || cancelled || !pressed || linkLabelAt(touch->getLocation()) != pressed) {
        return;
    }
    RefPtr<WebView> keepAlive(this); // the callback may remove and release the view
    report(onLinkTapped_, getLinkOf(pressed));
}

// The link label under `point`, with a margin round its letters.
const Label* WebView::linkLabelAt(const Vec2& point) const {
    for (std::size_t k = 0; k < textLabels_.size(); ++k) {
        const Label* label = textLabels_[k].get();
        if (!label || layout_->getPieces()[k].link.empty()) {
            continue;
        }
        Vec2 local = label->convertToNodeSpace(point);
        const Size& size = label->getContentSize();
        if (Rect(-LINK_SLOP, -LINK_SLOP, size.width + 2 * LINK_SLOP, size.height + 2 * LINK_SLOP)
                .containsPoint(local)) {
            return label;
        }
    }
    return nullptr;
}

void WebView::showNearbyLabels() {
    if (!scroll_) {
        return;
    }
    // The container's part in view, in its space measured down from its top. Labels are made for
    // the lines within a view's height of it, so that a drag never shows a line before its label
    // is there, but only those in view are visible: a label makes its picture at its first draw.
    float viewHeight = scroll_->getContentSize().height;
    float viewTop =
        scroll_->getInnerContainerSize().height + scroll_->getInnerContainer()->getPositionY() - viewHeight;
    float viewBottom = viewTop + viewHeight;
    const std::vector<PageLayout::Piece>& pieces = layout_->getPieces();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        float top = pieces[k].top;
        float bottom = top + pieces[k].height;
        bool near = bottom >= viewTop - viewHeight && top <= viewBottom + viewHeight;
        if (near && !textLabels_[k]) {
            makeLabel(k);
        } else if (!near && textLabels_[k]) {
            if (textLabels_[k].get() == pressedLink_) {
                pressedLink_ = nullptr;
            }
            textLabels_[k]->removeFromParent();
            textLabels_[k] = nullptr;
        }
        if (textLabels_[k]) {
            textLabels_[k]->setVisible(bottom > viewTop && top < viewBottom);
        }
    }
}

void WebView::update(float /*dt*/) {
    if (preparing_) {
        prepareStep();
    }
    showNearbyLabels();
}

void WebView::visit(DrawList& list) {
    if (preparing_ && isVisible()) {
        layoutPage();
    }
    Node::visit(list);
}

} // namespace mk
