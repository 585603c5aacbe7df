// Camera fields by name: the picture's position, size, zoom, angle, opacity, background and scroll.
#include "reflect/EngineProperties.h"

#include "display/ReflectPoint.h"
#include "reflect/ClassRegistry.h"
#include "render/FlxCamera.h"

// Fills the camera's property table on the first call and does nothing on later ones. Zoom goes
// through setZoom, so a zero written by name is stored as 1.
void EngineProperties::registerAll() {
    // Code in this initializer must not look a class up by object: forObject calls registerAll,
    // which would re-enter the static while it is still being initialized.
    static const bool registered = [] {
        auto camera = ClassRegistry::define<FlxCamera>("FlxCamera");
        camera.member("x", &FlxCamera::x)
            .member("y", &FlxCamera::y)
            .member("width", &FlxCamera::width)
            .member("height", &FlxCamera::height)
            .field("zoom", [](FlxCamera& c) { return c.zoom(); },
                   [](FlxCamera& c, const Dynamic& v) { c.setZoom(v.toFloat()); })
            .member("angle", &FlxCamera::angle)
            .member("alpha", &FlxCamera::alpha)
            .member("bgColor", &FlxCamera::bgColor);
        ReflectPoint::field(camera, "scroll", &FlxCamera::scroll);
        return true;
    }();
    (void)registered;
}
