// Display list: child order, "addedToStage" when a subtree reaches the stage, listener identity
// and lifetime (bound methods hold their object weakly), sizes as drawing bounds, no cycles, text fields.
#include <gtest/gtest.h>

#include "core/Trace.h"
#include "flash/Shape.h"
#include "flash/Sprite.h"
#include "flash/Stage.h"
#include "flash/TextField.h"
#include "text/FlxText.h"

namespace {
// The handler takes any DisplayEvent, so the same counter serves for ADDED_TO_STAGE and for RESIZE
// in the tests below.
struct Counting : Sprite {
    int added = 0;
    void onAdded(const DisplayEvent&) { ++added; }
};
}  // namespace

TEST(CoreDisplayList, AddedToStageFiresOnceWhenTheSubtreeReachesTheStage) {
    auto stage = Stage::create();
    auto parent = std::make_shared<Counting>();
    auto child = std::make_shared<Counting>();
    // The shared pointer is passed next to the member pointer so that the entry can follow the
    // object's lifetime instead of keeping a bare address.
    parent->addEventListener(DisplayEvent::ADDED_TO_STAGE, parent, &Counting::onAdded);
    child->addEventListener(DisplayEvent::ADDED_TO_STAGE, child, &Counting::onAdded);
    parent->addChild(child);
    EXPECT_EQ(child->stage(), nullptr);  // not under the stage yet
    EXPECT_EQ(child->added, 0);
    // Only the parent is added here. The child hears of it because the stage change is passed down
    // the whole subtree, and each object is told once.
    stage->addChild(parent);
    EXPECT_EQ(parent->added, 1);
    EXPECT_EQ(child->added, 1);
    EXPECT_EQ(child->stage(), stage);
    stage->addChild(parent);  // re-adding moves it to the top; it was already on the stage
    EXPECT_EQ(parent->added, 1);
}

TEST(CoreDisplayList, ChildrenKeepOrderAndMoveWhenAddedAgain) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    root->addChild(a);
    root->addChild(b);
    // Inserting at 0 shifts the others up: a, b becomes c, a, b. Index 2 is therefore b, and index
    // 3, one past the end, reads as null instead of failing.
    root->addChildAt(c, 0);
    EXPECT_EQ(root->getChildAt(0), c);
    EXPECT_EQ(root->getChildAt(2), b);
    EXPECT_EQ(root->getChildAt(3), nullptr);
    // c is taken out of slot 0 before it goes to the end, giving a, b, c. The count stays 3, so an
    // object never fills two slots of one parent.
    root->addChild(c);
    EXPECT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildAt(2), c);
    // Removal has to clear the child's link to its parent as well as the parent's slot.
    root->removeChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 2);
}

TEST(CoreDisplayList, ListenersMayRemoveThemselvesAndDeadObjectsAreNotCalled) {
    auto stage = Stage::create();
    int calls = 0;
    // The id exists only once addEventListener has returned, yet the lambda needs it. It is
    // declared first and captured by reference, so the lambda reads the final value when the event
    // fires.
    int id = 0;
    id = stage->addEventListener<DisplayEvent>(DisplayEvent::RESIZE, [&](const DisplayEvent&) {
        ++calls;
        stage->removeEventListener(DisplayEvent::RESIZE, id);
    });
    auto listener = std::make_shared<Counting>();
    stage->addEventListener(DisplayEvent::RESIZE, listener, &Counting::onAdded);
    // During this dispatch the lambda removes its own entry while the listeners are being called.
    // The bound method registered after it must still run, so after two dispatches the lambda has
    // counted 1 and the bound method 2.
    stage->dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
    stage->dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listener->added, 2);
    // This drops the last owner of the object, so the entry's weak handle expires and the next
    // dispatch has nothing to call.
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
    // The drawing covers x 0..50, y 0..20 and the child's line x 40..70, y 9..11. The union is 70
    // by 20. The line's thickness widens it across its direction only: its end stays at 40 + 30 =
    // 70.
    sprite->addChild(child);
    EXPECT_EQ(sprite->width(), 70);
    EXPECT_EQ(sprite->height(), 20);
    // Sizes are worked out when read, so clearing the drawing shows at once. The bounds start at
    // the child's line and not at the sprite's origin, hence 70 - 40 = 30 and 11 - 9 = 2.
    sprite->graphics.clear();  // only the child's line is left: x 40..70, y 9..11
    EXPECT_EQ(sprite->width(), 30);
    EXPECT_EQ(sprite->height(), 2);
}

TEST(CoreDisplayList, SizeMeasuresTheDrawingWhereverItSits) {
    struct Case {
        double x, y, width, height;
    };
    // Size is the extent of the drawing, not the distance from the origin to its far edge. The
    // rect at x 10 with width 50 ends at 60 but must measure 50, and the one at x -30 with width
    // 20 lies wholly on the negative side and must measure 20.
    for (const Case c : {Case{0, 0, 50, 20}, Case{10, 5, 50, 20}, Case{-30, -10, 20, 10}}) {
        SCOPED_TRACE(testing::Message() << "rect at " << c.x << "," << c.y);
        auto shape = std::make_shared<Shape>();
        shape->graphics.beginFill(0xFFFFFF);
        shape->graphics.drawRect(c.x, c.y, c.width, c.height);
        EXPECT_EQ(shape->width(), c.width);
        EXPECT_EQ(shape->height(), c.height);
        auto holder = std::make_shared<Sprite>();
        // Moving the shape shifts its bounds inside the holder, for example to x 110..160 for the
        // second case, without changing the holder's size.
        shape->x = 100;
        holder->addChild(shape);
        EXPECT_EQ(holder->width(), c.width);
        EXPECT_EQ(holder->height(), c.height);
    }
}

