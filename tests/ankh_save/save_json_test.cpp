// save_json_test.cpp: ankh-save's JSON conversion: records come back as the same save bytes
// (NaN payloads, -0, infinities, null and odd-length arrays), the text is stable and exact,
// and every malformed input is refused with a one-line reason.
// Depends on: app/ankh_save/save_json.h, game/data/nrbf.h, nlohmann-json, GoogleTest.
#include "app/ankh_save/save_json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/data/nrbf.h"

namespace {

using nlohmann::json;

// Copies the bytes instead of converting the value, so scores can be compared exactly: as floats a
// NaN is unequal even to itself, and -0 equals 0. Here -0.0f gives 0x80000000 and 0.0f gives 0.
std::uint32_t BitsOf(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// The way back from BitsOf: it lets a table row name a float by its pattern, including NaN
// payloads that have no plain literal.
float FloatOf(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// One record in table form. Rows name just the members they care about, and the rest keep the
// defaults below. Designated initialisers must follow the order of declaration, so moving a member
// here breaks the rows that use it.
struct RecordCase {
  const char* name;
  // The score's bit pattern, not its value: 0x3fc00000 stands for 1.5.
  std::uint32_t scoreBits = 0;
  // No value means a null array in the record, which is a different case from an empty vector; the
  // tests use both.
  std::optional<std::vector<bool>> players = std::nullopt, dances = std::nullopt;
  std::int32_t selectedPlayers = 0, coins = 0, keys = 0, selectedDances = 0;
  bool firstTime = false, fromMenu = false;
};

game::GameDataManager Build(const RecordCase& c) {
  game::GameDataManager r;
  r.SetIsGameStartedFromFirstTime(c.firstTime);
  r.SetIsGameStartedFromMenu(c.fromMenu);
  // Set only when the case has a value, so a null case relies on a new record starting with null
  // arrays. The vector is copied into a fresh shared_ptr, and the record shares nothing with the
  // table.
  if (c.players) r.SetPlayers(std::make_shared<std::vector<bool>>(*c.players));
  r.SetSelectedPlayers(c.selectedPlayers);
  r.SetCoinScore(c.coins);
  r.SetAnkhKeys(c.keys);
  r.SetPlayerScore(FloatOf(c.scoreBits));
  if (c.dances) r.SetDances(std::make_shared<std::vector<bool>>(*c.dances));
  r.SetSelectedDances(c.selectedDances);
  return r;
}

const std::vector<bool> kFirstStartPlayers = {true, true, false, false, false, false, false, false, false};
const std::vector<bool> kSixteenFalse(16, false);

game::GameDataManager FirstStart() {
  return Build({.name = "first start", .players = kFirstStartPlayers, .dances = kSixteenFalse});
}

// The save bytes are the whole record, so equal bytes mean every member came back.
void ExpectSameSave(const game::GameDataManager& a, const game::GameDataManager& b) {
  // Comparing written bytes also works for NaN scores, which a member-by-member == on floats would
  // report as different.
  EXPECT_EQ(game::nrbf::Write(a), game::nrbf::Write(b));
}

// Each case goes record, text, record, then text again. The save bytes show that nothing was lost
// on the way, and the second text shows that writing what was read changes nothing.
TEST(SaveJsonRoundTrip, RecordsComeBackAsTheSameSaveBytes) {
  // 33 is four full bytes and one bit over. The true entries are 0, 3, up to 30, a pattern that is
  // not its own mirror image, so a lost tail or a reversed order would show.
  std::vector<bool> odd(33);
  for (std::size_t i = 0; i < odd.size(); i += 3) odd[i] = true;
  const RecordCase cases[] = {
      {.name = "first start", .players = kFirstStartPlayers, .dances = kSixteenFalse},
      {.name = "both arrays null", .scoreBits = 0x3fc00000, .coins = 12},
      {.name = "empty and odd lengths", .players = std::vector<bool>{}, .dances = odd},
      {.name = "one-element arrays", .players = std::vector<bool>{true}, .dances = std::vector<bool>{false}},
      {.name = "integer extremes",
       .selectedPlayers = INT32_MIN,
       .coins = INT32_MAX,
       .keys = -1,
       .selectedDances = INT32_MIN + 1,
       .firstTime = true,
       .fromMenu = true},
      {.name = "quiet NaN with payload", .scoreBits = 0x7fc00123, .players = std::vector<bool>{}},
      {.name = "signalling NaN", .scoreBits = 0x7f800001},
      {.name = "negative NaN, all ones", .scoreBits = 0xffffffff},
      {.name = "+infinity", .scoreBits = 0x7f800000},
      {.name = "-infinity", .scoreBits = 0xff800000},
      {.name = "-0", .scoreBits = 0x80000000},
      {.name = "smallest subnormal", .scoreBits = 0x00000001},
      {.name = "largest float", .scoreBits = 0x7f7fffff},
      {.name = "lowest float", .scoreBits = 0xff7fffff},
      // Through a double these two round to the neighbouring float.
      {.name = "double-rounding trap", .scoreBits = 0x15ae43fd},
      {.name = "negative double-rounding trap", .scoreBits = 0x95ae43fd},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    const game::GameDataManager record = Build(c);
    const std::string text = ankh_save::ToJson(record);
    std::string error;
    const auto back = ankh_save::FromJson(text, error);
    // ASSERT, not EXPECT: the lines below dereference the result, so a refusal has to end the test
    // here.
    ASSERT_TRUE(back) << error << "\n" << text;
    ExpectSameSave(*back, record);
    EXPECT_EQ(ankh_save::ToJson(*back), text);
  }
}

// Without playerScoreBits the decimal alone must land on the same float, for any finite one.
// Of all finite floats, only the first two below come back wrong when their decimal is read
// through a double (checked once over every pattern); the rest are edges and a sample.
TEST(SaveJsonRoundTrip, DecimalAloneReadsBackAsTheSameFloat) {
  // The fixed seed gives the same sample on each run, so a failing pattern can be reproduced.
  std::mt19937 random(20240611);
  // After the first two come the edges: the smallest and the largest subnormal, the smallest
  // normal, the largest finite float, then 0.1f and 16777218, the next float after 2^24.
  std::vector<std::uint32_t> patterns = {0x15ae43fd, 0x95ae43fd, 0x00000001, 0x007fffff,
                                         0x00800000, 0x7f7fffff, 0x3dcccccd, 0x4b800001};
  while (patterns.size() < 20000) {
    const std::uint32_t bits = random();
    // An exponent of all ones is an infinity or a NaN. Those have no decimal and are written as
    // null, which is refused without its bits, so they are left out of the sample.
    if ((bits & 0x7f800000u) != 0x7f800000u) patterns.push_back(bits);
  }
  for (std::uint32_t bits : patterns) {
    std::string text = ankh_save::ToJson(Build({.name = "", .scoreBits = bits}));
    // Cuts the whole line, from its indent through its newline, which leaves valid JSON because
    // other members follow it. This relies on ToJson's layout of one member a line, indented by
    // two spaces; if the name is not found there, erase throws.
    const std::size_t line = text.find("  \"playerScoreBits\"");
    text.erase(line, text.find('\n', line) + 1 - line);
    std::string error;
    const auto back = ankh_save::FromJson(text, error);
    ASSERT_TRUE(back) << error << "\n" << text;
    // Compares bits so that the sign of a zero counts, and stops at the first mismatch instead of
    // reporting up to 20000 of them.
    ASSERT_EQ(BitsOf(back->GetPlayerScore()), bits) << ankh_save::ShortestDecimal(FloatOf(bits));
  }
}

// Pins the text to the character: the order of the members, the spacing, arrays on one line and
// the final newline. A deliberate change of format has to be made here too.
TEST(SaveJsonFormat, FirstStartRecordText) {
  EXPECT_EQ(ankh_save::ToJson(FirstStart()),
            "{\n"
            "  \"isGameStartedFromFirstTime\": false,\n"
            "  \"isGameStartedFromMenu\": false,\n"
            "  \"players\": [true, true, false, false, false, false, false, false, false],\n"
            "  \"selectedPlayers\": 0,\n"
            "  \"coinScore\": 0,\n"
            "  \"ankhKey\": 0,\n"
            "  \"playerScore\": 0,\n"
            "  \"playerScoreBits\": \"0x00000000\",\n"
            "  \"dances\": [false, false, false, false, false, false, false, false, false, false, "
            "false, false, false, false, false, false],\n"
            "  \"selectedDances\": 0\n"
            "}\n");
  // A negative quiet NaN with both arrays left null. The decimal can't express it, so playerScore
  // is null and the bits alone carry the value.
  const std::string nulls = ankh_save::ToJson(Build({.name = "", .scoreBits = 0xffc00000}));
  EXPECT_NE(nulls.find("\"players\": null,"), std::string::npos) << nulls;
  EXPECT_NE(nulls.find("\"playerScore\": null,\n  \"playerScoreBits\": \"0xffc00000\""), std::string::npos) << nulls;
}

TEST(SaveJsonFormat, ShortestDecimalAndBits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{1.5f, "1.5"},
               {0.1f, "0.1"},
               {-0.0f, "-0.0"},
               {0.0f, "0"},
               {100.0f, "100"},
               {1e20f, "1e+20"},
               {FLT_MAX, "3.4028235e+38"},
               {std::numeric_limits<float>::denorm_min(), "1e-45"},
               {16777216.0f, "16777216"},
               {-2.5e-10f, "-2.5e-10"}};
  // The shortest digits that still single out the float: 0.1f is really about 0.100000001, yet 0.1
  // is enough. Whole numbers get no fraction, but -0.0 does, since an integer zero has no sign to
  // keep.
  for (const auto& c : cases) EXPECT_EQ(ankh_save::ShortestDecimal(c.value), c.text);
  // Padded to eight lower-case digits, so 1 becomes 0x00000001.
  EXPECT_EQ(ankh_save::BitsHex(0x3fc00000), "0x3fc00000");
  EXPECT_EQ(ankh_save::BitsHex(1), "0x00000001");
  EXPECT_EQ(ankh_save::BitsHex(0xffffffff), "0xffffffff");
}

// The first-start record's JSON with some members replaced, added or taken out.
json Base() { return json::parse(ankh_save::ToJson(FirstStart())); }
// Replaces the member when the key exists and adds it otherwise, so the same helper makes wrong
// values and unknown names. The json type sorts its members by name, so the result is not in
// ToJson's order.
std::string With(const char* key, json value) {
  json doc = Base();
  doc[key] = std::move(value);
  return doc.dump();
}
// Splices the score in as raw text, because a json value would keep a parsed number and lose the
// spelling under test, and 1e400 could not be held at all. Strings must bring their own quotes, as
// in "\"0x0\"".
std::string WithScore(const std::string& score, std::optional<std::string> bits) {
  json doc = Base();
  // Both go first, or the spliced members would be in the object twice, which is an error of its
  // own.
  doc.erase("playerScore");
  doc.erase("playerScoreBits");
  std::string text = doc.dump();
  text.pop_back();  // the closing brace
  // The leading comma is right because the other members are still in front of it.
  text += ",\"playerScore\":" + score;
  // Without a value the member is absent, not null.
  if (bits) text += ",\"playerScoreBits\":" + *bits;
  return text + "}";
}
std::string Without(std::initializer_list<const char*> keys) {
  json doc = Base();
  for (const char* key : keys) doc.erase(key);
  return doc.dump();
}

// Hand-written scores that must be accepted. Tiny values round to a zero that keeps its sign, and
// 18446744073709551615 rounds up to 2^64, 0x5f800000. The bits may have fewer than eight digits or
// upper-case ones, and with a null score they alone decide between infinity and NaN.
TEST(SaveJsonRead, ScoreSpellings) {
  const struct {
    const char* score;
    std::optional<std::string> bits;
    std::uint32_t expect;
  } cases[] = {
      {"100", std::nullopt, 0x42c80000},
      {"-0.0", std::nullopt, 0x80000000},
      {"0", "\"0x0\"", 0x00000000},
      {"1e-50", std::nullopt, 0x00000000},
      {"-1e-50", std::nullopt, 0x80000000},
      {"1e-45", std::nullopt, 0x00000001},
      {"3.4028235677973366e38", std::nullopt, 0x7f7fffff},  // above the largest, rounds to it
      {"18446744073709551615", std::nullopt, 0x5f800000},
      {"-9223372036854775808", std::nullopt, 0xdf000000},
      {"7.038531e-26", std::nullopt, 0x15ae43fd},
      {"1.5", "\"0x3fc00000\"", 0x3fc00000},
      {"null", "\"0x7F800000\"", 0x7f800000},
      {"null", "\"0xffc00001\"", 0xffc00001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    std::string error;
    const auto record = ankh_save::FromJson(WithScore(c.score, c.bits), error);
    ASSERT_TRUE(record) << error;
    // By bits, since the table holds a NaN and a negative zero.
    EXPECT_EQ(BitsOf(record->GetPlayerScore()), c.expect);
  }
}

// Most rows spoil one thing in an otherwise good record, so the reason can be tied to it. For
// "bits one off", 1.5 is 0x3fc00000 and the given bits end in 1, so the two disagree.
TEST(SaveJsonRead, RefusesWithOneLineReason) {
  const std::string base = Base().dump();
  std::string twice = base;
  // Inserted as text just after the opening brace, because a json object can't hold one key twice.
  twice.insert(1, "\"coinScore\":5,");
  const struct {
    const char* name;
    std::string text;
    // A fragment that the reason must contain, not the whole of it, so the wording around it may
    // change.
    const char* expect;
  } cases[] = {
      {"not JSON", "{", "not JSON: "},
      {"empty input", "", "not JSON: "},
      {"text after the object", base + " x", "not JSON: "},
      {"not an object", "[]", "not an object"},
      {"one member missing", Without({"coinScore"}), "missing member coinScore"},
      {"two members missing", Without({"players", "dances"}), "missing members players, dances"},
      {"unknown member", With("coins", 1), "unknown member \"coins\""},
      {"missing and unknown", Without({"ankhKey"}).insert(1, "\"ankhkey\":1,"),
       "missing member ankhKey; unknown member \"ankhkey\""},
      {"unknown name with a newline", With("a\nb", 1), "unknown member \"a\\nb\""},
      {"member given twice", twice, "\"coinScore\" is given more than once"},
      {"flag as a number", With("isGameStartedFromMenu", 1), "isGameStartedFromMenu is not true or false"},
      {"flag as null", With("isGameStartedFromFirstTime", nullptr), "isGameStartedFromFirstTime is not true"},
      {"integer with a fraction", With("coinScore", 1.5), "coinScore is not an integer"},
      {"integer as a string", With("ankhKey", "3"), "ankhKey is not an integer"},
      {"integer as null", With("selectedDances", nullptr), "selectedDances is not an integer"},
      {"integer above 32 bits", With("selectedPlayers", 2147483648LL), "selectedPlayers does not fit in 32 bits"},
      {"integer below 32 bits", With("coinScore", -2147483649LL), "coinScore does not fit in 32 bits"},
      {"huge unsigned integer", With("coinScore", 18446744073709551615ULL), "coinScore does not fit"},
      {"array as a number", With("players", 5), "players is neither an array nor null"},
      {"array as an object", With("dances", json::object()), "dances is neither an array nor null"},
      {"array with a number", With("dances", json::array({true, 0})), "dances[1] is not true or false"},
      {"array with a null", With("players", json::array({nullptr})), "players[0] is not true or false"},
      {"score as a string", WithScore("\"1.5\"", std::nullopt), "playerScore is neither a number nor null"},
      {"score beyond a float", WithScore("1e39", std::nullopt), "playerScore is beyond a float's range"},
      {"score beyond a double", WithScore("1e400", std::nullopt), "not JSON: "},
      {"null score without bits", WithScore("null", std::nullopt), "needs playerScoreBits"},
      {"bits one off", WithScore("1.5", "\"0x3fc00001\""), "disagree: playerScore is 0x3fc00000"},
      {"0 against -0 bits", WithScore("0", "\"0x80000000\""), "disagree"},
      {"number against NaN bits", WithScore("1.5", "\"0x7fc00000\""), "disagree"},
      {"null against finite bits", WithScore("null", "\"0x3fc00000\""), "disagree: null is for a NaN"},
      {"bits without 0x", WithScore("1.5", "\"3fc00000\""), "playerScoreBits is not a string like"},
      {"bits with no digits", WithScore("1.5", "\"0x\""), "playerScoreBits is not"},
      {"bits too long", WithScore("1.5", "\"0x03fc00000\""), "playerScoreBits is not"},
      {"bits not hex", WithScore("1.5", "\"0x3fc0000g\""), "playerScoreBits is not"},
      {"bits signed", WithScore("1.5", "\"0x-1\""), "playerScoreBits is not"},
      {"bits as a number", WithScore("1.5", "1069547520"), "playerScoreBits is not"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto record = ankh_save::FromJson(c.text, error);
    // EXPECT lets the remaining rows run after a failure; nothing below needs the record.
    EXPECT_FALSE(record) << c.text;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    // Matters most where input is quoted back: the name with a newline in it must come out
    // escaped, as a\nb, or the reason would break over two lines.
    EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos) << error;
  }
}

}  // namespace
