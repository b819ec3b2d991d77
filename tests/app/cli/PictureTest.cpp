// Drawn frames of the whole executable: headless through EGL, and in a window under Xvfb.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stb/stb_image.h>
#include <string>
#include <vector>

#include "support/RunProcess.h"
#include "support/TutorialDone.h"

namespace {

using testing_support::HaveXvfb;
using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::RunZooInXvfb;
using testing_support::ZooExecutable;

struct Rgb {
    int r, g, b;
};

class LoadedPicture {
public:
    explicit LoadedPicture(const std::filesystem::path& file)
    {
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (data) pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        stbi_image_free(data);
    }
    // x from the left, y from the top.
    Rgb At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The share of the pixels in a box (centre, half size) that pass a test.
    double Share(int cx, int cy, int half, const std::function<bool(Rgb)>& test) const
    {
        int pass = 0, all = 0;
        for (int y = cy - half; y <= cy + half; ++y) {
            for (int x = cx - half; x <= cx + half; ++x, ++all) pass += test(At(x, y)) ? 1 : 0;
        }
        return static_cast<double>(pass) / all;
    }

    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
};

bool Grass(Rgb c) { return c.g > c.r + 30 && c.g > c.b + 40; }
bool Sand(Rgb c) { return c.r > 200 && c.g > 170 && c.b > 110 && c.b < c.r - 20; }
bool Gold(Rgb c) { return c.r > 200 && c.g > 140 && c.b < 110; }
bool ZoneBlue(Rgb c) { return c.b > 180 && c.b > c.r + 60 && c.b > c.g + 10; } // a buying zone's marker
bool Shirt(Rgb c) { return c.r > 180 && c.g > 70 && c.g < 190 && c.b < 90; } // the keeper's orange

class Picture : public ::testing::Test {
protected:
    void SetUp() override
    {
        _file = std::filesystem::temp_directory_path() /
                ("zoo-picture-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
        std::filesystem::remove(_file);
    }
    void TearDown() override { std::filesystem::remove(_file); }

    // The zoo's level of a returning player (the first-run guidance done, so the camera follows
    // the keeper) after 30 frames, drawn at `size` into _file.
    ProcessResult DrawTheZoo(const std::string& size)
    {
        const std::filesystem::path script = _file.string() + ".scenario";
        std::ofstream(script) << testing_support::kTutorialDone << "load Game\nframes 30\nscreenshot " << _file.string() << "\n";
        ProcessResult result = RunProcess(ZooExecutable(), {"--headless", "--size", size, "--scenario", script.string()});
        std::filesystem::remove(script);
        return result;
    }

    // The sandbox at 1280 x 720 after 60 frames: grass, the path up the middle, the player in the
    // middle of the screen, and the gold coin of the counter at the top right.
    void ExpectTheSandbox()
    {
        ASSERT_TRUE(std::filesystem::exists(_file));
        const LoadedPicture picture(_file);
        ASSERT_EQ(picture.width, 1280);
        ASSERT_EQ(picture.height, 720);
        EXPECT_GT(picture.Share(200, 620, 12, Grass), 0.6) << "grass at the bottom left";
        EXPECT_GT(picture.Share(1100, 420, 12, Grass), 0.6) << "grass on the right";
        EXPECT_GT(picture.Share(640, 200, 10, Sand), 0.8) << "the path up the middle";
        EXPECT_GT(picture.Share(640, 320, 25, Shirt), 0.05) << "the player's orange shirt in the middle";
        EXPECT_GT(picture.Share(1050, 60, 2, Gold), 0.8) << "the coin icon, left of its bar";
    }

    std::filesystem::path _file;
};

TEST_F(Picture, Headless_DrawsTheSandboxOffscreen)
{
    const ProcessResult result =
        RunProcess(ZooExecutable(), {"--headless", "--scene", "Sandbox", "--frames", "60", "--screenshot", _file.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ExpectTheSandbox();
}

// The zoo's level as a returning player starts it: the bench's buying zone right of the path is
// a blue square on the ground, and its price label with its coin floats above it.
TEST_F(Picture, Headless_TheZoosZonesLieOnTheGround_WithTheirPricesAbove)
{
    const ProcessResult result = DrawTheZoo("1280x720");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const LoadedPicture picture(_file);
    ASSERT_EQ(picture.width, 1280);
    EXPECT_GT(picture.Share(858, 400, 20, ZoneBlue), 0.9) << "the bench zone's marker";
    EXPECT_LT(picture.Share(858, 520, 10, ZoneBlue), 0.1) << "and grass below it";
    EXPECT_GT(picture.Share(838, 282, 12, Gold), 0.3) << "the coin of its price label, above the marker";
    EXPECT_LT(picture.Share(838, 380, 12, Gold), 0.05) << "where nothing floats";
}

// On a portrait screen, the interface at its own 720 x 1280 reference and the camera keeping the
// zoo's width in view, the keeper at the spawn point still sees the wallet, the cash pile's gold
// square on the left of the path, the buying zones on the right and the one at the lower left.
TEST_F(Picture, Headless_Portrait_TheSpawnPointSeesTheWalletThePileAndTheZones)
{
    const ProcessResult result = DrawTheZoo("720x1280");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const LoadedPicture picture(_file);
    ASSERT_EQ(picture.width, 720);
    ASSERT_EQ(picture.height, 1280);
    EXPECT_GT(picture.Share(56, 56, 10, Gold), 0.5) << "the wallet's coin, top left, at full size";
    EXPECT_LT(picture.Share(130, 56, 10, Gold), 0.05) << "its amount beside it";
    EXPECT_GT(picture.Share(205, 481, 2, Gold), 0.8) << "the near edge of the pile's marker";
    EXPECT_LT(picture.Share(205, 505, 3, Gold), 0.1) << "and grass before it";
    EXPECT_GT(picture.Share(520, 445, 10, ZoneBlue), 0.9) << "the enclosure's zone";
    EXPECT_GT(picture.Share(580, 680, 10, ZoneBlue), 0.9) << "the bench's zone";
    EXPECT_GT(picture.Share(60, 1000, 10, ZoneBlue), 0.9) << "the zone at the lower left, in view only with the width kept";
    EXPECT_GT(picture.Share(360, 600, 25, Shirt), 0.05) << "the keeper in the middle";
}

// The scenario command draws what --screenshot would at the same moment, once or many times a run.
TEST_F(Picture, ScenarioScreenshot_DrawsTheMomentTheScriptReached)
{
    const std::filesystem::path first = _file.string() + ".first.png";
    const std::filesystem::path script = _file.string() + ".scenario";
    {
        std::ofstream text(script);
        text << "load Sandbox\nframes 1\nscreenshot " << first.string() << "\nframes 59\nscreenshot " << _file.string() << "\n";
    }
    const ProcessResult result = RunProcess(ZooExecutable(), {"--headless", "--scenario", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(first));
    ExpectTheSandbox();

    {
        std::ofstream text(script);
        text << "load Sandbox\nscreenshot /nonexistent-folder/picture.png\n";
    }
    const ProcessResult refused = RunProcess(ZooExecutable(), {"--headless", "--scenario", script.string()});
    EXPECT_EQ(refused.exitCode, 1) << "a picture that can't be written is a failed check";
    EXPECT_NE(refused.err.find("line 2: screenshot /nonexistent-folder/picture.png"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("no screenshot: "), std::string::npos) << refused.err;
    std::filesystem::remove(first);
    std::filesystem::remove(script);
}

TEST_F(Picture, Window_UnderXvfb_DrawsTheSandboxAndQuitsAfterItsFrames)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/setup-debian.sh test installs it)";
    const ProcessResult result = RunZooInXvfb({"--scene", "Sandbox", "--frames", "60", "--screenshot", _file.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ExpectTheSandbox();
}

TEST_F(Picture, Window_UnderXvfb_BootsThePlayedGameAndKeepsItsProgress)
{
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (tools/setup-debian.sh test installs it)";
    const auto data = std::filesystem::temp_directory_path() / ("zoo-picture-data-" + std::to_string(getpid()));
    const ProcessResult result = RunZooInXvfb({"--frames", "5", "--data-dir", data.string(), "--log-level", "info"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("Tovrin -> InputController -> multiTouchEnabled = 'True'"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
    std::filesystem::remove_all(data);
}

TEST_F(Picture, BenchFrames_PrintsTheRenderPassMedianAndPercentile)
{
    const ProcessResult result = RunProcess(ZooExecutable(), {"--headless", "--scene", "Sandbox", "--bench-frames", "5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("render pass over 5 frames: median "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("99th percentile"), std::string::npos) << result.out;
}

} // namespace
