// How the web view lays a page out and how a finger reads it: styles, scrolling, links.
#include "WebTest.h"

#include "mk/director/DrawList.h"
#include "mk/ui/ScrollView.h"

namespace {

using mk_test::WebTest;

const std::string URL = "https://info.test/news";

// Each test hands one page to show(), finds pieces of its text through labelWith(), and then
// compares label boxes or sends touches. Heights grow upwards from the bottom of the view, so a
// piece higher on the page has the larger y. Tapped links collect in `links`, which the scrolling
// test reads to tell a drag from a tap.
class WebViewPageTest : public WebTest {
protected:
    /// The view with `html` arrived, laid out in its 590 x 650 rectangle at the origin.
    mk::WebView* show(const std::string& html) {
        // The answer and the link callback are both in place before loadURL(), so the load finds
        // its page and no tap can go unrecorded. The count of one finished load below means a test
        // can call this only once.
        pages().answer(URL, html);
        mk::WebView* view = addView();
        view->setOnLinkTapped([this](mk::WebView*, const std::string& url) { links.push_back(url); });
        view->loadURL(URL);
        runFrames(2);
        EXPECT_EQ(finishedCount(), 1u);
        return view;
    }

    // Matches the whole string of a label and returns the first hit. Null can also mean that the
    // line is on the page but too far from the visible part to have a label, which the scrolling
    // test relies on.
    static mk::Label* labelWith(const mk::WebView* view, const std::string& text) {
        for (mk::Label* label : view->getTextLabels()) {
            if (label->getString() == text) {
                return label;
            }
        }
        return nullptr;
    }

    /// Drags the text up by `distance` over half a second, in the middle of the view.
    void dragUp(float distance) { drag(295, 200, 295, 200 + distance, 0.5); }

    std::vector<std::string> links;
};

TEST_F(WebViewPageTest, HeadingsListsBoldColoursLinksAndAlignmentShowAsThePageAsks) {
    mk::WebView* view =
        show("<title>News</title><style>body { background: #fff7fb } h2 { color: #7a5fb0 }</style>"
             "<h2>Stage news</h2><p>Plain <b>bold</b> <span style=\"color:#d9709b\">pink</span> "
             "<a href=\"https://site.test/\">site</a></p><ul><li>first item</li></ul>"
             "<p style=\"text-align: center\">mid</p>");
    mk::Label* heading = labelWith(view, "Stage news");
    mk::Label* plain = labelWith(view, "Plain");
    mk::Label* bold = labelWith(view, "bold");
    mk::Label* pink = labelWith(view, "pink");
    mk::Label* site = labelWith(view, "site");
    mk::Label* marker = labelWith(view, "・");
    mk::Label* item = labelWith(view, "first item");
    mk::Label* mid = labelWith(view, "mid");
    // Stops the test here if any piece is missing, since the checks below dereference all eight
    // pointers.
    ASSERT_TRUE(heading && plain && bold && pink && site && marker && item && mid) << view->getShownText();
    EXPECT_EQ(view->getShownText(), "Stage news\nPlainboldpinksite\n・first item\nmid")
        << "runs on a line follow each other";

    EXPECT_EQ(heading->getFontName(), "Helvetica Bold");
    EXPECT_GT(heading->getFontSize(), plain->getFontSize());
    // The style's #7a5fb0 read as hex pairs: 7a is 122, 5f is 95, b0 is 176, with full alpha
    // added.
    EXPECT_EQ(heading->getTextColor(), (mk::Color4B{122, 95, 176, 255}));
    EXPECT_EQ(plain->getFontName(), "Helvetica");
    EXPECT_EQ(plain->getFontSize(), mk::WebView::TEXT_FONT_SIZE);
    EXPECT_EQ(bold->getFontName(), "Helvetica Bold");
    EXPECT_EQ(pink->getTextColor(), (mk::Color4B{217, 112, 155, 255}));
    EXPECT_EQ(view->getLinkOf(site), "https://site.test/");
    EXPECT_EQ(view->getLinkOf(plain), "");
    // The page gives links no colour of its own, so the difference has to come from the view.
    EXPECT_NE(site->getTextColor(), plain->getTextColor()) << "a link stands out";

    mk::Rect headingBox = boxInView(view, heading), plainBox = boxInView(view, plain);
    mk::Rect boldBox = boxInView(view, bold), siteBox = boxInView(view, site);
    EXPECT_GE(headingBox.getMinY(), plainBox.getMaxY()) << "the heading stands above the paragraph";
    EXPECT_EQ(boldBox.getMinY(), plainBox.getMinY()) << "one line";
    // The shown text joins the runs without spaces, so the gap between words exists only in the
    // label positions.
    EXPECT_GT(boldBox.getMinX(), plainBox.getMaxX()) << "a space between the words";
    EXPECT_LT(siteBox.getMaxX(), view->getContentSize().width - mk::WebView::PADDING);
    mk::Rect markerBox = boxInView(view, marker), itemBox = boxInView(view, item);
    EXPECT_GT(itemBox.getMinX(), plainBox.getMinX() + 20) << "a list item is set in";
    EXPECT_LE(markerBox.getMaxX(), itemBox.getMinX());
    EXPECT_EQ(markerBox.getMinY(), itemBox.getMinY());
    EXPECT_NEAR(boxInView(view, mid).getMidX(), view->getContentSize().width / 2, 2.0f);
    EXPECT_TRUE(textInsideView(view));

    mk::DrawList list;
    mk::Director::getInstance()->buildDrawList(list);
    ASSERT_FALSE(list.getQuads().empty());
    // The first quad lies behind everything drawn later; having no texture, it is a plain fill in
    // the body's #fff7fb.
    EXPECT_EQ(list.getQuads().front().texture.get(), nullptr);
    EXPECT_EQ(list.getQuads().front().color, (mk::Color4B{255, 247, 251, 255})) << "the page's own ground";
}

TEST_F(WebViewPageTest, ALongPageScrollsWithADragAndATapOnALinkReportsIt) {
    std::string html = "<title>Long</title>";
    for (int k = 1; k <= 60; ++k) {
        html += "<p>Line " + std::to_string(k) + "</p>";
    }
    mk::WebView* view = show(html + "<p><a href=\"https://end.test/\">the end</a></p>");
    mk::ScrollView* scroll = view->getScrollView();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getScrolledPercentVertical(), 0.0f);
    EXPECT_NE(labelWith(view, "Line 1"), nullptr);
    EXPECT_EQ(labelWith(view, "the end"), nullptr) << "no label is made for a line far below the view";
    std::size_t madeAtFirst = view->getTextLabels().size();
    // Sixty numbered paragraphs and the link paragraph make 61 lines, so fewer labels prove that
    // some lines have none yet.
    EXPECT_LT(madeAtFirst, 61u);

