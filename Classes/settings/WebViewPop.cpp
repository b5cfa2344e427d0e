#include "settings/WebViewPop.h"

#include "app/AppSettings.h"
#include "app/NativeLink.h"
#include "mk/base/CreateInitialised.h"
#include "mk/base/Log.h"
#include "mk/web/WebView.h"

namespace {

const char* const TIMEOUT_KEY = "timeoutLoading";
const char* const READY_KEY = "showWhenReady";
const mk::Size WEB_VIEW_SIZE(590, 650);
const float WEB_VIEW_Y = 463;
const float CLOSE_BUTTON_Y = 67;

} // namespace

WebViewPop* WebViewPop::create() {
    return mk::createInitialised(new WebViewPop());
}

bool WebViewPop::init() {
    if (!initWithModalType(ModalType::MODAL)) {
        return false;
    }
    setBackLayerColor(mk::Color4B{0, 0, 0, 150});
    setPopup("bg_poplarge.png", false, ShowType::TOP);
    mk::Node* picture = getPopup();
    if (!picture) {
        return false;
    }
    float middle = picture->getContentSize().width / 2;

    mk::WebView* web = mk::WebView::create();
    web->setContentSize(WEB_VIEW_SIZE);
    web->setAnchorPoint(mk::Vec2(0.5f, 0.5f));
    web->setPosition(middle, WEB_VIEW_Y);
    web->setVisible(false);
    web->setOnDidFinishLoading(
        [this](mk::WebView* view, const std::string& url) { OnDidFinishLoadingCallback(view, url); });
    web->setOnDidFailLoading(
        [this](mk::WebView* view, const std::string& url) { OnDidFailLoadingCallback(view, url); });
    // A link on the page leaves the game for the browser, as the official site's button does.
    web->setOnLinkTapped([](mk::WebView*, const std::string& url) { NativeLink::launchUrl(url.c_str()); });
    picture->addChild(web, 1000, TAG_WEB_VIEW);
    web->loadURL(AppSettings::load().infoPageAddress());
    scheduleOnce([this](float dt) { timeoutLoading(dt); }, LOAD_TIMEOUT, TIMEOUT_KEY);

    setCloseButton(mk::Vec2(middle, CLOSE_BUTTON_Y), "btn_close.png", "btn_close.png");
    setClosetButtonSE("se_menu_2.mp3");
    return true;
}

WebViewPop::~WebViewPop() {
    cancelTimeout();
    if (mk::WebView* web = getWebView()) {
        web->stopLoading();
        web->removeFromParent();
    }
}

mk::WebView* WebViewPop::getWebView() const {
    mk::Node* picture = getPopup();
    return picture ? picture->getChildByTag<mk::WebView>(TAG_WEB_VIEW) : nullptr;
}

void WebViewPop::startShowAfterLoading() {
    isShowReady_ = true;
    showIfReady();
}

void WebViewPop::OnDidFinishLoadingCallback(mk::WebView* /*view*/, const std::string& /*url*/) {
    mk::log("[WebViewPop::ロード完了]");
    isLoaded_ = true;
    showIfReady();
}

void WebViewPop::OnDidFailLoadingCallback(mk::WebView* /*view*/, const std::string& /*url*/) {
    mk::log("[WebViewPop::ロード失敗]");
    if (isLoaded_) {
        return;
    }
    cancelTimeout();
    isLoaded_ = false;
    isShowReady_ = false;
    giveUp();
}

void WebViewPop::timeoutLoading(float /*dt*/) {
    mk::log("[WebViewPop::ロード待ちタイムアウト]");
    cancelTimeout();
    isTimedOut_ = true;
    isLoaded_ = false;
    isShowReady_ = false;
    if (mk::WebView* web = getWebView()) {
        web->stopLoading();
    }
    giveUp();
}

void WebViewPop::cancelTimeout() {
    unschedule(TIMEOUT_KEY);
}

void WebViewPop::showIfReady() {
    if (!isLoaded_ || !isShowReady_ || isTimedOut_ || isShown_) {
        return;
    }
    mk::WebView* web = getWebView();
    if (web && !web->isPageReady()) {
        // A page that arrives after the show was asked for is still being made ready: shown now, it
        // would open its fonts and lay itself out in the frame the popup starts to drop in. Whatever
        // held its preparation back, it is wanted now.
        web->setPreparesAhead(true);
        scheduleOnce([this](float) { showIfReady(); }, 0.0f, READY_KEY);
        return;
    }
    isShown_ = true;
    cancelTimeout();
    startShowPopup();
    if (web) {
        web->setVisible(true);
    }
}

void WebViewPop::giveUp() {
    // Told like a normal close, and gone like one: a popup left behind would keep taking every touch.
    endClosePopupPre();
}
