// CPU-side RGBA8 image: decoding, pixel edits, scaled drawing and the lazily refreshed texture.
#include "display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/Trace.h"
#include "flash/DisplayObject.h"
#include "render/DrawList.h"
#include "render/QuadRenderer.h"
#include "render/RenderDevice.h"
#include "render/Texture.h"
#include "stb_image.h"

namespace {

// Holds an RGBA8 image whose current pixels may be on the CPU, on the GPU or on both. Code that
// reads or edits pixels first calls ensurePixels, and an edit then raises version_, which texture
// compares with textureVersion_ to decide whether to upload again. Only an unedited image from
// fromFile gives up its CPU copy, because its path lets it be decoded again. The helpers here
// write and blend single pixels in R, G, B, A byte order, while colours arrive as ARGB integers:
// 0x80FF2010 is stored as FF 20 10 80.
void writeArgb(uint8_t* p, uint32_t argb) {
    p[0] = uint8_t(argb >> 16);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb);
    p[3] = uint8_t(argb >> 24);
}

// Source-over of a straight-alpha RGBA colour onto a straight-alpha destination pixel.
void blendOver(uint8_t* dst, const float src[4]) {
    // Each colour is weighted by its alpha and then divided by the combined alpha, so the result
    // stays straight. Red (255, 0, 0, 128) over opaque blue (0, 0, 255, 255) gives (128, 0, 127,
    // 255). When both alphas are 0, the colour becomes 0 instead of a division by zero.
    float sa = src[3] / 255.0f;
    float da = dst[3] / 255.0f;
    float outA = sa + da * (1 - sa);
    for (int i = 0; i < 3; ++i) {
        float c = outA > 0 ? (src[i] * sa + dst[i] * da * (1 - sa)) / outA : 0;
        dst[i] = uint8_t(std::clamp(std::lround(c), 0L, 255L));
    }
    dst[3] = uint8_t(std::clamp(std::lround(outA * 255), 0L, 255L));
}

// One pixel written, then copied in doubling blocks: a screen-sized solid graphic costs a few
// memcpy calls, not a store per byte. A clear fill is already there (the vector starts zeroed).
void fillSolid(std::vector<uint8_t>& pixels, uint32_t argb) {
    if (pixels.empty() || argb == 0) return;
    writeArgb(pixels.data(), argb);
    // The source is the part already filled, so the two ranges never overlap, as memcpy requires.
    // For 5 pixels (20 bytes) the copies are 4, 8 and then the remaining 4 bytes.
    for (size_t filled = 4; filled < pixels.size(); filled *= 2)
        std::memcpy(pixels.data() + filled, pixels.data(), std::min(filled, pixels.size() - filled));
}

}  // namespace

namespace {
int madeSide(int requested, int other) {
    // Both sides are tested in each call, so one oversized side empties the whole bitmap: 20000x10
    // becomes 0x0. A negative side counts as 0.
    if (requested > BitmapData::maxMadeSide || other > BitmapData::maxMadeSide) return 0;
    return std::max(0, requested);
}
}  // namespace

// pixels_ is sized from width_ and height_, so those members must stay declared before it.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(madeSide(width, height)), height_(madeSide(height, width)), transparent_(transparent),
      pixels_(size_t(width_) * size_t(height_) * 4) {
    // The requested sizes are tested here, since the members already hold 0 by now.
    if (width > maxMadeSide || height > maxMadeSide)
        trace("bitmap of " + std::to_string(width) + "x" + std::to_string(height) + " px is too large; made empty");
    if (!transparent_) fillColor |= 0xFF000000u;
    fillSolid(pixels_, fillColor);
}

BitmapData::~BitmapData() = default;

