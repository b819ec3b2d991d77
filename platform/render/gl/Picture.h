#pragma once
// The drawn frame as a picture.
//   Picture       - RGBA pixels, 8 bits a channel, top row first
//   ReadFramebuffer - the bound framebuffer's pixels (needs a current context)
//   WritePng      - the picture as a PNG file; false, with `error` set, when it can't be written

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, top row first

    // The pixel at (x, y), x from the left, y from the top.
    glm::u8vec4 At(int x, int y) const;
};

Picture ReadFramebuffer(int width, int height);
bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string& error);

} // namespace platform
