/*
 * Turns a catch or a set of totals into a ready-made Japanese post and hands it to the native
 * side. The three post methods take the same figures, let makeText choose a template by kind, and
 * differ only in the NativeLink calls that follow. Weights come in as milligrams and pass through
 * formatSize; names and piece texts are read from the game data tables.
 */
#include "sharing/SNSController.h"

#include "app/AppSettings.h"
#include "app/InitScene.h"
#include "app/NativeLink.h"
#include "data/GameDM.h"
#include "mk/base/Log.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

const char* const HASHTAG = "#ぽめるキャンペーン";
const char* const CAR = "号車";

// Values are used up in order and %s and %d are treated alike, so the list must follow the order
// of the placeholders. Inserted text is not scanned again, so a percent sign inside a name stays
// as it is. Placeholders beyond the last value are copied literally, and surplus values are
// dropped.
std::string format(const char* pattern, std::initializer_list<std::string> values) {
    // A tiny "%d" / "%s" formatter over ready-made texts keeps the templates readable as written
    // without fighting printf over variable argument lists.
    std::string out;
    auto next = values.begin();
    for (const char* p = pattern; *p; ++p) {
        // Reading p[1] is within bounds even for a percent sign at the very end, where it is the
        // terminating zero.
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'd') && next != values.end()) {
            out += *next++;
            // Skips the letter after the percent sign; the loop's own step then moves past it.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// The entry `index` of a table list, or an empty text when the list has none.
std::string entryAt(const std::vector<std::string>& list, int index, const char* what) {
    // A bad index is logged and leaves a gap in the sentence, so the post can still be made.
    if (index < 0 || index >= int(list.size())) {
        mk::log("SNSController: no %s at index %d", what, index);
        return std::string();
    }
    return list[std::size_t(index)];
}

} // namespace

std::string SNSController::makeText(int kind, int stage, int area, int size, long long total1,
                                    long long total2, int index) {
    GameDM* gdm = InitScene::sharedInstance()->gdm();
    // Without game data the name is empty, and the piece and hair lists below become empty too.
    std::string name = gdm ? gdm->getPlistStageName(stage) : std::string();
    std::string link = AppSettings::load().campaignShortLink;
    std::string number = std::to_string(stage);

    switch (kind) {
    case S_KUSO: {
        std::vector<std::string> names =
            gdm ? gdm->getPlistItemNames(stage, area) : std::vector<std::string>();
        std::vector<std::string> texts =
            gdm ? gdm->getPlistItemTexts(stage, area) : std::vector<std::string>();
        return format("%d%s%sの耳から「%s」がとれたよ！「%s」 %s %s",
                      {number, CAR, name, entryAt(names, index, "piece name"),
                       entryAt(texts, index, "piece text"), HASHTAG, link});
    }
    case MIMIGE: {
        std::vector<std::string> names =
            gdm ? gdm->getPlistMimigeNames(stage, area) : std::vector<std::string>();
        std::vector<std::string> texts =
            gdm ? gdm->getPlistMimigeTexts(stage, area) : std::vector<std::string>();
        return format("%d%s%sの耳から変な「みみげ」がとれたよ！「%s」「%s」 %s %s",
                      {number, CAR, name, entryAt(names, index, "hair name"),
                       entryAt(texts, index, "hair text"), HASHTAG, link});
    }
    case TOTALS:
        // The order here differs from the parameters: the member's own total (total2) comes first,
        // then the total of all members (total1), then the best catch (size).
        return format(
            "%d%s%sの耳から今までにこれだけ取れたよ！ %s メンバー全員のるいけいは %s 最大サイズは %s %s %s",
            {number, CAR, name, formatSize(total2), formatSize(total1), formatSize(size), HASHTAG, link});
    case KUSO:
        return format("%d%s%sの耳から%sの耳くそがとれたよ！たまった耳くそが%sになったよ %s %s",
                      {number, CAR, name, formatSize(size), formatSize(total1), HASHTAG, link});
    // Takes KUSO_BEST and also each kind the enum does not define.
    default:
        return format("%d%s%sの耳から%sの耳くそがとれたよ！過去最大のサイズ！ %s %s",
                      {number, CAR, name, formatSize(size), HASHTAG, link});
    }
}

std::string SNSController::formatSize(long long milligrams) {
    if (milligrams < 0) {
        mk::log("SNSController: negative weight %lld shown as 0mg", milligrams);
        milligrams = 0;
    }
    char text[64];
    // Integer division cuts the decimal instead of rounding it. The remainder is smaller than one
    // unit, so dividing it by a tenth of the unit gives a single digit: 1,999 mg is 1 and 999 /
    // 100 = 9, so "1.9g". For the same reason 999,999 mg reads "999.9g" and does not move up to
    // kg.
    if (milligrams / 1000000000LL >= 1) {
        std::snprintf(text, sizeof text, "%lld.%lldトン", milligrams / 1000000000LL,
                      (milligrams % 1000000000LL) / 100000000LL);
    } else if (milligrams / 1000000LL >= 1) {
        std::snprintf(text, sizeof text, "%lld.%lldkg", milligrams / 1000000LL,
                      (milligrams % 1000000LL) / 100000LL);
    } else if (milligrams / 1000LL >= 1) {
        std::snprintf(text, sizeof text, "%lld.%lldg", milligrams / 1000LL, (milligrams % 1000LL) / 100LL);
    } else {
        std::snprintf(text, sizeof text, "%lldmg", milligrams);
    }
    return text;
}

void SNSController::postTwitter(mk::Node* /*layer*/, int kind, int stage, int area, int size,
                                long long total1, long long total2, int index, bool flag, bool /*flag2*/,
                                const std::string& imagePath) {
    std::string text = makeText(kind, stage, area, size, total1, total2, index);
    NativeLink::launchTwitter(text.c_str(), imagePath.c_str(), flag);
}

void SNSController::postFacebook(mk::Node* /*layer*/, int kind, int stage, int area, int size,
                                 long long total1, long long total2, int index, bool flag) {
    std::string text = makeText(kind, stage, area, size, total1, total2, index);
    // The clipboard is filled before the Facebook screen is launched, so the text is already there
    // to paste when that screen opens.
    NativeLink::CopyClipBoard(text.c_str());
    NativeLink::launchFacebook(text.c_str(), "", "", flag);
}

void SNSController::postLINE(int kind, int stage, int area, int size, long long total1, long long total2,
                             int index, bool flag) {
    std::string text = makeText(kind, stage, area, size, total1, total2, index);
    NativeLink::launchLine(text.c_str(), flag);
}
