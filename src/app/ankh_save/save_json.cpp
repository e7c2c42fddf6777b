// save_json.cpp: the record as JSON text and back, strictly: every member named once, each of
// its own type, 32-bit integers, and a score whose decimal and bit pattern agree.
// Depends on: save_json.h, nlohmann-json.
#include "app/ankh_save/save_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <vector>

namespace ankh_save {
namespace {

using nlohmann::json;

// Writes a game record as hand-laid JSON and reads it back, refusing the text at the first check
// it fails. Reading goes over the text twice: a parsed tree supplies the values, and a scan
// supplies what the tree drops, repeated names and the score's own digits. The set of names is
// checked next, because the typed readers that follow look members up on the assumption that they
// exist. Values land in locals and reach the record only once every one has passed, so a caller
// gets a whole record or a reason.
constexpr const auto& kMembers = game::GameDataManager::kMemberNames;
constexpr const char* kBitsMember = "playerScoreBits";

std::uint32_t BitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatOf(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// An exponent field of all ones marks an infinity or a NaN. For 1.5, 0x3fc00000 masks to
// 0x3f800000, so it counts as finite.
bool IsNonFinite(std::uint32_t bits) { return (bits & 0x7f800000u) == 0x7f800000u; }

// A name as JSON writes it: quoted, escaped and ASCII, so any name stays on one line.
std::string Quoted(const std::string& name) { return json(name).dump(-1, ' ', true, json::error_handler_t::replace); }

// A null array and an empty one stay distinct, "null" against "[]", and Members::Array reads them
// back as such.
void AppendArray(std::string& out, const game::BoolArray& array) {
  if (!array) {
    out += "null";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < array->size(); ++i) {
    if (i) out += ", ";
    out += (*array)[i] ? "true" : "false";
  }
  out += ']';
}

// What the parsed tree loses: a member given twice (the tree keeps the last), and the score's
// text, which must be rounded to a float once: through a double first, a few decimals land on
// the neighbouring float.
class TopLevelScan : public nlohmann::json_sax<json> {
 public:
  std::string duplicate;
  std::optional<std::string> scoreText;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  // The parser passes the number's source text here along with its double. Plain integers that fit
  // 64 bits go to the two integer callbacks instead, so scoreText stays empty for a score written
  // as 3.
  bool number_float(number_float_t, const string_t& text) override {
    if (depth_ == 1 && key_ == "playerScore") scoreText = text;
    return true;
  }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    // Arrays count towards the depth as well as objects, so 1 means directly inside the outermost
    // object. Names repeated deeper down are not looked at.
    if (depth_ != 1) return true;
    if (!seen_.insert(name).second && duplicate.empty()) duplicate = name;
    // Kept until the next top-level name, even while nested values go by, which is why
    // number_float tests the depth as well as the name.
    key_ = name;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

 private:
  int depth_ = 0;
  std::string key_;
  std::set<std::string> seen_;
};

std::string NameList(const char* one, const std::vector<std::string>& names) {
  std::string out = std::string(one) + (names.size() > 1 ? "s " : " ");
  for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
  return out;
}

// The members of `doc`, an object holding exactly the expected names; each check stops at the
// first fault and leaves its reason in `error`.
class Members {
 public:
  // Both arguments are held by reference and must outlive this object.
  Members(const json& doc, std::string& error) : doc_(doc), error_(error) {}

  bool Bool(const char* name, bool& out) {
    // at() throws on an absent name, so FromJson has to finish its check for missing members
    // before calling any reader here.
    const json& v = doc_.at(name);
    if (!v.is_boolean()) return Fail(std::string(name) + " is not true or false");
    out = v.get<bool>();
    return true;
  }

  bool Int(const char* name, std::int32_t& out) {
    const json& v = doc_.at(name);
    // True for signed and unsigned storage alike, but not for 3.0, which the parser stores as a
    // float.
    if (!v.is_number_integer()) return Fail(std::string(name) + " is not an integer");
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, and one above the signed 64-bit range
    // would turn negative if read as signed, so each kind is compared in its own type. 2147483648
    // is refused, -2147483648 accepted.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t{kMax}
                                             : v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
    if (!fits)
      return Fail(std::string(name) + " does not fit in 32 bits (" + std::to_string(kMin) + " to " +
                  std::to_string(kMax) + ")");
    out = static_cast<std::int32_t>(v.get<std::int64_t>());
    return true;
  }

  bool Array(const char* name, game::BoolArray& out) {
    const json& v = doc_.at(name);
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_array()) return Fail(std::string(name) + " is neither an array nor null");
    if (v.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return Fail(std::string(name) + " is too long");
    // Replaced before the elements are checked, so a failure part way leaves `out` partly filled;
    // the caller must drop it.
    out = game::MakeBoolArray(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_boolean()) return Fail(std::string(name) + "[" + std::to_string(i) + "] is not true or false");
      (*out)[i] = v[i].get<bool>();
    }
    return true;
  }

  // The score from "playerScore" (its text, when it was written with a fraction or exponent)
  // and "playerScoreBits", which must agree when both are there.
  bool Score(const std::optional<std::string>& text, float& out) {
    // Stays empty when playerScore is null, which leaves the bits as the only source.
    std::optional<std::uint32_t> fromValue;
    const json& v = doc_.at("playerScore");
    if (v.is_number_float() && text) {
      float f = 0.0f;
      const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), f);
      // The double tells the two cases apart: 1e39 is above 1 and fails, while -1e-60 is tiny and
      // becomes -0.0, its sign kept.
      if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it rounds to zero or past the largest float.
        if (std::fabs(v.get<double>()) > 1.0) return Fail("playerScore is beyond a float's range");
        f = std::signbit(v.get<double>()) ? -0.0f : 0.0f;
      } else if (ec != std::errc() || end != text->data() + text->size()) {
        return Fail("playerScore is not a number");
      }
      fromValue = BitsOf(f);
    } else if (v.is_number_unsigned()) {
      // Integers also round once, straight to float: 16777217 lies halfway between two floats and
      // becomes 16777216, bits 0x4b800000.
      fromValue = BitsOf(static_cast<float>(v.get<std::uint64_t>()));
    } else if (v.is_number_integer()) {
      fromValue = BitsOf(static_cast<float>(v.get<std::int64_t>()));
    } else if (!v.is_null()) {
      return Fail("playerScore is neither a number nor null");
    }

