// The member's face: which expression may replace which, the mouth moving only on a normal face,
// the end of a line bringing the normal face back, and the slides in and out.

#include "SpeechTest.h"

#include "earclean/Face.h"
#include "earclean/Faceback.h"
#include "mk/caches/SpriteFrameCache.h"
#include "mk/nodes/Sprite.h"

#include <functional>
#include <map>

namespace {

using Setter = void (Face::*)();
// The tests pick a setter here by name and look up its outcome in RESULT under the same name, so
// both maps need the same keys; at() throws on a missing one.
const std::map<std::string, Setter> SETTERS = {
    {"normal", &Face::setNormal}, {"happy", &Face::setHappy}, {"fail", &Face::setFail},
    {"bottom", &Face::setBottom}, {"cry", &Face::setCry},     {"pain", &Face::setPain},
};
// The state each setter leads to, and its picture number.
const std::map<std::string, std::pair<int, int>> RESULT = {
    {"normal", {Face::STATE_NORMAL, 1}}, {"happy", {Face::STATE_HAPPY, 3}}, {"fail", {Face::STATE_FAIL, 4}},
    {"bottom", {Face::STATE_BOTTOM, 5}}, {"cry", {Face::STATE_CRY, 6}},     {"pain", {Face::STATE_PAIN, 7}},
};

class FaceTest : public speech_test::SpeechTest {
protected:
    // The back is made before the face because init() hands it to the face. The stage 1 sheet is
    // loaded first, so that the frame names the checks ask for are in the cache.
    void SetUp() override {
        SpeechTest::SetUp();
        mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_main001.plist");
        faceback_ = Faceback::create();
        face_ = Face::create();
        face_->init(faceback_);
        scene()->addChild(faceback_, 5, 8);
        scene()->addChild(face_, 22, 7);
        face_->addEndFaceMoveShowEventListener([this](mk::Node* sender) { shownBy_.push_back(sender); });
        face_->addEndFaceMoveHideEventListener([this](mk::Node* sender) { hiddenBy_.push_back(sender); });
    }

    // Tells which picture is set, not whether it can be seen: a hidden sprite passes too. The
    // sheet holding the frame must be loaded, as stage 2's is before its checks.
    static bool shows(mk::Sprite* sprite, const std::string& frame) {
        return sprite->getSpriteFrame() == mk::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }
    // Front and back show expression `x` of member `member`.
    ::testing::AssertionResult showsExpression(int x, int member = 1) {
        // For member 1 and expression 3 the names are mimi010302.png and mimi010301.png. That is
        // 14 characters and the closing zero, which fits in 20 while both numbers stay within two
        // digits.
        char front[20], back[20];
        std::snprintf(front, sizeof front, "mimi%02d%02d02.png", member, x);
        std::snprintf(back, sizeof back, "mimi%02d%02d01.png", member, x);
        if (!shows(face_->getImage(), front)) {
            return ::testing::AssertionFailure() << "the front does not show " << front;
        }
        if (!shows(faceback_->getImage(), back)) {
            return ::testing::AssertionFailure() << "the back does not show " << back;
        }
        return ::testing::AssertionSuccess();
    }

    /// Runs the expression setter named `name` on the face.
    void change(const std::string& name) {
        Setter setter = SETTERS.at(name);
        (face_->*setter)();
    }

    // Tests read the face straight after this call with no frame in between, so they count on the
    // listeners running during the dispatch.
    void speakEvent(const char* name) {
        mk::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    }

