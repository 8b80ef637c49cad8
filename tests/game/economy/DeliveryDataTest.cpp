/*
 * Exercises the path of an ordered part from AddDelivery through the stored text to the stock
 * count, along with the coins, garages and clock it rests on. Orders live as lists of due times
 * under the "deliveries" key; Update moves those whose time has come into stock, and
 * RemoveNextDelivery does so early for one batch. The delivery tests freeze the clock with an
 * override and advance it by hand. Clock override, clock start and coin listener outlive a single
 * test, so each must be reset after use. Damaged stored values must cost a warning and no more.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GameConfig.h"
#include "game/economy/GlobalData.h"
#include "game/model/NumberFormat.h"
#include "game/utils/LocalTime.h"
#include "tests/game/model/ModelTestWorld.h"
#include "tests/support/LogCapture.h"

using namespace Gameplay;
using std::chrono::duration;

namespace {
// Both hold fractional seconds, so products such as 24.9 * SECOND are not rounded.
const duration<double> MINUTE(60.0);
const duration<double> SECOND(1.0);

// A local time of 1 June 2026.
LocalDateTime At(int hour, int minute, int second) {
    using namespace std::chrono;
    return LocalDateTime(local_days{year{2026} / June / 1}) + hours(hour) + minutes(minute) + seconds(second);
}

double Seconds(duration<double> d) {
    return d.count();
}

// Reads a stored text as a fresh start of the game would: through another store holding it.
DeliveryData::Deliveries ReadAsAtStart(const std::string& text) {
    // DeliveryData reaches the store through the runtime's service, so swapping that service is
    // enough to make it read another one.
    eng::Prefs other("");
    eng::Prefs* previous = &eng::Prefs::Instance();
    eng::Runtime::Current().SetService<eng::Prefs>(&other);
    other.SetString("deliveries", "{}");
    DeliveryData::GetPartsWithDeliveries();  // something else read first, so that this text is parsed
    other.SetString("deliveries", text);
    DeliveryData::Deliveries read = DeliveryData::GetPartsWithDeliveries();
    // The runtime holds only a pointer to the local store, so the old one must be back before this
    // function returns. The result is a copy and does not depend on the store.
    eng::Runtime::Current().SetService<eng::Prefs>(previous);
    return read;
}

class DeliveryDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time is taken through the stored number form and back, so that comparing it with
        // times read from the store is not upset by rounding. It lies 3125 days after the default
        // date.
        now = LocalTime::FromFloat(LocalTime::ToFloat(LocalTime::DefaultDate() + duration<double>(2.7e8)));
        LocalTime::SetNowOverride(now);
    }
    // The override is global and would otherwise freeze the clock for the tests that follow.
    void TearDown() override { LocalTime::SetNowOverride(std::nullopt); }
    void Advance(duration<double> d) {
        now += d;
        LocalTime::SetNowOverride(now);
    }

    ModelTestWorld world;
    LocalDateTime now;
};
}  // namespace

TEST_F(DeliveryDataTest, OrdersInQuantityAndTheInstantDeliveryTakesOnlyTheEarliestBatch) {
    // The later batch is ordered first, so the earliest one has to be found by its time and not by
    // its place in the list.
    DeliveryData::AddDelivery("钢轮毂", now + 10 * MINUTE, 2);
    DeliveryData::AddDelivery("钢轮毂", now + 5 * MINUTE, 2);
    // A quantity is stored as that many separate entries, and entries with equal due times form a
    // batch.
    EXPECT_EQ(DeliveryData::GetPartDeliveries("钢轮毂").size(), 4u);
    EXPECT_TRUE(DeliveryData::HasDelivery("钢轮毂"));
    EXPECT_FALSE(DeliveryData::HasDelivery("火花塞"));
    EXPECT_EQ(DeliveryData::GetNextDeliveryTime("钢轮毂"),
              LocalTime::FromFloat(LocalTime::ToFloat(now + 5 * MINUTE)));

    DeliveryData::RemoveNextDelivery("钢轮毂");
    EXPECT_EQ(GlobalData::PartCount("钢轮毂"), 2);
    auto left = DeliveryData::GetPartDeliveries("钢轮毂");
    ASSERT_EQ(left.size(), 2u);
    // The 10-minute batch must be the one that stays; the bound of 9 minutes rules out the
    // 5-minute one.
    EXPECT_GT(left[0], now + 9 * MINUTE);

    DeliveryData::RemoveNextDelivery("火花塞");  // nothing on order: nothing happens
    EXPECT_EQ(GlobalData::PartCount("火花塞"), 0);
}

TEST_F(DeliveryDataTest, TheSweepDeliversEveryDueEntryInOnePassAndKeepsTheEmptyList) {
    // The due times are out of order and all pass before the single Update. Three arrivals show
    // that removing an entry does not make the sweep skip its neighbour.
    DeliveryData::AddDelivery("电瓶", now + 1 * MINUTE);
    DeliveryData::AddDelivery("电瓶", now + 3 * MINUTE);
    DeliveryData::AddDelivery("电瓶", now + 2 * MINUTE);
    DeliveryData::AddDelivery("皮带", now + 30 * MINUTE);
    Advance(5 * MINUTE);
    DeliveryData::Update();
    EXPECT_EQ(GlobalData::PartCount("电瓶"), 3);
    EXPECT_EQ(GlobalData::PartCount("皮带"), 0);
    // MinDate stands for nothing on order. It lies before the default date, and times before that
    // are refused as due times, so the two cannot be confused.
    EXPECT_EQ(DeliveryData::GetNextDeliveryTime("电瓶"), LocalTime::MinDate());
    const std::string stored = world.prefs.GetString("deliveries");
    // The key stays with an empty list after its last delivery, and this also fixes the exact
    // layout of the text up to the next key.
    EXPECT_EQ(stored.substr(0, stored.find("\"皮带\"")), "{\n\t\"电瓶\" : [\n\t],\n\t");
    DeliveryData::Update();
    EXPECT_EQ(GlobalData::PartCount("电瓶"), 3) << "delivered once only";
}

TEST_F(DeliveryDataTest, TheStoredTextIsAListOfNumbersThatComesBackToTheMillisecond) {
    // At this size a 32-bit float can only step by 32 seconds, so keeping the quarter second shows
    // that the number is stored as a double.
    const LocalDateTime due = LocalTime::DefaultDate() + duration<double>(268451234.25);
    // The clock goes back because the due time would already lie in the past of the fixture's
    // time, 2.7e8.
    LocalTime::SetNowOverride(LocalTime::DefaultDate());
    DeliveryData::AddDelivery("尾管", due);
    const std::string text = world.prefs.GetString("deliveries");
    EXPECT_EQ(text, "{\n\t\"尾管\" : [\n\t\t268451234.25\n\t]\n}");
    auto read = ReadAsAtStart(text);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_NEAR(Seconds(read.begin()->second.at(0) - due), 0, 1e-3);
}

// Texts as the previous builds wrote them (due times as 32-bit floats in 7 digits) still load.
TEST_F(DeliveryDataTest, AStoreWrittenByTheEarlierFloatFormStillLoads) {
    // Two equal times mean two pieces and must not be merged, and a key with an empty list is
    // kept.
    auto read = ReadAsAtStart(
        "{\n\t\"左后门\" : [\n\t\t2.842057E+08,\n\t\t2.842057E+08\n\t],\n\t\"皮带\" : [\n\t]\n}");
    ASSERT_EQ(read.size(), 2u);
    const auto* doors = read.Find("左后门");
    ASSERT_NE(doors, nullptr);
    ASSERT_EQ(doors->size(), 2u);
    // The seven digits are read as a double and give exactly 284205700; a 32-bit float would make
    // it 284205696.
    EXPECT_EQ((*doors)[0], LocalTime::DefaultDate() + duration<double>(284205700.0));
    EXPECT_TRUE(read.Find("皮带")->empty());
}

// The same 25-second part ordered at four seconds of one minute: each is due 25 s after its order,
// as the store's text gives it back at the next start.
TEST_F(DeliveryDataTest, ThePartOrderedAtAnySecondIsDueAfterItsOwnDeliveryTime) {
    // Times here are near 284205600, where seven digits would step by 100 seconds and swallow the
    // 25-second wait. The order at second 57 also falls due in the next minute, so rounding to
    // minutes would show up.
    for (int second : {0, 20, 40, 57}) {
        SCOPED_TRACE(second);
        world.prefs.DeleteKey("deliveries");
        const LocalDateTime ordered = At(10, 0, second);
        LocalTime::SetNowOverride(ordered);
        DeliveryData::AddDelivery("左后门", ordered + 25 * SECOND);
        EXPECT_NEAR(Seconds(DeliveryData::GetNextDeliveryTime("左后门") - ordered), 25.0, 1e-3);
        auto read = ReadAsAtStart(world.prefs.GetString("deliveries"));
        EXPECT_NEAR(Seconds(read.Find("左后门")->at(0) - ordered), 25.0, 1e-3);

        LocalTime::SetNowOverride(ordered + 24.9 * SECOND);
        DeliveryData::Update();
        EXPECT_EQ(GlobalData::PartCount("左后门"), 0) << "not before its time";
        // An entry is due at its exact time, not only after it.
        LocalTime::SetNowOverride(ordered + 25 * SECOND);
        DeliveryData::Update();
        EXPECT_EQ(GlobalData::PartCount("左后门"), 1) << "and at its time";
        // Stock is stored under the part's name, so it is put back to zero for the next round's
        // count.
        world.prefs.SetInt("左后门", 0);
    }
}

TEST_F(DeliveryDataTest, TwoOrdersAFewSecondsApartStayTwoBatchesForTheInstantDelivery) {
    // Two pieces are due at 30 seconds and one, ordered 3 seconds later, at 33. Stored in steps of
    // 32 seconds they could fall together, and the instant delivery would hand over all three.
    DeliveryData::AddDelivery("火花塞", now + 30 * SECOND, 2);
    Advance(3 * SECOND);
    DeliveryData::AddDelivery("火花塞", now + 30 * SECOND, 1);
    auto read = ReadAsAtStart(world.prefs.GetString("deliveries"));
    ASSERT_EQ(read.Find("火花塞")->size(), 3u);
    EXPECT_NEAR(Seconds(read.Find("火花塞")->at(2) - read.Find("火花塞")->at(0)), 3.0, 1e-3);

    DeliveryData::RemoveNextDelivery("火花塞");
    EXPECT_EQ(GlobalData::PartCount("火花塞"), 2) << "only the earlier order";
    ASSERT_EQ(DeliveryData::GetPartDeliveries("火花塞").size(), 1u);
    DeliveryData::RemoveNextDelivery("火花塞");
    EXPECT_EQ(GlobalData::PartCount("火花塞"), 3);
}

TEST_F(DeliveryDataTest, TimesTheStoreCannotKeepAreNeverWritten) {
    DeliveryData::AddDelivery("电瓶", now + 5 * MINUTE);
    // A valid order is already stored, so comparing the whole text also shows that a refused time
    // leaves the others untouched.
    const std::string before = world.prefs.GetString("deliveries");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and infinity have no form in JSON, and -5.0 lies before the default date. 1e10 is an
    // ordinary number but over 300 years ahead, so being finite is not enough.
    for (double seconds : {nan, std::numeric_limits<double>::infinity(), 3e38, -1e30, -5.0, 1e10}) {
        SCOPED_TRACE(seconds);
        testsupport::LogCapture log;
        DeliveryData::AddDelivery("刹车盘", LocalTime::DefaultDate() + duration<double>(seconds));
        EXPECT_EQ(world.prefs.GetString("deliveries"), before);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
        EXPECT_EQ(GlobalData::PartCount("刹车盘"), 0) << "not delivered at once either";
    }
    EXPECT_EQ(world.prefs.GetString("deliveries").find("Infinity"), std::string::npos);
}

TEST_F(DeliveryDataTest, AToolDeliveryMakesTheToolOwned) {
    // Tools travel the same way as parts: arrival raises the count under the tool's name, and a
    // count above zero is what the unlock rules take as owned.
    DeliveryData::AddDelivery("刹车工具组", now + 1 * MINUTE);
    EXPECT_EQ(GlobalData::PartCount("刹车工具组"), 0);
    Advance(2 * MINUTE);
    DeliveryData::Update();
    EXPECT_EQ(GlobalData::PartCount("刹车工具组"), 1);
}

TEST_F(DeliveryDataTest, ATextThatIsNoMapOfDueTimesIsSetAsideAndTheGameCarriesOn) {
    // Some of these are valid JSON, but none is an object with part names as keys, so parsing
    // without an error is not enough.
    const char* damaged[] = {"{\"a\": [1,", "42", "", "\"text\"", "[1, 2]"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        world.prefs.SetString("deliveries", text);
        // The copy from the round before is removed, so that it cannot pass for this round's.
        world.prefs.DeleteKey("deliveries.damaged");
        testsupport::LogCapture log;
        EXPECT_TRUE(DeliveryData::GetPartsWithDeliveries().empty());
        DeliveryData::Update();
        // The read and the Update share one warning, since the bad text was moved away on the
        // first read.
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
        EXPECT_EQ(world.prefs.GetString("deliveries.damaged"), text);
        EXPECT_FALSE(world.prefs.HasKey("deliveries"));

        DeliveryData::AddDelivery("消声器", now + 1 * MINUTE);  // ordering works again
        EXPECT_TRUE(DeliveryData::HasDelivery("消声器"));
        world.prefs.DeleteKey("deliveries");
    }
}

// One bad due time is refused alone: the rest of its list and every other key stay.
TEST_F(DeliveryDataTest, BadDueTimesAreRefusedOneAtATime) {
    // Formatted as a number the store could have written, ten minutes ahead, so it must survive in
    // both lists.
    const std::string good = Common::Model::NumberFormat::FormatDouble(LocalTime::ToFloat(now + 10 * MINUTE));
    struct Case {
        const char* bad;
        const char* why;
    };
    const Case cases[] = {
        {"Infinity", "written by the earlier float form for a huge time"},
        {"-Infinity", ""},
        {"NaN", ""},
        {"3e38", "beyond any due time"},
        {"-1e30", "before the default date"},
        {"true", "not a number"},
        {"\"soon\"", "a text that is no number"},
        {"[\"x\"]", "a list"},
        {"null", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        // The bad value appears twice: inside a list beside a good time, and as the whole value of
        // a key where a list belongs.
        const std::string text = "{\n\t\"左后门\" : [\n\t\t" + good + ",\n\t\t" + c.bad +
                                 "\n\t],\n\t\"皮带\" : [\n\t\t" + good + "\n\t],\n\t\"火花塞\" : " + c.bad +
                                 "\n}";
        world.prefs.SetString("deliveries", text);
        world.prefs.DeleteKey("deliveries.damaged");
        testsupport::LogCapture log;
        // Several frames run because the deliveries are read in each, and a warning per frame
        // would flood the log.
        for (int frame = 0; frame < 5; ++frame) DeliveryData::Update();
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u) << "once, not once a frame";
        EXPECT_EQ(DeliveryData::GetPartDeliveries("左后门").size(), 1u);
        EXPECT_EQ(DeliveryData::GetPartDeliveries("皮带").size(), 1u);
        EXPECT_FALSE(DeliveryData::HasDelivery("火花塞"));
        // A bad value read as zero would count as long overdue and put the part into stock at
        // once.
        EXPECT_EQ(GlobalData::PartCount("左后门") + GlobalData::PartCount("火花塞"), 0)
            << "nothing arrives at once";
        EXPECT_EQ(world.prefs.GetString("deliveries.damaged"), text) << "the text as it was is kept";
        EXPECT_EQ(world.prefs.GetString("deliveries").find(c.bad), std::string::npos)
            << "and rewritten without it";
    }
}

TEST(GlobalDataTest, CoinsStartAtTheModelsMoneyAndNothingIsWrittenUntilTheyChange) {
    ModelTestWorld world;
    world.Boot();
    int refreshes = 0;
    GlobalData::SetCoinsChangedListener([&] { ++refreshes; });
    EXPECT_EQ(GlobalData::coins(), 500);
    // Reading the starting money must not store it; the key appears with the first change, here
    // 500 - 120 = 380.
    EXPECT_FALSE(world.prefs.HasKey("coins"));
    GlobalData::SetCoins(GlobalData::coins() - 120);
    EXPECT_EQ(world.prefs.GetInt("coins"), 380);
    EXPECT_EQ(refreshes, 1);
    // The listener refers to a local counter and would outlive it if it stayed registered.
    GlobalData::SetCoinsChangedListener({});
}

TEST(GlobalDataTest, StockAndGarages) {
    ModelTestWorld world;
    // A garage without a stored value counts as locked.
    EXPECT_TRUE(GlobalData::LockedGarage(3));
    GlobalData::UnlockGarage(3);
    EXPECT_EQ(world.prefs.GetInt("garage3"), 1);
    EXPECT_FALSE(GlobalData::LockedGarage(3));
    EXPECT_EQ(GlobalData::currentGarage(), 0) << "the garage index is its own key";

    GlobalData::AddPart("火花塞");
    GlobalData::RemovePart("火花塞");
    GlobalData::RemovePart("火花塞");
    // One part in and two out gives -1: RemovePart does not stop at zero, so a caller that needs
    // stock has to check the count first.
    EXPECT_EQ(GlobalData::PartCount("火花塞"), -1);
}

TEST(LocalTimeTest, DatesCountFromTheThirtiethOfMay2017) {
    EXPECT_EQ(LocalTime::ToFloat(LocalTime::DefaultDate()), 0.0);
    EXPECT_EQ(LocalTime::ToFloat(LocalTime::DefaultDate() + std::chrono::hours(24)), 86400.0);
    EXPECT_LT(LocalTime::MinDate(), LocalTime::DefaultDate());
    // Without an override the clock follows the runtime's real clock.
    ModelTestWorld world;
    const LocalDateTime before = LocalTime::Now();
    // Sixty frames make one second of the runtime's real clock, and the ninety further down make
    // one and a half.
    world.Frames(60);
    const double passed = (LocalTime::Now() - before).count();
    EXPECT_NEAR(passed, 1.0, 1e-6);
}

// A given start time replaces the system clock's, and the clock still moves with the runtime's.
TEST(LocalTimeTest, AGivenClockStartIsTheTimeAtRealTimeZero) {
    const LocalDateTime start = LocalTime::DefaultDate() + std::chrono::hours(24 * 3000);
    // The start is set before a world exists, because it names the time at which the runtime's
    // clock reads zero.
    LocalTime::SetClockStart(start);
    {
        ModelTestWorld world;
        world.Frames(90);
        EXPECT_NEAR((LocalTime::Now() - start).count(), eng::Time::realtimeSinceStartupAsDouble(), 1e-6);
        EXPECT_NEAR((LocalTime::Now() - start).count(), 1.5, 1e-6);
    }
    {
        // The first world is gone by now, and the new runtime counts from zero, so the 1.5 seconds
        // are not carried over.
        ModelTestWorld again;
        EXPECT_LT((LocalTime::Now() - start).count(), 0.1) << "a new runtime starts at the given time again";
    }
    LocalTime::SetClockStart(std::nullopt);
    ModelTestWorld system;
    // This relies on the machine's own clock being later than the chosen start, 3000 days after
    // the default date.
    EXPECT_GT(LocalTime::Now(), start) << "back on the system clock";
}

TEST(GlobalDataTest, CoinSumsSaturateInsteadOfWrapping) {
    ModelTestWorld world;
    world.Boot();
    const int max = std::numeric_limits<int>::max(), min = std::numeric_limits<int>::min();
    struct Case {
        int stored, added, after;
    };
    // 2147483600 + 187 would pass the largest int by 140, and signed overflow is undefined in C++,
    // so the sum stops at the limit. A negative balance is allowed and adds normally: -40 + 100 =
    // 60.
    for (auto c : {Case{2147483600, 187, max}, Case{max, 1, max}, Case{min + 10, -500, min},
                   Case{500, -120, 380}, Case{-40, 100, 60}}) {
        SCOPED_TRACE(c.stored);
        world.prefs.SetInt("coins", c.stored);
        GlobalData::AddCoins(c.added);
        EXPECT_EQ(GlobalData::coins(), c.after);
    }
}

// A damaged or hand-edited store may name a garage or car the configuration does not have.
TEST(GlobalDataTest, StoredIndexesOutsideTheConfigurationReadAsTheFirstWithAWarning) {
    ModelTestWorld world;
    GameConfig* config = nullptr;
    {
        // The object is created under the world's runtime through this scope, which ends before
        // the store is read.
        eng::Runtime::ConstructionScope scope(*world.runtime);
        config = eng::GameObject::Create("GameConfig")->AddComponent<GameConfig>();
    }
    // Valid garages are 0 to 2 and valid cars 0 to 1, so a stored 2 is good for the garage but not
    // for the car.
    config->garageDetails.resize(3);
    config->cars.resize(2);
    struct Case {
        int stored;
        int garage, car;
    };
    for (auto c : {Case{3, 0, 0}, Case{7, 0, 0}, Case{-1, 0, 0}, Case{2147483647, 0, 0}, Case{2, 2, 0},
                   Case{1, 1, 1}}) {
        SCOPED_TRACE(c.stored);
        world.prefs.SetInt("garage", c.stored);
        world.prefs.SetInt("car", c.stored);
        testsupport::LogCapture log;
        EXPECT_EQ(GlobalData::currentGarage(), c.garage);
        EXPECT_EQ(GlobalData::currentCar(), c.car);
        EXPECT_EQ(GlobalData::currentGarage(), c.garage);
        // Each index that had to fall back differs from the stored value and adds one warning.
        // This works because no case stores 0, where a fallback could not be told from a good
        // value.
        const std::size_t warned = (c.garage != c.stored) + (c.car != c.stored);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), warned) << "once per value, not once a read";
    }
    // Falling back affects only what is read.
    EXPECT_EQ(world.prefs.GetInt("garage"), 1) << "the stored value is left as it is";
}
