/*
 * Drives a `WebView` with the scripted page loader, where the test decides what an address answers
 * and after what delay. Most tests go the same way: script an answer, add a view, ask for the
 * address, step time with `runFrames` or `runSeconds`, then check the reports and the labels. They
 * cover loads that finish, fail, are refused, stopped, replaced or lose their view, then cut
 * texts, layout and drawing. The last group counts open fonts to see when a hidden view prepares
 * its page; the font cache is shared, so those pages use sizes of their own.
 */
#include "WebTest.h"

#include "mk/director/DrawList.h"
#include "sdl/FontCache.h"

#include <algorithm>

namespace {

using mk_test::WebTest;

const std::string INFO_URL = "https://info.test/news";
const std::string INFO_PAGE = "<html><head><title>Stage news</title><style>h1{}</style></head>"
                              "<body><h1>New stage</h1><p>Member 7 is here &amp; waiting.</p></body></html>";

TEST_F(WebTest, PageArrivesOnceAndIsShownInItsRectangle) {
    pages().answer(INFO_URL, INFO_PAGE, 0.5f);
    mk::WebView* view = addView();
    view->loadURL(INFO_URL);
    EXPECT_TRUE(view->isLoading());

    // 0.4 s is short of the scripted 0.5 s; the 0.2 s further down takes the time past it.
    runSeconds(0.4);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(view->getTextLabels().empty());

    runSeconds(0.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].finished);
    EXPECT_EQ(reports[0].url, INFO_URL);
    EXPECT_FALSE(view->isLoading());

    ASSERT_NE(view->getTitleLabel(), nullptr);
    ASSERT_FALSE(view->getTextLabels().empty());
    EXPECT_EQ(view->getTitleLabel()->getString(), "Stage news");
    EXPECT_EQ(view->getShownText(), "New stage\nMember 7 is here & waiting.");
    // `insideView` uses the label's bounding box, which is in its parent's space. It fits the
    // view's rectangle only while the title hangs directly in the view, whereas `textInsideView`
    // converts the boxes of the text labels.
    EXPECT_EQ(view->getTitleLabel()->getParent(), view);
    EXPECT_TRUE(insideView(view, view->getTitleLabel()));
    EXPECT_TRUE(textInsideView(view));
    // The text starts below the title.
    EXPECT_LE(boxInView(view, view->getTextLabels().front()).getMaxY(),
              view->getTitleLabel()->getBoundingBox().getMinY());

    // Time for a second, unwanted report to show up.
    runSeconds(2.0);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(WebTest, ANewRectangleLaysThePageOutAgain) {
    pages().answer(INFO_URL, INFO_PAGE);
    mk::WebView* view = addView();
    view->loadURL(INFO_URL);
    runFrames(2);
    ASSERT_EQ(finishedCount(), 1u);

    // No load and no frame follows: the labels are already laid out for the new size when the call
    // returns.
    view->setContentSize(mk::Size(300, 200));
    ASSERT_FALSE(view->getTextLabels().empty());
    std::string shown = view->getShownText();
    // One break lies between heading and paragraph, so a second one means that the paragraph
    // itself wrapped.
    EXPECT_GE(std::count(shown.begin(), shown.end(), '\n'), 2) << "the paragraph wraps: " << shown;
    // With breaks turned into spaces the comparison does not depend on where the lines wrap, only
    // on no word being lost or doubled.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, "New stage Member 7 is here & waiting.");
    EXPECT_TRUE(insideView(view, view->getTitleLabel()));
    EXPECT_TRUE(textInsideView(view));
}

TEST_F(WebTest, FailedLoadIsReportedOnceAndLogged) {
    pages().fail(INFO_URL, 2.0f, "no route to host");
    mk::WebView* view = addView();
    view->loadURL(INFO_URL);

    // 1.9 s and then 0.2 s step over the scripted 2 s, so the failure is seen to come neither
    // early nor late.
    runSeconds(1.9);
    EXPECT_TRUE(reports.empty());
    runSeconds(0.2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].finished);
    EXPECT_EQ(reports[0].url, INFO_URL);
    EXPECT_TRUE(logContains("web page failed to load: https://info.test/news (no route to host)"));
    EXPECT_TRUE(view->getTextLabels().empty());