    // The bits may be left out, as FromJson does not count them among the missing members. A
    // finite playerScore is then enough by itself.
    const auto given = doc_.find(kBitsMember);
    if (given == doc_.end()) {
      if (!fromValue) return Fail("playerScore is null: a NaN or an infinity needs playerScoreBits");
      out = FloatOf(*fromValue);
      return true;
    }
    std::uint32_t bits = 0;
    if (!ParseBits(*given, bits)) return Fail(std::string(kBitsMember) + " is not a string like \"0x3fc00000\"");
    // Compared as bits, not as floats, so 0.0 against "0x80000000" (-0.0) is a disagreement,
    // though the two floats compare equal.
    if (fromValue && *fromValue != bits)
      return Fail("playerScore and playerScoreBits disagree: playerScore is " + BitsHex(*fromValue));
    if (!fromValue && !IsNonFinite(bits))
      return Fail("playerScore and playerScoreBits disagree: null is for a NaN or an infinity, " + BitsHex(bits) +
                  " is " + ShortestDecimal(FloatOf(bits)));
    // Taken from the bits so that a NaN keeps its exact pattern.
    out = FloatOf(bits);
    return true;
  }

 private:
  static bool ParseBits(const json& v, std::uint32_t& bits) {
    if (!v.is_string()) return false;
    const std::string& s = v.get_ref<const std::string&>();
    // Allows "0x" and one to eight digits, so the value cannot overflow 32 bits; "0x1" is accepted
    // and means 1.
    if (s.size() < 3 || s.size() > 10 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
    const auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), bits, 16);
    // Reading must reach the end of the string, otherwise "0x3fg" would pass as 0x3f.
    return ec == std::errc() && end == s.data() + s.size();
  }

  // Returns false so that a check can record its reason and give up in one statement.
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  const json& doc_;
  std::string& error_;
};

}  // namespace

std::string ShortestDecimal(float value) {
  char buffer[48];
  // A whole value comes out without a fraction, 3.0f as "3", and so returns through the integer
  // branches of Members::Score.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (text == "-0") text = "-0.0";  // as a JSON integer it would read back as +0
  return text;
}

std::string BitsHex(std::uint32_t bits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<unsigned>(bits));
  return buffer;
}

