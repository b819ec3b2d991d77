#pragma once
// Scenarios run in the zoo executable with progress kept between runs: each test has a folder of
// its own for its scripts and its data folder, removed when it ends.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProcess.h"

namespace testing_support {

class ProgressScenarioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-progress-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Runs `text` as a scenario, keeping progress in the test's data folder.
    ProcessResult Scenario(const std::string& text)
    {
        const auto path = _dir / ("scenario-" + std::to_string(++_scripts) + ".txt");
        std::ofstream(path) << text;
        return RunProcess(ZooExecutable(), {"--headless", "--data-dir", (_dir / "data").string(), "--scenario", path.string()});
    }

    std::filesystem::path _dir; // the test's own folder

private:
    int _scripts = 0;
};

} // namespace testing_support
