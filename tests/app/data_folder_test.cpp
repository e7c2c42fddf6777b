// data_folder_test.cpp: why --data-dir refuses a folder, and the temporary data folder of a
// run: made in TMPDIR, gone when the run ends unless kept, and a given folder never touched.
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
    if (c.problem.empty())
      EXPECT_EQ(problem, "") << c.path;
    else
      EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.path << ": " << problem;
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
  { const app::RunDataFolder folder(given); EXPECT_FALSE(folder.temporary()); }
  EXPECT_TRUE(fs::is_directory(given.dataDirectory));

  if (old) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

}  // namespace
