/*
 * Checks the sentence SNSController writes for a shared catch and the host calls that carry it out
 * of the game. The fixture stores a known short link in settings.plist, so an expected post is a
 * literal sentence followed by tail(). The weight and wording tests compare formatSize and
 * makeText with fixed strings. The posting tests then build their expectation with makeText
 * itself, so they check only what is handed on, in which order and with which flag.
 */
#include "sharing/SNSController.h"

#include "app/AppSettings.h"
#include "mk_test/GameTest.h"

#include <string>
#include <vector>

namespace {

const char* const LINK = "https://short.example.net/ear";

class SNSControllerTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The short link is a setting: every post must carry the one the content folder holds.
        writeContent("settings.plist", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                   "<plist version=\"1.0\"><dict>"
                                                   "<key>CampaignShortLink</key><string>") +
                                           LINK + "</string></dict></plist>\n");
    }

    // Starts with its own space, because the expected sentences are joined to it without a
    // separator.
    std::string tail() const { return std::string(" #ぽめるキャンペーン ") + LINK; }

    static mk::HostCall::Argument text(const std::string& value) {
        return mk::HostCall::Argument::ofText(value);
    }
    static mk::HostCall::Argument flag(bool value) { return mk::HostCall::Argument::ofFlag(value); }
};

} // namespace

TEST_F(SNSControllerTest, FormatSizeShowsOneDecimalCutNotRounded) {
    struct Case {
        long long milligrams;
        const char* text;
    };
    // The cases sit on both sides of each change of unit, at 1000, 1000000 and 1000000000
    // milligrams. 1999 must read 1.9g, since rounding would give 2.0g, and 999999 must stay 999.9g
    // instead of turning into 1000.0g. Above the last unit the number just grows.
    const Case cases[] = {
        {0, "0mg"},
        {5, "5mg"},
        {999, "999mg"},
        {1000, "1.0g"},
        {1050, "1.0g"},
        {1999, "1.9g"},
        {899900, "899.9g"},
        {999999, "999.9g"},
        {1000000, "1.0kg"},
        {1999999, "1.9kg"},
        {50000000, "50.0kg"},
        {999999999, "999.9kg"},
        {1000000000, "1.0トン"},
        {2500000000LL, "2.5トン"},
        {999999999999999LL, "999999.9トン"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SNSController::formatSize(c.milligrams), c.text) << c.milligrams;
    }
}

TEST_F(SNSControllerTest, ANegativeWeightIsLoggedAndShownAsNothing) {
    EXPECT_EQ(SNSController::formatSize(-1500), "0mg");
    // The log line keeps the weight as it was given, while the text falls back to zero.
    EXPECT_TRUE(logContains("negative weight -1500"));
}

TEST_F(SNSControllerTest, OrdinaryCatchReadsAsTheWorkedExample) {
    std::string expected =
        std::string("3号車ときめの耳から1.5gの耳くそがとれたよ！たまった耳くそが15.0kgになったよ") + tail();
    // Kind 1, stage 3, area 1: the size 1500 reads as 1.5g and the first total, 15000000, as
    // 15.0kg. The second total and the index are zero and leave no trace in the sentence.
    EXPECT_EQ(SNSController::makeText(1, 3, 1, 1500, 15000000, 0, 0), expected);
}

TEST_F(SNSControllerTest, EveryKindHasItsTemplateAndIgnoresWhatItDoesNotShow) {
    // Stage 2, area 2, entry 4 counted from zero, the same numbers the piece case passes to
    // makeText below.
    std::string piece = gdm()->getPlistItemNames(2, 2)[4];
    std::string pieceText = gdm()->getPlistItemTexts(2, 2)[4];
    std::string hair = gdm()->getPlistMimigeNames(7, 1)[2];
    std::string hairText = gdm()->getPlistMimigeTexts(7, 1)[2];
    // With an empty name the piece and hair cases could pass without showing that a name was
    // looked up.
    ASSERT_FALSE(piece.empty());
    ASSERT_FALSE(hair.empty());
    // If both areas held the same name here, a lookup in the wrong area would go unnoticed.
    ASSERT_NE(piece, gdm()->getPlistItemNames(2, 1)[4]) << "the area must pick the list";

    struct Case {
        const char* what;
        int kind, stage, area, size;
        long long total1, total2;
        int index;
        std::string text;
    };
    // Unused arguments get loud values such as 123456789, so a leak into the sentence would show.
    // In the totals case the order of the text differs from the order of the arguments: total2
    // (1050, 1.0g) comes first, then total1 (2.5トン), then size (1999999, 1.9kg).
    const Case cases[] = {
        {"new best ignores both totals", 2, 1, 1, 2500000, 123456789, 987654321, 3,
         "1号車こむぎの耳から2.5kgの耳くそがとれたよ！過去最大のサイズ！" + tail()},
        {"an unknown kind reads as a new best", 9, 1, 1, 7, 0, 0, 0,
         "1号車こむぎの耳から7mgの耳くそがとれたよ！過去最大のサイズ！" + tail()},
        {"piece ignores size and totals", 3, 2, 2, 4000, 5000, 6000, 4,
         "2号車ほしみの耳から「" + piece + "」がとれたよ！「" + pieceText + "」" + tail()},
        {"hair ignores size and totals", 4, 7, 1, 4000, 5000, 6000, 2,
         "7号車ねむの耳から変な「みみげ」がとれたよ！「" + hair + "」「" + hairText + "」" + tail()},
        {"totals: member, all members, best; index ignored", 5, 6, 1, 1999999, 2500000000LL, 1050, 5,
         "6号車うたはの耳から今までにこれだけ取れたよ！ 1.0g メンバー全員のるいけいは 2.5トン 最大サイズは "
         "1.9kg" +
             tail()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SNSController::makeText(c.kind, c.stage, c.area, c.size, c.total1, c.total2, c.index),
                  c.text)
            << c.what;
    }
    // The ignored values really are ignored.
    EXPECT_EQ(SNSController::makeText(2, 1, 1, 2500000, 0, 0, 0), cases[0].text);
    // Only the index stays at 4, because it picks the piece; size and totals drop to zero without
    // changing the text.
    EXPECT_EQ(SNSController::makeText(3, 2, 2, 0, 0, 0, 4), cases[2].text);
    EXPECT_EQ(SNSController::makeText(5, 6, 1, 1999999, 2500000000LL, 1050, 0), cases[4].text);
}