std::shared_ptr<BitmapData> BitmapData::fromBytes(const std::vector<uint8_t>& bytes, const std::string& label) {
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || !stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
        trace("cannot decode image " + label);
        return nullptr;
    }
    // The size comes from the header alone, so an oversized image is refused before its pixels are
    // decoded.
    if (w > maxSide || h > maxSide) {
        trace("image " + label + " is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
              std::to_string(maxSide) + " px on a side; refused");
        return nullptr;
    }
    // The final 4 asks for four channels whatever the file holds, which matches the w * h * 4
    // bytes copied below.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!decoded) {
        trace("cannot decode image " + label + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapData>(w, h, true, 0);
    // This writes without markChanged, so version_ stays 1, which texture reads as "never edited".
    std::copy(decoded, decoded + size_t(w) * size_t(h) * 4, bitmap->pixels_.begin());
    stbi_image_free(decoded);
    return bitmap;
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("cannot read image file " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bitmap = fromBytes(bytes, path);
    // Only images loaded here get a path. Those from fromBytes have none to reload from, so
    // texture leaves their pixels on the CPU.
    if (bitmap) bitmap->sourcePath_ = path;
    return bitmap;
}

// Tries the cheapest source first: pixels the texture still holds, then a GPU read-back, then
// decoding the file again. It leaves version_ alone, since the content is the same and needs no
// upload.
void BitmapData::ensurePixels() const {
    if (!pixelsOnGpu_) return;
    pixelsOnGpu_ = false;
    pixels_ = texture_->takePixels();  // still there when it was never uploaded
    if (pixels_.empty() && RenderDevice::active()) {
        texture_->readBack();
        pixels_ = texture_->takePixels();
    }
    if (pixels_.empty()) {
        // The file may have changed on disk since it was loaded, so its pixels are taken only if
        // the size still matches.
        if (auto again = fromFile(sourcePath_); again && again->width_ == width_ && again->height_ == height_)
            pixels_ = std::move(again->pixels_);
    }
    // If every source failed, the bitmap turns clear, which keeps the vector at the length that
    // pixel indexing relies on.
    if (pixels_.size() != size_t(width_) * size_t(height_) * 4) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    ensurePixels();
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    // The pixels must be back before the edit; otherwise the index below would reach into an empty
    // vector.
    ensurePixels();
    writeArgb(&pixels_[(size_t(y) * width_ + x) * 4], argb);
    markChanged();
}

void BitmapData::fillRect(int x, int y, int w, int h, uint32_t argb) {
    if (!transparent_) argb |= 0xFF000000u;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    // The sum is made in 64 bits so that a large x plus w cannot overflow. On a bitmap 100 wide, x
    // = -5 and w = 20 fill columns 0 to 14.
    int x1 = int(std::min<long long>(width_, 0LL + x + std::max(0, w)));
    int y1 = int(std::min<long long>(height_, 0LL + y + std::max(0, h)));
    ensurePixels();
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) writeArgb(&pixels_[(size_t(row) * width_ + col) * 4], argb);
    markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(width_, height_, transparent_, 0);
    ensurePixels();
    // The path is not passed on, so the clone's texture never takes away its CPU pixels.
    copy->pixels_ = pixels_;
    return copy;
}

std::vector<uint8_t>& BitmapData::mutablePixels() {
    ensurePixels();
    // The change is counted once, at this call. A caller that keeps the reference and writes again
    // after texture has run must call markChanged itself.
    markChanged();
    return pixels_;
}

