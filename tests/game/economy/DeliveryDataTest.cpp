#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/economy/DeliveryData.h"
#include "game/economy/GlobalData.h"
#include "game/utils/MiscTime.h"
#include "tests/game/model/ModelTestWorld.h"

using namespace Gameplay;
using std::chrono::duration;

namespace {
// Stored due times keep about 7 significant digits of the seconds since 2017 (steps of 16 s or more
// today), so the tests place deliveries minutes apart from now.
const duration<double> MINUTE(60.0);

class DeliveryDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        now = Misc::FromFloat(Misc::ToFloat(Misc::DefaultDate() + duration<double>(2.7e8)));
        Misc::SetNowOverride(now);
    }
    void TearDown() override { Misc::SetNowOverride(std::nullopt); }
    void Advance(duration<double> d) {
        now += d;
        Misc::SetNowOverride(now);
    }

    ModelTestWorld world;
    LocalDateTime now;
};
}  // namespace

TEST_F(DeliveryDataTest, OrdersInQuantityAndTheInstantDeliveryTakesOnlyTheEarliestBatch) {
    DeliveryData::AddDelivery("钢轮毂", now + 10 * MINUTE, 2);
    DeliveryData::AddDelivery("钢轮毂", now + 5 * MINUTE, 2);
    EXPECT_EQ(DeliveryData::GetPartDeliveries("钢轮毂").size(), 4u);
    EXPECT_TRUE(DeliveryData::HasDelivery("钢轮毂"));
    EXPECT_FALSE(DeliveryData::HasDelivery("火花塞"));
    EXPECT_EQ(DeliveryData::GetNextDeliveryTime("钢轮毂"), Misc::FromFloat(Misc::ToFloat(now + 5 * MINUTE)));

    DeliveryData::RemoveNextDelivery("钢轮毂");
    EXPECT_EQ(GlobalData::PartCount("钢轮毂"), 2);
    auto left = DeliveryData::GetPartDeliveries("钢轮毂");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_GT(left[0], now + 9 * MINUTE);

    DeliveryData::RemoveNextDelivery("火花塞");  // nothing on order: nothing happens
    EXPECT_EQ(GlobalData::PartCount("火花塞"), 0);
}

TEST_F(DeliveryDataTest, TheSweepDeliversEveryDueEntryInOnePassAndKeepsTheEmptyList) {
    DeliveryData::AddDelivery("电瓶", now + 1 * MINUTE);
    DeliveryData::AddDelivery("电瓶", now + 3 * MINUTE);
    DeliveryData::AddDelivery("电瓶", now + 2 * MINUTE);
    DeliveryData::AddDelivery("皮带", now + 30 * MINUTE);
    Advance(5 * MINUTE);
    DeliveryData::Update();
    EXPECT_EQ(GlobalData::PartCount("电瓶"), 3);
    EXPECT_EQ(GlobalData::PartCount("皮带"), 0);
    EXPECT_EQ(DeliveryData::GetNextDeliveryTime("电瓶"), Misc::MinDate());
    const std::string stored = world.prefs.GetString("deliveries");
    EXPECT_EQ(stored.substr(0, stored.find("\"皮带\"")), "{\n\t\"电瓶\" : [\n\t],\n\t");
    DeliveryData::Update();
    EXPECT_EQ(GlobalData::PartCount("电瓶"), 3) << "delivered once only";
}

TEST_F(DeliveryDataTest, TheStoredTextIsTheWritersFloatForm) {
    const LocalDateTime due = Misc::DefaultDate() + duration<double>(268451234.0);
    Misc::SetNowOverride(Misc::DefaultDate());
    DeliveryData::AddDelivery("尾管", due);
    EXPECT_EQ(world.prefs.GetString("deliveries"), "{\n\t\"尾管\" : [\n\t\t2.684512E+08\n\t]\n}");
}

TEST_F(DeliveryDataTest, AToolDeliveryMakesTheToolOwned) {
    DeliveryData::AddDelivery("刹车工具组", now + 1 * MINUTE);
    EXPECT_EQ(GlobalData::PartCount("刹车工具组"), 0);
    Advance(2 * MINUTE);
    DeliveryData::Update();
    EXPECT_EQ(GlobalData::PartCount("刹车工具组"), 1);
}

