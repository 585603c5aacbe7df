// Property tables: accessor vs raw setters, fall-through to bases, unknown names, methods, statics and
// the engine's camera table.
#include <gtest/gtest.h>

#include "reflect/ClassRegistry.h"
#include "reflect/Reflect.h"
#include "reflect/Type.h"
#include "render/FlxCamera.h"
#include "sys/Std.h"

#include <algorithm>

namespace {
// The clamp lives in the setter alone. The field is public, so a raw write can store a value
// outside 0..1.
struct Shape : FlxBasic {
    double x = 0;
    double alpha = 1;
    void setAlpha(double a) { alpha = std::clamp(a, 0.0, 1.0); }
};
struct Circle : Shape {
    std::string label = "c";
    int hits = 0;
};
// This type is left out of the registration on purpose, to see which table an unregistered class
// gets.
struct Unlisted : Circle {};

int shapeCount = 3;

// This runs before every test, so defining the same class names again must work.
void registerShapes() {
    // The alpha entry has a getter and two setters: the first goes through the clamp and serves
    // setProperty, the second writes the field directly and serves setField. The static entry
    // reads and writes a plain global and needs no instance.
    ClassRegistry::define<Shape>("Shape")
        .member("x", &Shape::x)
        .field("alpha", [](Shape& s) { return s.alpha; }, [](Shape& s, const Dynamic& v) { s.setAlpha(v.toFloat()); },
               [](Shape& s, const Dynamic& v) { s.alpha = v.toFloat(); })
        .method("moveBy", [](Shape& s, const std::vector<Dynamic>& args) {
            // A call without arguments leaves x as it is; either way the new x is the result.
            s.x += args.empty() ? 0 : args[0].toFloat();
            return s.x;
        })
        .staticField("count", [] { return Dynamic(shapeCount); }, [](const Dynamic& v) { shapeCount = v.toInt(); });
    // Naming "Shape" as the base lets lookups continue there. The hits entry has only a getter,
    // which makes it read-only. The final 2 is the factory's argument count.
    ClassRegistry::define<Circle>("Circle", "Shape")
        .member("label", &Circle::label)
        .field("hits", [](Circle& c) { return c.hits; })
        .factory(
            [](const std::vector<Dynamic>& args) {
                auto c = std::make_shared<Circle>();
                // Both arguments are read without a size check, so the list must be filled up to
                // the declared count with nulls. A null label keeps the default "c", and a null
                // count converts to 0.
                if (!args[0].isNull()) c->label = args[0].toString();
                c->hits = args[1].toInt();
                return c;
            },
            2);
}
}  // namespace

class DataReflect : public ::testing::Test {
protected:
    void SetUp() override {
        // The statics test changes this global to 4, so each test starts by putting it back to 3.
        shapeCount = 3;
        registerShapes();
    }
};

TEST_F(DataReflect, AccessorAndRawSettersDiffer) {
    auto circle = std::make_shared<Circle>();
    EXPECT_TRUE(Reflect::setProperty(circle, "alpha", 5.0));
    EXPECT_EQ(circle->alpha, 1.0);  // the setter clamps
    EXPECT_TRUE(Reflect::setField(circle, "alpha", 5.0));
    EXPECT_EQ(circle->alpha, 5.0);  // raw stores as given
    EXPECT_EQ(Reflect::getProperty(circle, "alpha").toFloat(), 5.0);
}

TEST_F(DataReflect, LookupsFallThroughToBasesAndUnknownNamesAreNull) {
    auto circle = std::make_shared<Circle>();
    // The name is not in Circle's table and is found in Shape's. The text is converted to the
    // field's type on the way.
    EXPECT_TRUE(Reflect::setProperty(circle, "x", Dynamic("12.5")));  // converted like Dynamic does
    EXPECT_EQ(circle->x, 12.5);
    EXPECT_TRUE(Reflect::setProperty(circle, "visible", false));  // FlxBasic's table
    EXPECT_FALSE(circle->visible);
    EXPECT_TRUE(Reflect::getProperty(circle, "nope").isNull());
    EXPECT_FALSE(Reflect::setProperty(circle, "nope", 1));
    EXPECT_FALSE(Reflect::setProperty(circle, "hits", 3));  // read-only
    // A null object gives false instead of being dereferenced.
    EXPECT_FALSE(Reflect::setProperty(std::shared_ptr<FlxBasic>(), "x", 1));
    // Names come base first, then in the order each table defined them. The method moveBy and the
    // static count are not listed as fields.
    EXPECT_EQ(Reflect::fields(circle),
              (std::vector<std::string>{"ID", "active", "visible", "alive", "exists", "cameras", "x", "alpha", "label", "hits"}));
}

