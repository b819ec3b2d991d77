// Reading a data file whole: regular files up to a bound; folders, devices, FIFOs and missing
// files refused with a reason, without reading them or waiting on them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/ReadFile.h"

namespace platform {
namespace {

class ReadFileTest : public ::testing::Test {
protected:
    ReadFileTest()
    {
        _dir = std::filesystem::temp_directory_path() /
               ("zoo-readfile-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    ~ReadFileTest() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        std::ofstream(_dir / name, std::ios::binary) << text;
        return _dir / name;
    }

    std::filesystem::path _dir;
};

TEST_F(ReadFileTest, ARegularFileReadsWhole_UpToAndIncludingTheBound)
{
    const std::string text = std::string("line one\n") + '\0' + "after a zero byte\n";
    const FileRead read = ReadFile(Write("a.txt", text), text.size());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.text, text);

    const FileRead empty = ReadFile(Write("empty.txt", ""), 0);
    ASSERT_TRUE(empty.ok) << empty.error;
    EXPECT_EQ(empty.text, "");

    // Larger than one read's buffer.
    const std::string big(100000, 'x');
    const FileRead large = ReadFile(Write("big.txt", big), big.size());
    ASSERT_TRUE(large.ok) << large.error;
    EXPECT_EQ(large.text, big);

    // A file whose size says 0 is read to its end all the same.
    const FileRead proc = ReadFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(proc.ok) << proc.error;
    EXPECT_NE(proc.text.find("Pid:"), std::string::npos);
}

TEST_F(ReadFileTest, WhatIsNotAReadableRegularFileWithinTheBound_IsRefusedWithTheReason)
{
    const std::filesystem::path fifo = _dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory_symlink(_dir / "loop", _dir / "loop"); // a link to itself
    struct Case {
        std::filesystem::path file;
        size_t maxBytes;
        std::string error;
    };
    const Case cases[] = {
        {_dir, 1 << 20, "is a folder"},
        {"/dev/zero", 1 << 20, "is not a regular file"},
        {fifo, 1 << 20, "is not a regular file"}, // refused at once, not waited on
        {_dir / "missing.txt", 1 << 20, "can't be opened: No such file or directory"},
        {_dir / "loop", 1 << 20, "can't be opened: Too many levels of symbolic links"},
        {Write("big.txt", std::string(11, 'x')), 10, "is larger than the 10 bytes allowed"},
        // Says it is empty but reads on: stopped at the bound.
        {"/proc/self/maps", 10, "is larger than the 10 bytes allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const FileRead read = ReadFile(c.file, c.maxBytes);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        EXPECT_EQ(read.text, "");
    }
}

} // namespace
} // namespace platform
