#pragma once

#include "mk/base/RefPtr.h"
#include "mk/nodes/Node.h"
#include "mk/web/LoadTicket.h"
#include "mk/web/PageText.h"

#include <functional>
#include <memory>
#include <string>

namespace mk {

class Label;
class LayerColor;
struct PageResult;

/// A web page shown in a rectangle of the scene: the page's title and text laid out as labels on a
/// white ground, filling the content size. Pages come through the `PageLoader` in use.
///
/// Each load reports once, on the main thread and never inside `loadURL`: "finished" when the page
/// arrived, "failed" when it did not (an address other than http, https or file, a network error, a
/// status of 400 or more, a page too large, no answer in time). A load that is replaced or stopped, or
/// whose view is gone, reports nothing.
class WebView : public Node {
public:
    using Callback = std::function<void(WebView* view, const std::string& url)>;

    /// An empty view of 0 x 0 (set the content size for its rectangle); autoreleased.
    static WebView* create();
    bool init() override;
    ~WebView() override;

    // Loading -----------------------------------------------------------------------------------

    /// Starts loading `url`, dropping the load in progress (which then reports nothing).
    void loadURL(const std::string& url);
    /// Drops the load in progress, if any; it reports nothing. The page shown stays.
    void stopLoading();
    /// Loads the last address asked for again (nothing before the first `loadURL`).
    void reload();
    /// Whether a load is in progress.
    bool isLoading() const { return ticket_ != nullptr; }
    /// The last address asked for.
    const std::string& getURL() const { return url_; }

    /// Called when a load finished; the page is already shown.
    void setOnDidFinishLoading(Callback callback) { onFinished_ = std::move(callback); }
    /// Called when a load failed; the page shown before (if any) stays.
    void setOnDidFailLoading(Callback callback) { onFailed_ = std::move(callback); }

    // The page shown ----------------------------------------------------------------------------

    /// The title and text of the page shown (empty before the first page arrives).
    const PageText& getPage() const { return page_; }
    /// The label with the page's title at the top of the rectangle (null when the page has no title).
    Label* getTitleLabel() const { return titleLabel_.get(); }
    /// The label with the page's text below the title, cut off at the bottom edge (null before a page).
    Label* getTextLabel() const { return textLabel_.get(); }

    /// Lays the page out again in the new rectangle.
    void setContentSize(const Size& size) override;

    /// The inner margin between the rectangle's edge and the text, in design units.
    static constexpr float PADDING = 16.0f;
    /// Font sizes of the title and the text.
    static constexpr float TITLE_FONT_SIZE = 30.0f;
    static constexpr float TEXT_FONT_SIZE = 24.0f;
    /// The most bytes of text laid out; a longer page is cut (at a character) since the rectangle
    /// shows only its beginning anyway.
    static constexpr std::size_t MAX_SHOWN_TEXT = 4096;
    /// The same for the title, which stands on one line above the text.
    static constexpr std::size_t MAX_SHOWN_TITLE = 256;

protected:
    WebView() = default;

private:
    void finish(const std::string& url, const PageResult& result);
    void failAtOnce(const std::string& url, const std::string& reason);
    void report(const Callback& callback, const std::string& url);
    void showPage(PageText page);
    void layoutPage();

    std::string url_;
    std::shared_ptr<LoadTicket> ticket_;
    Callback onFinished_;
    Callback onFailed_;
    PageText page_;
    RefPtr<LayerColor> ground_;
    RefPtr<Label> titleLabel_;
    RefPtr<Label> textLabel_;
};

/// Usage (the information page of the title screen):
///
///     auto* web = WebView::create();
///     web->setContentSize(Size(590, 650));
///     web->setAnchorPoint(Vec2(0.5f, 0.5f));
///     web->setVisible(false);
///     web->setOnDidFinishLoading([this](WebView*, const std::string&) { pageArrived(); });
///     web->setOnDidFailLoading([this](WebView*, const std::string&) { giveUp(); });
///     popup->addChild(web, 1000, 10);
///     web->loadURL(infoPageAddress);
///
/// A callback may remove or release the view: the view keeps itself alive until the callback returns.
/// Labels use the system fonts "Helvetica Bold" (title) and "Helvetica" (text), black on white.

} // namespace mk
