/*
 * Checks the message box: the buttons each type gets, what a press reports and how the height
 * follows from text and title. show() builds a box, hangs two listeners on it, adds it to the
 * scene and waits until it has opened, because a tap needs the buttons in their final place.
 * Presses are stored in pressed_ by button number, and the close listener adds -1 to the same
 * list, so an unwanted close report shows up between the numbers. The parts are found by tag among
 * the children of getPopup().
 */
#include "toolkit/QxMsgbox.h"

#include "mk/caches/SpriteFrameCache.h"
#include "mk/nodes/Scene.h"
#include "mk/ui/Button.h"
#include "mk/ui/Label.h"
#include "mk_test/GameTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = QxMsgbox::Type;
using Labels = std::vector<std::string>;

class QxMsgboxTest : public mk_test::GameTest {
protected:
    void SetUp() override {
        mk_test::GameTest::SetUp();
        screen_ = mk::Scene::create();
        runScene(screen_);
    }

    // A box on screen, opened and settled.
    QxMsgbox* show(Type type, const std::string& title, const std::string& text, int emphasised = 0,
                   const Labels& labels = {}) {
        QxMsgbox* box = QxMsgbox::create();
        // Set before init, which lays out the box around the text.
        box->setFontSizeText(24);
        // Picks between the two forms of init, so the table below exercises both. NO_YES with 0
        // and no labels takes the short one; CANCEL_OK with 1 and no labels takes the long one.
        if (emphasised || !labels.empty()) {
            box->init(type, title, text, emphasised, labels);
        } else {
            box->init(type, title, text);
        }
        box->addTouchEventListener([this](QxMsgbox*, int button) { pressed_.push_back(button); });
        // Button numbers start at 1, so -1 can't be mistaken for a press.
        box->addCloseEventListener([this](QxBasePopup*) { pressed_.push_back(-1); });
        screen_->addChild(box, 100);
        box->startShowPopup();
        runSeconds(0.5);
        return box;
    }

