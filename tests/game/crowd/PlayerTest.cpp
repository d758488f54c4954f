// The player object on the track: placed at the starting distance at its first frame, carried
// forward from started until completed or failed.
#include "game/crowd/Player.h"

#include <gtest/gtest.h>

#include "game/crowd/PlayerEvents.h"
#include "game/crowd/PlayerMain.h"
#include "game/crowd/TrackFixture.h"
#include "game/flow/PlayerSettings.h"

namespace crowdtest {
namespace {

using Event = EventManager::EventType;

// With no override flag given here, the mover takes the values that SetUp writes to the settings:
// start at 5, 10 units per second. The distances expected by the tests using this list rest on
// those two numbers.
const Json kPlayerAndMover = {{{"type", "PlayerMain"}}, {{"type", "SplineTrackPlayerMover"}}};

// One run of the mover: whether the settings win over its own fields, and the distance and speed
// that must result.
struct OverrideCase {
    const char* name;
    bool overrideSettings;
    float startingDistance;
    float speed;
};

class MoverSettings : public PlayerOnTrack, public ::testing::WithParamInterface<OverrideCase> {};

// The mover's own fields (speed 5, start 10) swap the numbers of the settings (start 5, speed 10),
// so a value taken from the wrong source shows up at once.
TEST_P(MoverSettings, StartingDistanceAndSpeedComeFromTheSettingsOnlyWhenOverriding) {
    const OverrideCase& c = GetParam();
    StartLevel({{{"type", "PlayerMain"}},
                {{"type", "SplineTrackPlayerMover"},
                 {"overrideSettings", c.overrideSettings},
                 {"moveSpeed", 5},
                 {"startingDistance", 10}}});
    SplineTrackPlayerMover* mover = Mover();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->CurrentDistance(), c.startingDistance);
    // One frame has passed and no event was raised, so placing the player on the track does not
    // depend on the run having started.
    EXPECT_TRUE(fc::NearlyEqual(PlayerObject()->GetTransform().Position(), {0, 0, c.startingDistance}));
    EXPECT_FALSE(mover->IsMoving());

