#pragma once
#include "tglenhcol.h"

#include <cstdint>
#include <span>
#include <vector>

struct tglTexSize {
    std::int32_t Width, Height;
    bool operator==(const tglTexSize&) const = default;
};

// A material with an RGBA image. Each texture owns a GL texture object that holds its image,
// wrap mode and filters; it is bound while an object using the texture draws, so every object
// shows its own texture. Needs a current context from construction to destruction.
class tglTexture : public tglenhcol {
public:
    // TexWidth x TexHeight pixels, rows one after another, each pixel R, G, B, A.
    std::vector<std::uint8_t> Pixels;
    // The reduced images, largest first, down to 1 x 1 (only with Mipmapping).
    std::vector<std::vector<std::uint8_t>> MipImages;
    std::vector<tglTexSize> MipSizes;
    std::int32_t TexWidth;
    std::int32_t TexHeight;

    // Placed at the origin; copies width x height x 4 bytes of pixels. A size below 1, one
    // beyond what the context takes, or a block shorter than the image is a SceneError.
    tglTexture(std::int16_t id, std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels);
    ~tglTexture() override;
    tglTexture(const tglTexture&) = delete;
    tglTexture& operator=(const tglTexture&) = delete;

    void BeginRender() override;
    void Unapply() override;
    virtual void BuildMipmaps();
    // Puts the image, and the reduced images with Mipmapping, into the texture object.
    virtual void UploadImage();

    GLuint TextureName() const { return name_; }

private:
    GLuint name_ = 0;
};
