// The build that ./play.sh makes: the game alone, configured without the test-only packages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;

// Configures a preset in a scratch folder with GoogleTest and Google Benchmark hidden: CMake
// fails at once when anything asks for either of them.
ProcessResult ConfigureWithoutTestPackages(const std::string& preset, const std::filesystem::path& binaryDir)
{
    return RunProcess(ZOO_CMAKE, {"-S", ZOO_SOURCE_DIR, "--preset", preset, "-B",
                                                 binaryDir.string(), "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                                                 "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"});
}

class PlayBuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() / ("zoo-play-build-" + std::to_string(getpid()));
        std::filesystem::remove_all(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path _dir;
};

TEST_F(PlayBuild, PlayPreset_ConfiguresWithoutGoogleTestOrBenchmark)
{
    const ProcessResult play = ConfigureWithoutTestPackages("play", _dir / "play");
    ASSERT_EQ(play.exitCode, 0) << play.out << play.err;
    std::ifstream cache(_dir / "play" / "CMakeCache.txt");
    std::stringstream text;
    text << cache.rdbuf();
    EXPECT_NE(text.str().find("ZOO_BUILD_TESTS:BOOL=OFF"), std::string::npos);
    EXPECT_NE(text.str().find("ZOO_BUILD_BENCH:BOOL=OFF"), std::string::npos);
    EXPECT_NE(text.str().find("CMAKE_BUILD_TYPE:STRING=Release"), std::string::npos);

    // The hiding works: the release preset, which benchmarks use, asks for them and fails.
    const ProcessResult release = ConfigureWithoutTestPackages("release", _dir / "release");
    EXPECT_NE(release.exitCode, 0);
    EXPECT_NE(release.err.find("CMAKE_DISABLE_FIND_PACKAGE_GTest"), std::string::npos) << release.err;
}

} // namespace