    static std::vector<mk::Button*> buttonsOf(QxMsgbox* box) {
        std::vector<mk::Button*> buttons;
        // Button tags run from 0 to 2 in button order, so entry i of the result is button i + 1. A
        // tag without a button is skipped, because the cast gives null.
        for (int tag = 0; tag < 3; ++tag) {
            if (auto* button = dynamic_cast<mk::Button*>(box->getPopup()->getChildByTag(tag))) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    // Gives null when the box has no such label, which is how a missing title is recognised.
    static mk::Label* labelOf(QxMsgbox* box, int tag) {
        return dynamic_cast<mk::Label*>(box->getPopup()->getChildByTag(tag));
    }

    static float heightOf(QxMsgbox* box) { return box->getPopup()->getContentSize().height; }

    void tapButton(QxMsgbox* box, int number) {
        // The number counts from 1, as in the reports, and the list from 0.
        mk::Button* button = buttonsOf(box)[std::size_t(number - 1)];
        // A button's position is relative to its parent, while a tap needs screen coordinates.
        mk::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        tap(at.x, at.y);
    }

    bool onScreen(QxMsgbox* box) const {
        for (mk::Node* child : screen_->getChildren()) {
            if (child == box) {
                return true;
            }
        }
        return false;
    }

    mk::Scene* screen_ = nullptr;
    std::vector<int> pressed_;
};

const char* TEXT = "アイテムを使いますか？";

// One row of the table: what the caller passes to the box and what must be seen on it.
struct Layout {
    const char* name;
    Type type;
    // The request only; bold below holds the result. They differ for CANCEL_OK, where 1 is passed
    // and button 2 is still the bold one.
    int emphasisedGiven;
    Labels given;
    Labels shown;
    int bold; // 1-based, 0 for none
    // Horizontal places as parts of the box width, so the table doesn't depend on the size of the
    // background picture.
    std::vector<float> xFractions;
    std::vector<float> ys;
    Labels frames;
};

const std::vector<Layout>& layouts() {
    // Buttons side by side share the height 46. Stacked ones are numbered from the bottom up, 91
    // apart: 46, 137, 228. The lowest of a stack has its own picture, and those above it share
    // another. In the last row the caller's label goes in front of the type's own OK, so two
    // labels are listed but only one button is built.
    static const std::vector<Layout> table = {
        {"NO_YES",
         Type::NO_YES,
         0,
         {},
         {"いいえ", "はい"},
         2,
         {0.25f, 0.75f},
         {46, 46},
         {"btn_WDMsgbox00101.png", "btn_WDMsgbox00201.png"}},
        {"NO_YES_EN",
         Type::NO_YES_EN,
         0,
         {},
         {"No", "Yes"},
         2,
         {0.25f, 0.75f},
         {46, 46},
         {"btn_WDMsgbox00101.png", "btn_WDMsgbox00201.png"}},
        {"CANCEL_OK",
         Type::CANCEL_OK,
         1,
         {},
         {"Cancel", "OK"},
         2,
         {0.25f, 0.75f},
         {46, 46},
         {"btn_WDMsgbox00101.png", "btn_WDMsgbox00201.png"}},
        {"CUSTOM_2",
         Type::CUSTOM_2,
         1,
         {"やめる", "つかう"},
         {"やめる", "つかう"},
         1,
         {0.25f, 0.75f},
         {46, 46},
         {"btn_WDMsgbox00101.png", "btn_WDMsgbox00201.png"}},
        {"VERTICAL_2",
         Type::VERTICAL_2,
         2,
         {"A", "B"},
         {"A", "B"},
         2,
         {0.5f, 0.5f},
         {46, 137},
         {"btn_WDMsgbox00301.png", "btn_WDMsgbox00401.png"}},
        {"VERTICAL_3",
         Type::VERTICAL_3,
         3,
         {"A", "B", "C"},
         {"A", "B", "C"},
         3,
         {0.5f, 0.5f, 0.5f},
         {46, 137, 228},
         {"btn_WDMsgbox00301.png", "btn_WDMsgbox00401.png", "btn_WDMsgbox00401.png"}},
        {"VERTICAL_1",
         Type::VERTICAL_1,
         0,
         {"とじる"},
         {"とじる"},
         0,
         {0.5f},
         {46},
         {"btn_WDMsgbox00301.png"}},
        {"OK", Type::OK, 0, {}, {"OK"}, 0, {0.5f}, {46}, {"btn_WDMsgbox00301.png"}},
        {"OK with a label of the caller's",
         Type::OK,
         1,
         {"とじる"},
         {"とじる", "OK"},
         1,
         {0.5f},
         {46},
         {"btn_WDMsgbox00301.png"}},
    };
    return table;
}

TEST_F(QxMsgboxTest, ButtonsByTypeWithLabelsPlacesPicturesAndTheBoldOne) {
    for (const Layout& layout : layouts()) {
        SCOPED_TRACE(layout.name);
        QxMsgbox* box = show(layout.type, "", TEXT, layout.emphasisedGiven, layout.given);
        EXPECT_EQ(box->getButtonLabels(), layout.shown);
        float width = box->getPopup()->getContentSize().width;
        EXPECT_FLOAT_EQ(width, mk::SpriteFrameCache::getInstance()
                                   .getSpriteFrameByName("pop_WDMsgbox001.png")
                                   ->getOriginalSize()
                                   .width);
        std::vector<mk::Button*> buttons = buttonsOf(box);
        // Counted against the heights and not against the labels, because the last row has more
        // labels than buttons. It also guards the indexing in the loop.
        ASSERT_EQ(buttons.size(), layout.ys.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(i + 1);
            mk::Button* button = buttons[i];
            EXPECT_EQ(button->getPosition(), mk::Vec2(layout.xFractions[i] * width, layout.ys[i]));
            EXPECT_EQ(button->getTitleText(), layout.shown[i]);
            // bold counts from 1, so a 0 matches no button and all of them keep the plain font.
            EXPECT_EQ(button->getTitleFontName(), int(i + 1) == layout.bold ? "Helvetica Bold" : "Helvetica");
            EXPECT_FLOAT_EQ(button->getTitleFontSize(), 30);
            EXPECT_EQ(button->getTitleColor(), (mk::Color3B{0, 102, 255}));
            EXPECT_EQ(button->getShownFrame(),
                      mk::SpriteFrameCache::getInstance().getSpriteFrameByName(layout.frames[i]));
        }
        // Takes the box off before the next row puts its own on the screen.
        box->closePopup();
    }
    // Checked once for the whole table: no type may ask for a picture that can't be found.
    EXPECT_FALSE(logContains("missing content"));
}

TEST_F(QxMsgboxTest, PressingYesReportsTwoAndClosesAtOnce) {
    QxMsgbox* box = show(Type::NO_YES, "", TEXT);
    // Holds the box past its removal from the scene, so the pointer compared in onScreen still
    // belongs to a living object.
    box->retain();

    tapButton(box, 2);

    EXPECT_EQ(pressed_, std::vector<int>{2});
    EXPECT_FALSE(onScreen(box));
    // Gives a late close report time to arrive before the list is compared again.
    runSeconds(1.0);
    EXPECT_EQ(pressed_, std::vector<int>{2}); // the close listener is not told
    EXPECT_FALSE(logContains("[QxBasePopup::endClosePopupPre]"));
    box->release();
}

TEST_F(QxMsgboxTest, EachStackedButtonReportsItsOwnNumber) {
    for (int number = 1; number <= 3; ++number) {
        QxMsgbox* box = show(Type::VERTICAL_3, "タイトル", TEXT, 0, {"1", "2", "3"});
        tapButton(box, number);
        EXPECT_FALSE(onScreen(box));
    }
    // The list is kept over all three boxes, so it also proves that no -1 came between the
    // presses.
    EXPECT_EQ(pressed_, (std::vector<int>{1, 2, 3}));
}

TEST_F(QxMsgboxTest, HeightIsTheBasePlusMarginsTextAndTitle) {
    struct Case {
        Type type;
        Labels labels;
        float base;
    };
    // The base is the part taken up by buttons: 92 for a single row, and 91 more for each further
    // one in a stack, giving 183 and 274.
    const Case cases[] = {
        {Type::NO_YES, {}, 92},
        {Type::OK, {}, 92},
        {Type::VERTICAL_2, {"A", "B"}, 183},
        {Type::VERTICAL_3, {"A", "B", "C"}, 274},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        QxMsgbox* box = show(c.type, "", TEXT, 0, c.labels);
        mk::Label* text = labelOf(box, QxMsgbox::TAG_TEXT);
        ASSERT_NE(text, nullptr);
        float textHeight = text->getContentSize().height;
        EXPECT_GT(textHeight, 0);
        EXPECT_EQ(labelOf(box, QxMsgbox::TAG_TITLE), nullptr);
        // From the bottom up: buttons, a margin of 45, the text, a gap of 20 and a margin of 45.
        // With a text 30 high, a box with base 92 would be 92 + 45 + 30 + 20 + 45 = 232 high. The
        // gap is there even without a title.
        EXPECT_FLOAT_EQ(heightOf(box), c.base + 45 + textHeight + 20 + 45);
        float width = box->getPopup()->getContentSize().width;
        // The position is the middle of the text, hence half of its height on top of base and
        // margin.
        EXPECT_EQ(text->getPosition(), mk::Vec2(width / 2, c.base + 45 + textHeight / 2));
        EXPECT_EQ(text->getLocalZOrder(), 320);
        box->closePopup();
    }
}

TEST_F(QxMsgboxTest, ATitleAddsExactlyItsOwnHeightAboveTheText) {
    float plain = heightOf(show(Type::NO_YES, "", TEXT));
    QxMsgbox* titled = show(Type::NO_YES, "おしらせ", TEXT);
    mk::Label* title = labelOf(titled, QxMsgbox::TAG_TITLE);
    mk::Label* text = labelOf(titled, QxMsgbox::TAG_TEXT);
    ASSERT_NE(title, nullptr);
    float titleHeight = title->getContentSize().height;

    EXPECT_GT(titleHeight, 0);
    // The gap of 20 is already part of a box without a title, so the title adds nothing but its
    // own height.
    EXPECT_FLOAT_EQ(heightOf(titled) - plain, titleHeight);
    EXPECT_EQ(title->getFontName(), "Helvetica Bold");
    EXPECT_FLOAT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(text->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(text->getFontSize(), 24);
    // The title stands above the text and the gap, and is again placed by its middle.
    EXPECT_FLOAT_EQ(title->getPositionY(), 92 + 45 + text->getContentSize().height + 20 + titleHeight / 2);
    EXPECT_EQ(title->getLocalZOrder(), 320);
}

TEST_F(QxMsgboxTest, ALongTextWrapsAtTheBoxWidthAndTheBoxGrows) {
    // The height with a short text is the measure for the growth below.
    float shortHeight = heightOf(show(Type::OK, "", TEXT));
    std::string longText;
    for (int i = 0; i < 8; ++i) {
        longText += "みみかきのじかんです。";
    }
    QxMsgbox* box = show(Type::OK, "", longText);
    mk::Label* text = labelOf(box, QxMsgbox::TAG_TEXT);

    EXPECT_GT(text->getStringNumLines(), 1);
    // A wrapped text has the fixed width of 500, whatever the length of its lines.
    EXPECT_FLOAT_EQ(text->getContentSize().width, 500);
    // At least one more line must have been added; the factor 0.9 leaves some room in the line
    // height.
    EXPECT_GT(heightOf(box), shortHeight + text->getLineHeight() * 0.9f);
    EXPECT_FLOAT_EQ(heightOf(box), 92 + 45 + text->getContentSize().height + 20 + 45);
    // The box still stands around the centre of the screen, its buttons at its foot.
    EXPECT_EQ(box->getPopup()->getPosition(), mk::Vec2(320, 568));
    EXPECT_FLOAT_EQ(buttonsOf(box)[0]->getPositionY(), 46);
}

TEST_F(QxMsgboxTest, ABoxBuiltTwiceKeepsItsFirstContent) {
    QxMsgbox* box = show(Type::OK, "", TEXT);
    // The second init must refuse and change nothing. Otherwise NO_YES would bring a second button
    // and the new text would replace the old one.
    EXPECT_FALSE(box->init(Type::NO_YES, "", "ちがう"));
    EXPECT_EQ(buttonsOf(box).size(), 1u);
    EXPECT_EQ(labelOf(box, QxMsgbox::TAG_TEXT)->getString(), TEXT);
}

} // namespace