    view->setVisible(false);
    dragUp(300);
    EXPECT_EQ(scroll->getScrolledPercentVertical(), 0.0f) << "a hidden page does not scroll";
    view->setVisible(true);

    dragUp(300);
    float afterOne = scroll->getScrolledPercentVertical();
    EXPECT_GT(afterOne, 0.0f);
    // The cap of 20 drags keeps a view that stops short of the end from looping forever; the check
    // after the loop then fails instead.
    for (int k = 0; k < 20 && scroll->getScrolledPercentVertical() < 100.0f; ++k) {
        dragUp(500);
    }
    EXPECT_EQ(scroll->getScrolledPercentVertical(), 100.0f);
    EXPECT_EQ(labelWith(view, "Line 1"), nullptr) << "lines far above the view are let go";
    EXPECT_LE(view->getTextLabels().size(), madeAtFirst + 2)
        << "the labels made stay about three views' worth";
    mk::Label* end = labelWith(view, "the end");
    ASSERT_NE(end, nullptr);
    mk::Rect endBox = boxInView(view, end);
    EXPECT_GE(endBox.getMinY(), mk::WebView::PADDING - 1) << "the last line ends above the bottom margin";
    EXPECT_TRUE(links.empty()) << "no drag opened anything";

    mk::Vec2 onEnd = centreOf(end);
    // The finger moves down here, which pulls the text back towards the top, so the percentage
    // must drop below 100.
    drag(onEnd.x, onEnd.y, onEnd.x, onEnd.y - 150, 0.3);
    EXPECT_TRUE(links.empty()) << "a drag that starts on a link scrolls, and opens nothing";
    EXPECT_LT(scroll->getScrolledPercentVertical(), 100.0f);
    // Returns to the end of the page, undoing the 150 just scrolled back, so that the link is in
    // reach of a tap again.
    for (int k = 0; k < 5; ++k) {
        dragUp(500);
    }
    tap(300, 40);
    EXPECT_TRUE(links.empty()) << "a tap beside the link opens nothing";
    // The label is looked up again because scrolling lets labels go, so `end` may no longer be
    // valid.
    tapOn(labelWith(view, "the end"));
    EXPECT_EQ(links, (std::vector<std::string>{"https://end.test/"}));
    EXPECT_EQ(finishedCount(), 1u);
}

} // namespace
