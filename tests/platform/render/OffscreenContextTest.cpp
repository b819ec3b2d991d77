/*
 * Exercises the GL helpers against a real offscreen context: clearing and reading pixels back,
 * writing a PNG, and the error text of a shader that does not compile. The GL tests create their
 * context first, because the calls that follow need a current one. Failure is reported in two
 * ways: GlProgram throws a std::runtime_error, while WritePng returns false and fills the error
 * string.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <filesystem>

#include "render/gl/GlProgram.h"
#include "render/gl/OffscreenContext.h"
#include "render/gl/Picture.h"

namespace platform {
namespace {

TEST(OffscreenContext, ClearsAndReadsBackTopRowFirst)
{
    OffscreenContext context(64, 32);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The upper half green: GL rows count from the bottom, the picture's from the top.
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits glClear too, so only GL rows 16 to 31 turn green. Picture row 2 is GL
    // row 31 - 2 = 29, green; picture row 30 is GL row 1, still red.
    glScissor(0, 16, 64, 16);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Picture picture = ReadFramebuffer(64, 32);
    EXPECT_EQ(picture.At(10, 2), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(picture.At(10, 30), glm::u8vec4(255, 0, 0, 255));

    const auto file = std::filesystem::temp_directory_path() / "zoo-offscreen-test.png";
    std::string error;
    ASSERT_TRUE(WritePng(file, picture, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

TEST(GlProgram, ReportsTheStageThatFailsToCompile)
{
    OffscreenContext context(8, 8);
    try {
        GlProgram program("broken", "#version 330 core\nvoid main() { gl_Position = vec4(0); }\n",
                          "#version 330 core\nvoid main() { this is not glsl; }\n");
        FAIL() << "a broken shader compiled";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken: the fragment shader does not compile"), std::string::npos) << e.what();
    }
}

TEST(Picture, RefusesToWriteAnEmptyPicture)
{
    std::string error;
    EXPECT_FALSE(WritePng("/tmp/never.png", Picture{}, error));
    EXPECT_EQ(error, "the picture is empty");
}

} // namespace
} // namespace platform