    runSeconds(8.0);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(WebTest, AnAddressWithoutScriptFails) {
    mk::WebView* view = addView();
    view->loadURL("https://nowhere.test/");
    runFrames(2);
    // An address nobody scripted gives an ordinary failure report, so a forgotten `answer` shows
    // up as a failed load and not as a hang.
    EXPECT_EQ(failedCount(), 1u);
    EXPECT_EQ(finishedCount(), 0u);
    EXPECT_TRUE(logContains("no answer scripted for https://nowhere.test/"));
}

TEST_F(WebTest, RemovedAndReleasedViewHearsNothing) {
    pages().answer(INFO_URL, INFO_PAGE, 1.0f);
    mk::WebView* view = addView();
    view->loadURL(INFO_URL);
    runSeconds(0.5);
    // Removing the view frees it only if nobody else holds a reference. With a second owner the
    // test would pass without ever trying a view that is gone.
    ASSERT_EQ(view->getReferenceCount(), 1u) << "the scene should be the view's only owner";

    view->removeFromParent(); // frees the view while its page is on the way
    runSeconds(2.0);
    EXPECT_TRUE(reports.empty());
    // No request may be left waiting in the loader for the freed view.
    EXPECT_EQ(pages().pendingCount(), 0u);
}

TEST_F(WebTest, StoppedLoadHearsNothingAndKeepsThePageShown) {
    pages().answer(INFO_URL, INFO_PAGE);
    pages().answer("https://info.test/other", "<p>Other</p>", 1.0f);
    mk::WebView* view = addView();
    view->loadURL(INFO_URL);
    runFrames(2);
    ASSERT_EQ(finishedCount(), 1u);

    view->loadURL("https://info.test/other");
    // Half of the scripted second, so the load is stopped on its way. The 2 s that follow run well
    // past the moment it would have answered.
    runSeconds(0.5);
    view->stopLoading();
    EXPECT_FALSE(view->isLoading());
    runSeconds(2.0);
    EXPECT_EQ(reports.size(), 1u);
    // The page of the first load stays; stopping the second one does not clear it.
    EXPECT_EQ(view->getPage().title, "Stage news");
}

TEST_F(WebTest, ANewLoadReplacesTheOneInProgress) {
    pages().answer("https://a.test/", "<p>A</p>", 1.0f);
    pages().answer("https://b.test/", "<p>B</p>", 0.2f);
    mk::WebView* view = addView();
    view->loadURL("https://a.test/");
    runSeconds(0.5);
    // The second page is due at 0.5 + 0.2 = 0.7 s, the first at 1.0 s. Time then runs on to 2.5 s,
    // so an answer to the replaced load would have shown up as a second report.
    view->loadURL("https://b.test/");
    runSeconds(2.0);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].finished);
    EXPECT_EQ(reports[0].url, "https://b.test/");
    EXPECT_EQ(view->getShownText(), "B");
}

TEST_F(WebTest, ReloadAsksAgainAndReportsAgain) {
    pages().answer(INFO_URL, "<p>First</p>");
    mk::WebView* view = addView();
    view->reload(); // nothing asked for yet
    runFrames(2);
    EXPECT_TRUE(pages().requests().empty());

    view->loadURL(INFO_URL);
    runFrames(2);
    // Scripting the address again replaces its answer, so the text shown tells whether `reload`
    // really asked anew.
    pages().answer(INFO_URL, "<p>Second</p>");
    view->reload();
    runFrames(2);

    // Two entries: the early `reload` left none.
    EXPECT_EQ(pages().requests(), (std::vector<std::string>{INFO_URL, INFO_URL}));
    EXPECT_EQ(finishedCount(), 2u);
    EXPECT_EQ(view->getShownText(), "Second");
}

