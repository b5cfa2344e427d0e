#pragma once

#include "toolkit/QxBasePopup.h"

#include <string>

namespace mk {
class WebView;
}

/// The start-up information page: a large popup that drops in over the title with the page in a
/// web view, shown only once the page has loaded and the owner has asked for it. A page that
/// arrives after the owner asked is laid out first (a few frames), so the popup drops in with it.
///
/// A tap on one of the page's links opens it in the browser through the host ("launchUrl").
///
/// The owner learns exactly once that the page is gone, through the close listener: after the close
/// button, or when the page fails to load or takes longer than 8 s (then the popup is never shown and
/// takes itself away, so it no longer holds back the touches below).
class WebViewPop : public QxBasePopup {
public:
    /// The web view's tag on the popup picture.
    static constexpr int TAG_WEB_VIEW = 10;
    /// Seconds the page may take to load.
    static constexpr float LOAD_TIMEOUT = 8.0f;

    /// A hidden popup already loading the information page (autoreleased).
    static WebViewPop* create();
    bool init() override;
    ~WebViewPop() override;

    /// The owner wants the popup shown: it opens now if the page is there and laid out, else when it
    /// is.
    void startShowAfterLoading();
    /// The page arrived.
    void OnDidFinishLoadingCallback(mk::WebView* view, const std::string& url);
    /// The page did not arrive: the popup gives up unless the page had arrived before.
    void OnDidFailLoadingCallback(mk::WebView* view, const std::string& url);
    /// The load took too long: the popup gives up.
    void timeoutLoading(float dt);
    /// Stops the load timer.
    void cancelTimeout();

    /// The web view, or null.
    mk::WebView* getWebView() const;

private:
    WebViewPop() = default;

    void showIfReady();
    void giveUp();

    bool isLoaded_ = false;
    bool isShowReady_ = false;
    bool isTimedOut_ = false;
    bool isShown_ = false;
};
