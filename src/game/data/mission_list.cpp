// mission_list.cpp: the mission table, progress, the draw and the text form (mission_list.h).
// Depends on: mission_list.h, save_file.h (text lines).
#include "game/data/mission_list.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "game/data/save_file.h"

namespace game {
namespace {

constexpr const char* kHeader = "ankh-runner missions 1";

// In the kinds' order. Targets start within a first run or two and rise by about half each
// time; rewards rise more slowly than the targets, so later missions pay less per coin of work.
constexpr MissionRule kRules[kMissionKinds] = {
    {"Collect N coins in one run", MissionScope::Run, 40, 20, 60, 30},
    {"Roll under N gates", MissionScope::Always, 10, 6, 60, 30},
    {"Jump N walls", MissionScope::Always, 10, 6, 60, 30},
    {"Dodge N pillar rows", MissionScope::Always, 10, 6, 60, 30},
    {"Run N seconds in one run", MissionScope::Run, 30, 15, 60, 30},
    {"Pick up N ankh keys", MissionScope::Always, 1, 1, 80, 30},
    {"Play N runs", MissionScope::Always, 3, 2, 60, 30},
    {"Roll under N gates in one run", MissionScope::Run, 4, 2, 60, 30},
    {"Collect N coins in one session", MissionScope::Session, 150, 100, 60, 30},
    {"Score N in one run", MissionScope::Run, 60, 30, 60, 30},
    {"Pick up N scarabs", MissionScope::Always, 1, 1, 80, 30},
    {"Collect N coins", MissionScope::Always, 200, 150, 60, 30},
    {"Get past N rows in one run", MissionScope::Run, 15, 8, 60, 30},
    {"Carry on N times with a key", MissionScope::Always, 1, 1, 80, 30},
    {"Jump N walls in one run", MissionScope::Run, 4, 2, 60, 30},
    {"Pull in N coins with a scarab", MissionScope::Always, 20, 15, 80, 30},
};

std::int32_t Rise(std::int32_t base, std::int32_t step, std::int32_t level) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{base} + std::int64_t{step} * level,
                                                          std::numeric_limits<std::int32_t>::max()));
}

// The next state of the draw (xorshift32: never 0 from a state that is not 0).
std::uint32_t Step(std::uint32_t x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

// Whole decimal numbers only, as Encode writes them: no sign, no leading zero, no spaces,
// nothing after.
template <class T>
bool Number(const std::string& word, T& out) {
  if (word.empty() || word.size() > 10 || (word[0] == '0' && word.size() > 1)) return false;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  return error == std::errc() && end == word.data() + word.size() && word[0] != '-';
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t space = line.find(' ', at);
    words.push_back(line.substr(at, space == std::string::npos ? std::string::npos : space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  return words;
}

}  // namespace

const MissionRule& RuleOf(MissionKind kind) { return kRules[static_cast<std::size_t>(kind)]; }

std::int32_t Mission::Target() const { return Rise(RuleOf(kind).base, RuleOf(kind).step, level); }
std::int32_t Mission::Reward() const { return Rise(RuleOf(kind).reward, RuleOf(kind).rewardStep, level); }

std::string Mission::Text() const {
  std::string text = RuleOf(kind).text;
  const std::size_t n = text.find('N');
  if (n == std::string::npos) return text;
  text.replace(n, 1, std::to_string(Target()));
  // "Pick up 1 ankh key", "Carry on 1 time with a key": the counted word without its plural.
  if (Target() == 1) {
    // "ankh keys": the counted word is the first that ends in 's' after the number.
    std::size_t end = text.find(' ', n);
    for (std::size_t at = end + 1; end != std::string::npos && at < text.size(); at = end + 1) {
      end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      if (text[end - 1] == 's') {
        text.erase(end - 1, 1);
        break;
      }
    }
  }
  return text;
}

MissionList::MissionList(std::uint32_t seed) : draw_(seed ? seed : 1) {
  for (Mission& m : missions_) m.kind = MissionKind::Count;  // none yet: Draw skips nothing real
  for (Mission& m : missions_) m = Mission{Draw(), 0, 0};
}

MissionKind MissionList::Draw() {
  std::vector<MissionKind> free;
  for (std::size_t k = 0; k < kMissionKinds; ++k) {
    const auto kind = static_cast<MissionKind>(k);
    if (std::none_of(missions_.begin(), missions_.end(), [&](const Mission& m) { return m.kind == kind; }))
      free.push_back(kind);
  }
  draw_ = Step(draw_);
  return free[draw_ % free.size()];
}

std::vector<Mission> MissionList::Finish(std::size_t slot) {
  const Mission finished = missions_[slot];
  std::int32_t& level = levels_[static_cast<std::size_t>(finished.kind)];
  level = std::min(level + 1, kMaxLevel);
  done_ = done_ < std::numeric_limits<std::int32_t>::max() ? done_ + 1 : done_;
  const MissionKind next = Draw();  // the finished kind is still in its slot: never drawn again at once
  missions_[slot] = Mission{next, LevelOf(next), 0};
  return {finished};
}

std::vector<Mission> MissionList::Count(MissionKind kind, std::int32_t amount) {
  std::vector<Mission> finished;
  if (amount <= 0) return finished;
  for (std::size_t i = 0; i < kActive; ++i) {
    Mission& m = missions_[i];
    if (m.kind != kind) continue;
    m.progress = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{m.progress} + amount, m.Target()));
    if (m.progress >= m.Target())
      for (const Mission& f : Finish(i)) finished.push_back(f);
  }
  return finished;
}