TEST_F(WebTest, OnlyWebAndFileAddressesAreFetched) {
    const char* refused[] = {"ftp://127.0.0.1/page.html",
                             "javascript:alert(1)",
                             "data:text/html,<p>x</p>",
                             "about:blank",
                             "www.example.com",
                             "",
                             "file:page.html",
                             "mailto:a@b.test"};
    for (const char* url : refused) {
        // The list belongs to the fixture and would otherwise still hold the previous address's
        // report.
        reports.clear();
        mk::WebView* view = addView();
        view->loadURL(url);
        // A refusal is reported in a later frame, not from within `loadURL`, so a caller can
        // finish its own work before its callback runs.
        EXPECT_TRUE(reports.empty()) << "reported inside loadURL: " << url;
        runFrames(1);
        ASSERT_EQ(reports.size(), 1u) << url;
        EXPECT_FALSE(reports[0].finished) << url;
        EXPECT_EQ(reports[0].url, url);
        runFrames(2);
        EXPECT_EQ(reports.size(), 1u) << url;
        view->removeFromParent();
    }
    // Refused addresses never get as far as the loader.
    EXPECT_TRUE(pages().requests().empty());

    // Only the address check is asked here, nothing is loaded. The capital "HTTPS" shows that the
    // case of the scheme does not matter.
    for (const char* url : {"http://a.test/", "HTTPS://a.test/", "file:///tmp/page.html"}) {
        EXPECT_TRUE(mk::PageLoader::isSupportedAddress(url)) << url;
    }
}

