// A cached bitmap shared by sprites.
#include "display/FlxGraphic.h"

#include "display/BitmapData.h"
#include "display/FlxBitmapFrontEnd.h"
#include "core/FlxG.h"

// Ties a key to a bitmap and forwards size and texture requests to it, with an empty bitmap
// replacing null so that the forwarding needs no checks. Construction alone does not enter the
// cache; fromBitmapData does, through FlxG::bitmap.
FlxGraphic::FlxGraphic(std::string key_, std::shared_ptr<BitmapData> bitmap_, bool unique_)
    : key(std::move(key_)),
      bitmap(bitmap_ ? std::move(bitmap_) : std::make_shared<BitmapData>(0, 0)),
      unique(unique_) {}

std::shared_ptr<FlxGraphic> FlxGraphic::fromBitmapData(std::shared_ptr<BitmapData> bitmap, bool unique,
                                                       std::optional<std::string> key) {
    return FlxG::bitmap.add(std::move(bitmap), unique, std::move(key));
}

int FlxGraphic::width() const { return bitmap->width(); }
int FlxGraphic::height() const { return bitmap->height(); }
std::shared_ptr<Texture> FlxGraphic::texture() { return bitmap->texture(); }
