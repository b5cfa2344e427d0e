#include "mk/web/WebView.h"

#include "mk/base/Log.h"
#include "mk/director/Director.h"
#include "mk/nodes/LayerColor.h"
#include "mk/ui/Label.h"
#include "mk/web/PageLoader.h"

namespace mk {

namespace {

const Color4B GROUND{255, 255, 255, 255};
const Color4B TITLE_COLOR{20, 20, 20, 255};
const Color4B TEXT_COLOR{40, 40, 40, 255};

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
    return true;
}

WebView::~WebView() {
    stopLoading();
}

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
        showPage(PageText::fromHtml(result.body));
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
    layoutPage();
}

void WebView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (ground_) {
        ground_->setContentSize(size);
        layoutPage();
    }
}

void WebView::layoutPage() {
    if (titleLabel_) {
        titleLabel_->removeFromParent();
        titleLabel_ = nullptr;
    }
    if (textLabel_) {
        textLabel_->removeFromParent();
        textLabel_ = nullptr;
    }
    if (page_.title.empty() && page_.text.empty()) {
        return;
    }
    const Size& size = getContentSize();
    float width = std::max(1.0f, size.width - 2 * PADDING);
    float top = size.height - PADDING;
    if (!page_.title.empty()) {
        titleLabel_ = Label::createWithSystemFont(cutAtCharacter(page_.title, MAX_SHOWN_TITLE),
                                                  "Helvetica Bold", TITLE_FONT_SIZE, Size(width, 0));
        titleLabel_->setTextColor(TITLE_COLOR);
        titleLabel_->setAnchorPoint(Vec2(0.0f, 1.0f));
        titleLabel_->setPosition(PADDING, top);
        addChild(titleLabel_.get());
        top -= titleLabel_->getContentSize().height + PADDING;
    }
    // The box's fixed height cuts the text off at the bottom edge of the rectangle.
    float height = std::max(1.0f, top - PADDING);
    textLabel_ = Label::createWithSystemFont(cutAtCharacter(page_.text, MAX_SHOWN_TEXT), "Helvetica",
                                             TEXT_FONT_SIZE, Size(width, height));
    textLabel_->setTextColor(TEXT_COLOR);
    textLabel_->setAnchorPoint(Vec2(0.0f, 1.0f));
    textLabel_->setPosition(PADDING, top);
    addChild(textLabel_.get());
}

} // namespace mk
