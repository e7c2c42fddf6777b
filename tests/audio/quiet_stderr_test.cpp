// quiet_stderr_test.cpp: what the sound libraries write to standard error while a device is
// looked for is dropped, and the game's own messages after it reach standard error again.
// Depends on: audio/quiet_stderr.h, common/temp_directory.h, GoogleTest, POSIX.
#include "audio/quiet_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/temp_directory.h"

namespace {

void WriteToFd2(const std::string& text) {
  ASSERT_EQ(::write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(QuietStandardError, DropsWhatIsWrittenWhileItLivesAndGivesStandardErrorBack) {
  ankhtest::TempDirectory dir;
  const std::string file = dir / "stderr";
  // Standard error into a file for the test, and back to the terminal after it.
  const int terminal = ::dup(STDERR_FILENO);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
  WriteToFd2("before\n");
  {
    const audio::QuietStandardError quiet;
    WriteToFd2("ALSA lib noise\n");
    std::fputs("AL lib: more noise\n", stderr);
  }
  std::fputs("ankh-runner: no sound device: playing silent\n", stderr);
  ::dup2(terminal, STDERR_FILENO);
  ::close(terminal);

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "before\nankh-runner: no sound device: playing silent\n");
}

}  // namespace
