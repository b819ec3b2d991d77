// Writing a file whole: the new text replaces the old at once, and a write that cannot be done
// leaves the old file as it was and nothing beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/WriteFile.h"

namespace platform {
namespace {

class WriteFileTest : public ::testing::Test {
protected:
    WriteFileTest()
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-writefile-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~WriteFileTest() override { std::filesystem::remove_all(_dir); }

    static std::string Text(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path _dir;
};

TEST_F(WriteFileTest, ANewFileAndAReplacedOne_HoldTheWholeText_WithNothingLeftBeside)
{
    const std::filesystem::path file = _dir / "report.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", error)) << error;
    EXPECT_EQ(Text(file), "first");
    const std::string large(1 << 20, 'x');
    ASSERT_TRUE(WriteFileAtomically(file, large, error)) << error;
    EXPECT_EQ(Text(file), large);
    EXPECT_FALSE(std::filesystem::exists(_dir / "report.json.tmp"));
}

TEST_F(WriteFileTest, AWriteThatCannotBeDone_LeavesTheOldFile_AndSaysWhy)
{
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(_dir / "missing" / "report.json", "text", error));
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;

    // The name of a folder: the text is written beside it, but cannot take its place.
    std::filesystem::create_directories(_dir / "folder" / "inside");
    error.clear();
    EXPECT_FALSE(WriteFileAtomically(_dir / "folder", "text", error));
    EXPECT_NE(error.find("cannot take the place"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(_dir / "folder" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(_dir / "folder.tmp")) << "no leftover";
}

} // namespace
} // namespace platform
