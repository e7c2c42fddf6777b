// tuning.h: every number the two levels are built from, in one place, each with the reason for
// its value. The run's shape follows from a few facts of the components: the runner runs at
// 3.5 units per second and at 4.3 once the score passes 100 (about 50 s in), a jump lasts
// about 1.4 s and rises about 3.6 units (a jump in mid-air starts another from there),
// pillars move 0.7 / 0.6 units per second, the track manager lays pieces 186.3 apart and
// recycles them 200 apart, and the gold spawner moves its z on by 0.6 per spawn point per
// placement.
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace content::tuning {

// --- the runner -----------------------------------------------------------------------------

// The lanes' centres: the runner's default lane distance of 2.5 either side of the middle.
inline constexpr float kLaneX[3] = {-2.5f, 0.0f, 2.5f};

// A person-sized capsule: 1.8 tall fits under nothing in the game and rolls to 0.9.
inline constexpr float kRunnerHeight = 1.8f;
// Narrow enough that two neighbouring lanes (2.5 apart) never both touch it.
inline constexpr float kRunnerRadius = 0.4f;
// The body's defaults: small steps are climbed, and the skin keeps it off the floor's face.
inline constexpr float kRunnerStepOffset = 0.3f;
inline constexpr float kRunnerSkinWidth = 0.08f;
// Starts a hair above the floor so its first move lands it, rather than starting inside it.
inline constexpr float kRunnerStartHeight = 0.1f;
// The starting top speed the continue also restores; the controller raises it to 4.3 later.
inline constexpr float kRunnerMaxSpeed = 3.5f;
// Applied twice a frame, so 4 units/s^2: full speed in under a second, a visible start.
inline constexpr float kRunnerAcceleration = 2.0f;

// --- the mummy ------------------------------------------------------------------------------

// Just behind the runner's start, so it is on screen at once.
inline constexpr float kMummyStartZ = -3.0f;
// Slower than the runner's slowest top speed: it looms but never catches a runner that runs.
inline constexpr float kMummyMaxSpeed = 3.2f;
// Slower to start than the runner, so the gap opens from the first second.
inline constexpr float kMummyAcceleration = 1.5f;
inline constexpr float kMummyHeight = 1.9f;
inline constexpr float kMummyRadius = 0.4f;

// --- the track ------------------------------------------------------------------------------

// Pieces are laid 186.3 apart and recycled 200 apart; 240 overlaps both, so there is never a
// hole between neighbours, from the start-up layout to the recycle line.
inline constexpr float kFloorLength = 240.0f;
// The floor reaches this far behind a piece's origin, so the runner starts well on piece one.
inline constexpr float kFloorBehind = 20.0f;
// Three lanes 2.5 apart and the runner's radius with room to spare.
inline constexpr float kFloorWidth = 9.0f;
inline constexpr float kFloorThickness = 1.0f;
// The recycle volume (and the checkpoint) stands over the whole floor and far above it, so the
// runner leaves it only at the floor's end and the piece moves on 1.5 s later, when the runner
// is well onto the next piece. A body that leaves through the top counts as leaving too, and
// jumps stack in mid-air: two of them rise over 7, where a volume 4 tall had the piece recycled
// from under the runner. However fast it jumps, the runner rises about 10 units a second at most
// (the jump speed), so this top is out of reach of
// a quarter of an hour of unbroken jumping, and still leaves the box's floor-level faces exact
// to a thousandth.
inline constexpr float kRecycleVolumeHeight = 10000.0f;
// Three pieces cover 0 to 593 at start-up; the recycle line then starts at 600.
inline constexpr int kTrackPieceCount = 3;
inline constexpr std::int32_t kRecycleLineStart = 0;
// The checkpoint sits early on each piece: passing it clears the scenery behind.
inline constexpr float kCheckpointZ = 10.0f;
// Tunnels: long enough to be noticed at 4 units per second, tall enough to run and jump in.
inline constexpr float kTunnelLength = 24.0f;
inline constexpr float kTunnelHeight = 6.0f;
inline constexpr float kTunnelZ = 90.0f;

// --- scenery --------------------------------------------------------------------------------

// The scenery spawner shows a strip every few seconds while one is free; strips are 153.4
// long (the spawner's spacing), so three of them keep 460 units of the way dressed.
inline constexpr std::int32_t kSceneryPoolSize = 3;
inline constexpr float kScenerySpawnFirst = 0.5f;
inline constexpr float kScenerySpawnEvery = 2.0f;
inline constexpr float kSceneryStripLength = 153.4f;
// Well clear of the lanes and the runner's swings.
inline constexpr float kSceneryOffsetX = 8.0f;
// Far off and slow, so the backdrop reads as distant.
inline constexpr float kBackdropDistance = 300.0f;
inline constexpr float kBackdropHeight = 40.0f;
inline constexpr float kBackdropSpeed = 0.5f;
// Half of it is the loop length: the dunes scroll 200 units and start over.
inline constexpr float kBackdropLoopBox = 400.0f;

// --- gold -----------------------------------------------------------------------------------

// Nine spawn points (each lane three times, so lanes are equally likely) move z on by
// 9 x 0.6 = 5.4 per placement, a group's length plus a gap.
inline constexpr int kGoldPointsPerLane = 3;
// 5.4 units every 1.25 s is 4.32 units per second: just above the runner's top speed of 4.3,
// so placements never fall behind the runner; the lead this leaves creeps on, about 20 units an
// hour, and the spawner holds it within ObjectsManager::kMaxLead of the runner.
inline constexpr float kGoldSpawnEvery = 1.25f;
// The first group lands 24.8 units ahead (20 + 8 x 0.6), about 6 s of running: in sight in
// time, and the first coins reach the runner within ten seconds.
inline constexpr float kGoldFirstSpawn = 1.0f;
inline constexpr float kGoldStartZ = 20.0f;
// Groups in play: about 25 s of lead at one placement per 1.2 s after minutes of running,
// plus room for groups that the repeating Appear shows again where they last stood. Those are
// shown again only while they still lie ahead of the runner (GoldGroup::Appear), so none is
// left out behind it for good.
inline constexpr std::int32_t kGoldPoolSize = 40;
// Wide enough to reach every lane from a group placed in either outer lane (2.5 + 2.5 + room).
inline constexpr float kGroupSlabWidth = 13.0f;
// As tall as the track's recycle volumes, for the same reason: a jump over a slab 3 tall left
// the group out behind the runner, out of the pool for good, and jumps are one of the three
// moves. A trigger pairs with no other trigger, so the height costs nothing.
inline constexpr float kGroupSlabHeight = kRecycleVolumeHeight;
// Coins float at the runner's middle, 0.45 apart: eleven in 4.5 units, inside the 5.4 spacing,
// so a runner that keeps to the gold takes about nine coins a second at top speed, and a player
// who takes a third of them buys the cheapest character (10,000) in under forty minutes of play.
inline constexpr float kCoinHeight = 0.9f;
inline constexpr float kCoinSpacing = 0.45f;
inline constexpr float kCoinRadius = 0.35f;
inline constexpr int kCoinsPerLine = 11;
// The arc's top coin is reachable only in a jump (it rises 3.6).
inline constexpr float kArcTop = 2.6f;
// Gold under a beam lies in the rolled body (0.08 to 0.98), from this far before it to as far
// after: the stretch a roll covers.
inline constexpr float kCoinUnderBeam = 0.5f;
inline constexpr float kCoinsUnderBeamReach = 2.0f;
// One group in six ends in an ankh key, and the course leaves the key on one placement in
// twenty of those: a key every two minutes or so along the way, and a player takes few of
// them. A key is a second chance, not the rule: with a key on every ankh group's placement a
// player met one every eight seconds and never had to start again.
inline constexpr float kAnkhKeptChance = 0.05f;
// Degrees per second: a slow, readable spin.
inline constexpr float kAnkhSpin = 90.0f;

// --- obstacles ------------------------------------------------------------------------------

// The body's real heights: it stands with its feet a skin (0.08) above the floor, 1.8 tall, and
// a roll halves it to 0.9 about the same feet. A jump's feet follow 10 t - 7 t^2: 1.43 s in the
// air, 3.57 at the top, and at the top speed of 4.3 a jump covers 6.1 units of track.
inline constexpr float kRunnerFeet = kRunnerSkinWidth;
inline constexpr float kRunnerRolledTop = kRunnerFeet + kRunnerHeight * 0.5f;
inline constexpr float kJumpSeconds = 1.43f;
inline constexpr float kJumpApex = 3.57f;
inline constexpr float kTopSpeed = 4.3f;

// Every obstacle volume starts a little above the floor: it still meets the runner's feet, but
// not the floor's top, so no obstacle costs a contact test against the ground it stands on.
inline constexpr float kObstacleLift = 0.05f;

// Pillars: one per pillar row, shuttling over the middle lane and one side lane, so the other
// side lane is free at that row for as long as it shuttles. Twice as tall as a jump's feet rise
// (3.57), so no single jump clears one. Jumps stack in mid-air: a second one started at the top
// of the first lifts the feet just past 7 for a quarter of a second, which a frame-exact pair
// can use to pass, and three clear any height at all. A taller pillar would stop no stack of
// jumps and hide more of the way, so pillars stay 7 tall: they are dodged sideways, and a
// stack of jumps that stays aloft ends at the next gateway (below).
inline constexpr float kPillarHeight = 7.0f;
// A pillar at a lane centre reaches 0.5 either side; with the runner's 0.4 it never touches a
// runner two lanes off.
inline constexpr float kPillarWidth = 1.0f;
// The obstacles manager places this many pillars once; the course moves them on from row to
// row. Rows in play span kCourseBehind + kCourseHorizon = 110 units, rows are at least 5.4 apart:
// at most 21 pillar rows at once.
inline constexpr int kPillarCopies = 24;
// Where the manager places them before the course takes them up: far behind the start.
inline constexpr float kPillarParkZ = -500.0f;

// Barriers: a low wall across one lane, jumped. Its top is well below the feet of a jump over
// it: the feet are above 1 from 0.11 s to 1.32 s into the jump, so a jump started from 1.0 to 3.9
// units before its middle passes at 3.5 units a second, from 1.1 to 5.0 at 4.3 (the crossing,
// wall and body, is 1.3 units); standing feet (0.08) are inside it.
inline constexpr float kBarrierHeight = 1.0f;
inline constexpr float kBarrierDepth = 0.5f;
// Beams: the lintel of a low gate over one lane, rolled under. Its volume starts 0.27 over the
// rolled body's top and 0.63 under the standing one's, and rises higher than a jump's feet
// (3.57): a lintel a jump could clear would be jumped, its window being wider than a roll's.
// Thin along the way, so the half second of a roll covers the crossing (body and lintel, 1.15
// units) with a fifth of a second to spare at 3.5 units a second and a quarter at 4.3.
inline constexpr float kBeamBottom = 1.25f;
inline constexpr float kBeamTop = 4.2f;
inline constexpr float kBeamDepth = 0.35f;
// Barriers and beams span 2 of the lane's 2.5: a runner in the next lane (its side 2.1 from
// this lane's centre) never touches one.
inline constexpr float kLaneObstacleWidth = 2.0f;
// A row blocks at most two lanes with barriers and at most three with beams; rows in play
// (see kPillarCopies) need no more than these. A row that finds its pool empty leaves the lane
// open, which is still fair.
inline constexpr int kBarrierCopies = 32;
inline constexpr int kBeamCopies = 64;

// Temple gateways: a gate across the whole way, its opening from the floor to kGatewayOpening
// and its face above that an obstacle up to kGatewayTop, so stacked jumps end at the next one.
// The opening is higher than two jumps reach: a second jump at the top of the first lifts the
// feet to 7.3 and the head to 9.2 (a jump follows the same arc at every frame rate), so the
// ground, one jump or two pass it. Jumps repeated every 0.2 to 1.4 s climb for
// good (a jump is 1.43 s long): at 1.4 s the head stays over 10 from about half a minute on,
// at 1 s or less within seconds. The first gateway comes 100 units in (about half a minute,
// after the first rows have taught their moves) and one every 100 after it (23 s at the top
// speed), so a run that stays aloft ends within a minute and a half, and between two of them
// the runner rises about 10 units a second at most: the face's top is out of reach of any climb.
inline constexpr float kGatewayOpening = 10.0f;
inline constexpr float kGatewayTop = 10000.0f;
inline constexpr float kGatewayFirstZ = 100.0f;
inline constexpr float kGatewayEvery = 100.0f;
// The face's volume covers the way and its curbs; the gate's posts stand beside it, clear of
// the scenery 8 units out.
inline constexpr float kGatewayWidth = 9.2f;
inline constexpr float kGatewayDepth = 1.0f;
// Gateways stand clear of tunnels, whose vaults are lower than the opening: one that would
// stand within this of a tunnel's ends waits for the next gap between rows.
inline constexpr float kGatewayTunnelClearance = 8.0f;
// Two cover the rows in play (kCourseBehind + kCourseHorizon is 110 units).
inline constexpr int kGatewayCopies = 3;

// After a continue the course takes up the row the runner stopped in: its obstacles met the
// runner's body (radius 0.4) within half their depth (at most 0.5), and the runner moved at
// most a frame on after the contact, so that row stands within kContinueClearance of it. The
// run goes on at the top speed at once, and the next row may be only 5.4 on (under a second
// away), so the rows the runner would reach within kContinueLeadSeconds go too: a second
// chance starts with time to look and react.
inline constexpr float kContinueClearance = 1.5f;
inline constexpr float kContinueLeadSeconds = 1.5f;

// The course: rows are laid out this far ahead of the runner (out of sight: the view reaches
// about 60 units ahead), and taken up once this far behind (out of the picture's bottom).
inline constexpr float kCourseHorizon = 80.0f;
inline constexpr float kCourseBehind = 30.0f;
inline constexpr float kCourseFirstRowZ = 40.0f;
// The ramp: from the first row to kRampLength further on (about three minutes of running) the
// course goes from gentle to its cap, then stays there.
inline constexpr float kRampLength = 700.0f;
// Row spacing: 20 at the start (4.6 to 5.7 s, time to learn each kind), 5.4 at the cap (1.26 s
// at top speed: the genre's decision a second and a bit). After a row with a barrier, the next
// one waits for a whole jump and a reaction: 6.1 + 0.5 s x 4.3.
inline constexpr float kGapGentle = 20.0f;
inline constexpr float kGapCap = 5.4f;
inline constexpr float kGapAfterJump = 8.4f;
// One row in three is a pillar row, all through the ramp; the others block lanes with
// barriers and beams, one lane at the start, two or three lanes more and more often towards the
// cap (these are the chances of the second and third blocked lane at the cap).
inline constexpr float kPillarRowShare = 0.34f;
// Rows block one lane only over the first half minute (105 units at 3.5 units a second).
inline constexpr float kOneLaneUntilZ = 105.0f;
inline constexpr float kSecondLaneAtCap = 0.75f;
inline constexpr float kThirdLaneAtCap = 0.35f;

// --- the camera -----------------------------------------------------------------------------

// The lens is long (6 degrees across a portrait screen, up and down a landscape one), so the rig
// stands 100 units back: 10.5 units across at the runner, the three lanes and half a lane beyond
// each. It stands 5.5 up, low enough that the sight line to the runner passes over nothing but
// what the picture cuts away, and looks along the way nearly level, so the horizon and the sky
// fill the picture's upper part and the runner stands in its lower half.
inline constexpr float kCameraBack = 100.0f;
inline constexpr float kCameraUp = 5.5f;
// The rig starts at the tunnel view's tilt (10.2 degrees down), where the tunnels' tilt steps
// lead; every step then leaves it where it is, and the frame stays put however many tunnels
// come. The camera on the rig looks up by 9 of those degrees, 1.2 below level in all.
inline constexpr float kCameraPitch = 10.2f;
inline constexpr float kCameraLookUp = 9.0f;
inline constexpr float kCameraFieldOfView = 6.0f;
inline constexpr float kCameraFarPlane = 2000.0f;

// --- the menu -------------------------------------------------------------------------------

// The menu's characters turn slowly on their stand: degrees per physics step (50 a second).
inline constexpr float kSpinPerStep = 1.0f;

// --- the golden scarab ----------------------------------------------------------------------

// The first scarab is due after kScarabFirstAt units run (about 25 s at the top speed), each
// next one kScarabEvery units after the last was laid (about 45 s): its ten seconds cover a
// good share of a run without being always on. It lies halfway between two rows at least
// kScarabMinGap apart and kScarabAhead ahead, at coin height.
inline constexpr float kScarabFirstAt = 110.0f;
inline constexpr float kScarabEvery = 190.0f;
inline constexpr float kScarabAhead = 40.0f;
inline constexpr float kScarabMinGap = 5.0f;
inline constexpr float kScarabRadius = 0.45f;
inline constexpr std::uint64_t kScarabSeed = 0x5CA4AB;
// The magnet takes the coins up to kMagnetReach ahead in every lane (from a side lane the far
// one is 5 across), and each flies at kMagnetPullSpeed to the runner's middle.
inline constexpr float kMagnetReach = 9.0f;
inline constexpr float kMagnetWidth = 5.5f;
inline constexpr float kMagnetPullSpeed = 14.0f;
inline constexpr float kMagnetAimHeight = 0.9f;

}  // namespace content::tuning
