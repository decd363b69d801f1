#pragma once
// Textures made in code: RGBA8 pixels kept on the CPU, so game code can read and
// write them and the null backend has the same state as the OpenGL one. Apply()
// marks the pixels changed; the backend uploads a texture again when its version
// moves. Textures are shared (materials, UI images) through shared_ptr.
//
//   auto tex = Texture2D::Create(64, 64);
//   tex->SetPixel(3, 4, Color::Red());
//   tex->Apply();

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/color.h"

namespace rb {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };
enum class TextureKind { Texture2D, Cubemap };

// One 8-bit RGBA pixel, as the pixels are stored.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
};
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

class Texture {
  public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual TextureKind kind() const = 0;
    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the run; the backends key their uploads by it.
    std::uint64_t id() const { return id_; }
    // Moves on every Apply(); a backend compares it with what it uploaded.
    std::uint64_t version() const { return version_; }
    void Apply() { ++version_; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;
    // Mip levels are built on upload when set (Trilinear filtering needs them).
    bool mipmaps = false;

  protected:
    Texture(int width, int height);
    int width_;
    int height_;

  private:
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

class Texture2D : public Texture {
  public:
    // Sizes below 1 become 1 (and are logged): a texture always has a pixel.
    static std::shared_ptr<Texture2D> Create(int width, int height, Color fill = Color::White());
    Texture2D(int width, int height, Color fill);

    TextureKind kind() const override { return TextureKind::Texture2D; }

    // Outside the texture: reads clamp to the edge, writes do nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Bilinear sample at normalized coordinates (wrap mode applied), as a shader would.
    Color GetPixelBilinear(float u, float v) const;
    // Row by row from the bottom row; a list of the wrong length is refused (logged).
    bool SetPixels(const std::vector<Color>& pixels);
    std::vector<Color> GetPixels() const;
    void Fill(const Color& c);

    const std::vector<Color32>& pixels32() const { return Pixels(); }
    std::vector<Color32>& pixels32() { return Pixels(); }

    // A picture painted in code once and then only drawn can say how to paint it
    // again (from the fill colour it was created with; the painter must not Apply).
    // A backend that has uploaded it then drops the CPU copy, and the pixels are
    // painted again the moment anything reads or uploads them, so nothing is lost and
    // the version does not move. Writing to the pixels (or taking them to write)
    // forgets the painter: the texture then keeps its pixels.
    void SetRepaint(std::function<void(Texture2D&)> paint) { repaint_ = std::move(paint); }
    // Drops the pixels of a texture that can paint them again (true); one that cannot
    // keeps them (false).
    bool DropPixels();
    bool pixelsDropped() const { return dropped_; }

  private:
    const std::vector<Color32>& Pixels() const;
    std::vector<Color32>& Pixels();

    mutable std::vector<Color32> pixels_;
    Color32 fill_;
    std::function<void(Texture2D&)> repaint_;
    mutable bool dropped_ = false;
    mutable bool repainting_ = false;
};

// Six square faces in the order +X, -X, +Y, -Y, +Z, -Z.
class Cubemap : public Texture {
  public:
    enum Face { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ, kFaceCount };

    static std::shared_ptr<Cubemap> Create(int size, Color fill = Color::White());
    // A sky-like cube map: `top` straight up, `horizon` around, `bottom` straight down,
    // blended by the direction's height. Scenes use it as a reflection or a sky.
    static std::shared_ptr<Cubemap> Gradient(int size, Color top, Color horizon, Color bottom);
    Cubemap(int size, Color fill);

    TextureKind kind() const override { return TextureKind::Cubemap; }
    int size() const { return width_; }

    Color GetPixel(Face face, int x, int y) const;
    void SetPixel(Face face, int x, int y, const Color& c);
    // The colour seen along a direction (nearest texel).
    Color Sample(const Vec3& direction) const;
    // The direction through the centre of texel (x, y) of a face.
    static Vec3 TexelDirection(Face face, int x, int y, int size);

    const std::vector<Color32>& face(Face f) const { return faces_[f]; }

  private:
    std::array<std::vector<Color32>, kFaceCount> faces_;
};

}  // namespace rb
