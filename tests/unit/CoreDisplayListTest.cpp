// Display list: child order, "addedToStage" when a subtree reaches the stage, listener identity
// and lifetime (bound methods hold their object weakly).
#include <gtest/gtest.h>

#include "flash/Sprite.h"
#include "flash/Stage.h"

namespace {
// Counts whatever display event it is bound to, so the listener test below uses it for RESIZE as
// well.
struct Counting : Sprite {
    int added = 0;
    void onAdded(const DisplayEvent&) { ++added; }
};
}  // namespace

TEST(CoreDisplayList, AddedToStageFiresOnceWhenTheSubtreeReachesTheStage) {
    auto stage = Stage::create();
    auto parent = std::make_shared<Counting>();
    auto child = std::make_shared<Counting>();
    parent->addEventListener(DisplayEvent::ADDED_TO_STAGE, parent, &Counting::onAdded);
    child->addEventListener(DisplayEvent::ADDED_TO_STAGE, child, &Counting::onAdded);
    // The child joins while the parent is still detached, so its event can only come from the
    // parent's later arrival, which has to reach down the whole subtree.
    parent->addChild(child);
    EXPECT_EQ(child->stage(), nullptr);  // not under the stage yet
    EXPECT_EQ(child->added, 0);
    stage->addChild(parent);
    EXPECT_EQ(parent->added, 1);
    EXPECT_EQ(child->added, 1);
    EXPECT_EQ(child->stage(), stage);
    stage->addChild(parent);  // re-adding moves it to the top; it was already on the stage
    EXPECT_EQ(parent->added, 1);
}

// The order goes from c, a, b to a, b, c once c is added again, then to b, c when a is removed.
// The count of 3 after the second add shows that a child is moved and not listed twice, and an
// index past the end yields null.
TEST(CoreDisplayList, ChildrenKeepOrderAndMoveWhenAddedAgain) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    root->addChild(a);
    root->addChild(b);
    root->addChildAt(c, 0);
    EXPECT_EQ(root->getChildAt(0), c);
    EXPECT_EQ(root->getChildAt(2), b);
    EXPECT_EQ(root->getChildAt(3), nullptr);
    root->addChild(c);
    EXPECT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildAt(2), c);
    root->removeChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 2);
}

TEST(CoreDisplayList, ListenersMayRemoveThemselvesAndDeadObjectsAreNotCalled) {
    auto stage = Stage::create();
    int calls = 0;
    // Declared ahead of the listener because the lambda captures it by reference and reads it only
    // when called, by which time the returned id has been stored.
    int id = 0;
    id = stage->addEventListener<DisplayEvent>(DisplayEvent::RESIZE, [&](const DisplayEvent&) {
        ++calls;
        stage->removeEventListener(DisplayEvent::RESIZE, id);
    });
    auto listener = std::make_shared<Counting>();
    stage->addEventListener(DisplayEvent::RESIZE, listener, &Counting::onAdded);
    // The first listener removes itself while this dispatch is still running, and the second must
    // be called all the same. That is why listener->added reaches 2 after two dispatches while
    // calls stays at 1.
    stage->dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
    stage->dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listener->added, 2);
    listener.reset();  // the stage holds it weakly: nothing dangles
    stage->dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stage->hasEventListener(DisplayEvent::RESIZE));  // the lapsed entry is gone
}

TEST(CoreDisplayList, SpriteSizeIsTheBoundsOfItsDrawingAndChildrenWhenRead) {
    auto sprite = std::make_shared<Sprite>();
    EXPECT_EQ(sprite->width(), 0);
    sprite->graphics.beginFill(0xFF0000);
    sprite->graphics.drawRect(0, 0, 50, 20);
    sprite->graphics.endFill();
    EXPECT_EQ(sprite->width(), 50);
    EXPECT_EQ(sprite->height(), 20);
    auto child = std::make_shared<Sprite>();
    child->x = 40;
    child->y = 10;
    child->graphics.lineStyle(2, 0xFFFFFF);
    child->graphics.moveTo(0, 0);
    child->graphics.lineTo(30, 0);  // 2 px thick: reaches y = 1
    sprite->addChild(child);
    // The child's line ends at 40 + 30 = 70, beyond the 50 px rectangle. Downwards it reaches only
    // 10 + 1 = 11, so the rectangle's 20 still sets the height.
    EXPECT_EQ(sprite->width(), 70);
    EXPECT_EQ(sprite->height(), 20);
    sprite->graphics.clear();
    // With the rectangle gone the width remains 70, not 30: the size still counts from the
    // sprite's origin although the line begins at x = 40. The height drops to the line's lower
    // edge, 10 + 1 = 11.
    EXPECT_EQ(sprite->width(), 70);
    EXPECT_EQ(sprite->height(), 11);
}