    Face* face_ = nullptr;
    Faceback* faceback_ = nullptr;
    std::vector<mk::Node*> shownBy_;
    std::vector<mk::Node*> hiddenBy_;
};

TEST_F(FaceTest, ChildrenAndTheirPlaces) {
    EXPECT_EQ(face_->getFaceState(), Face::STATE_NONE);
    mk::Sprite* image = face_->getImage();
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(image->getLocalZOrder(), 10);
    EXPECT_EQ(image->getAnchorPoint(), mk::Vec2(0, 0));
    EXPECT_EQ(image->getPosition(), mk::Vec2(0, 0));
    mk::Sprite* slide = face_->getSlide();
    EXPECT_EQ(slide->getLocalZOrder(), 20);
    EXPECT_EQ(slide->getPosition(), mk::Vec2(0, -600));
    EXPECT_TRUE(shows(slide, "mimi010102.png"));
    auto* slideBack = slide->getChildByTag<mk::Sprite>(Face::TAG_SLIDE_BACK);
    ASSERT_NE(slideBack, nullptr);
    EXPECT_TRUE(shows(slideBack, "mimi010101.png"));
    EXPECT_FALSE(faceback_->getImage()->isVisible());
    // Picture 1 is already set although the state is still STATE_NONE and both sprites are hidden.
    EXPECT_TRUE(showsExpression(1));
}

// `before` is applied in order to a normal face, then `change` is tried; `applies` says whether
// that last step takes effect.
struct GuardCase {
    std::vector<std::string> before;
    std::string change;
    bool applies;
};

// The repeats tried here are refused. Normal takes over from happy but not from pain, fail, bottom
// or cry, while happy gets through even on cry, where bottom does not.
TEST_F(FaceTest, ExpressionsReplaceOnlyWhatTheyMay) {
    const GuardCase cases[] = {
        {{}, "normal", false},
        {{"happy"}, "normal", true},
        {{"normal"}, "pain", true},
        {{}, "pain", true},
        {{"happy"}, "pain", false},
        {{"fail"}, "pain", false},
        {{"pain"}, "normal", false},
        {{"fail"}, "normal", false},
        {{"bottom"}, "normal", false},
        {{"cry"}, "normal", false},
        {{"pain"}, "bottom", true},
        {{"happy"}, "bottom", true},
        {{"bottom"}, "cry", true},
        {{"cry"}, "bottom", false},
        {{"cry"}, "happy", true},
        {{"bottom"}, "fail", true},
        {{"normal", "happy"}, "happy", false},
        {{"fail"}, "fail", false},
        {{"cry"}, "cry", false},
    };
    for (const GuardCase& c : cases) {
        std::string name;
        for (const std::string& b : c.before) {
            name += b + " ";
        }
        SCOPED_TRACE(name + "then " + c.change);
        speakEvent("ce_FaceSpeakActionStop"); // back to a plain normal face
        // These steps pass the same guards and may be refused too: in the row with normal and
        // happy, the first changes nothing because the face is already normal.
        for (const std::string& b : c.before) {
            change(b);
        }
        int stateBefore = face_->getFaceState();
        // Cleared after the preparing steps, whose own log lines would otherwise fail the check
        // for a silent refusal.
        clearLog();

        change(c.change);

        const std::pair<int, int>& result = RESULT.at(c.change);
        if (c.applies) {
            EXPECT_EQ(face_->getFaceState(), result.first);
            EXPECT_TRUE(showsExpression(result.second));
            EXPECT_TRUE(logContains("Face:["));
        } else {
            EXPECT_EQ(face_->getFaceState(), stateBefore);
            EXPECT_TRUE(logLines().empty()) << "a skipped change logs nothing";
        }
    }
}

// The guard table starts from a normal face. Here the start is STATE_NONE, from which even
// setNormal() works, though it is refused on a face that is already normal.
TEST_F(FaceTest, AFreshFaceTakesAnyExpression) {
    for (const auto& [name, setter] : SETTERS) {
        SCOPED_TRACE(name);
        Face* fresh = Face::create();
        Faceback* back = Faceback::create();
        fresh->init(back);
        scene()->addChild(back);
        scene()->addChild(fresh);
        (fresh->*setter)();
        EXPECT_EQ(fresh->getFaceState(), RESULT.at(name).first);
        fresh->removeFromParent();
        back->removeFromParent();
    }
}

TEST_F(FaceTest, TheMouthMovesOnlyOnANormalFace) {
    face_->setNormal();
    speakEvent("ce_FaceSpeakActionStart");
    // The picture flips every 0.2 s. This extra frame puts the later checks just past a flip
    // instead of exactly on it.
    runFrames(1);
    EXPECT_TRUE(showsExpression(1)) << "closed first";
    runSeconds(0.2);
    EXPECT_TRUE(showsExpression(2)) << "open after 0.2 s";
    runSeconds(0.2);
    EXPECT_TRUE(showsExpression(1));
    runSeconds(0.2);
    EXPECT_TRUE(showsExpression(2));

    // A new expression stops the mouth.
    face_->setHappy();
    runSeconds(1.0);
    EXPECT_TRUE(showsExpression(3));
    EXPECT_EQ(face_->getNumberOfRunningActions(), 0u);

    // On a happy face a line does not move the mouth.
    speakEvent("ce_FaceSpeakActionStart");
    runSeconds(0.3);
    EXPECT_TRUE(showsExpression(3));
    EXPECT_EQ(face_->getNumberOfRunningActions(), 0u);
}

TEST_F(FaceTest, TheEndOfALineStopsTheMouthAndBringsTheNormalFaceBack) {
    face_->setNormal();
    speakEvent("ce_FaceSpeakActionStart");
    speakEvent("ce_FaceSpeakActionStart");
    EXPECT_EQ(face_->getNumberOfRunningActions(), 1u) << "one mouth, one loop";
    // 0.3 s lies between the flip to open at 0.2 s and the flip to closed at 0.4 s, so the stop
    // event has an open mouth to close.
    runSeconds(0.3);
    ASSERT_TRUE(showsExpression(2));
    speakEvent("ce_FaceSpeakActionStop");
    EXPECT_TRUE(logInOrder({"[Face]しゃべり終わり", "[口パクアクション停止]"}));
    EXPECT_EQ(face_->getFaceState(), Face::STATE_NORMAL);
    EXPECT_TRUE(showsExpression(1)) << "the mouth is left closed";
    runSeconds(1.0);
    EXPECT_TRUE(showsExpression(1));

    // A cry face stays through everything but the end of a line.
    face_->setCry();
    // These three are refused on a cry face, so picture 6 remains. Happy is not among them, as it
    // would get through.
    face_->setBottom();
    face_->setNormal();
    face_->setPain();
    EXPECT_TRUE(showsExpression(6));
    speakEvent("ce_FaceSpeakActionStop");
    EXPECT_EQ(face_->getFaceState(), Face::STATE_NORMAL);
    EXPECT_TRUE(showsExpression(1));
}

TEST_F(FaceTest, SlidingInShowsTheFaceAndCallsBack) {
    // The slide sprite climbs from -600 to 0 while the real images stay hidden: half way at 0.25
    // s, done by 0.55 s. Then the images take over and the slide drops back to -600.
    face_->moveShow();
    runSeconds(0.25);
    EXPECT_NEAR(face_->getSlide()->getPositionY(), -300, 15);
    EXPECT_FALSE(face_->getImage()->isVisible());
    EXPECT_TRUE(shownBy_.empty());
    runSeconds(0.3);
    EXPECT_TRUE(face_->getImage()->isVisible());
    EXPECT_TRUE(faceback_->getImage()->isVisible());
    EXPECT_EQ(face_->getSlide()->getPosition(), mk::Vec2(0, -600));
    EXPECT_EQ(shownBy_, std::vector<mk::Node*>{face_});

    face_->moveHide();
    // Hiding swaps the other way round before any frame runs: the images vanish and the slide
    // stands in for them at 0. It is also quicker, half way down after 0.15 s.
    EXPECT_FALSE(face_->getImage()->isVisible());
    EXPECT_FALSE(faceback_->getImage()->isVisible());
    EXPECT_EQ(face_->getSlide()->getPosition(), mk::Vec2(0, 0));
    runSeconds(0.15);
    EXPECT_NEAR(face_->getSlide()->getPositionY(), -300, 20);
    EXPECT_TRUE(hiddenBy_.empty());
    runSeconds(0.2);
    EXPECT_EQ(face_->getSlide()->getPosition(), mk::Vec2(0, -600));
    EXPECT_EQ(hiddenBy_, std::vector<mk::Node*>{face_});
    EXPECT_EQ(shownBy_.size(), 1u);
}

TEST_F(FaceTest, ForceShowShowsAtOnce) {
    // No frame runs here, and the show listener is not told, so code that waits for that callback
    // gets nothing from this path.
    face_->forceShow();
    EXPECT_TRUE(face_->getImage()->isVisible());
    EXPECT_TRUE(faceback_->getImage()->isVisible());
    EXPECT_EQ(face_->getSlide()->getPosition(), mk::Vec2(0, -600));
    EXPECT_TRUE(shownBy_.empty());
}

TEST_F(FaceTest, ANewStageGetsItsOwnFace) {
    face_->setCry();
    // The stage number and its sheet must be in place before repleceFace() looks for member 2's
    // pictures. That call also turns cry into normal, which setNormal() alone may not do.
    gdm()->setStageNum(2);
    mk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("tex_main002.plist");
    face_->repleceFace();
    EXPECT_EQ(face_->getFaceState(), Face::STATE_NORMAL);
    EXPECT_TRUE(showsExpression(1, 2));
    EXPECT_TRUE(shows(face_->getSlide(), "mimi020102.png"));
    EXPECT_TRUE(shows(face_->getSlide()->getChildByTag<mk::Sprite>(Face::TAG_SLIDE_BACK), "mimi020101.png"));
    face_->setPain();
    EXPECT_TRUE(showsExpression(7, 2));
}

TEST_F(FaceTest, AFaceThatIsGoneNoLongerListensButOthersStill) {
    Face* other = Face::create();
    Faceback* otherBack = Faceback::create();
    other->init(otherBack);
    scene()->addChild(otherBack);
    scene()->addChild(other);
    face_->removeFromParent();
    faceback_->removeFromParent();
    face_ = nullptr;
    runFrames(1); // made in this frame: the frame's end lets go of it
    clearLog();
    speakEvent("ce_FaceSpeakActionStop");
    // A face logs this line when it hears the event, so a count of 1 means the removed one is
    // silent. The other's state, STATE_NONE until now, shows that it did react.
    EXPECT_EQ(logCount("[Face]しゃべり終わり"), 1u);
    EXPECT_EQ(other->getFaceState(), Face::STATE_NORMAL);
}

} // namespace
