// The boot leads into the zoo's level as a returning player gets it (the first-run guidance
// done): the keeper at the spawn point, the camera rig's default camera live and following the
// keeper as it walks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProcess.h"
#include "support/TutorialDone.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::ZooExecutable;

TEST(GameSceneTest, TheBoot_LeadsToTheKeeperAtTheSpawnPointWithTheCameraFollowing)
{
    const std::filesystem::path script = std::filesystem::temp_directory_path() / ("game-scene-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << testing_support::kTutorialDone << "load Boot\n"
                             "frames 30\n"
                             "expect scene Game\n"
                             "expect near Player Level/Points/PlayerSpawn 0.01\n"
                             "expect camera CameraRig/DefaultVC\n"
                             "expect get CameraRig/DefaultVC VirtualCamera.follow == Player\n"
                             "stick 1 0\n"
                             "wait 1\n"
                             "expect near Player Level/Points/PlayerSpawn 6\n"
                             "expect nolog \"Failed\"\n"
                             "expect camera CameraRig/DefaultVC\n";
    const ProcessResult result = RunProcess(ZooExecutable(), {"--headless", "--scenario", script.string()});
    std::filesystem::remove(script);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
}

} // namespace
