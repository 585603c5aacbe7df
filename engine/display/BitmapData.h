// CPU-side RGBA8 image with a lazily made GPU texture that follows pixel changes.
// Decoding (fromFile/fromBytes) makes no GL call and is safe on a worker thread.
// An image decoded from a file keeps its pixels once: on the GPU after its texture is uploaded.
// Reading or changing them brings a CPU copy back (read from the texture, or decoded again without
// a GL context), which then stays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DisplayObject;
class Texture;

class BitmapData {
public:
    static constexpr int maxSide = 8192;        // px; larger image files are refused
    static constexpr int maxMadeSide = 16384;   // px; larger made bitmaps come out 0×0 (and are traced)

    // An affine transform from source pixels to this bitmap's pixels: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
    struct Matrix {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };

    // Pixels start as fillColor (ARGB); a non-transparent bitmap keeps every alpha at 255.
    // A side above maxMadeSide (no texture could hold it) gives a 0×0 bitmap and a trace.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();

    // Decoded PNG (or any stb_image format); nullptr and a trace on failure or when a side exceeds maxSide.
    static std::shared_ptr<BitmapData> fromFile(const std::string& path);
    static std::shared_ptr<BitmapData> fromBytes(const std::vector<uint8_t>& bytes, const std::string& label);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }

    uint32_t getPixel32(int x, int y) const;  // ARGB; 0 outside
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(int x, int y, int w, int h, uint32_t argb);  // clipped to the bitmap
    std::shared_ptr<BitmapData> clone() const;

    // Draws source over these pixels (source-over), mapped through the matrix; nearest or bilinear sampling.
    void draw(const BitmapData& source, const Matrix& matrix, bool smoothing = false);
    void draw(const BitmapData& source) { draw(source, Matrix{}); }
    // Renders a display object and its children in their local coordinates, at full strength, over
    // these pixels through the quad renderer (main thread; does nothing without a GL context).
    void draw(DisplayObject& source);

    // RGBA8 rows, top row first. mutablePixels() counts as a change (the texture re-uploads).
    const std::vector<uint8_t>& pixels() const {
        ensurePixels();
        return pixels_;
    }
    std::vector<uint8_t>& mutablePixels();
    void markChanged() { ++version_; }
    uint64_t version() const { return version_; }  // bumps on every pixel change

    // The GPU copy, made or refreshed at first use after a change (main thread only).
    std::shared_ptr<Texture> texture();
    void disposeTexture();

    // Whether the pixels are held on the CPU now (false: only the texture has them).
    bool pixelsOnCpu() const { return !pixelsOnGpu_; }

private:
    void ensurePixels() const;  // a CPU copy of pixels that live on the GPU only

    int width_;
    int height_;
    bool transparent_;
    mutable std::vector<uint8_t> pixels_;
    mutable bool pixelsOnGpu_ = false;
    std::string sourcePath_;  // the image file it was decoded from ("" for made bitmaps)
    uint64_t version_ = 1;
    std::shared_ptr<Texture> texture_;
    uint64_t textureVersion_ = 0;
};
