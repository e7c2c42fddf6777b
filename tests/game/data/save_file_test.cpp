// save_file_test.cpp: the save file's writes (in place or by rename, exact contents, changes
// made from outside, places that cannot be written), its whole-file read, the copy kept aside,
// what is never replaced, the temporaries swept, and a writer killed mid-save again and again.
// Depends on: game/data/save_file.h, GoogleTest, POSIX (fork, kill, waitpid, link, rename).
#include "game/data/save_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

INSTANTIATE_TEST_SUITE_P(Lengths, SaveFileRewrite,
                         ::testing::Values(RewriteCase{"SameLength", -1, {340, 340, 340, 340}},
                                           RewriteCase{"ShorterAfterLonger", -1, {340, 100, 100, 7}},
                                           RewriteCase{"LongerAfterShorter", -1, {100, 340, 340, 1000}},
                                           RewriteCase{"EmptyAndBack", -1, {340, 0, 0, 340}},
                                           RewriteCase{"BeyondOnePage", -1, {5000, 5000, 4096, 4096}},
                                           RewriteCase{"ExistingFileOfTheSameLength", 340, {340, 340}},
                                           RewriteCase{"ExistingLongerFile", 1000, {340, 340}},
                                           RewriteCase{"ExistingShorterFile", 10, {340}}),
                         [](const ::testing::TestParamInfo<RewriteCase>& info) {
                           return std::string(info.param.name);
                         });

// A clock the tests move on by hand, for the writer's looks at its path.
std::chrono::steady_clock::time_point outsideNow{};
std::chrono::steady_clock::time_point OutsideNow() noexcept { return outsideNow; }

// A save of the bytes the file already holds writes nothing: bytes put into the same file from
// outside stay until a save changes something, and then the whole record is there.
TEST_F(SaveFileDir, AnUnchangedSaveWritesNothing) {
  const std::string path = In("progress.dat");
  const Bytes record = Payload(340, 1), changed = Payload(340, 2), outside = Payload(340, 9);
  SaveFile file(path, &OutsideNow);
  ASSERT_TRUE(Save(file, record));
  ASSERT_TRUE(Save(file, record));
  Put(path, outside);                      // the same file, truncated and written again
  outsideNow += SaveFile::kCheckInterval;  // the path is looked at, and still names the file
  ASSERT_TRUE(Save(file, record));
  EXPECT_EQ(Contents(path), outside);
  ASSERT_TRUE(Save(file, changed));
  EXPECT_EQ(Contents(path), changed);
}

// ---------------------------------------------------------------------------------------------
// The file changed behind the writer's back. The kept descriptor must not go on writing into a
// file that is no longer the one at the path, and a save of unchanged bytes must not be skipped
// once it is not: the path is looked at every kCheckInterval, and when the writer closes.