std::vector<Mission> MissionList::Reach(MissionKind kind, std::int32_t value) {
  for (const Mission& m : missions_)
    if (m.kind == kind && value > m.progress) return Count(kind, value - m.progress);
  return {};
}

void MissionList::Restart(MissionScope scope) {
  for (Mission& m : missions_)
    if (RuleOf(m.kind).scope == scope) m.progress = 0;
}

std::string MissionList::Encode() const {
  // Plain strings, not a stream: on the page the stream library and its locales cost a tenth of
  // game.wasm.
  std::string text =
      std::string(kHeader) + "\ndone " + std::to_string(done_) + "\ndraw " + std::to_string(draw_) + "\nlevels";
  for (std::int32_t level : levels_) text += ' ' + std::to_string(level);
  text += '\n';
  for (const Mission& m : missions_)
    text += "mission " + std::to_string(static_cast<int>(m.kind)) + ' ' + std::to_string(m.level) + ' ' +
            std::to_string(m.progress) + '\n';
  return text;
}

std::optional<MissionList> MissionList::Decode(const std::string& text) {
  const std::vector<std::string> lines = TextLines(text);
  if (lines.size() != 4 + kActive || lines[0] != kHeader) return std::nullopt;
  MissionList list;
  auto field = [&](std::size_t line, const char* name, std::size_t count) -> std::vector<std::string> {
    std::vector<std::string> words = Words(lines[line]);
    if (words.size() != count + 1 || words[0] != name) return {};
    words.erase(words.begin());
    return words;
  };
  const std::vector<std::string> done = field(1, "done", 1), draw = field(2, "draw", 1),
                                 levels = field(3, "levels", kMissionKinds);
  if (done.empty() || draw.empty() || levels.empty()) return std::nullopt;
  if (!Number(done[0], list.done_) || !Number(draw[0], list.draw_) || list.draw_ == 0) return std::nullopt;
  for (std::size_t k = 0; k < kMissionKinds; ++k)
    if (!Number(levels[k], list.levels_[k]) || list.levels_[k] > kMaxLevel) return std::nullopt;
  for (std::size_t i = 0; i < kActive; ++i) {
    const std::vector<std::string> words = field(4 + i, "mission", 3);
    unsigned kind = 0;
    Mission& m = list.missions_[i];
    if (words.empty() || !Number(words[0], kind) || kind >= kMissionKinds || !Number(words[1], m.level) ||
        !Number(words[2], m.progress))
      return std::nullopt;
    m.kind = static_cast<MissionKind>(kind);
    if (m.level > kMaxLevel || m.progress >= m.Target()) return std::nullopt;
    for (std::size_t j = 0; j < i; ++j)
      if (list.missions_[j].kind == m.kind) return std::nullopt;
  }
  return list;
}

}  // namespace game
