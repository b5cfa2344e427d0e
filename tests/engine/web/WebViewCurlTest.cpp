/*
 * Loads pages into a `WebView` through libcurl, from a local server or from files on disk, and
 * checks the reports, the log and the text shown. Downloads go on beside the frames, so the tests
 * run frames with short sleeps until enough reports have come in, and only then look at the
 * results. Where a second report would be wrong, more frames are run before the count is checked
 * again. A route has to be set before the load that uses it, as an unset path is answered with
 * 404.
 */
#include "LocalHttpServer.h"
#include "WebTest.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// Downloads with libcurl from a server of the test's own on 127.0.0.1.
class CurlWebTest : public mk_test::WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        // Has to follow the base class's SetUp, which puts the scripted loader in place and would
        // undo this choice.
        mk::PageLoader::useCurl();
        // A fatal failure in SetUp keeps googletest from running the test's body.
        ASSERT_TRUE(server.ok()) << "cannot listen on 127.0.0.1";
    }

    // Runs frames until `reports` holds `count` reports. The download thread runs on the wall clock;
    // the bound only keeps a broken build from hanging, it is not what the tests check.
    void runUntilReported(std::size_t count = 1) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Running out of time is no failure by itself; the caller's check on `reports.size()`
        // catches it. `count` is a total since the test began, not the number of further reports.
        while (reports.size() < count && std::chrono::steady_clock::now() < giveUp) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // A few more frames with pauses, long enough for a stray answer to show up.
    void runQuietly() {
        // At least 200 ms in all.
        for (int i = 0; i < 20; ++i) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it still answers while
    // TearDown takes the loader away.
    mk_test::LocalHttpServer server;
};

TEST_F(CurlWebTest, PageFromTheServerShowsInTheLabels) {
    server.route("/info.html", 200,
                 "<html><head><title>お知らせ</title><script>track()</script></head>"
                 "<body><p>新しいステージ&amp;ボイス</p><p>Line two</p></body></html>");
    mk::WebView* view = addView();
    view->loadURL(server.url("/info.html"));
    runUntilReported();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].finished);
    EXPECT_EQ(reports[0].url, server.url("/info.html"));
    ASSERT_NE(view->getTitleLabel(), nullptr);
    ASSERT_FALSE(view->getTextLabels().empty());
    EXPECT_EQ(view->getTitleLabel()->getString(), "お知らせ");
    // The entity is decoded and each paragraph is a line of its own; the script's text is absent.
    EXPECT_EQ(view->getShownText(), "新しいステージ&ボイス\nLine two");
    EXPECT_TRUE(textInsideView(view));
    runQuietly();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(CurlWebTest, HttpErrorStatusFails) {
    server.route("/gone.html", 410, "<p>Gone</p>");
    mk::WebView* view = addView();
    view->loadURL(server.url("/missing.html"));
    runUntilReported();
    view->loadURL(server.url("/gone.html"));
    // Waits for two, since the report of the first load is still in the list.
    runUntilReported(2);

    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[0].finished);
    EXPECT_FALSE(reports[1].finished);
    EXPECT_TRUE(logContains("(HTTP status 404)"));
    EXPECT_TRUE(logContains("(HTTP status 410)"));
    EXPECT_TRUE(view->getTextLabels().empty()) << "an error page is not shown as the page";
}

TEST_F(CurlWebTest, RefusedConnectionFails) {
    mk::WebView* view = addView();
    std::string url = "http://127.0.0.1:" + std::to_string(mk_test::LocalHttpServer::closedPort()) + "/";
    view->loadURL(url);
    runUntilReported();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].finished);
    EXPECT_EQ(reports[0].url, url);
    EXPECT_TRUE(logContains("web page failed to load: " + url));
}

TEST_F(CurlWebTest, PageLargerThanTheCapFails) {
    // 3 MiB, above the loader's limit of 2097152 bytes.
    server.route("/huge.html", 200, std::string(3 * 1024 * 1024, 'x'));
    mk::WebView* view = addView();
    view->loadURL(server.url("/huge.html"));
    runUntilReported();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].finished);
    EXPECT_TRUE(logContains("page larger than"));
}

TEST_F(CurlWebTest, LocalFileLoads) {
    std::string path = writeContent("page.html", "<title>Local</title><p>From the disk</p>");
    mk::WebView* view = addView();
    view->loadURL("file://" + path);
    view->loadURL("file://" + path + ".missing"); // replaces the first: only this one reports
    runUntilReported();
    ASSERT_EQ(reports.size(), 1u);
    // The first address names a file that exists and would have finished, so a failure shows that
    // the report belongs to the second load.
    EXPECT_FALSE(reports[0].finished);

    view->loadURL("file://" + path);
    runUntilReported(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].finished);
    EXPECT_EQ(view->getShownText(), "From the disk");
}

TEST_F(CurlWebTest, OtherSchemesFailWithoutConnecting) {
    mk::WebView* view = addView();
    // Swaps only "http" for "ftp". Host and port stay those of this server, so an attempt to
    // connect would raise its connection count.
    std::string ftp = server.url("/page.html").replace(0, 4, "ftp");
    view->loadURL(ftp);
    runUntilReported();
    view->loadURL("javascript:location='" + server.url("/") + "'");
    runUntilReported(2);

    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[0].finished);
    EXPECT_FALSE(reports[1].finished);
    // Leaves a late connection time to be counted before the zero is checked.
    runQuietly();
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(CurlWebTest, ServerMayNotRedirectToALocalFile) {
    std::string secret = writeContent("secret.html", "<p>private</p>");
    // The file exists, so the load cannot fail merely because nothing is there.
    server.redirect("/jump", "file://" + secret);
    server.route("/moved.html", 200, "<p>moved here</p>");
    // The address is relative, so following it means resolving it against the server's own.
    server.redirect("/hop", "/moved.html");
    mk::WebView* view = addView();
    view->loadURL(server.url("/jump"));
    runUntilReported();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].finished);
    EXPECT_TRUE(view->getTextLabels().empty());

    view->loadURL(server.url("/hop")); // a redirect within the web is followed
    runUntilReported(2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].finished);
    EXPECT_EQ(view->getShownText(), "moved here");
}

TEST_F(CurlWebTest, ViewGoneDuringTheDownloadHearsNothing) {
    mk::WebView* view = addView();
    view->loadURL(server.url("/slow"));
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits until the server has accepted the connection. Removing the view earlier might only
    // cancel a load that had not started.
    while (server.connections() == 0 && std::chrono::steady_clock::now() < giveUp) {
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(server.connections(), 1);
    view->removeFromParent();

    // The aborted transfer frees the thread for the next load, which answers normally.
    server.route("/next.html", 200, "<p>next</p>");
    mk::WebView* next = addView();
    next->loadURL(server.url("/next.html"));
    runUntilReported();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].finished);
    // Both views write into the same `reports`, so the address proves that the one report is the
    // second view's and not a late one for "/slow".
    EXPECT_EQ(reports[0].url, server.url("/next.html"));
    runQuietly();
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace
