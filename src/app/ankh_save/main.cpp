// main.cpp: ankh-save, the save file as JSON: "show" prints a save, "write" makes one from
// JSON exactly as the game would save that record.
// Depends on: save_json.h, build_info.h (generated: version and build id), app/standard_output.h,
// game/data/data_management.h (the largest save the game reads), game/data/nrbf.h, game/data/save_file.h.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/ankh_save/save_json.h"
#include "app/standard_output.h"
#include "build_info.h"
#include "game/data/data_management.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"

namespace {

// The game reads no larger save, so neither does the tool, nor does it make one.
constexpr std::size_t kMaxFileBytes = game::DataManagement::kMaxSaveBytes;
// JSON for the largest save is far smaller; a bound keeps a runaway pipe from exhausting memory.
constexpr std::size_t kMaxInputBytes = std::size_t{16} << 20;

constexpr char kUsage[] = "usage: ankh-save show FILE | ankh-save write FILE | ankh-save --help | ankh-save --version";

constexpr char kHelp[] = R"(usage: ankh-save show FILE
       ankh-save write FILE
       ankh-save --help | --version

Shows the game's save file (DataManagement.data in the game's data directory) as JSON, or
writes one from JSON.

  show FILE    print the record that FILE holds as JSON on standard output
  write FILE   read that JSON from standard input and save it to FILE as the game does
               (a write cut short leaves the old file or the new one, never a mix); only a
               regular file, a link to one, or nothing at FILE is replaced: a device, a pipe,
               a socket or a folder there is left alone
  --help       this text
  --version    the tool's name, version and build

The JSON is one object with the record's nine members, in the file's order:
  isGameStartedFromFirstTime, isGameStartedFromMenu     true or false
  players, dances                                       an array of true/false, or null
  selectedPlayers, coinScore, ankhKey, selectedDances   32-bit signed integers
  playerScore       the shortest decimal that reads back as the same float; null for a NaN
                    or an infinity
  playerScoreBits   the float's 32 bits, e.g. "0x3fc00000", so that NaN payloads, infinities
                    and -0 survive. Optional for write; when given it must agree with
                    playerScore, and a null playerScore needs it.
Every member must be there, once, and no other.

write always lays the file out the way the game does (object identifiers 1 to 4, the game's
own library name). A file written by another program, with other identifiers, names or
record kinds, therefore comes back holding the same values in the game's layout rather than
byte for byte as it was.

write reads at most 16 MiB of JSON and makes no save larger than the game reads (1 MiB).

Exit status: 0 done; 1 the file or the JSON is unusable (one line on standard error, and
nothing written); 2 bad usage.
)";

// Returns the exit status 1, so that a caller can report and leave in one statement. OneLine goes
// over the whole message, path included, and the closing newline is written after it.
int Fail(const std::string& path, const std::string& why) {
  std::fputs(game::OneLine("ankh-save: " + path + ": " + why).c_str(), stderr);
  std::fputc('\n', stderr);
  return 1;
}

int Show(const std::string& path) {
  const game::FileRead read = game::ReadRegularFile(path, kMaxFileBytes);
  if (read.status != game::FileRead::Status::Read) return Fail(path, read.problem);
  const std::vector<std::uint8_t>& bytes = read.bytes;
  const game::nrbf::Decoded decoded = game::nrbf::Read(bytes.data(), bytes.size());
  switch (decoded.status) {
    case game::nrbf::Status::Record: break;
    case game::nrbf::Status::Null: return Fail(path, "holds a null record");
    case game::nrbf::Status::OtherClass:
      return Fail(path, "not a GameDataManager" + (decoded.error.empty() ? "" : " (" + decoded.error + ")"));
    case game::nrbf::Status::Undecodable: return Fail(path, decoded.error.empty() ? "does not decode" : decoded.error);
  }
  const std::string json = ankh_save::ToJson(*decoded.record);
  if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0)
    return Fail(path, "cannot write to standard output");
  return 0;
}

int Write(const std::string& path) {
  std::string text;
  char chunk[8192];
  std::size_t n;
  while (text.size() <= kMaxInputBytes && (n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) text.append(chunk, n);
  if (std::ferror(stdin)) return Fail(path, "cannot read standard input");
  if (text.size() > kMaxInputBytes)
    return Fail(path,
                "standard input is larger than " + std::to_string(kMaxInputBytes) + " bytes, more than a save's JSON");

  std::string error;
  const auto record = ankh_save::FromJson(text, error);
  if (!record) return Fail(path, error);
  const std::vector<std::uint8_t> bytes = game::nrbf::Write(*record);
  if (bytes.size() > kMaxFileBytes)
    return Fail(path, "the save would be " + std::to_string(bytes.size()) + " bytes, larger than the " +
                          std::to_string(kMaxFileBytes) + " the game reads");
  // Only a regular file, a link to one or nothing is replaced: a device, a pipe, a socket or a
  // folder there is someone else's, and is left as it is.
  if (const auto what = game::InTheWay(path)) return Fail(path, *what + "; nothing written");
  game::SaveFile file(path);
  errno = 0;
  if (!file.Write(bytes.data(), bytes.size())) {
    const int error = errno;
    if (const auto what = game::InTheWay(path)) return Fail(path, *what + "; nothing written");
    return Fail(path, std::string("cannot be written") + (error ? std::string(": ") + std::strerror(error) : ""));
  }
  return 0;
}

// What is wrong with a command line that is neither show FILE nor write FILE, in a few words.
std::string UsageProblem(const std::vector<std::string>& args) {
  if (args.empty()) return "no command given (show or write)";
  const std::string& command = args[0];
  if (command != "show" && command != "write")
    return (command.rfind('-', 0) == 0 ? "unknown option " : "unknown command ") + command;
  if (args.size() == 1) return command + " needs the save FILE";
  if (args.size() > 2) return command + " takes one FILE, not also " + args[2];
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kHelp, stdout);
    return app::FinishStandardOutput("ankh-save", 0);
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::printf("ankh-save %s (build %s)\n", ANKH_VERSION, ANKH_BUILD_ID);
    return app::FinishStandardOutput("ankh-save", 0);
  }
  if (const std::string problem = UsageProblem(args); !problem.empty()) {
    // One line, as every other failure: the problem, then the usage.
    std::fputs(game::OneLine("ankh-save: " + problem + "; " + kUsage).c_str(), stderr);
    std::fputc('\n', stderr);
    return 2;
  }
  // Out of memory on a huge record, say: still the one-line error, not an abort.
  try {
    return args[0] == "show" ? Show(args[1]) : Write(args[1]);
  } catch (const std::exception& e) {
    return Fail(args[1], e.what());
  }
}
