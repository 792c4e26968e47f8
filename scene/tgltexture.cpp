#include "tgltexture.h"

#include <algorithm>
#include <limits>

namespace {

std::size_t CheckedImageBytes(std::int32_t width, std::int32_t height, std::size_t available)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width < 1 || height < 1 || width > largest || height > largest)
        throw SceneError("TEXTURE SIZE IS INVALID");
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (bytes > std::size_t(std::numeric_limits<std::int32_t>::max()))
        throw SceneError("TEXTURE SIZE IS INVALID");
    if (available < bytes)
        throw SceneError("TEXTURE PIXELS ARE SHORT");
    return bytes;
}

}  // namespace

tglTexture::tglTexture(std::int16_t id, std::int32_t width, std::int32_t height, std::span<const std::uint8_t> pixels)
    : tglenhcol(id, 0, 0, 0), TexWidth(width), TexHeight(height)
{
    const std::size_t bytes = CheckedImageBytes(width, height, pixels.data() ? pixels.size() : 0);
    Pixels.assign(pixels.begin(), pixels.begin() + bytes);
    if (Mipmapping)
        BuildMipmaps();
    glGenTextures(1, &name_);
    if (!UploadEveryFrame)
        UploadImage();
}

// A name that was never bound is no texture object yet, but it is still reserved until deleted.
tglTexture::~tglTexture()
{
    glDeleteTextures(1, &name_);
}

void tglTexture::BuildMipmaps()
{
    MipImages.clear();
    MipSizes.clear();
    // Halving each side down to 1 x 1: a chain that stops short leaves the texture incomplete,
    // and an incomplete texture draws as if texturing were off.
    tglTexSize size{TexWidth, TexHeight};
    while (size.Width > 1 || size.Height > 1) {
        size = {std::max(1, size.Width / 2), std::max(1, size.Height / 2)};
        auto& image = MipImages.emplace_back(std::size_t(size.Width) * size.Height * 4);
        gluScaleImage(GL_RGBA, TexWidth, TexHeight, GL_UNSIGNED_BYTE, Pixels.data(), size.Width, size.Height,
                      GL_UNSIGNED_BYTE, image.data());
        MipSizes.push_back(size);
    }
}

void tglTexture::UploadImage()
{
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The filter follows the levels this texture holds, not the switch as it stands now.
    const bool mipmapped = Mipmapping && !MipImages.empty();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, TexWidth, TexHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, Pixels.data());
    if (!mipmapped)
        return;
    for (std::size_t i = 0; i < MipImages.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), 4, MipSizes[i].Width, MipSizes[i].Height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, MipImages[i].data());
}

void tglTexture::BeginRender()
{
    PushPose();
    if (UploadEveryFrame)
        UploadImage();
    else
        glBindTexture(GL_TEXTURE_2D, name_);
    glEnable(GL_TEXTURE_2D);
    if (HasColor && !OwnColorOnly)
        ApplyMaterialColors(true);
    RenderChildren();
}

// No glFlush here: a flush after every textured object changes nothing on screen and made a
// frame of 99 textured cubes ten times slower (about 30 ms instead of 3) on Mesa.
void tglTexture::Unapply()
{
    glDisable(GL_TEXTURE_2D);
}