    Raise(Event::Started);
    tw.Seconds(1.0);
    EXPECT_FLOAT_EQ(mover->Speed(), c.speed);
    // Both cases end at 15 (5 + 10 and 10 + 5), so this line checks the advance per second, while
    // the checks on start and speed tell the two sources apart.
    EXPECT_NEAR(mover->CurrentDistance(), c.startingDistance + c.speed, 1e-3);
}

// The last argument turns the case name into the test's suffix; googletest wants these unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Player, MoverSettings,
                         ::testing::Values(OverrideCase{"Override", true, 5, 10},
                                           OverrideCase{"OwnFields", false, 10, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerOnTrack, TwoSecondsAtSpeedTenFromFiveReachTwentyFiveOnTheSpline) {
    StartLevel(kPlayerAndMover);
    tw.Seconds(0.5);  // nothing moves before started
    EXPECT_FLOAT_EQ(Mover()->CurrentDistance(), 5);

    Raise(Event::Started);
    tw.Seconds(2.0);
    // 5 at the start plus 2 s at 10 per second. The tolerance absorbs the rounding that adds up
    // over many small frames.
    EXPECT_NEAR(Mover()->CurrentDistance(), 25, 1e-3);
    EXPECT_TRUE(fc::NearlyEqual(PlayerObject()->GetTransform().Position(), {0, 0, 25}, 1e-3f));
    // Facing along the track.
    EXPECT_TRUE(fc::NearlyEqual(PlayerObject()->GetTransform().Forward(), {0, 0, 1}, 1e-3f));
}

TEST_F(PlayerOnTrack, CompletedAndFailedStopWhereThePlayerIsAndStartedResumesFromThere) {
    StartLevel(kPlayerAndMover);
    // The second round starts from where the first one stopped, so Failed is tried on a player
    // that has already been stopped and resumed once.
    for (Event stop : {Event::Completed, Event::Failed}) {
        Raise(Event::Started);
        tw.Seconds(1.0);
        float reached = Mover()->CurrentDistance();
        Raise(stop);
        tw.Seconds(1.0);
        // Compared with the distance read just before the stop, so even a single further step
        // would fail.
        EXPECT_FLOAT_EQ(Mover()->CurrentDistance(), reached);
        EXPECT_FALSE(Mover()->IsMoving());
    }
    Raise(Event::Started);
    tw.Seconds(1.0);
    // Three runs of one second each give 5 + 30 = 35; the two stopped seconds add nothing, and no
    // start goes back to 5.
    EXPECT_NEAR(Mover()->CurrentDistance(), 5 + 3 * 10, 1e-3);
}

// The finale stands before the end of the track: a crowd still running there has missed it and
// cannot finish, so the run fails a moment later instead of never ending.
TEST_F(PlayerOnTrack, ARunStillGoingAtTheEndOfTheTrackFailsAMomentLater) {
    StartLevel(kPlayerAndMover);
    int failed = 0;
    EventManager::OnFailed.Add([&] { ++failed; });
    Raise(Event::Started);
    tw.Seconds(9.5 + Player::Movement::Player::kOutOfTrackGrace - 0.1);  // 100 m from 5 m at 10 m/s
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(Mover()->IsMoving());
    tw.Seconds(0.2);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Mover()->IsMoving());
    EXPECT_TRUE(tw.log->Contains("[PlayerMain] The crowd ran out of track before its finale"));
    tw.Seconds(3);
    EXPECT_EQ(failed, 1);

    // A run stopped at the end (the scale's arrival stops the mover) waits for its finale.
    Mover()->Stop();
    tw.Seconds(3);
    EXPECT_EQ(failed, 1);
}

TEST_F(PlayerOnTrack, ASettingsChangeTakesEffectInTheNextFrame) {
    StartLevel(kPlayerAndMover);
    Raise(Event::Started);
    tw.Seconds(1.0);
    // The test changes the loaded settings object itself, not the file, and the running mover is
    // expected to see the new speed without a reload.
    auto* settings = db->Load<PlayerSettings>("settings/Player.json");
    ASSERT_NE(settings, nullptr);
    fc::DataErrors errors("test");
    // Only the speed is given, so reading these fields must leave the mover's progress alone.
    const Json fields = {{"forwardSpeed", 20}};
    fc::RefCodec codec;
    fc::JsonFieldReader faster(fields, "", errors, codec);
    settings->Fields(faster);
    // A single long frame shows that the new speed already counts in it: 15 + 20 * 0.5 = 25, where
    // the old speed would give 20.
    tw.Frames(1, 0.5f);
    EXPECT_NEAR(Mover()->CurrentDistance(), 15 + 10, 1e-3);
}

TEST_F(PlayerOnTrack, APlayerWithoutAMoverWarnsOnceAndIgnoresEveryEvent) {
    StartLevel({{{"type", "PlayerMain"}}});
    // Started comes twice and frames pass in between, so neither a repeated event nor an update
    // may add a second warning.
    for (Event e : {Event::Started, Event::Completed, Event::Started, Event::Failed}) {
        Raise(e);
        tw.Frames(2);
    }
    EXPECT_EQ(Warnings("Missing component: SplineTrackPlayerMover"), 1);
    EXPECT_TRUE(tw.log->Contains("[PlayerMain] Missing component: SplineTrackPlayerMover"));
}

TEST_F(PlayerOnTrack, WithoutATrackTheMoverNeverMoves) {
    StartLevel(kPlayerAndMover, /*withTrack=*/false);
    Raise(Event::Started);
    tw.Seconds(1.0);
    EXPECT_EQ(Mover()->Positioner(), nullptr);
    EXPECT_FLOAT_EQ(Mover()->CurrentDistance(), 5);
    // The distance is still set to 5, but without a spline there is no point to map it to, so the
    // object keeps its original position.
    EXPECT_TRUE(fc::NearlyEqual(PlayerObject()->GetTransform().Position(), {0, 0, 0}));
    EXPECT_EQ(Warnings("Missing component: SplineTrackHandler"), 1);
}

// A derived player receives the events in its own overrides.
class CountingPlayer : public Player::Movement::Player {
public:
    void OnStarted() override {
        ++started;
        // Inside this class the name Player means the base class, not the namespace. The qualified
        // call skips virtual dispatch, which would otherwise call this override again without end.
        Player::OnStarted();
    }
    int started = 0;
};

TEST_F(PlayerOnTrack, EventsReachTheOverridesOfADerivedPlayer) {
    StartLevel(kPlayerAndMover);
    // Added after the level's first frame and raised to with no frame in between, so the component
    // must be listening by the time AddComponent returns.
    auto* counting = PlayerObject()->AddComponent<CountingPlayer>();
    Raise(Event::Started);
    EXPECT_EQ(counting->started, 1);
}

// A disabled driver hears no event; enabled again, it hears each one once.
struct DriverCase {
    const char* name;
    const char* driver;
    // The event that ends the run in this case; a driver that listens for the end of a run is
    // reached through Completed, which raises ended too.
    Event stop;
};
// Found by googletest through argument lookup; it prints the case name in failure messages instead
// of raw bytes.
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }
class DisabledDriver : public PlayerOnTrack, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(DisabledDriver, HearsNoEventsUntilEnabledAgain) {
    const DriverCase& c = GetParam();
    StartLevel({{{"type", c.driver}}, {{"type", "SplineTrackPlayerMover"}}});
    // The driver's class differs by case and is known only as a string, so it is looked up by type
    // name.
    fc::Component* driver = nullptr;
    for (auto& component : PlayerObject()->Components())
        if (std::string(component->TypeName()) == c.driver) driver = component.get();
    ASSERT_NE(driver, nullptr);

