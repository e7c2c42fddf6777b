// save_file_test.cpp: the save file's writes (in place or by rename, exact contents, changes
// made from outside, places that cannot be written), its whole-file read, the copy kept aside,
// and a writer killed mid-save again and again.
// Depends on: game/data/save_file.h, GoogleTest, POSIX (fork, kill, waitpid, link, rename).
#include "game/data/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every payload distinct from every other of the same length, so a stale or mixed file shows.
Bytes Payload(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(seed * 31u + i * 7u + (i >> 8));
  }
  return bytes;
}

// Read without the code under test, so that a fault in ReadWholeFile cannot hide one in Write.
std::optional<Bytes> Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

ino_t InodeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool Save(SaveFile& file, const Bytes& bytes) { return file.Write(bytes.data(), bytes.size()); }

// A fresh folder per test, removed afterwards whatever the test left in it.
class SaveFileDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "save_file_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "errno " << errno;
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string In(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

// ---------------------------------------------------------------------------------------------
// Successive writes: the file always holds exactly the last record; same-length rewrites stay in
// the same file (the cheap path), and no temporary is left beside it.

struct RewriteCase {
  const char* name;
  long existing;  // length of a file already at the path before the first write, -1 for none
  std::vector<std::size_t> lengths;
};

void PrintTo(const RewriteCase& c, std::ostream* os) { *os << c.name; }

class SaveFileRewrite : public SaveFileDir, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(SaveFileRewrite, HoldsExactlyTheLastRecord) {
  const RewriteCase& c = GetParam();
  const std::string path = In("progress.dat");
  long previous = c.existing;
  if (c.existing >= 0) Put(path, Payload(static_cast<std::size_t>(c.existing), 200));

  SaveFile file(path);
  for (std::size_t step = 0; step < c.lengths.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::size_t length = c.lengths[step];
    const Bytes record = Payload(length, static_cast<std::uint8_t>(step));
    const ino_t before = InodeOf(path);

    ASSERT_TRUE(Save(file, record));

    EXPECT_EQ(Contents(path), record);
    EXPECT_FALSE(Exists(path + ".tmp"));
    if (previous == static_cast<long>(length) && length <= SaveFile::kMaxInPlaceBytes) {
      EXPECT_EQ(InodeOf(path), before) << "a same-length save should overwrite in place";
    }
    previous = static_cast<long>(length);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SaveFileRewrite,
    ::testing::Values(RewriteCase{"SameLength", -1, {340, 340, 340, 340}},
                      RewriteCase{"ShorterAfterLonger", -1, {340, 100, 100, 7}},
                      RewriteCase{"LongerAfterShorter", -1, {100, 340, 340, 1000}},
                      RewriteCase{"EmptyAndBack", -1, {340, 0, 0, 340}},
                      RewriteCase{"BeyondOnePage", -1, {5000, 5000, 4096, 4096}},
                      RewriteCase{"ExistingFileOfTheSameLength", 340, {340, 340}},
                      RewriteCase{"ExistingLongerFile", 1000, {340, 340}},
                      RewriteCase{"ExistingShorterFile", 10, {340}}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The file changed behind the writer's back. The kept descriptor must not go on writing into a
// file that is no longer the one at the path.

struct OutsideCase {
  const char* name;
  void (*change)(const std::string& path, const std::string& dir);
  bool oldFileDetached;  // the path no longer names the file the writer had open
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class SaveFileOutside : public SaveFileDir, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(SaveFileOutside, NextWriteLandsInTheFileAtThePath) {
  const OutsideCase& c = GetParam();
  const std::string path = In("progress.dat");
  const std::string old = In("old-inode");
  const Bytes first = Payload(340, 1), second = Payload(340, 2), third = Payload(340, 3);

  SaveFile file(path);
  ASSERT_TRUE(Save(file, first));
  ASSERT_EQ(::link(path.c_str(), old.c_str()), 0);  // keeps the first file reachable
  c.change(path, dir_);

  ASSERT_TRUE(Save(file, second));
  EXPECT_EQ(Contents(path), second);
  if (c.oldFileDetached) {
    EXPECT_EQ(Contents(old), first) << "wrote into the old file";
  }

  // Settled again: back to cheap overwrites of the new file.
  const ino_t settled = InodeOf(path);
  ASSERT_TRUE(Save(file, third));
  EXPECT_EQ(Contents(path), third);
  EXPECT_EQ(InodeOf(path), settled);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SaveFileOutside,
    ::testing::Values(
        OutsideCase{"Deleted",
                    [](const std::string& path, const std::string&) {
                      ASSERT_EQ(::unlink(path.c_str()), 0);
                    },
                    true},
        // Same length, so only the file's identity tells it apart.
        OutsideCase{"RenamedOverBySameLength",
                    [](const std::string& path, const std::string& dir) {
                      Put(dir + "/other", Payload(340, 99));
                      ASSERT_EQ(::rename((dir + "/other").c_str(), path.c_str()), 0);
                    },
                    true},
        OutsideCase{"RenamedOverByLonger",
                    [](const std::string& path, const std::string& dir) {
                      Put(dir + "/other", Payload(2000, 99));
                      ASSERT_EQ(::rename((dir + "/other").c_str(), path.c_str()), 0);
                    },
                    true},
        // The same file, grown: an overwrite would leave its tail behind.
        OutsideCase{"GrownInPlace",
                    [](const std::string& path, const std::string&) {
                      ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
                    },
                    false},
        // A link where the file was: replaced by a plain file, the link's target left alone.
        OutsideCase{"ReplacedByALinkToAnotherFile",
                    [](const std::string& path, const std::string& dir) {
                      Put(dir + "/target", Payload(340, 98));
                      ASSERT_EQ(::unlink(path.c_str()), 0);
                      ASSERT_EQ(::symlink("target", path.c_str()), 0);
                    },
                    true}),
    [](const ::testing::TestParamInfo<OutsideCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Places that cannot be written. Tests may run as root, where permission bits do not stop a
// write, so these are places no one can write to.

struct UnwritableCase {
  const char* name;
  const char* path;     // under the test's folder
  const char* blocker;  // a regular file made first, or nullptr
  const char* folder;   // a folder made first (with a file in it), or nullptr
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

class SaveFileUnwritable : public SaveFileDir,
                           public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(SaveFileUnwritable, WriteFailsAndLeavesNothing) {
  const UnwritableCase& c = GetParam();
  if (c.blocker) Put(In(c.blocker), Payload(10, 1));
  if (c.folder) {
    ASSERT_EQ(::mkdir(In(c.folder).c_str(), 0700), 0);
    Put(In(c.folder) + "/inside", Payload(10, 2));
  }
  const std::string path = In(c.path);

  SaveFile file(path);
  EXPECT_FALSE(Save(file, Payload(340, 3)));
  EXPECT_FALSE(Save(file, Payload(340, 3)));  // and again, from whatever state the first left
  EXPECT_FALSE(Save(file, Payload(12, 4)));
  EXPECT_FALSE(Exists(path + ".tmp"));
  if (c.folder) {
    EXPECT_EQ(Contents(In(c.folder) + "/inside"), Payload(10, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, SaveFileUnwritable,
    ::testing::Values(UnwritableCase{"ParentIsARegularFile", "plain/progress.dat", "plain",
                                     nullptr},
                      UnwritableCase{"ParentMissing", "missing/progress.dat", nullptr, nullptr},
                      UnwritableCase{"PathIsAFolder", "progress.dat", nullptr, "progress.dat"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) {
      return std::string(info.param.name);
    });

using SaveFileLater = SaveFileDir;

TEST_F(SaveFileLater, WritesOnceThePlaceExists) {
  const std::string path = In("later/progress.dat");
  SaveFile file(path);
  EXPECT_FALSE(Save(file, Payload(340, 1)));
  ASSERT_EQ(::mkdir(In("later").c_str(), 0700), 0);
  EXPECT_TRUE(Save(file, Payload(340, 2)));
  EXPECT_EQ(Contents(path), Payload(340, 2));
}

// ---------------------------------------------------------------------------------------------
// ReadWholeFile.

struct ReadCase {
  const char* name;
  long fileLength;  // -1: nothing at the path, -2: a folder at the path
  std::size_t maxBytes;
  bool found;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SaveFileRead : public SaveFileDir, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SaveFileRead, WholeFileOrNothing) {
  const ReadCase& c = GetParam();
  const std::string path = In("progress.dat");
  Bytes written;
  if (c.fileLength >= 0) {
    written = Payload(static_cast<std::size_t>(c.fileLength), 5);
    Put(path, written);
  } else if (c.fileLength == -2) {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  }

  const std::optional<Bytes> read = ReadWholeFile(path, c.maxBytes);

  ASSERT_EQ(read.has_value(), c.found);
  if (c.found) {
    EXPECT_EQ(*read, written);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileRead,
    ::testing::Values(ReadCase{"Missing", -1, 1024, false}, ReadCase{"Folder", -2, 1024, false},
                      ReadCase{"Empty", 0, 0, true}, ReadCase{"ExactlyAtTheLimit", 340, 340, true},
                      ReadCase{"OneByteOverTheLimit", 340, 339, false},
                      ReadCase{"LargerThanOneRead", 100000, 1u << 20, true},
                      ReadCase{"NoLimit", 5000, SIZE_MAX, true}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// KeepAside.

using SaveFileKeepAside = SaveFileDir;

TEST_F(SaveFileKeepAside, CopiesAndReplacesTheOlderCopy) {
  const std::string path = In("progress.dat");
  const Bytes longer = Payload(340, 1), shorter = Payload(100, 2);
  Put(path, longer);

  ASSERT_TRUE(KeepAside(path));
  EXPECT_EQ(Contents(path + ".bad"), longer);
  EXPECT_EQ(Contents(path), longer) << "the file itself stays";

  // The newer, shorter copy must not keep the older one's tail.
  Put(path, shorter);
  ASSERT_TRUE(KeepAside(path));
  EXPECT_EQ(Contents(path + ".bad"), shorter);

  ASSERT_TRUE(KeepAside(path, ".old"));
  EXPECT_EQ(Contents(path + ".old"), shorter);
  EXPECT_FALSE(Exists(path + ".bad.tmp"));
  EXPECT_FALSE(Exists(path + ".old.tmp"));
}

TEST_F(SaveFileKeepAside, FalseWithNothingToKeep) {
  const std::string path = In("progress.dat");
  EXPECT_FALSE(KeepAside(path));
  EXPECT_FALSE(Exists(path + ".bad"));

  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  EXPECT_FALSE(KeepAside(path));
  EXPECT_FALSE(Exists(path + ".bad"));

  // An older copy survives a failed attempt.
  const std::string other = In("other.dat");
  Put(other + ".bad", Payload(50, 3));
  EXPECT_FALSE(KeepAside(other));
  EXPECT_EQ(Contents(other + ".bad"), Payload(50, 3));
}

// ---------------------------------------------------------------------------------------------
// A writer killed at random moments, hundreds of times: the file must always be one whole
// record. Two same-length records keep it on the in-place path; in every other round a third of
// another length every few saves sends it through the rename (and back).

using SaveFileKill = SaveFileDir;

TEST_F(SaveFileKill, KilledMidSaveLeavesOneWholeRecord) {
  const std::string path = In("progress.dat");
  const std::vector<Bytes> records = {Payload(340, 1), Payload(340, 2), Payload(523, 3)};
  constexpr int kRounds = 300;
  constexpr int kMaxDelayMicros = 2000;
  {
    SaveFile first(path);  // closed again before any fork, so no child shares its descriptor
    ASSERT_TRUE(Save(first, records[0]));
  }

  std::mt19937 random(20240611u);
  std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);
  std::vector<int> seen(records.size(), 0);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Made before the fork so the child allocates nothing; it opens its file on its first save.
    SaveFile saver(path);
    // A flushed rename takes far longer than an overwrite, so in rounds with length changes
    // nearly every kill lands in one; rounds without them put the kills among overwrites.
    const bool lengthChanges = round % 2 == 0;
    const std::size_t start = static_cast<std::size_t>(round) * 5u;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "errno " << errno;
    if (child == 0) {
      for (std::size_t i = start;; ++i) {
        const Bytes& record = records[lengthChanges && i % 8 == 7 ? 2 : i % 2];
        if (!saver.Write(record.data(), record.size())) ::_exit(3);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    pid_t waited;
    do {
      waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    ASSERT_EQ(waited, child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a save failed";

    const std::optional<Bytes> now = Contents(path);
    ASSERT_TRUE(now.has_value()) << "file missing after a kill";
    bool whole = false;
    for (std::size_t r = 0; r < records.size(); ++r) {
      if (*now == records[r]) {
        whole = true;
        ++seen[r];
      }
    }
    ASSERT_TRUE(whole) << "mixed or cut record of " << now->size() << " bytes";
  }
  // Each record was left behind at least once, so kills did land across both ways of saving.
  for (std::size_t r = 0; r < records.size(); ++r) {
    EXPECT_GT(seen[r], 0) << "record " << r << " never seen; the kills all fell in one place";
  }
}

}  // namespace
}  // namespace game
