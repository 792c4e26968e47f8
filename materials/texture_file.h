#pragma once
#include "material_images.h"

#include <cstddef>
#include <span>
#include <string>

// A texture file is one material image, raw: 64 rows of 64 pixels R, G, B, A, row 1 first, no
// header. Bytes after the image are not read.
constexpr std::size_t TextureFileBytes = sizeof(MaterialImage);

// The image in the first TextureFileBytes of bytes; a shorter block is a SceneIoError naming file.
MaterialImage TextureImageFromBytes(std::span<const std::uint8_t> bytes, const std::string& file);

// The image of the texture file at path. No file of that name: SceneError "TEXTURE FILE DOESN'T
// EXIST", before anything is opened. Something that is not a regular file (a FIFO would block the
// reader), a failing read or a file shorter than an image: SceneIoError. The file is closed when
// this returns or throws.
MaterialImage ReadTextureFile(const std::string& path);