std::string ToJson(const game::GameDataManager& record) {
  const auto flag = [](bool b) { return b ? "true" : "false"; };
  const float score = record.GetPlayerScore();
  std::string out = "{\n";
  out += std::string("  \"isGameStartedFromFirstTime\": ") + flag(record.GetIsGameStartedFromFirstTime()) + ",\n";
  out += std::string("  \"isGameStartedFromMenu\": ") + flag(record.GetIsGameStartedFromMenu()) + ",\n";
  out += "  \"players\": ";
  AppendArray(out, record.GetPlayers());
  out += ",\n";
  out += "  \"selectedPlayers\": " + std::to_string(record.GetSelectedPlayers()) + ",\n";
  out += "  \"coinScore\": " + std::to_string(record.GetCoinScore()) + ",\n";
  out += "  \"ankhKey\": " + std::to_string(record.GetAnkhKeys()) + ",\n";
  // JSON has no way to write a NaN or an infinity, so the value becomes null and the bits on the
  // next line carry it.
  out += "  \"playerScore\": " + (std::isfinite(score) ? ShortestDecimal(score) : "null") + ",\n";
  // Written for finite scores too. Anyone editing playerScore by hand must change this member to
  // match or remove it, or FromJson refuses the text.
  out += "  \"playerScoreBits\": \"" + BitsHex(BitsOf(score)) + "\",\n";
  out += "  \"dances\": ";
  AppendArray(out, record.GetDances());
  out += ",\n";
  out += "  \"selectedDances\": " + std::to_string(record.GetSelectedDances()) + "\n";
  out += "}\n";
  return out;
}

std::optional<game::GameDataManager> FromJson(std::string_view text, std::string& error) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " tag.
    std::string why = e.what();
    if (const auto tag = why.find("] "); !why.empty() && why[0] == '[' && tag != std::string::npos)
      why.erase(0, tag + 2);
    error = "not JSON: " + why;
    return std::nullopt;
  }
  // The name checks and lookups below need an object; a bare array or number is valid JSON and
  // gets this far.
  if (!doc.is_object()) {
    error = "the JSON is not an object";
    return std::nullopt;
  }
  TopLevelScan scan;
  json::sax_parse(text, &scan);
  // Must come before the values are read: with no repeats, scoreText is sure to belong to the same
  // playerScore that the tree holds.
  if (!scan.duplicate.empty()) {
    error = "member " + Quoted(scan.duplicate) + " is given more than once";
    return std::nullopt;
  }

  // Names are gathered in full before failing, so one message covers them all: a misspelt member
  // gives both halves, as in: missing member dances; unknown member "dance".
  std::vector<std::string> missing, unknown;
  for (std::string_view name : kMembers)
    if (!doc.contains(name)) missing.emplace_back(name);
  for (const auto& [name, value] : doc.items()) {
    bool known = name == kBitsMember;
    for (std::string_view member : kMembers) known = known || name == member;
    if (!known) unknown.push_back(Quoted(name));
  }
  if (!missing.empty() || !unknown.empty()) {
    // The unknown part is appended and tests for emptiness, so text left by the caller must go
    // first.
    error.clear();
    if (!missing.empty()) error = NameList("missing member", missing);
    if (!unknown.empty()) error += (error.empty() ? "" : "; ") + NameList("unknown member", unknown);
    return std::nullopt;
  }

  game::GameDataManager record;
  Members m(doc, error);
  bool firstTime = false, fromMenu = false;
  game::BoolArray players, dances;
  std::int32_t selectedPlayers = 0, coins = 0, keys = 0, selectedDances = 0;
  float score = 0.0f;
  // The || chain stops at the first reader that fails, so `error` holds that reader's reason.
  if (!m.Bool("isGameStartedFromFirstTime", firstTime) || !m.Bool("isGameStartedFromMenu", fromMenu) ||
      !m.Array("players", players) || !m.Int("selectedPlayers", selectedPlayers) || !m.Int("coinScore", coins) ||
      !m.Int("ankhKey", keys) || !m.Score(scan.scoreText, score) || !m.Array("dances", dances) ||
      !m.Int("selectedDances", selectedDances))
    return std::nullopt;
  record.SetIsGameStartedFromFirstTime(firstTime);
  record.SetIsGameStartedFromMenu(fromMenu);
  record.SetPlayers(std::move(players));
  record.SetSelectedPlayers(selectedPlayers);
  record.SetCoinScore(coins);
  record.SetAnkhKeys(keys);
  record.SetPlayerScore(score);
  record.SetDances(std::move(dances));
  record.SetSelectedDances(selectedDances);
  // Clears any reason left from an earlier call.
  error.clear();
  return record;
}

}  // namespace ankh_save