TEST_F(SNSControllerTest, APieceIndexOutsideTheListLeavesItsNameEmptyWithALogLine) {
    // Index 6 lies past the end of the list and -1 below lies before its start. Both keep the
    // quotation marks, with nothing between them.
    EXPECT_EQ(SNSController::makeText(3, 1, 1, 0, 0, 0, 6),
              "1号車こむぎの耳から「」がとれたよ！「」" + tail());
    EXPECT_TRUE(logContains("no piece name at index 6"));
    EXPECT_EQ(SNSController::makeText(4, 1, 1, 0, 0, 0, -1),
              "1号車こむぎの耳から変な「みみげ」がとれたよ！「」「」" + tail());
    EXPECT_TRUE(logContains("no hair name at index -1"));
}

TEST_F(SNSControllerTest, TwitterGetsTheTextThePictureAndTheFlag) {
    std::string post = SNSController::makeText(5, 4, 1, 800, 900000, 12000, 0);
    // The two booleans are opposite in each call, so the recorded flag shows which one is passed
    // on: it follows the first, false here and true in the second post.
    SNSController::postTwitter(nullptr, 5, 4, 1, 800, 900000, 12000, 0, false, true,
                               writableDir() + "screenshot_mimi.png");
    SNSController::postTwitter(nullptr, 1, 3, 1, 1500, 15000000, 0, 0, true, false, "");

    const auto& calls = hostCalls().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0],
              (mk::HostCall{"launchTwitter",
                            "(Ljava/lang/String;Ljava/lang/String;Z)V",
                            {text(post), text(writableDir() + "screenshot_mimi.png"), flag(false)}}));
    // A post without a picture still passes three arguments, with an empty text in the place of
    // the path.
    EXPECT_EQ(calls[1].arguments,
              (std::vector<mk::HostCall::Argument>{
                  text(SNSController::makeText(1, 3, 1, 1500, 15000000, 0, 0)), text(""), flag(true)}));
}

TEST_F(SNSControllerTest, FacebookCopiesTheTextFirstThenOpensWithIt) {
    std::string post = SNSController::makeText(3, 5, 1, 0, 0, 0, 1);
    SNSController::postFacebook(nullptr, 3, 5, 1, 0, 0, 0, 1, false);

    const auto& calls = hostCalls().calls();
    ASSERT_EQ(calls.size(), 2u);
    // The order matters to this test: the text must be on the clipboard before the other app
    // opens.
    EXPECT_EQ(calls[0].method, "CopyClipBoard");
    EXPECT_EQ(calls[0].arguments, (std::vector<mk::HostCall::Argument>{text(post)}));
    EXPECT_EQ(calls[1], (mk::HostCall{"launchFacebook",
                                      "(Ljava/lang/String;Ljava/lang/String;Z)V",
                                      {text(post), text(""), flag(false)}}));
}

TEST_F(SNSControllerTest, LineOpensTheTextMessageAddressWithTheText) {
    std::string post = SNSController::makeText(4, 2, 2, 0, 0, 0, 0);
    SNSController::postLINE(4, 2, 2, 0, 0, 0, 0, false);

    const auto& calls = hostCalls().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "launchUrlEncording");
    // Prefix and text travel as two separate arguments, and the text is handed over unescaped.
    EXPECT_EQ(calls[0].arguments,
              (std::vector<mk::HostCall::Argument>{text(AppSettings::load().linePrefix()), text(post)}));
    // 12 is the length of "/R/msg/text/", so this compares the end of the prefix.
    EXPECT_EQ(AppSettings::load().linePrefix().substr(AppSettings::load().linePrefix().size() - 12),
              "/R/msg/text/");
}