TEST_F(DataReflect, MethodsAreBoundFunctionValues) {
    auto shape = std::make_shared<Shape>();
    const Dynamic moveBy = Reflect::getProperty(shape, "moveBy");
    ASSERT_EQ(moveBy.kind(), Dynamic::Kind::Function);
    // Both ways of calling act on the same object, so the results add up: 0 + 2.5 = 2.5, then 2.5
    // + 1 = 3.5.
    EXPECT_EQ(Reflect::callMethod(shape, moveBy, {2.5}).toFloat(), 2.5);
    EXPECT_EQ(moveBy.call({1}).toFloat(), 3.5);
    // The function value does not own the shape, so this reset destroys it.
    shape.reset();
    EXPECT_TRUE(moveBy.call({1}).isNull());  // the bound object is gone: nothing runs
}

TEST_F(DataReflect, StaticsClassNamesAndFactories) {
    ClassInfo* shapeClass = Type::resolveClass("Shape");
    ASSERT_NE(shapeClass, nullptr);
    // Statics are reached through the class and not through an instance, and an unknown name is
    // refused here too.
    EXPECT_EQ(Reflect::getProperty(*shapeClass, "count").toInt(), 3);
    EXPECT_TRUE(Reflect::setProperty(*shapeClass, "count", 4));
    EXPECT_EQ(shapeCount, 4);
    EXPECT_FALSE(Reflect::setProperty(*shapeClass, "missing", 1));

    const auto made = Type::createInstance(*Type::resolveClass("Circle"), {"made"});
    ASSERT_TRUE(Std::isOfType<Circle>(made));
    EXPECT_EQ(Std::downcast<Circle>(made)->label, "made");
    EXPECT_EQ(Std::downcast<Circle>(made)->hits, 0);  // the missing second argument read null
    const auto bare = Std::downcast<Circle>(Type::createInstance(*Type::resolveClass("Circle")));
    EXPECT_EQ(bare->label, "c");
    // Arguments beyond the declared two are ignored: 4 becomes the hit count and 9 is dropped.
    EXPECT_EQ(Std::downcast<Circle>(Type::createInstance(*Type::resolveClass("Circle"), {"x", 4, 9}))->hits, 4);
    EXPECT_EQ(Type::createInstance(*shapeClass), nullptr);  // no factory

    const auto unlisted = std::make_shared<Unlisted>();
    EXPECT_EQ(Type::getClassName(*made), "Circle");
    // An unregistered class still reports a name of its own. Only a part of it is compared, so the
    // text around it may vary.
    EXPECT_NE(Type::getClassName(*unlisted).find("Unlisted"), std::string::npos);
    EXPECT_EQ(Type::getClass(*unlisted)->name(), "Circle");  // its table is the nearest registered base's
    EXPECT_TRUE(Type::isOfType(*made, *shapeClass));
    // The relation goes one way: a Circle is a Shape, but a plain Shape is not a Circle.
    EXPECT_FALSE(Type::isOfType(Shape(), *Type::resolveClass("Circle")));
    // A wrong downcast throws instead of giving null, unlike objectAs in the kinds test below.
    EXPECT_THROW(Std::downcast<Circle>(std::shared_ptr<FlxBasic>(std::make_shared<Shape>())), std::bad_cast);
}

