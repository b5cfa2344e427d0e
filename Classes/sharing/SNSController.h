#pragma once

#include <string>

namespace mk {
class Node;
}

/// The ready-made posts about a catch or about the collected totals, and their hand-over to the
/// host's posting screens through `NativeLink`. Static members only; it keeps no state.
///
/// Every operation takes, in this order: the post kind (see `Kind`), the member (1 to 7), the area
/// (1 normal, 2 LoveLove), a weight in milligrams, two totals in milligrams and a piece or hair index.
class SNSController {
public:
    SNSController() = delete;

    /// What a post is about.
    enum Kind {
        /// Ordinary ear wax, not a new best (size and the all-member total).
        KUSO = 1,
        /// Ordinary ear wax that is a new best catch (size only).
        KUSO_BEST = 2,
        /// A super ear-wax piece (index).
        S_KUSO = 3,
        /// An ear hair (index).
        MIMIGE = 4,
        /// The collected totals (best catch, all-member total, the member's total).
        TOTALS = 5,
    };

    /// The post's text, ending in the campaign hashtag and short link.
    static std::string makeText(int kind, int stage, int area, int size, long long total1, long long total2,
                                int index);
    /// A weight with one decimal, cut, not rounded: "5mg", "1.0g", "1.9kg", "2.5トン".
    static std::string formatSize(long long milligrams);

    /// The Twitter posting screen with the text and `imagePath` (empty for no picture). `layer` is the
    /// calling screen and `flag2` is not used.
    static void postTwitter(mk::Node* layer, int kind, int stage, int area, int size, long long total1,
                            long long total2, int index, bool flag, bool flag2, const std::string& imagePath);
    /// Puts the text on the clipboard, then opens the Facebook posting screen with it.
    static void postFacebook(mk::Node* layer, int kind, int stage, int area, int size, long long total1,
                             long long total2, int index, bool flag);
    /// Opens the LINE text-message address with the text.
    static void postLINE(int kind, int stage, int area, int size, long long total1, long long total2,
                         int index, bool flag);
};

// Kind 1 for member 3, 1,500 mg and an all-member total of 15,000,000 mg reads
// "3号車<name>の耳から1.5gの耳くそがとれたよ！たまった耳くそが15.0kgになったよ #ぽめるキャンペーン <link>".
// A kind outside 1 to 5 reads as a new best (kind 2). The short link is `AppSettings::campaignShortLink`.
