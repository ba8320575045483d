// A test fixture that runs each test in a fresh, empty working folder and removes it afterwards,
// plus small helpers to read back and plant files there. Header-only; std::filesystem and GoogleTest.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class ScratchDirTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "ardenet-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    std::filesystem::current_path(scratch_);
  }

  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(scratch_);
  }

  static std::vector<uint8_t> read_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::string read_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static void write_text(const std::string& name, const std::string& text) {
    std::ofstream out(name, std::ios::binary);
    out << text;
  }

  // Creation fails for real, even for root: the name is taken by a folder.
  static void block_file_name(const std::string& name) { std::filesystem::create_directory(name); }

  // Creation fails for real, even for root: the working folder is removed while the test is in it
  // (open gives ENOENT, "No such file or directory").
  static void lose_working_folder() {
    std::filesystem::create_directory("gone");
    std::filesystem::current_path("gone");
    std::filesystem::remove("../gone");
  }

  // Writes fail for real: the name leads to a device that is always full.
  static bool make_name_full(const std::string& name) {
    if (!std::filesystem::exists("/dev/full")) return false;
    std::filesystem::create_symlink("/dev/full", name);
    return true;
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path scratch_;
};