TEST_F(WebTest, RefusedAddressOfAViewThatIsGoneReportsNothing) {
    mk::WebView* view = addView();
    runFrames(1); // lets the autorelease pool go, so the scene is the only owner
    view->loadURL("ftp://127.0.0.1/");
    ASSERT_EQ(view->getReferenceCount(), 1u);
    view->removeFromParent();
    // The refusal would have been reported in the very next frame, so three are enough to notice
    // one.
    runFrames(3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(WebTest, ACallbackMayRemoveItsView) {
    pages().fail(INFO_URL, 0.5f);
    mk::WebView* view = addView();
    int calls = 0;
    // Takes the place of the callback set by `addView`, so failures are counted in `calls` and not
    // in `reports`.
    view->setOnDidFailLoading([&calls](mk::WebView* failed, const std::string&) {
        ++calls;
        failed->removeFromParent(); // the popup gives up and closes
        failed->setVisible(false);  // still usable until the callback returns
    });
    view->loadURL(INFO_URL);
    runSeconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(WebTest, LongPageIsCutAtACharacter) {
    std::string longText;
    // Three times the limit, so the text has to be cut. Each round adds 12 bytes, four characters
    // of three.
    while (longText.size() < 3 * mk::WebView::MAX_SHOWN_TEXT) {
        longText += "みみかき";
    }
    pages().answer(INFO_URL, "<p>" + longText + "</p>");
    mk::WebView* view = addView();
    view->loadURL(INFO_URL);
    runFrames(2);

    const std::string& kept = view->getPage().text;
    EXPECT_LE(kept.size(), mk::WebView::MAX_SHOWN_TEXT);
    // A three-byte character that no longer fits leaves at most 2 bytes unused, so a text shorter
    // than this was cut too early.
    EXPECT_GT(kept.size(), mk::WebView::MAX_SHOWN_TEXT - 4);
    EXPECT_EQ(kept.size() % 3, 0u) << "a character was cut in half";
    // EXPECT_TRUE on the comparison keeps a failure from printing both long strings.
    EXPECT_TRUE(longText.compare(0, kept.size(), kept) == 0);
    std::string shown = view->getShownText();
    // The page has no breaks of its own, so those in the shown text come from wrapping and are
    // taken out before the comparison.
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_TRUE(shown == kept) << "every character kept is laid out, once";
    EXPECT_TRUE(textInsideView(view));
}

TEST_F(WebTest, HiddenViewLoadsButDrawsNothingUntilShown) {
    pages().answer(INFO_URL, INFO_PAGE);
    mk::WebView* view = addView();
    view->setPosition(25, 243);
    view->setVisible(false);
    view->loadURL(INFO_URL);
    runFrames(2);
    ASSERT_EQ(finishedCount(), 1u);

    mk::DrawList hidden;
    mk::Director::getInstance()->buildDrawList(hidden);
    EXPECT_TRUE(hidden.getQuads().empty());

    view->setVisible(true);
    mk::DrawList shown;
    // No frame runs between showing the view and building the list, so the page must be ready to
    // draw as soon as the view is visible.
    mk::Director::getInstance()->buildDrawList(shown);
    // The view's position and the size given by `addView`. The corners of the quads are checked
    // against it directly, so nothing may stick out of the view.
    const mk::Rect rect(25, 243, 590, 650);
    // A quad without a texture counts as solid, one with a texture as text.
    int solid = 0, textured = 0;
    for (const mk::DrawQuad& quad : shown.getQuads()) {
        (quad.texture ? textured : solid) += 1;
        for (const mk::QuadVertex& corner : quad.vertices) {
            EXPECT_TRUE(rect.containsPoint(corner.position))
                << corner.position.x << ", " << corner.position.y;
        }
    }
    EXPECT_EQ(solid, 1) << "the white ground";
    EXPECT_EQ(textured, int(1 + view->getTextLabels().size())) << "the title and the text's runs";
    ASSERT_FALSE(shown.getQuads().empty());
    // Quads are drawn in list order, so the ground has to come first or it would cover the text.
    EXPECT_EQ(shown.getQuads().front().texture.get(), nullptr) << "the ground is drawn below the text";
}

} // namespace

// The cache is shared by the whole process and may already hold fonts. Only the difference between
// two readings means anything.
std::size_t fontsOpen() {
    return mk::FontCache::getInstance().getFontCount();
}

// Sizes that no other text of the test opens: bold 30 (the title), bold 48, 16 and bold 16, 36.
const std::string SIZED_PAGE = "<title>Sizes</title><h1 style=\"font-size:48px\">Big</h1>"
                               "<p style=\"font-size:16px\">small <b>bold</b></p>"
                               "<p style=\"font-size:36px\">large</p>";

TEST_F(WebTest, AHiddenViewOpensItsPagesFontsOneAFrameThenLaysItOut) {
    pages().answer(INFO_URL, SIZED_PAGE);
    mk::WebView* view = addView();
    view->setVisible(false);
    view->loadURL(INFO_URL);
    // Stops at the frame that reports the page, so that the count below starts before the view has
    // opened fonts for it.
    for (int k = 0; k < 5 && finishedCount() == 0; ++k) {
        runFrames(1);
    }
    ASSERT_EQ(finishedCount(), 1u);
    EXPECT_EQ(view->getPage().title, "Sizes") << "the page is read when it is reported";

    std::size_t before = fontsOpen();
    int frames = 0;
    // The limit of 20 frames ends the loop if the page never becomes ready; the check on `frames`
    // then fails.
    while (!view->isPageReady() && frames < 20) {
        EXPECT_EQ(view->getTitleLabel(), nullptr);
        EXPECT_TRUE(view->getTextLabels().empty());
        std::size_t open = fontsOpen();
        runFrames(1);
        ++frames;
        // At most one more than before the frame: opening several at once is what this preparation
        // is meant to spread out.
        EXPECT_LE(fontsOpen(), open + 1) << "frame " << frames;
        if (view->isPageReady()) {
            EXPECT_EQ(fontsOpen(), open) << "the frame that lays the page out opens no font";
        }
    }
    // Title, heading, small, small bold and large: five pairs of size and weight, each opened
    // once.
    EXPECT_EQ(fontsOpen(), before + 5);
    EXPECT_EQ(frames, 6) << "five fonts, then the layout";
    EXPECT_FALSE(view->isVisible());
    ASSERT_NE(view->getTitleLabel(), nullptr);
    // Runs of one line are joined without the space between them, hence "smallbold".
    EXPECT_EQ(view->getShownText(), "Big\nsmallbold\nlarge");
}

TEST_F(WebTest, AHeldViewWaitsUntilLetGoOrShown) {
    // Sizes of their own: 12, bold 12, 20 and bold 20.
    const std::string page = "<p style=\"font-size:12px\">held <b>back</b></p>"
                             "<p style=\"font-size:20px\">then <b>shown</b></p>";
    pages().answer(INFO_URL, page);
    mk::WebView* view = addView();
    view->setVisible(false);
    view->setPreparesAhead(false);
    view->loadURL(INFO_URL);
    // Read before any frame has run, so it does not include fonts of this page.
    std::size_t before = fontsOpen();
    runSeconds(1.0);
    // Holding back concerns the fonts and the layout only; the page is still loaded and reported.
    ASSERT_EQ(finishedCount(), 1u);
    EXPECT_FALSE(view->isPageReady());
    EXPECT_EQ(fontsOpen(), before) << "nothing opened while held";

    view->setPreparesAhead(true);
    runFrames(1);
    EXPECT_EQ(fontsOpen(), before + 1);
    EXPECT_FALSE(view->isPageReady());

    // One of the four fonts is open by now. Showing the view opens the other three within a single
    // frame, which makes before + 4.
    view->setVisible(true);
    runFrames(1);
    EXPECT_TRUE(view->isPageReady()) << "shown, it lays out at once";
    EXPECT_EQ(fontsOpen(), before + 4);
    EXPECT_EQ(view->getShownText(), "heldback\nthenshown");
}

TEST_F(WebTest, ALongTitleIsCutAsTheTextIs) {
    std::string longTitle;
    // Each round adds 12 bytes. The total stays below the loader's limit of 2097152 bytes, so the
    // page loads and only its title is cut.
    while (longTitle.size() < 600000) {
        longTitle += "お知らせ";
    }
    pages().answer(INFO_URL, "<title>" + longTitle + "</title><p>body</p>");
    mk::WebView* view = addView();
    view->loadURL(INFO_URL);
    runFrames(2);

    ASSERT_NE(view->getTitleLabel(), nullptr);
    const std::string& shown = view->getTitleLabel()->getString();
    EXPECT_LE(shown.size(), mk::WebView::MAX_SHOWN_TITLE);
    // As with the text: characters of three bytes leave at most 2 bytes of the limit unused.
    EXPECT_GT(shown.size(), mk::WebView::MAX_SHOWN_TITLE - 4);
    EXPECT_EQ(shown.size() % 3, 0u) << "a character was cut in half";
    EXPECT_EQ(longTitle.compare(0, shown.size(), shown), 0);
    EXPECT_TRUE(insideView(view, view->getTitleLabel()));
}

TEST_F(WebTest, APageLargerThanTheCapFailsLikeAnyOtherLoader) {
    // The x's alone would just reach the limit; the 7 bytes of the two tags take the page over it.
    // The limit thus counts the page as it arrives, markup included.
    pages().answer(INFO_URL, "<p>" + std::string(mk::PageLoader::MAX_PAGE_BYTES, 'x') + "</p>");
    mk::WebView* view = addView();
    int failed = 0;
    // Replaces the callback of `addView`, so `reports` does not see this failure.
    view->setOnDidFailLoading([&](mk::WebView*, const std::string&) { ++failed; });
    view->loadURL(INFO_URL);
    runFrames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(logContains("page larger than 2097152 bytes"));
    EXPECT_TRUE(view->getTextLabels().empty());
}
