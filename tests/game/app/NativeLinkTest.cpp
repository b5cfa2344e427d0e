/*
 * Checks what the NativeLink operations hand to the Java host, as recorded by hostCalls(): the
 * method name, the JNI signature and the arguments in order. Whole call lists are compared in most
 * tests, so an extra, missing or reordered call fails too. The other cases cover arguments that
 * are dropped, joined from settings or null.
 */
#include "app/NativeLink.h"

#include "mk_test/GameTest.h"

namespace {

using Argument = mk::HostCall::Argument;

class NativeLinkTest : public mk_test::GameTest {};

Argument text(const char* value) {
    return Argument::ofText(value);
}
Argument flag(bool value) {
    return Argument::ofFlag(value);
}

// JNI notation for a method taking two strings and a boolean (Z) and returning nothing (V).
const char* const TEXT_TEXT_FLAG = "(Ljava/lang/String;Ljava/lang/String;Z)V";

} // namespace

TEST_F(NativeLinkTest, EachOperationCallsItsHostMethodWithItsSignature) {
    NativeLink::launchUrl("https://www.example.org/mimi/");
    // The address and the text travel as two arguments, with the space and the Japanese letters
    // left unencoded.
    NativeLink::launchUrlEncording("https://a.example/", "耳 かき");
    NativeLink::launchTwitter("3号車の耳から", "/data/screenshot_mimi.png", true);
    NativeLink::vibration();
    EXPECT_EQ(hostCalls().calls(),
              (std::vector<mk::HostCall>{
                  {"launchUrl", "(Ljava/lang/String;)V", {text("https://www.example.org/mimi/")}},
                  {"launchUrlEncording",
                   "(Ljava/lang/String;Ljava/lang/String;)V",
                   {text("https://a.example/"), text("耳 かき")}},
                  {"launchTwitter",
                   TEXT_TEXT_FLAG,
                   {text("3号車の耳から"), text("/data/screenshot_mimi.png"), flag(true)}},
                  {"vibration", "()V", {}},
              }));
}

// Four parameters go in and three arguments come out: "t2" is dropped. An empty third text is
// still passed, so the argument count keeps matching the signature.
TEST_F(NativeLinkTest, FacebookNeverHandsOnItsSecondText) {
    NativeLink::launchFacebook("t1", "t2", "t3", true);
    NativeLink::launchFacebook("t1", "t2", "", false);
    EXPECT_EQ(hostCalls().calls(),
              (std::vector<mk::HostCall>{
                  {"launchFacebook", TEXT_TEXT_FLAG, {text("t1"), text("t3"), flag(true)}},
                  {"launchFacebook", TEXT_TEXT_FLAG, {text("t1"), text(""), flag(false)}},
              }));
}

TEST_F(NativeLinkTest, LinePassesItsPrefixAndTheTextApartWhateverTheFlag) {
    // Written before the first call because the prefix is built from LineHost. The slash that ends
    // the host must not be doubled.
    writeContent("settings.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>LineHost</key><string>https://line.test/</string></dict></plist>)");
    NativeLink::launchLine("みみかき 1.5g", true);
    NativeLink::launchLine("みみかき 1.5g", false);
    mk::HostCall expected{"launchUrlEncording",
                          "(Ljava/lang/String;Ljava/lang/String;)V",
                          {text("https://line.test/R/msg/text/"), text("みみかき 1.5g")}};
    // The same call is expected twice: the flag is neither passed on nor does it change anything.
    EXPECT_EQ(hostCalls().calls(), (std::vector<mk::HostCall>{expected, expected}));
}

TEST_F(NativeLinkTest, TheClipboardGetsTheTextWhichComesBackUnchanged) {
    const char* message = "1号車の耳から";
    EXPECT_EQ(NativeLink::CopyClipBoard(message), message);
    ASSERT_EQ(hostCalls().calls().size(), 1u);
    EXPECT_EQ(hostCalls().calls()[0].method, "CopyClipBoard");
    EXPECT_EQ(hostCalls().calls()[0].arguments, (std::vector<Argument>{text("1号車の耳から")}));
}

// A null pointer becomes an empty text and keeps its place, so the Twitter call still has its
// three arguments.
TEST_F(NativeLinkTest, AMissingTextReachesTheHostAsAnEmptyOne) {
    NativeLink::launchUrl(nullptr);
    NativeLink::launchTwitter(nullptr, nullptr, false);
    ASSERT_EQ(hostCalls().calls().size(), 2u);
    EXPECT_EQ(hostCalls().calls()[0].arguments, (std::vector<Argument>{text("")}));
    EXPECT_EQ(hostCalls().calls()[1].arguments, (std::vector<Argument>{text(""), text(""), flag(false)}));
}
