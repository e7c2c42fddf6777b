// save_file_bench.cpp: what the every-frame save costs, next to the bare write under it and the
// truncating rewrite it avoids.
//
//   cd build && ./bench/ankh_bench --benchmark_filter=Save
//
// The ...AgainstPwrite ones time the save and a bare pwrite of the same bytes round by round in
// the same run (paired_floor.h) and print the ratio.
//
// 338 bytes, the size of a first-start record. The files live in a folder made under the current
// one, because the system's temporary folder may live in memory and flush nothing; the label
// names the file system the figures came from. The figure to watch is the median.
// Depends on: game/data/save_file.h, paired_floor.h, Google Benchmark, POSIX and Linux (statfs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "game/data/save_file.h"
#include "paired_floor.h"

namespace {

constexpr std::size_t kRecordBytes = 338;

std::string FileSystemName(const std::string& dir) {
  struct statfs fs;
  if (::statfs(dir.c_str(), &fs) != 0) return "unknown";
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: return "ext4";  // ext2 and ext3 share the number
    case TMPFS_MAGIC: return "tmpfs";
    case XFS_SUPER_MAGIC: return "xfs";
    case BTRFS_SUPER_MAGIC: return "btrfs";
    case OVERLAYFS_SUPER_MAGIC: return "overlayfs";
    case NFS_SUPER_MAGIC: return "nfs";
    default: break;
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "fs 0x%lx", static_cast<unsigned long>(fs.f_type));
  return hex;
}

// A folder for one benchmark run, gone again when the run ends.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = "save_file_bench_XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string File(const char* name = "progress.dat") const { return path_ + "/" + name; }
  std::string Label() const { return FileSystemName(path_); }

 private:
  std::string path_;
};

std::vector<std::uint8_t> Record(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13u);
  return bytes;
}

// The per-frame case: the file is there with the record's length, so each save is an overwrite.
void BM_SaveFileWriteInPlace(benchmark::State& state) {
  BenchDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot make a folder here");
  game::SaveFile file(dir.File());
  std::vector<std::uint8_t> record = Record(kRecordBytes);
  if (!file.Write(record.data(), record.size())) return state.SkipWithError("first save failed");
  std::uint8_t frame = 0;
  for (auto _ : state) {
    record[0] = frame++;  // a record that changes, as a real one does
    if (!file.Write(record.data(), record.size())) return state.SkipWithError("save failed");
  }
  state.SetLabel(dir.Label());
}
BENCHMARK(BM_SaveFileWriteInPlace)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor: one pwrite to a descriptor already open, no checks.
void BM_SaveRawPwrite(benchmark::State& state) {
  BenchDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot make a folder here");
  const int fd = ::open(dir.File().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return state.SkipWithError("open failed");
  std::vector<std::uint8_t> record = Record(kRecordBytes);
  std::uint8_t frame = 0;
  for (auto _ : state) {
    record[0] = frame++;
    if (::pwrite(fd, record.data(), record.size(), 0) != static_cast<ssize_t>(record.size())) {
      state.SkipWithError("pwrite failed");
      break;
    }
  }
  ::close(fd);
  state.SetLabel(dir.Label());
}
BENCHMARK(BM_SaveRawPwrite)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// What a naive save does: empty the file and write it again. Not crash-safe, and ext4 flushes
// on the truncate-then-close.
void BM_SaveTruncatingRewrite(benchmark::State& state) {
  BenchDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot make a folder here");
  const std::string path = dir.File();
  std::vector<std::uint8_t> record = Record(kRecordBytes);
  std::uint8_t frame = 0;
  for (auto _ : state) {
    record[0] = frame++;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) {
      if (fd >= 0) ::close(fd);
      state.SkipWithError("rewrite failed");
      break;
    }
    ::close(fd);
  }
  state.SetLabel(dir.Label());
}
BENCHMARK(BM_SaveTruncatingRewrite)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The rare case: the record's length changes on every save, so each one is written beside,
// flushed and renamed over. Shows what a length change costs the frame it happens in.
void BM_SaveFileWriteLengthChange(benchmark::State& state) {
  BenchDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot make a folder here");
  game::SaveFile file(dir.File());
  const std::vector<std::uint8_t> records[2] = {Record(kRecordBytes), Record(kRecordBytes + 4)};
  std::size_t i = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t>& record = records[i++ % 2];
    if (!file.Write(record.data(), record.size())) return state.SkipWithError("save failed");
  }
  state.SetLabel(dir.Label());
}
BENCHMARK(BM_SaveFileWriteLengthChange)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The floor of a save: one pwrite of the record to a descriptor already open, no checks.
class BarePwrite {
 public:
  explicit BarePwrite(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)), record_(Record(kRecordBytes)) {}
  ~BarePwrite() {
    if (fd_ >= 0) ::close(fd_);
  }
  BarePwrite(const BarePwrite&) = delete;
  BarePwrite& operator=(const BarePwrite&) = delete;
  bool ok() const { return fd_ >= 0; }
  bool operator()() {
    ++record_[0];
    return ::pwrite(fd_, record_.data(), record_.size(), 0) == static_cast<ssize_t>(record_.size());
  }

 private:
  int fd_;
  std::vector<std::uint8_t> record_;
};

// Saves of a record that changes every time (state.range(0) 1) or never (0), each against a
// bare pwrite of as many bytes, alternating in one run.
void BM_SaveFileAgainstPwrite(benchmark::State& state) {
  BenchDir dir;
  if (!dir.ok()) return state.SkipWithError("cannot make a folder here");
  game::SaveFile file(dir.File());
  BarePwrite floor(dir.File("floor.dat"));
  std::vector<std::uint8_t> record = Record(kRecordBytes);
  if (!floor.ok() || !file.Write(record.data(), record.size())) return state.SkipWithError("first save failed");
  const bool changes = state.range(0) != 0;
  bench::PairedFigures figures;
  for (auto _ : state) {
    const auto save = [&] {
      if (changes) ++record[0];
      return file.Write(record.data(), record.size());
    };
    if (!bench::TimePaired(bench::kRounds, 20000, save, floor, figures)) return state.SkipWithError("save failed");
  }
  bench::Report(state, figures);
  state.SetLabel(dir.Label() + (changes ? ", changed" : ", unchanged"));
}
BENCHMARK(BM_SaveFileAgainstPwrite)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