TEST_F(DataReflect, DynamicRecords) {
    // The record starts as null. Reading a field from it gives null, and the first setField turns
    // it into an object.
    Value record;
    EXPECT_TRUE(Reflect::field(record, "a").is_null());
    EXPECT_TRUE(Reflect::setField(record, "b", 1));
    EXPECT_TRUE(Reflect::setField(record, "a", 2));
    // Fields keep the order in which they were set, so b comes before a.
    EXPECT_EQ(Reflect::fields(record), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(Reflect::deleteField(record, "b"));
    EXPECT_FALSE(Reflect::hasField(record, "b"));
    Value list = Value::array();
    // An array takes no named fields: the write reports false and the read gives null.
    EXPECT_FALSE(Reflect::setField(list, "x", 1));
    EXPECT_TRUE(Reflect::field(list, "x").is_null());
}

TEST_F(DataReflect, DynamicKinds) {
    EXPECT_EQ(Dynamic().kind(), Dynamic::Kind::Null);
    EXPECT_EQ(Dynamic(3).kind(), Dynamic::Kind::Int);
    EXPECT_EQ(Dynamic(3.5).kind(), Dynamic::Kind::Float);
    EXPECT_EQ(Dynamic("s").kind(), Dynamic::Kind::String);
    EXPECT_EQ(Dynamic(Value::array()).kind(), Dynamic::Kind::Array);
    EXPECT_EQ(Dynamic(Value::object()).kind(), Dynamic::Kind::Object);
    auto shape = std::make_shared<Shape>();
    EXPECT_EQ(Dynamic(shape).kind(), Dynamic::Kind::Instance);
    // Two values made from the same pointer compare equal, because what counts is the object they
    // refer to.
    EXPECT_EQ(Dynamic(shape), Dynamic(shape));
    EXPECT_TRUE(Dynamic(shape).toBool());
    // A type mismatch gives a null pointer here, without throwing.
    EXPECT_EQ(Dynamic(shape).objectAs<Circle>(), nullptr);
    const Dynamic list(std::vector<Dynamic>{Dynamic(shape), Dynamic(2)});
    EXPECT_EQ(list.kind(), Dynamic::Kind::List);
    EXPECT_EQ(list.list().size(), 2u);
    // Lists compare element by element, so two built separately are equal while a shorter one is
    // not.
    EXPECT_EQ(list, Dynamic(std::vector<Dynamic>{Dynamic(shape), Dynamic(2)}));
    EXPECT_NE(list, Dynamic(std::vector<Dynamic>{Dynamic(shape)}));
    // An empty list is still true. Asking a number for its list gives an empty one, so callers can
    // loop without checking the kind first.
    EXPECT_TRUE(Dynamic(std::vector<Dynamic>{}).toBool());
    EXPECT_TRUE(Dynamic(3).list().empty());
}

TEST_F(DataReflect, AnObjectsCamerasAreAListOfCameraObjects) {
    auto shape = std::make_shared<Shape>();
    EXPECT_TRUE(Reflect::getProperty(shape, "cameras").isNull()) << "inherits its group's or the default cameras";
    auto hud = std::make_shared<FlxCamera>(0, 0, 320, 240, 1);
    auto game = std::make_shared<FlxCamera>(0, 0, 320, 240, 1);
    // The 3 in the middle is skipped and the two cameras keep their order.
    EXPECT_TRUE(Reflect::setProperty(shape, "cameras", Dynamic(std::vector<Dynamic>{Dynamic(hud), Dynamic(3), Dynamic(game)})));
    ASSERT_TRUE(shape->cameras());
    EXPECT_EQ(*shape->cameras(), (CameraList{hud, game})) << "entries that are no camera are left out";
    const Dynamic read = Reflect::getProperty(shape, "cameras");
    ASSERT_EQ(read.list().size(), 2u);
    EXPECT_EQ(read.list()[0].objectAs<FlxCamera>(), hud);
    // Writing null removes the object's own list, returning it to the state in which the property
    // read null at the start.
    EXPECT_TRUE(Reflect::setProperty(shape, "cameras", Dynamic()));
    EXPECT_FALSE(shape->cameras());
}

TEST_F(DataReflect, CamerasExposeTheirFieldsByName) {
    auto camera = std::make_shared<FlxCamera>(0, 0, 320, 240, 2);
    EXPECT_EQ(Type::getClassName(*camera), "FlxCamera");
    // The camera's own fields follow those of FlxBasic, as with the shapes above.
    EXPECT_EQ(Reflect::fields(camera),
              (std::vector<std::string>{"ID", "active", "visible", "alive", "exists", "cameras", "x", "y", "width", "height",
                                        "zoom", "angle", "alpha", "bgColor", "scroll"}));
    EXPECT_EQ(Reflect::getProperty(camera, "zoom").toFloat(), 2);
    EXPECT_TRUE(Reflect::setProperty(camera, "zoom", 0));
    EXPECT_EQ(camera->zoom(), 1);  // through the setter: 0 means 1
    // The record names only y; x is 0 afterwards.
    EXPECT_TRUE(Reflect::setProperty(camera, "scroll", Value{{"y", 7}}));
    EXPECT_EQ(camera->scroll, FlxPoint(0, 7));
    EXPECT_TRUE(Reflect::setField(camera, "bgColor", 0x11223344));
    EXPECT_EQ(camera->bgColor, 0x11223344);
    EXPECT_TRUE(Reflect::setProperty(camera, "visible", false));
    EXPECT_FALSE(camera->visible);
}