void BitmapData::draw(const BitmapData& source, const Matrix& m, bool smoothing) {
    double det = m.a * m.d - m.b * m.c;
    // A zero determinant has no inverse, so nothing is drawn.
    if (det == 0 || !std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty) || source.width_ == 0 ||
        source.height_ == 0)
        return;
    source.ensurePixels();
    ensurePixels();
    // Inverse transform: destination pixel centre -> source coordinates.
    double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    // With a = d = 2 and tx = 10, ia is 0.5 and itx is -5, so destination column 12 (centre 12.5)
    // reads source position 1.25.
    double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);
    auto sourceTexel = [&](int sx, int sy, int channel) {
        sx = std::clamp(sx, 0, source.width_ - 1);
        sy = std::clamp(sy, 0, source.height_ - 1);
        return float(source.pixels_[(size_t(sy) * source.width_ + sx) * 4 + channel]);
    };
    // Only the destination pixels the transformed source can cover.
    double minX = m.tx, maxX = m.tx, minY = m.ty, maxY = m.ty;
    // The fourth corner, (0, 0), maps to (tx, ty), which the bounds already start from.
    for (auto [cx, cy] : {std::pair<double, double>{double(source.width_), 0.0},
                          {0.0, double(source.height_)}, {double(source.width_), double(source.height_)}}) {
        double px = m.a * cx + m.c * cy + m.tx, py = m.b * cx + m.d * cy + m.ty;
        minX = std::min(minX, px), maxX = std::max(maxX, px), minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
    // Clamped as doubles: a far-off transform must not overflow the int conversion.
    auto column = [](double v, int limit) { return int(std::clamp(v, 0.0, double(limit))); };
    int x0 = column(std::floor(minX), width_), x1 = column(std::ceil(maxX), width_);
    int y0 = column(std::floor(minY), height_), y1 = column(std::ceil(maxY), height_);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double sx = ia * px + ic * py + itx, sy = ib * px + id * py + ity;
            // The bounding box of a rotated or skewed source also has pixels outside it; these
            // stay untouched.
            if (sx < 0 || sy < 0 || sx >= source.width_ || sy >= source.height_) continue;
            float colour[4];
            if (smoothing) {
                // Texel centres lie at half positions, hence the shift. Position 1.25 becomes
                // 0.75, which mixes texel 0 at 25% with texel 1 at 75%. At the borders sourceTexel
                // clamps the index, so the edge texel repeats.
                double fx = sx - 0.5, fy = sy - 0.5;
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                float tx = float(fx - x0), ty = float(fy - y0);
                for (int ch = 0; ch < 4; ++ch) {
                    float top = sourceTexel(x0, y0, ch) * (1 - tx) + sourceTexel(x0 + 1, y0, ch) * tx;
                    float bottom = sourceTexel(x0, y0 + 1, ch) * (1 - tx) + sourceTexel(x0 + 1, y0 + 1, ch) * tx;
                    colour[ch] = top * (1 - ty) + bottom * ty;
                }
            } else {
                for (int ch = 0; ch < 4; ++ch) colour[ch] = sourceTexel(int(sx), int(sy), ch);
            }
            uint8_t* dst = &pixels_[(size_t(y) * width_ + x) * 4];
            blendOver(dst, colour);
            if (!transparent_) dst[3] = 255;
        }
    }
    markChanged();
}

void BitmapData::draw(DisplayObject& source) {
    if (!RenderDevice::active() || width_ == 0 || height_ == 0) return;
    DrawList list;
    source.draw(list, DisplayTransform{});
    // Fetching the texture first uploads pending CPU edits, so the object is rendered over the
    // current pixels.
    auto target = texture();
    QuadRenderer::render(list, *target);
    target->readBack();
    // The result returns to the CPU at once, so later reads and edits need no further read-back.
    pixels_ = target->takePixels();
    pixelsOnGpu_ = false;
    if (!transparent_)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
    textureVersion_ = ++version_;  // the GPU copy already holds the result
}

std::shared_ptr<Texture> BitmapData::texture() {
    // Version 1 means no edit has happened, so the file can still stand in for the pixels.
    if (!texture_ && !sourcePath_.empty() && version_ == 1) {
        // An image as its file holds it: the texture takes the pixels, which leave the CPU at upload.
        texture_ = std::make_shared<Texture>(width_, height_, std::move(pixels_));
        // The callback captures copies rather than this, so it does not depend on the bitmap's
        // lifetime. It returns no pixels if the file is gone or its size has changed.
        texture_->keepOnGpuOnly([path = sourcePath_, w = width_, h = height_] {
            const auto again = fromFile(path);
            return again && again->width() == w && again->height() == h ? again->pixels() : std::vector<uint8_t>{};
        });
        // A moved-from vector has unspecified contents; ensurePixels and this class treat empty as
        // "not here".
        pixels_.clear();
        pixelsOnGpu_ = true;
        textureVersion_ = version_;
    } else if (!texture_) {
        texture_ = std::make_shared<Texture>(width_, height_, pixels_);
        textureVersion_ = version_;
    } else if (textureVersion_ != version_) {
        texture_->keepOnGpuOnly(nullptr);  // changed: the file no longer holds these pixels
        texture_->setPixels(width_, height_, pixels_);
        textureVersion_ = version_;
    }
    return texture_;
}

void BitmapData::disposeTexture() {
    ensurePixels();  // the texture may hold the only copy
    texture_.reset();
    // version_ starts at 1 and only rises, so 0 never matches it.
    textureVersion_ = 0;
}