TEST_F(DeliveryDataTest, ADamagedTextIsSetAsideAndTheGameCarriesOn) {
    const char* damaged[] = {"{\"a\": [1,", "{\"a\": [true]}", "{\"a\": [\"soon\"]}", "42", ""};
    for (const char* text : damaged) {
        world.prefs.SetString("deliveries", text);
        world.prefs.DeleteKey("deliveries.damaged");
        std::vector<std::string> warnings;
        auto token = eng::Log::AddListener([&](eng::LogLevel level, const std::string& message) {
            if (level == eng::LogLevel::Warning) warnings.push_back(message);
        });
        EXPECT_TRUE(DeliveryData::GetPartsWithDeliveries().empty()) << text;
        eng::Log::RemoveListener(token);
        EXPECT_EQ(warnings.size(), 1u) << text;
        EXPECT_EQ(world.prefs.GetString("deliveries.damaged"), text);
        EXPECT_FALSE(world.prefs.HasKey("deliveries"));

        DeliveryData::AddDelivery("消声器", now + 1 * MINUTE);  // ordering works again
        EXPECT_TRUE(DeliveryData::HasDelivery("消声器")) << text;
        world.prefs.DeleteKey("deliveries");
    }
}

TEST(GlobalDataTest, CoinsStartAtTheModelsMoneyAndNothingIsWrittenUntilTheyChange) {
    ModelTestWorld world;
    world.Boot();
    int refreshes = 0;
    GlobalData::SetCoinsChangedListener([&] { ++refreshes; });
    EXPECT_EQ(GlobalData::coins(), 500);
    EXPECT_FALSE(world.prefs.HasKey("coins"));
    GlobalData::SetCoins(GlobalData::coins() - 120);
    EXPECT_EQ(world.prefs.GetInt("coins"), 380);
    EXPECT_EQ(refreshes, 1);
    GlobalData::SetCoinsChangedListener({});
}

TEST(GlobalDataTest, StockAndGarages) {
    ModelTestWorld world;
    EXPECT_TRUE(GlobalData::LockedGarage(3));
    GlobalData::UnlockGarage(3);
    EXPECT_EQ(world.prefs.GetInt("garage3"), 1);
    EXPECT_FALSE(GlobalData::LockedGarage(3));
    EXPECT_EQ(GlobalData::currentGarage(), 0) << "the garage index is its own key";

    GlobalData::AddPart("火花塞");
    GlobalData::RemovePart("火花塞");
    GlobalData::RemovePart("火花塞");
    EXPECT_EQ(GlobalData::PartCount("火花塞"), -1);
}

TEST(MiscTimeTest, DatesCountFromTheThirtiethOfMay2017) {
    EXPECT_EQ(Misc::ToFloat(Misc::DefaultDate()), 0.0f);
    EXPECT_EQ(Misc::ToFloat(Misc::DefaultDate() + std::chrono::hours(24)), 86400.0f);
    EXPECT_LT(Misc::MinDate(), Misc::DefaultDate());
    // Without an override the clock follows the runtime's real clock.
    ModelTestWorld world;
    const LocalDateTime before = Misc::Now();
    world.Frames(60);
    const double passed = (Misc::Now() - before).count();
    EXPECT_NEAR(passed, 1.0, 1e-6);
}

// A given start time replaces the system clock's, and the clock still moves with the runtime's.
TEST(MiscTimeTest, AGivenClockStartIsTheTimeAtRealTimeZero) {
    const LocalDateTime start = Misc::DefaultDate() + std::chrono::hours(24 * 3000);
    Misc::SetClockStart(start);
    {
        ModelTestWorld world;
        world.Frames(90);
        EXPECT_NEAR((Misc::Now() - start).count(), eng::Time::realtimeSinceStartupAsDouble(), 1e-6);
        EXPECT_NEAR((Misc::Now() - start).count(), 1.5, 1e-6);
    }
    {
        ModelTestWorld again;
        EXPECT_LT((Misc::Now() - start).count(), 0.1) << "a new runtime starts at the given time again";
    }
    Misc::SetClockStart(std::nullopt);
    ModelTestWorld system;
    EXPECT_GT(Misc::Now(), start) << "back on the system clock";
}
