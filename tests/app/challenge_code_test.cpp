// challenge_code_test.cpp: a challenge's code reads back as the challenge it was made from, and
// a code too long, not a code, cut short, damaged, made up, out of range or from another build
// is refused with one line saying which.
// Depends on: app/challenge_code.h.
#include <gtest/gtest.h>

#include <string>

#include "app/challenge_code.h"

namespace apptest {
namespace {

using Way = app::ChallengeMove::Way;

app::Challenge TwoMinutes() {
  // A swipe about every 0.6 s over two minutes at 60 frames a second: a busy player's run.
  app::Challenge c{20270103, 118, 7200, {}};
  for (std::uint32_t f = 30; f < 7200; f += 37) c.moves.push_back({f, static_cast<Way>(f % 4)});
  return c;
}

TEST(ChallengeCode, ReadsBackAsTheChallengeItWasMadeFrom) {
  for (const app::Challenge& c :
       {app::Challenge{},
        app::Challenge{~0ull, 0xffffffffu, app::kMaxChallengeFrame, {{app::kMaxChallengeFrame, Way::Down}}},
        TwoMinutes()}) {
    const auto code = app::EncodeChallenge(c, "b1");
    ASSERT_TRUE(code);
    const app::DecodedChallenge d = app::DecodeChallenge(*code, "b1");
    ASSERT_TRUE(d.challenge) << d.error;
    EXPECT_EQ(*d.challenge, c);
  }
  EXPECT_LT(app::EncodeChallenge(TwoMinutes(), "b1")->size(), 600u);
}

TEST(ChallengeCode, WritesOnlyWhatACodeCarries) {
  app::Challenge tooMany = TwoMinutes();
  tooMany.moves.resize(app::kMaxChallengeMoves + 1);
  app::Challenge backwards{1, 1, 20, {{10, Way::Up}, {9, Way::Up}}};
  app::Challenge afterItsEnd{1, 1, 20, {{21, Way::Up}}};
  app::Challenge tooLong{1, 1, app::kMaxChallengeFrame + 1, {}};
  for (const app::Challenge& c : {tooMany, backwards, afterItsEnd, tooLong})
    EXPECT_FALSE(app::EncodeChallenge(c, "b1"));
}

TEST(ChallengeCode, RefusesWhatIsNotThisBuildsChallengeWithOneLine) {
  const std::string good = *app::EncodeChallenge(TwoMinutes(), "b1");
  std::string flipped = good;
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  // A challenge whose move count says more than the code holds, checksum and all.
  const std::string noMoves = *app::EncodeChallenge(app::Challenge{5, 5, 5, {}}, "b1");
  struct Case {
    std::string code;
    const char* build;
    const char* says;
  };
  const Case cases[] = {
      {std::string(app::kMaxCodeChars + 1, 'A'), "b1", "longer than"},
      {std::string(100000000, 'A'), "b1", "longer than"},  // read no further than its limit
      {"", "b1", "empty"},
      {good.substr(0, 10) + "=" + good.substr(10), "b1", "characters"},
      {good.substr(0, 20) + " " + good.substr(20), "b1", "characters"},
      {"AAAA", "b1", "cut short"},
      {good.substr(0, good.size() - 3), "b1", "damaged or made up"},
      {flipped, "b1", "damaged or made up"},
      {std::string(400, 'x'), "b1", "damaged or made up"},
      {good + "A", "b1", "damaged or made up"},
      {good, "b2", "another build"},
      {noMoves, "b2", "another build"},
  };
  for (const Case& c : cases) {
    const app::DecodedChallenge d = app::DecodeChallenge(c.code, c.build);
    EXPECT_FALSE(d.challenge) << c.code.substr(0, 40);
    EXPECT_NE(d.error.find(c.says), std::string::npos) << d.error;
    EXPECT_EQ(d.error.find('\n'), std::string::npos);
    EXPECT_EQ(d.error.rfind("cannot open the challenge: ", 0), 0u) << d.error;
  }
}

}  // namespace
}  // namespace apptest
