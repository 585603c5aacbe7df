// Group slot semantics: holes, splice, add filling holes, visitors, stable sort, camera assignment.
#include <gtest/gtest.h>

#include "core/FlxTypedGroup.h"
#include "render/FlxCamera.h"

namespace {
// The key tells items apart in the expected lists, y is what the sort test orders by, and the
// counter shows whether the group's update reached the item.
struct Item : FlxBasic {
    explicit Item(int key = 0, double y = 0) : key(key), y(y) {}
    int key;
    double y;
    int updates = 0;
    void update(double) override { ++updates; }
};
using Group = FlxTypedGroup<Item>;

// A hole is written as -1, so one comparison checks the order, the length and the position of
// empty slots together.
std::vector<int> keys(const Group& g) {
    std::vector<int> out;
    for (const auto& m : g.members) out.push_back(m ? m->key : -1);
    return out;
}
}  // namespace

TEST(CoreGroup, RemoveLeavesHoleOrSplicesAndAddFillsFirstHole) {
    struct Case {
        bool splice;
        std::vector<int> afterRemove;
        std::vector<int> afterAdd;
    };
    // Without splice, removing item 2 empties its slot but keeps the length at 3, and item 4 then
    // takes that slot. With splice the slot is erased, the length drops to 2 and item 4 goes to
    // the end.
    for (const Case& c : {Case{false, {1, -1, 3}, {1, 4, 3}}, Case{true, {1, 3}, {1, 3, 4}}}) {
        Group g;
        auto a = g.add(std::make_shared<Item>(1));
        auto b = g.add(std::make_shared<Item>(2));
        g.add(std::make_shared<Item>(3));
        g.remove(b, c.splice);
        EXPECT_EQ(keys(g), c.afterRemove) << "splice " << c.splice;
        EXPECT_EQ(g.length(), static_cast<int>(c.afterRemove.size()));
        g.add(std::make_shared<Item>(4));
        EXPECT_EQ(keys(g), c.afterAdd) << "splice " << c.splice;
        g.add(a);  // already a member: stays where it is
        EXPECT_EQ(keys(g), c.afterAdd);
    }
}

TEST(CoreGroup, RemovingANonMemberOrNullChangesNothing) {
    Group g;
    g.add(std::make_shared<Item>(1));
    // The splice flag is set so that a failed search cannot pass unnoticed by erasing some slot.
    g.remove(std::make_shared<Item>(9), true);
    g.remove(nullptr);
    // Adding null must not create a slot, which would read as {1, -1}.
    g.add(nullptr);
    EXPECT_EQ(keys(g), (std::vector<int>{1}));
}

TEST(CoreGroup, VisitorsSkipHolesAndForEachAliveSkipsDeadAndNonExisting) {
    Group g;
    auto a = g.add(std::make_shared<Item>(1));
    auto b = g.add(std::make_shared<Item>(2));
    auto c = g.add(std::make_shared<Item>(3));
    auto d = g.add(std::make_shared<Item>(4));
    // This leaves a hole in slot 1. The lambdas below dereference each member without a check, so
    // the visitors have to skip it themselves.
    g.remove(b);
    c->kill();
    d->exists = false;
    std::vector<int> all, alive;
    // Killed and non-existing members are still visited here; only empty slots are left out.
    g.forEach([&](const auto& m) { all.push_back(m->key); });
    g.forEachAlive([&](const auto& m) { alive.push_back(m->key); });
    EXPECT_EQ(all, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(alive, (std::vector<int>{1}));
    g.update(0.1);
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(c->updates, 0);  // killed members neither update nor draw
}

TEST(CoreGroup, ClearKeepsMembersAliveWhileDestroyDestroysThem) {
    Group g;
    auto a = g.add(std::make_shared<Item>(1));
    // Clearing only lets go of the members, so the same object can be added again and then
    // destroyed through the group.
    g.clear();
    EXPECT_EQ(g.length(), 0);
    EXPECT_FALSE(a->destroyed());
    g.add(a);
    g.destroy();
    EXPECT_TRUE(a->destroyed());
    EXPECT_EQ(g.length(), 0);
    EXPECT_EQ(a->key, 1);  // the reference stays valid with its fields
}

TEST(CoreGroup, RecycleRevivesAKilledMemberButNeverADestroyedOne) {
    Group g;
    auto destroyed = g.add(std::make_shared<Item>(1));
    auto killed = g.add(std::make_shared<Item>(2));
    // The destroyed item sits in the earlier slot and also has exists set to false, so a search by
    // that flag alone would return it before the killed one.
    destroyed->destroy();
    killed->kill();
    int made = 0;
    const auto factory = [&] {
        ++made;
        return std::make_shared<Item>(3);
    };
    EXPECT_EQ(g.recycle(factory), killed);
    EXPECT_TRUE(killed->exists && killed->alive);
    // The killed item is in use again and the destroyed one does not qualify, so the factory runs
    // once and its item is appended after both.
    const auto fresh = g.recycle(factory);
    EXPECT_EQ(fresh->key, 3);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(destroyed->exists);
    EXPECT_EQ(keys(g), (std::vector<int>{1, 2, 3}));
}

TEST(CoreGroup, SortIsStableAndPutsHolesLast) {
    Group g;
    for (auto [key, y] : std::vector<std::pair<int, double>>{{1, 5}, {2, 1}, {3, 5}, {4, 1}}) g.add(std::make_shared<Item>(key, y));
    g.add(std::make_shared<Item>(5, 0));
    // This empties the last slot. The comparator below dereferences both sides, so the sort must
    // keep holes away from it.
    g.remove(g.members[4]);
    auto byY = [](int order, const Group::Member& a, const Group::Member& b) {
        return a->y < b->y ? order : (a->y > b->y ? -order : 0);
    };
    // Order -1 gives ascending y: items 2 and 4 (y 1) come before 1 and 3 (y 5), each pair in the
    // order it was added. Order 1 reverses the groups but not the order inside them.
    g.sort(byY, -1);
    EXPECT_EQ(keys(g), (std::vector<int>{2, 4, 1, 3, -1}));
    g.sort(byY, 1);
    EXPECT_EQ(keys(g), (std::vector<int>{1, 3, 2, 4, -1}));
}

TEST(CoreGroup, CamerasPassToCurrentMembersAndAreTheDrawDefaultForLaterOnes) {
    auto hud = std::make_shared<FlxCamera>(0, 0, 100, 100);
    Group g;
    auto early = g.add(std::make_shared<Item>(1));
    g.setCameras(CameraList{hud});
    ASSERT_TRUE(early->cameras().has_value());
    EXPECT_EQ(early->cameras()->front(), hud);

    // The probe keeps the address of the list it was given, not a copy, so that list must outlive
    // the draw call for the checks that follow.
    struct Probe : Item {
        const CameraList* seen = nullptr;
        void draw() override { seen = &drawCameras(); }
    };
    auto late = std::make_shared<Probe>();
    // Pushing straight into the members bypasses add, so the probe has no cameras of its own and
    // depends on the default set while the group draws.
    g.members.push_back(late);  // joins without assignment, like a note added later
    g.draw();
    ASSERT_NE(late->seen, nullptr);
    ASSERT_EQ(late->seen->size(), 1u);
    EXPECT_EQ(late->seen->front(), hud);
    EXPECT_EQ(&late->drawCameras(), &FlxCamera::defaultCameras);  // outside the group's draw
}
