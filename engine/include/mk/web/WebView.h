#pragma once

#include "mk/base/RefPtr.h"
#include "mk/nodes/Node.h"
#include "mk/ui/TextRasterizer.h"
#include "mk/web/LoadTicket.h"
#include "mk/web/PageText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mk {

class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class PageLayout;
class ScrollView;
class Touch;
struct PageResult;

/// A web page shown in a rectangle of the scene, laid out by the engine itself (no browser): the
/// page's title at the top, and below it the page's headings, paragraphs and lists with their bold,
/// colours and links, on the page's background (white when it gives none). The text scrolls with a
/// drag; a tap on a link reports its address (a drag never does). Pages come through the
/// `PageLoader` in use.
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

    /// Called when a load finished and the page is read (`getPage`). A view on screen has laid it
    /// out already; a hidden one makes it ready over the frames that follow (`setPreparesAhead`).
    void setOnDidFinishLoading(Callback callback) { onFinished_ = std::move(callback); }
    /// Called when a load failed; the page shown before (if any) stays.
    void setOnDidFailLoading(Callback callback) { onFailed_ = std::move(callback); }
    /// Called with a link's address (http or https) when a finger lifts on the link it went down
    /// on without dragging. The view opens nothing itself.
    void setOnLinkTapped(Callback callback) { onLinkTapped_ = std::move(callback); }

    // The page shown ----------------------------------------------------------------------------

    /// The title and text of the page shown (empty before the first page arrives).
    const PageText& getPage() const { return page_; }
    /// Whether the page shown is laid out: false only while a page that arrived in a hidden view is
    /// being made ready.
    bool isPageReady() const { return !preparing_; }
    /// Whether a page that arrives while the view is hidden is made ready in the frames after (its
    /// font sizes opened one a frame, then laid out), so that showing it costs its frame little:
    /// true unless set otherwise. An owner whose next frames matter more (a screen coming up) sets
    /// it false and back to true once they are past; the work then starts in the next frame. A view
    /// shown before its page is ready lays the page out at once.
    void setPreparesAhead(bool prepares);
    /// The label with the page's title at the top of the rectangle (null when the page has no title).
    Label* getTitleLabel() const { return titleLabel_.get(); }
    /// The labels of the page's text, one per run of a style on a line, top first (empty before a
    /// page). Labels exist only for the lines within a view's height of the part scrolled into view,
    /// and only those in view are visible, so that a long page costs the frame it arrives in and the
    /// memory of its pictures no more than a short one; they are made as the text scrolls.
    std::vector<Label*> getTextLabels() const;
    /// The text as laid out: its lines, top first, separated by "\n" (list markers included).
    std::string getShownText() const;
    /// The address a tap on `label` opens; empty for a label that is no link.
    std::string getLinkOf(const Label* label) const;
    /// The view the text scrolls in, below the title (null before a page).
    ScrollView* getScrollView() const { return scroll_.get(); }

    /// Lays the page out again in the new rectangle.
    void setContentSize(const Size& size) override;
    /// Takes a step in making an arrived page ready, and makes the labels that scrolling brought
    /// near the view (every frame).
    void update(float dt) override;
    /// A page still being made ready is laid out before it is drawn.
    void visit(DrawList& list) override;

    /// The inner margin between the rectangle's edge and the text, in design units.
    static constexpr float PADDING = 16.0f;
    /// Font sizes of the title and the text (headings are larger); a page's own sizes replace them.
    static constexpr float TITLE_FONT_SIZE = 30.0f;
    static constexpr float TEXT_FONT_SIZE = 24.0f;
    /// The most bytes of text read and laid out (a page of a few screens holds a few thousand); a
    /// longer page is cut at a character, so that the frame it arrives in stays short.
    static constexpr std::size_t MAX_SHOWN_TEXT = 16384;
    /// The same for the title, which stands on one line above the text.
    static constexpr std::size_t MAX_SHOWN_TITLE = 256;

protected:
    WebView();

private:
    void finish(const std::string& url, const PageResult& result);
    void failAtOnce(const std::string& url, const std::string& reason);
    void report(const Callback& callback, const std::string& url);
    void showPage(PageText page);
    void prepareStep();
    void layoutPage();
    void clearPage();
    void addTitle(float width, float& top);
    void addText(float width, float top);
    void listenForTaps();
    bool tapBegan(Touch* touch);
    void tapMoved(Touch* touch);
    void tapEnded(Touch* touch, bool cancelled);
    /// Makes the labels of the lines near the part in view and drops the others.
    void showNearbyLabels();
    Label* makeLabel(std::size_t piece);
    const Label* linkLabelAt(const Vec2& point) const;
    bool isShownOnScreen() const;

    std::string url_;
    std::shared_ptr<LoadTicket> ticket_;
    Callback onFinished_;
    Callback onFailed_;
    Callback onLinkTapped_;
    PageText page_;
    /// While a page is being made ready: the fonts it needs that are still to be opened.
    bool preparing_ = false;
    std::vector<TextRasterizer::Font> fontsToOpen_;
    bool preparesAhead_ = true;
    std::uint64_t preparesFromFrame_ = 0;
    RefPtr<LayerColor> ground_;
    RefPtr<Label> titleLabel_;
    RefPtr<ScrollView> scroll_;
    std::unique_ptr<PageLayout> layout_;
    /// The label of each piece of the layout while it is near the part in view (null otherwise).
    std::vector<RefPtr<Label>> textLabels_;
    RefPtr<EventListenerTouchOneByOne> tapListener_;
    /// The link the finger went down on (null: none), and whether the touch became a drag.
    const Label* pressedLink_ = nullptr;
    bool dragged_ = false;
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
///     web->setOnLinkTapped([](WebView*, const std::string& url) { openInTheBrowser(url); });
///
///     web->setPreparesAhead(false); // the screen below is still coming up: its frames come first
///     web->setPreparesAhead(true);  // it is up: the page is made ready, a step a frame
///     if (web->isPageReady()) { showThePopup(); }
///
/// A callback may remove or release the view: the view keeps itself alive until the callback returns.
/// Labels use the system fonts "Helvetica Bold" (title, headings, bold) and "Helvetica" (text); text
/// the page gives no colour is near black, links it gives no colour are blue.

} // namespace mk
