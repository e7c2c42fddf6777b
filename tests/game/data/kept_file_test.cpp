// kept_file_test.cpp: the small kept files' writes: a failed one waits and is made again as the
// save's are, told once; something in the file's way is moved aside, not replaced.
// Depends on: game/data/kept_file.h, common/temp_directory.h, GoogleTest, POSIX (mkfifo).
#include "game/data/kept_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/temp_directory.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::chrono::steady_clock::time_point fakeNow{};
std::chrono::steady_clock::time_point FakeNow() noexcept { return fakeNow; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct KeptFileTest : testing::Test {
  ankhtest::TempDirectory folder{"ankh-kept"};
  std::string path = folder / "best-scores.txt";
};

// A disk that is full for a while: the writer fails with ENOSPC until it is let through. Every
// change kept meanwhile reaches the file, the last one whole, once it is.
TEST_F(KeptFileTest, AFailedWriteWaitsASecondOrForThePlaceToChangeAndIsToldOnce) {
  KeptFile file(path, "the best scores", {}, &FakeNow);
  int tries = 0;
  bool full = true;
  file.writer = [&](const std::string& p, const std::string& bytes) {
    ++tries;
    if (full) {
      errno = ENOSPC;
      return false;
    }
    return ReplaceFileWhole(p, bytes);
  };
  testing::internal::CaptureStderr();
  file.Keep("one");
  EXPECT_FALSE(file.saved());
  for (int frame = 0; frame < 5; ++frame) {
    fakeNow += std::chrono::milliseconds(100);
    file.Retry();
  }
  file.Keep("two");  // within the second as well: kept, not tried
  EXPECT_EQ(tries, 1);
  fakeNow += RetryGate::kRetryInterval;
  file.Retry();
  EXPECT_EQ(tries, 2);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "[save] " + folder.path() +
                      ": the best scores cannot be saved (No space left on device); playing on, and saving "
                      "them again once the folder takes them\n");

  full = false;
  file.Retry();
  EXPECT_EQ(tries, 2) << "the wait starts again after each failure";
  ASSERT_EQ(::chmod(folder.path().c_str(), 0750), 0);  // the place changed: at once
  file.Retry();
  EXPECT_EQ(tries, 3);
  EXPECT_TRUE(file.saved());
  EXPECT_EQ(Slurp(path), "two");
  file.Retry();
  EXPECT_EQ(tries, 3) << "nothing waits";
}

// The folder itself gone and a file in its place (as root no mode stops a write): the folder's
// own preparation fails, and once the file goes the folder is made again and written at once.
TEST_F(KeptFileTest, AFolderThatComesBackTakesTheFileAtOnce) {
  const std::string dir = folder / "data";
  const auto makeFolder = [&] {
    std::error_code ignored;
    fs::create_directories(dir, ignored);
    return fs::is_directory(dir, ignored);
  };
  KeptFile file(dir + "/settings.txt", "the settings", makeFolder, &FakeNow);
  { std::ofstream(dir) << "in the way"; }
  testing::internal::CaptureStderr();
  file.Keep("sound=off\n");
  file.Keep("sound=on\n");
  EXPECT_NE(testing::internal::GetCapturedStderr().find(": the settings cannot be saved"), std::string::npos);
  EXPECT_FALSE(file.saved());
  fs::remove(dir);
  file.Retry();
  EXPECT_TRUE(file.saved());
  EXPECT_EQ(Slurp(dir + "/settings.txt"), "sound=on\n");
}

TEST_F(KeptFileTest, SomethingInTheWayIsMovedAsideAndTheFileWrittenAtOnce) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  KeptFile file(path, "the best scores", {}, &FakeNow);
  testing::internal::CaptureStderr();
  file.Keep("table");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[save] " + path +
                                                        ": is a FIFO (named pipe), not a regular file; kept as " +
                                                        path + ".bad, saving the best scores afresh\n");
  EXPECT_TRUE(file.saved());
  EXPECT_EQ(Slurp(path), "table");
  struct stat st {};
  ASSERT_EQ(::lstat((path + ".bad").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  // No free name: the pipe stays, told once however often the write is tried again.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  for (int n = 1; n <= kMaxSetAside; ++n) std::ofstream(path + ".bad." + std::to_string(n)) << n;
  testing::internal::CaptureStderr();
  file.Keep("better table");
  for (int second = 0; second < 3; ++second) {
    fakeNow += RetryGate::kRetryInterval;
    file.Retry();
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[save] " + path +
                ": is a FIFO (named pipe), not a regular file; left where it is (no free name to "
                "move it to), and the best scores are not saved over it\n");
  EXPECT_FALSE(file.saved());
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace game
