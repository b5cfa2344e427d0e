/*
 * Checks the text side of sharing: percent-encoding, the page addresses built from a post, and the
 * test an address must pass before it is opened.
 */
#include "ShareAddress.h"

#include <gtest/gtest.h>

TEST(ShareAddressTest, TextsArePercentEncodedByteByByte) {
    EXPECT_EQ(ShareAddress::percentEncode("aZ09-._~"), "aZ09-._~");
    // One character can give several escapes: 耳 is three bytes in UTF-8, hence %E8%80%B3. A space
    // becomes %20, not a plus sign.
    EXPECT_EQ(ShareAddress::percentEncode("耳 #&=?/%+"), "%E8%80%B3%20%23%26%3D%3F%2F%25%2B");
    EXPECT_EQ(ShareAddress::percentEncode("\n"), "%0A");
    EXPECT_EQ(ShareAddress::percentEncode(""), "");
}

TEST(ShareAddressTest, PostsOpenTheServicesWebSharePages) {
    EXPECT_EQ(ShareAddress::twitter("1号車 #tag"),
              "https://twitter.com/intent/tweet?text=1%E5%8F%B7%E8%BB%8A%20%23tag");
    // Just the link is carried over from the post; the words and the tag are dropped. Without a
    // link the parameter stays empty.
    EXPECT_EQ(ShareAddress::facebook("とれたよ！ #ぽめる https://example.org/pomel"),
              "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.org%2Fpomel");
    EXPECT_EQ(ShareAddress::facebook("no link here"), "https://www.facebook.com/sharer/sharer.php?u=");
}

// A good scheme is not enough, as the newline case shows, and schemes in capitals are refused.
TEST(ShareAddressTest, OnlyWebAndFileAddressesWithoutControlCharactersAreOpened) {
    struct Case {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://www.example.org/mimi/", true},
        {"http://a.test/x?y=1", true},
        {"file:///tmp/info.html", true},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"ftp://a.test/", false},
        {"", false},
        {"https://a.test/\nrm", false},
        {"HTTPS://A.TEST/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareAddress::isOpenable(c.address), c.openable) << c.address;
    }
}