struct OutsideCase {
  const char* name;
  void (*change)(const std::string& path, const std::string& dir);
  bool oldFileDetached;  // the path no longer names the file the writer had open
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class SaveFileOutside : public SaveFileDir, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(SaveFileOutside, NextLookPutsTheUnchangedRecordInTheFileAtThePath) {
  const OutsideCase& c = GetParam();
  const std::string path = In("progress.dat");
  const std::string old = In("old-inode");
  const Bytes first = Payload(340, 1), second = Payload(340, 2);

  SaveFile file(path, &OutsideNow);
  ASSERT_TRUE(Save(file, first));
  ASSERT_EQ(::link(path.c_str(), old.c_str()), 0);  // keeps the first file reachable
  c.change(path, dir_);

  // The same bytes again, once the path is due for a look: written all the same.
  outsideNow += SaveFile::kCheckInterval;
  ASSERT_TRUE(Save(file, first));
  EXPECT_EQ(Contents(path), first);

  // Settled again: back to cheap overwrites of the new file, none into the old one.
  const ino_t settled = InodeOf(path);
  ASSERT_TRUE(Save(file, second));
  EXPECT_EQ(Contents(path), second);
  EXPECT_EQ(InodeOf(path), settled);
  if (c.oldFileDetached) {
    EXPECT_EQ(Contents(old), first) << "wrote into the old file";
  }
}

TEST_P(SaveFileOutside, ClosingPutsTheLastRecordBackAtThePath) {
  const OutsideCase& c = GetParam();
  const std::string path = In("progress.dat");
  const Bytes first = Payload(340, 1), second = Payload(340, 2);
  {
    SaveFile file(path, &OutsideNow);
    ASSERT_TRUE(Save(file, first));
    ASSERT_TRUE(Save(file, second));
    c.change(path, dir_);
    ASSERT_TRUE(Save(file, second));  // within the interval: not looked at yet
  }
  EXPECT_EQ(Contents(path), second);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SaveFileOutside,
    ::testing::Values(
        OutsideCase{"Deleted",
                    [](const std::string& path, const std::string&) { ASSERT_EQ(::unlink(path.c_str()), 0); }, true},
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
                    [](const std::string& path, const std::string&) { ASSERT_EQ(::truncate(path.c_str(), 1000), 0); },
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

class SaveFileUnwritable : public SaveFileDir, public ::testing::WithParamInterface<UnwritableCase> {};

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
    ::testing::Values(UnwritableCase{"ParentIsARegularFile", "plain/progress.dat", "plain", nullptr},
                      UnwritableCase{"ParentMissing", "missing/progress.dat", nullptr, nullptr},
                      UnwritableCase{"PathIsAFolder", "progress.dat", nullptr, "progress.dat"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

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
// Reading: a regular file whole, or what is wrong; nothing else is opened, so a pipe cannot
// block the read.

void MakePipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << errno; }
void MakeLink(const std::string& target, const std::string& path) {
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << errno;
}

struct ReadCase {
  const char* name;
  long fileLength;  // of a regular file made at "file", -1 for none
  // What is put at the path when not the file itself: "folder", "pipe", "link" (to "file"),
  // "link to pipe", "dangling link"
  const char* other;
  std::size_t maxBytes;
  FileRead::Status status;
  const char* problem;  // a part of the problem's text
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class SaveFileRead : public SaveFileDir, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SaveFileRead, WholeRegularFileOrWhatIsWrong) {
  const ReadCase& c = GetParam();
  const std::string file = In("file"), path = In("progress.dat");
  Bytes written;
  if (c.fileLength >= 0) {
    written = Payload(static_cast<std::size_t>(c.fileLength), 5);
    Put(file, written);
  }
  const std::string other = c.other ? c.other : "";
  if (other.empty() && c.fileLength >= 0) {
    ASSERT_EQ(::rename(file.c_str(), path.c_str()), 0);
  }
  if (other == "folder") {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  }
  if (other == "pipe") MakePipe(path);
  if (other == "link") MakeLink("file", path);
  if (other == "link to pipe") {
    MakePipe(In("pipe"));
    MakeLink("pipe", path);
  }
  if (other == "dangling link") MakeLink("nowhere", path);

  const FileRead read = ReadRegularFile(path, c.maxBytes);

  EXPECT_EQ(read.status, c.status);
  EXPECT_NE(read.problem.find(c.problem), std::string::npos) << read.problem;
  if (c.status == FileRead::Status::Read) {
    EXPECT_EQ(read.bytes, written);
    EXPECT_EQ(ReadWholeFile(path, c.maxBytes), written);
  } else {
    EXPECT_EQ(ReadWholeFile(path, c.maxBytes), std::nullopt);
  }
}

using Status = FileRead::Status;
INSTANTIATE_TEST_SUITE_P(
    Files, SaveFileRead,
    ::testing::Values(ReadCase{"Missing", -1, nullptr, 1024, Status::Missing, "no such file"},
                      ReadCase{"Empty", 0, nullptr, 0, Status::Read, ""},
                      ReadCase{"ExactlyAtTheLimit", 340, nullptr, 340, Status::Read, ""},
                      ReadCase{"OneByteOverTheLimit", 340, nullptr, 339, Status::Unusable, "larger than 339"},
                      ReadCase{"LargerThanOneRead", 100000, nullptr, 1u << 20, Status::Read, ""},
                      ReadCase{"NoLimit", 5000, nullptr, SIZE_MAX, Status::Read, ""},
                      ReadCase{"LinkToAFile", 340, "link", 1024, Status::Read, ""},
                      ReadCase{"Folder", -1, "folder", 1024, Status::Unusable, "directory"},
                      ReadCase{"Pipe", -1, "pipe", 1024, Status::Unusable, "not a regular file"},
                      ReadCase{"LinkToAPipe", -1, "link to pipe", 1024, Status::Unusable, "not a regular"},
                      ReadCase{"DanglingLink", -1, "dangling link", 1024, Status::Unusable, "leads to no"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Permission bits do not stop root, so this one needs another user.
TEST_F(SaveFileDir, AFileThatCannotBeReadIsUnusableNotMissing) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  const std::string path = In("progress.dat");
  Put(path, Payload(340, 1));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const FileRead read = ReadRegularFile(path, 1024);
  EXPECT_EQ(read.status, FileRead::Status::Unusable);
  EXPECT_NE(read.problem.find("cannot be read"), std::string::npos) << read.problem;
}

// ---------------------------------------------------------------------------------------------
// SetAside: moved, never copied, never over anything already there.

using SaveFileSetAside = SaveFileDir;

TEST_F(SaveFileSetAside, MovesWhateverIsThereToTheFirstFreeName) {
  const std::string path = In("progress.dat");
  Put(In("target"), Payload(30, 9));
  const std::vector<std::string> expected = {path + ".bad", path + ".bad.1", path + ".bad.2", path + ".bad.3"};
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(n);
    if (n == 0) Put(path, Payload(340, 1));
    if (n == 1) Put(path, Payload(10, 2));
    if (n == 2) {
      ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    }
    if (n == 3) MakeLink("target", path);
    EXPECT_EQ(SetAside(path), expected[n]);
    EXPECT_FALSE(Exists(path));
  }
  EXPECT_EQ(Contents(expected[0]), Payload(340, 1));
  EXPECT_EQ(Contents(expected[1]), Payload(10, 2));
  struct stat st;
  ASSERT_EQ(::lstat(expected[2].c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  ASSERT_EQ(::lstat(expected[3].c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself is moved";
  EXPECT_EQ(Contents(In("target")), Payload(30, 9));
}

TEST_F(SaveFileSetAside, NothingToMoveOrNoFreeName) {
  const std::string path = In("progress.dat");
  EXPECT_EQ(SetAside(path), std::nullopt);
  EXPECT_FALSE(Exists(path + ".bad"));

  Put(path, Payload(340, 1));
  Put(path + ".bad", Payload(5, 0));
  for (int n = 1; n <= kMaxSetAside; ++n) Put(path + ".bad." + std::to_string(n), Payload(5, 0));
  EXPECT_EQ(SetAside(path), std::nullopt);
  EXPECT_EQ(Contents(path), Payload(340, 1)) << "left where it was";
  EXPECT_EQ(Contents(path + ".bad." + std::to_string(kMaxSetAside)), Payload(5, 0));
}

// ---------------------------------------------------------------------------------------------
// Whatever is found at the temporary name is removed, never written through: a link someone
// put there, or a file a killed run left (a hard link stands for one that is still in use).

struct TempCase {
  const char* name;
  void (*make)(const std::string& temp, const std::string& dir);
  bool targetExists;  // "target" should still be there afterwards, unchanged
};

void PrintTo(const TempCase& c, std::ostream* os) { *os << c.name; }

class SaveFileTemp : public SaveFileDir, public ::testing::WithParamInterface<TempCase> {};

TEST_P(SaveFileTemp, IsRemovedNotWrittenThrough) {
  const TempCase& c = GetParam();
  const std::string path = In("progress.dat"), target = In("target");
  c.make(path + ".tmp", dir_);

  SaveFile file(path);
  const Bytes record = Payload(340, 1);
  ASSERT_TRUE(Save(file, record));

  EXPECT_EQ(Contents(path), record);
  EXPECT_FALSE(Exists(path + ".tmp"));
  if (c.targetExists) {
    EXPECT_EQ(Contents(target), Payload(64, 7));
  } else {
    EXPECT_FALSE(Exists(target)) << "a link to nothing made its target";
  }
}

INSTANTIATE_TEST_SUITE_P(AtTheTemporaryName, SaveFileTemp,
                         ::testing::Values(TempCase{"LinkToAFile",
                                                    [](const std::string& temp, const std::string& dir) {
                                                      Put(dir + "/target", Payload(64, 7));
                                                      MakeLink(dir + "/target", temp);
                                                    },
                                                    true},
                                           TempCase{"LinkToNothing",
                                                    [](const std::string& temp, const std::string& dir) {
                                                      MakeLink(dir + "/target", temp);
                                                    },
                                                    false},
                                           TempCase{"FileLeftByAKilledRun",
                                                    [](const std::string& temp, const std::string& dir) {
                                                      Put(dir + "/target", Payload(64, 7));
                                                      ASSERT_EQ(::link((dir + "/target").c_str(), temp.c_str()), 0);
                                                    },
                                                    true}),
                         [](const ::testing::TestParamInfo<TempCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Nothing but a regular file (or a link to one) is ever renamed over or written through: a pipe,
// a socket, a device node, a folder or a link to nothing at the path stays exactly as it was,
// and InTheWay says what it is. A pipe is not even opened, which would wait for a reader.

struct InTheWayCase {
  const char* name;
  void (*make)(const std::string& path, const std::string& dir);
  const char* said;  // a part of what InTheWay says
};

void PrintTo(const InTheWayCase& c, std::ostream* os) { *os << c.name; }

class SaveFileInTheWay : public SaveFileDir, public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(SaveFileInTheWay, IsNeitherReplacedNorWrittenThrough) {
  const InTheWayCase& c = GetParam();
  const std::string path = In("progress.dat");
  c.make(path, dir_);
  if (::testing::Test::IsSkipped()) return;
  struct stat before;
  ASSERT_EQ(::lstat(path.c_str(), &before), 0);

  const std::optional<std::string> said = InTheWay(path);
  ASSERT_TRUE(said.has_value());
  EXPECT_NE(said->find(c.said), std::string::npos) << *said;
  SaveFile file(path);
  EXPECT_FALSE(Save(file, Payload(340, 1)));
  EXPECT_FALSE(ReplaceFileWhole(path, "whole"));

  struct stat after;
  ASSERT_EQ(::lstat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "progress.dat" || name == "aim") << "left behind: " << name;
  }
}

void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << errno;
  ::close(fd);  // the socket's node stays
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveFileInTheWay,
    ::testing::Values(
        InTheWayCase{"Pipe", [](const std::string& path, const std::string&) { MakePipe(path); }, "FIFO"},
        InTheWayCase{"Socket", [](const std::string& path, const std::string&) { MakeSocket(path); }, "socket"},
        // The null device's numbers, made in the test's folder: what a write over /dev/null did.
        InTheWayCase{"CharacterDevice",
                     [](const std::string& path, const std::string&) {
                       if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                         ASSERT_EQ(errno, EPERM);
                         GTEST_SKIP() << "only root makes device nodes";
                       }
                     },
                     "character device"},
        InTheWayCase{"Folder",
                     [](const std::string& path, const std::string&) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); },
                     "directory"},
        InTheWayCase{"LinkToAPipe",
                     [](const std::string& path, const std::string& dir) {
                       MakePipe(dir + "/aim");
                       MakeLink("aim", path);
                     },
                     "link to a FIFO"},
        InTheWayCase{"LinkToNothing", [](const std::string& path, const std::string&) { MakeLink("aim", path); },
                     "leads to no file"}),
    [](const ::testing::TestParamInfo<InTheWayCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFileDir, OnlyARegularFileOrALinkToOneIsReplaceable) {
  const std::string path = In("progress.dat");
  EXPECT_EQ(InTheWay(path), std::nullopt) << "nothing there";
  Put(path, Payload(3, 1));
  EXPECT_EQ(InTheWay(path), std::nullopt);
  Put(In("aim"), Payload(3, 2));
  const std::string link = In("link");
  MakeLink("aim", link);
  EXPECT_EQ(InTheWay(link), std::nullopt);
  EXPECT_TRUE(ReplaceFileWhole(link, "new"));
  EXPECT_EQ(Contents(link), Bytes({'n', 'e', 'w'}));
  EXPECT_EQ(Contents(In("aim")), Payload(3, 2)) << "the link is replaced, not written through";
}

// Put there while the new contents were being written and flushed: still not replaced.
TEST_F(SaveFileDir, SomethingPutAtThePathDuringTheWriteIsNotReplacedEither) {
  const std::string path = In("settings.txt");
  Put(path, Payload(3, 1));
  EXPECT_FALSE(ReplaceFileWhole(path, "new", [&] {
    ASSERT_EQ(::unlink(path.c_str()), 0);
    MakePipe(path);
  }));
  struct stat st;
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "a temporary was left";
}

// ---------------------------------------------------------------------------------------------
// The temporary files a writer killed before its rename leaves are swept by name: exactly the
// names ReplaceFileWhole makes, and only regular files.

TEST_F(SaveFileDir, SweepingTakesOnlyTheTemporariesOfThatFile) {
  const std::string path = In("best-scores.txt");
  Put(path, Payload(5, 1));
  ASSERT_TRUE(ReplaceFileWhole(path, "x", [&] {
    // Caught mid-write: its temporary is the one name beside the file.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename());
    ASSERT_EQ(names.size(), 2u);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names[1].rfind(std::string("best-scores.txt") + kTemporaryInfix, 0), 0u) << names[1];
    EXPECT_EQ(names[1].size(), std::string("best-scores.txt.tmp-XXXXXX").size());
  }));
  const std::vector<std::string> swept = {"best-scores.txt.tmp-a1B2c3", "best-scores.txt.tmp-ZZZZZZ"};
  const std::vector<std::string> kept = {
      "best-scores.txt.tmp-abc", "best-scores.txt.tmp-abcdefg", "best-scores.txt.tmp-ab.def", "best-scores.txt.backup",
      "best-scores.txt.bad",     "settings.txt.tmp-a1B2c3",     "best-scores.txt.tmp-linked"};
  for (const std::string& name : swept) Put(In(name), Payload(9, 2));
  for (const std::string& name : kept) {
    if (name == "best-scores.txt.tmp-linked") MakeLink("best-scores.txt", In(name));
    else Put(In(name), Payload(9, 3));
  }
  ASSERT_EQ(::mkdir(In("best-scores.txt.tmp-folder").c_str(), 0700), 0);

  EXPECT_EQ(SweepTemporaries(path), 2);
  for (const std::string& name : swept) EXPECT_FALSE(Exists(In(name))) << name;
  for (const std::string& name : kept) EXPECT_TRUE(Exists(In(name))) << name;
  EXPECT_TRUE(Exists(In("best-scores.txt.tmp-folder")));
  EXPECT_EQ(Contents(path), Bytes({'x'}));
}

// ---------------------------------------------------------------------------------------------
// After a failure: tried again after a second, or at once when the folder or the path changes;
// in between nothing is tried. A folder at the temporary name makes saves fail without changing
// either, and its removal shows whether a save was tried.

std::chrono::steady_clock::time_point fakeNow{};
std::chrono::steady_clock::time_point FakeNow() noexcept { return fakeNow; }

TEST_F(SaveFileDir, AFailingSaveWaitsASecondOrForThePlaceToChange) {
  const std::string path = In("progress.dat"), temp = path + ".tmp";
  ASSERT_EQ(::mkdir(temp.c_str(), 0700), 0);
  Put(temp + "/inside", Payload(3, 0));
  SaveFile file(path, &FakeNow);
  const Bytes record = Payload(340, 1);

  EXPECT_FALSE(Save(file, record));
  EXPECT_FALSE(file.waiting());
  std::filesystem::remove_all(temp);
  for (int frame = 0; frame < 5; ++frame) {
    fakeNow += std::chrono::milliseconds(100);
    EXPECT_FALSE(Save(file, record));
    EXPECT_TRUE(file.waiting());
  }
  EXPECT_FALSE(Exists(path)) << "tried again within the second";
  fakeNow += SaveFile::kRetryInterval;
  EXPECT_TRUE(Save(file, record));
  EXPECT_EQ(Contents(path), record);

  // A folder appears at the path, and goes again: saved in the same instant.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  fakeNow += SaveFile::kCheckInterval;  // the path is looked at
  EXPECT_FALSE(Save(file, record));
  EXPECT_FALSE(Save(file, record));
  EXPECT_TRUE(file.waiting());
  ASSERT_EQ(::rmdir(path.c_str()), 0);
  EXPECT_TRUE(Save(file, record));
  EXPECT_EQ(Contents(path), record);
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
