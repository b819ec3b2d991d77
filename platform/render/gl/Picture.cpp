/*
 * Copies the bound framebuffer into memory, turns it the right way up and saves it as PNG.
 * ReadFramebuffer reverses GL's bottom-first rows once, so At and WritePng can both take row 0 as
 * the top.
 */
#include "render/gl/Picture.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

namespace platform {

glm::u8vec4 Picture::At(int x, int y) const
{
    // At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Callers keep x and y inside
    // the picture.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Picture ReadFramebuffer(int width, int height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Rows are packed without padding, to match width * 4; the setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With height 3, row 0 comes from row 2, row 1 from row 1 and row 2 from row 0.
        const size_t from = static_cast<size_t>(height - 1 - y) * row;
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(from), row,
                    picture.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    return picture;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string& error)
{
    if (picture.width <= 0 || picture.height <= 0) {
        error = "the picture is empty";
        return false;
    }
    if (!stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        error = "can't write " + file.string();
        return false;
    }
    return true;
}

} // namespace platform
