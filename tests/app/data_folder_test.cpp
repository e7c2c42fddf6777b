// data_folder_test.cpp: why --data-dir refuses a folder, the lock that keeps a folder to one
// game, and the temporary data folder of a run: made in TMPDIR, gone when the run ends unless
// kept, and a given folder never touched.
// Depends on: app/data_folder.h, common/temp_directory.h, GoogleTest.
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/temp_directory.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, SaysWhyAFolderCannotBeUsed) {
  ankhtest::TempDirectory dir("ankh-data-folder");
  std::ofstream(dir / "file") << "x";
  const struct {
    std::string path, problem;
  } cases[] = {
      {dir.path(), ""},
      {dir / "missing", "does not exist"},
      {dir / "file", "is not a folder"},
      {dir / "file/below", "cannot be looked at (Not a directory)"},
  };
  for (const auto& c : cases) {
    const std::string problem = app::DataFolderProblem(c.path);
    if (c.problem.empty()) EXPECT_EQ(problem, "") << c.path;
    else EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.path << ": " << problem;
  }
}

TEST(DataFolder, IsHeldByOneGameAtATime) {
  ankhtest::TempDirectory dir("ankh-data-folder");
  app::Options given;
  given.dataDirectory = dir.path();
  {
    const app::DataFolderLock first(dir.path());
    EXPECT_TRUE(first.held());
    EXPECT_FALSE(first.inUse());
    const app::DataFolderLock second(dir.path());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.inUse());
    const app::RunDataFolder run(given);
    EXPECT_TRUE(run.inUse());
  }
  {
    // The lock went with its holder; its file stays, and locks again.
    const app::RunDataFolder run(given);
    EXPECT_FALSE(run.inUse());
    EXPECT_FALSE(app::DataFolderLock(dir.path()).held());
  }
  EXPECT_TRUE(app::DataFolderLock(dir.path()).held());
  EXPECT_TRUE(fs::is_regular_file(dir / app::kLockFileName));

  // Where no lock can be had (a link, a folder at its name), nothing is made through it and the
  // folder is not in use: the game plays as it did before there were locks.
  ankhtest::TempDirectory odd("ankh-data-folder");
  for (const bool link : {true, false}) {
    if (link) fs::create_symlink(odd / "elsewhere", odd / app::kLockFileName);
    else fs::create_directory(odd / app::kLockFileName);
    const app::DataFolderLock lock(odd.path());
    EXPECT_FALSE(lock.held()) << link;
    EXPECT_FALSE(lock.inUse()) << link;
    EXPECT_FALSE(fs::exists(odd / "elsewhere"));
    fs::remove(odd / app::kLockFileName);
  }
}

TEST(DataFolder, ATemporaryOneGoesWhenTheRunEndsUnlessKept) {
  ankhtest::TempDirectory tmp("ankh-tmpdir");
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", tmp.path().c_str(), 1);

  for (const bool keep : {false, true}) {
    app::Options options;
    options.keepData = keep;
    std::string path;
    {
      const app::RunDataFolder folder(options);
      path = folder.path();
      EXPECT_TRUE(folder.temporary());
      EXPECT_EQ(fs::path(path).parent_path(), fs::path(tmp.path()));
      std::ofstream(path + "/DataManagement.data") << "progress";
    }
    EXPECT_EQ(fs::exists(path), keep) << path;
  }
  // A folder given with --data-dir is the player's: it stays, with what is in it.
  app::Options given;
  given.dataDirectory = tmp / "given";
  fs::create_directory(given.dataDirectory);
  {
    const app::RunDataFolder folder(given);
    EXPECT_FALSE(folder.temporary());
  }
  EXPECT_TRUE(fs::is_directory(given.dataDirectory));

  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

}  // namespace