    driver->SetEnabled(false);
    Raise(Event::Started);
    EXPECT_FALSE(Mover()->IsMoving());
    // Set moving by hand, because a stop event that was wrongly heard could not be noticed on a
    // mover that already stands still.
    Mover()->Move();
    Raise(c.stop);
    EXPECT_TRUE(Mover()->IsMoving());

    // Back to standing still, so that the next Started has a visible effect.
    Mover()->Stop();
    driver->SetEnabled(true);
    Raise(Event::Started);
    EXPECT_TRUE(Mover()->IsMoving());
    Raise(c.stop);
    EXPECT_FALSE(Mover()->IsMoving());
    // Exactly one handler is left after disabling and enabling, so the driver did not subscribe a
    // second time.
    EXPECT_EQ(EventManager::OnStarted.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Player, DisabledDriver,
                         ::testing::Values(DriverCase{"PlayerMainOnCompleted", "PlayerMain", Event::Completed},
                                           DriverCase{"PlayerMainOnFailed", "PlayerMain", Event::Failed},
                                           DriverCase{"PlayerEventsOnEnded", "PlayerEvents", Event::Completed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerOnTrack, PlayerEventsMovesOnStartedStopsOnEndedAndLogsBoth) {
    StartLevel({{{"type", "PlayerEvents"}}, {{"type", "SplineTrackPlayerMover"}}});
    Raise(Event::Started);
    EXPECT_TRUE(Mover()->IsMoving());
    // It never initialises the mover: without a positioner nothing moves.
    tw.Seconds(0.5);
    // The distance is 0 and not the 5 from the settings, since the starting distance was not
    // applied either.
    EXPECT_FLOAT_EQ(Mover()->CurrentDistance(), 0);
    Raise(Event::Failed);  // failed raises ended
    EXPECT_FALSE(Mover()->IsMoving());
    Raise(Event::Started);
    Raise(Event::Completed);
    // Two starts and two ends, one end by way of Failed and the other by way of Completed.
    EXPECT_EQ(tw.log->Count("[PlayerEvents] Started"), 2);
    EXPECT_EQ(tw.log->Count("[PlayerEvents] Ended"), 2);
}

}  // namespace
}  // namespace crowdtest