TEST(CoreDisplayList, ARemovedSubtreeLeavesTheStageAndIsAnnouncedOnReturn) {
    auto stage = Stage::create();
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto grandchild = std::make_shared<Counting>();
    // The listener sits on the deepest object only, so its count shows that the announcement
    // passes through two plain sprites on the way down.
    grandchild->addEventListener(DisplayEvent::ADDED_TO_STAGE, grandchild, &Counting::onAdded);
    child->addChild(grandchild);
    parent->addChild(child);
    stage->addChild(parent);
    EXPECT_EQ(grandchild->added, 1);
    // Only the parent is detached from the stage. The links below it stay, which is why adding the
    // parent back is enough to bring the grandchild back too.
    stage->removeChild(parent);
    EXPECT_EQ(child->stage(), nullptr);
    EXPECT_EQ(grandchild->stage(), nullptr);
    stage->addChild(parent);
    EXPECT_EQ(grandchild->added, 2);
    EXPECT_EQ(grandchild->stage(), stage);
}

TEST(CoreDisplayList, AContainerRefusesItselfOrAnAncestorAsItsChild) {
    // The sink is static and shared by tests, so capturing is switched on for the refusal messages
    // and must be switched off again at the end.
    TraceSink::setCapturing(true);
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    a->addChild(b);
    b->addChild(c);
    // The chain is a > b > c, so c is offered its grandparent, its parent and itself in turn.
    // Clearing the sink each time makes the "refused" text belong to the current call.
    for (const auto& refused : {a, b, c}) {
        TraceSink::clear();
        c->addChild(refused);
        EXPECT_EQ(c->numChildren(), 0);
        EXPECT_TRUE(TraceSink::contains("refused"));
    }
    // A refused add must leave the tree alone: b is still a child of a and was not detached before
    // the check.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->width(), 0);  // no cycle to walk
    TraceSink::setCapturing(false);
}

TEST(CoreDisplayList, ABoundMethodOfANewObjectAtADeadOnesAddressIsANewListener) {
    auto stage = Stage::create();
    Counting object;  // both handles below alias it, as a new object at a freed address would
    // The aliasing constructor makes a handle that owns the int but points at the object on the
    // stack. The handle can expire while the address stays the same, and it never deletes the
    // object.
    auto first = std::shared_ptr<Counting>(std::make_shared<int>(0), &object);
    stage->addEventListener(DisplayEvent::RESIZE, first, &Counting::onAdded);
    first.reset();  // the first owner is gone; its entry has lapsed but is not pruned yet
    auto second = std::shared_ptr<Counting>(std::make_shared<int>(0), &object);
    // Comparing only address and method would take this for a repeat of the lapsed entry and drop
    // it, leaving the count at 0. The owner has to be part of a listener's identity. A count of 2
    // would mean that the lapsed entry ran as well.
    stage->addEventListener(DisplayEvent::RESIZE, second, &Counting::onAdded);
    stage->dispatchEvent(DisplayEvent(DisplayEvent::RESIZE));
    EXPECT_EQ(object.added, 1);
}

TEST(CoreDisplayList, AnAutoSizedTextFieldMeasuresItsTextAndCountsInItsParentsBounds) {
    auto field = std::make_shared<TextField>();
    EXPECT_EQ(field->width(), 100);  // a fixed field keeps its given size
    field->setDefaultTextFormat(TextFormat("assets/fonts/vcr.ttf", 12, 0xFFFFFF));
    // From here on the size follows the text and the format instead of the given 100.
    field->setAutoSize(TextFieldAutoSize::LEFT);
    field->setText("Early (-166ms)");

    FlxText same(0, 0, 0, "Early (-166ms)", 12);  // the same text laid out as a text sprite
    same.setFont("assets/fonts/vcr.ttf");
    EXPECT_EQ(field->width(), same.width);
    EXPECT_EQ(field->height(), same.height);
    EXPECT_GT(field->width(), 60);

    auto graph = std::make_shared<Sprite>();
    graph->graphics.beginFill(0xFF0000);
    graph->graphics.drawRect(0, 0, 20, 10);
    field->x = 10;
    field->y = 200;
    graph->addChild(field);
    // The rect covers 0..20 by 0..10 and the field starts at 10, 200. The union still begins at 0,
    // so the field's offset adds to its size in both directions.
    EXPECT_EQ(graph->width(), 10 + field->width());
    EXPECT_EQ(graph->height(), 200 + field->height());

    // The format and colour apply to the whole text, before or after it is set.
    field->setDefaultTextFormat(TextFormat("assets/fonts/vcr.ttf", 24, 0x00FF00));
    EXPECT_GT(field->width(), same.width);
    EXPECT_EQ(field->textColor(), 0x00FF00u);
    // The top byte is dropped, so 0xFF123456 is kept as 0x123456. The default format takes the new
    // colour too, which keeps both readings in step.
    field->setTextColor(0xFF123456);
    EXPECT_EQ(field->textColor(), 0x123456u);
    EXPECT_EQ(field->defaultTextFormat().color, 0x123456u);
}
