// A new player's first ten jobs in a row, played through the real game as a player plays them: the
// next tool bought whenever the coins allow, a short offer taken, the job's broken parts found on the
// car (what sits on them taken off first), analysed, and replaced (from stock, had at once for the
// instant price, or ordered and waited for) or rubbed clean by hand. After each job the reward the
// details screen showed was paid, the top bar shows what the store holds, the jobs done count up and
// every part bought was used. Nothing waits for a tuned time: each step waits for what it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Which slot each slot sits on, and the tools in the order the shop sells them, from the catalogue.
struct Catalogue {
    std::map<std::string, std::string> dependencyOf;
    std::vector<std::string> tools;

    Catalogue() {
        std::ifstream in(REPAIRSHOP_CATALOGUE);
        json data = json::parse(in, nullptr, false);
        if (data.is_discarded()) return;
        for (const auto& area : data["areas"])
            for (const auto& slot : area["slots"]) dependencyOf[slot["group"]] = slot["dependency"];
        for (const auto& tool : data["tools"]) tools.push_back(tool["name"]);
    }
    // The slots that sit on this one.
    std::vector<std::string> Dependants(const std::string& slot) const {
        std::vector<std::string> out;
        for (const auto& [name, on] : dependencyOf)
            if (on == slot) out.push_back(name);
        return out;
    }
};

// The game driven through its automation commands, each step as a player would make it.
class Player {
public:
    Player(const testsupport::TempDir& dir, const std::vector<std::string>& flags)
        : game(Args(dir, flags), {}, dir / "log.txt") {}

    // A command that must succeed.
    json Do(const std::string& command) {
        json a = game.Run(command);
        EXPECT_EQ(a["ok"], true) << command << " -> " << a.dump();
        return a;
    }
    json Try(const std::string& command) { return game.Run(command); }

    std::string State() {
        json a = Do("state");
        return a["current"].is_string() ? a["current"].get<std::string>() : "";
    }
    // Frames until the screen is current, at most `seconds` of play.
    bool WaitFor(const std::string& state, double seconds) {
        for (double waited = 0; waited <= seconds; waited += 0.1) {
            if (State() == state) return true;
            Do("wait 0.1");
        }
        ADD_FAILURE() << state << " did not come within " << seconds << " s; the screen is " << State();
        return false;
    }
    int Coins() { return Do("coins")["coins"].get<int>(); }
    std::string Text(const std::string& element) {
        json elements = Do("ui " + element)["elements"];
        if (elements.empty() || !elements[0]["text"].is_string()) return "";
        return elements[0]["text"];
    }
    bool Shown(const std::string& element) { return !Do("ui " + element)["elements"].empty(); }
    bool Interactable(const std::string& element) {
        json elements = Do("ui " + element)["elements"];
        return !elements.empty() && elements[0]["interactable"] == true;
    }
    int PrefInt(const std::string& key) {
        json a = Do("prefs get " + key);
        return a["value"].is_number() ? a["value"].get<int>() : 0;
    }

    // A tap on a button of a list, scrolling the list up a screenful at a time until the button is in
    // sight, as a player's thumb does.
    void TapInList(const std::string& tap) {
        for (int scrolls = 0; scrolls < 6; ++scrolls) {
            json a = game.Run(tap);
            if (a["ok"] == true) return;
            const std::string error = a["error"];
            if (error.find("off screen") == std::string::npos &&
                error.find("scrolled out") == std::string::npos) {
                ADD_FAILURE() << tap << " -> " << a.dump();
                return;
            }
            Do("drag 640 150 640 550 30");
            Do("wait 0.5");
        }
        ADD_FAILURE() << tap << " stayed out of reach";
    }

private:
    static std::vector<std::string> Args(const testsupport::TempDir& dir,
                                         const std::vector<std::string>& flags) {
        std::vector<std::string> args{REPAIRSHOP_EXE, "--headless", "--automation", "--prefs",
                                      dir / "prefs.db"};
        args.insert(args.end(), flags.begin(), flags.end());
        return args;
    }

    testsupport::GameProcess game;
};

// Does the job in the workshop, from the whole-car view to the success screen.
class JobDoer {
public:
    JobDoer(Player& player, const Catalogue& catalogue) : p(player), catalogue(catalogue) {}

    void Do(const json& job) {
        fitted.clear();
        areaOf.clear();
        const json car = p.Do("car");
        EXPECT_FALSE(car["parts"].empty()) << car.dump();
        for (const auto& part : car["parts"])
            if (part["shown"] == true && !part["slot"].get<std::string>().empty()) {
                fitted[part["slot"].get<std::string>()] = part["name"];
                areaOf[part["slot"].get<std::string>()] = part["area"];
            }
        OpenArea(job);
        std::vector<std::string> waiting;
        for (const auto& broken : job["broken"]) {
            const std::string slot = broken["slot"];
            SCOPED_TRACE("slot " + slot);
            if (!Repair(slot)) waiting.push_back(slot);
        }
        // What was ordered for normal delivery is waited for on its replace screen, which stocks it
        // when it falls due, and fitted.
        for (const auto& slot : waiting) {
            SCOPED_TRACE("waiting for " + slot);
            Select(slot);
            p.Do("tap-ui replaceButton");
            ASSERT_TRUE(p.WaitFor("ReplacePartState", 1));
            p.Do("frames 3");  // its texts are filled in on its first passes
            for (int i = 0; i < 300 && p.Text("deliveryInfo").rfind("x0", 0) == 0; ++i) p.Do("wait 0.5");
            EXPECT_EQ(p.Text("deliveryInfo").rfind("x1", 0), 0u) << p.Text("deliveryInfo");
            p.Do("tap-ui useButton");
            p.Do("frames 5");
        }
    }

    int spent = 0;                    // coins paid for parts in this job
    std::map<std::string, int> ways;  // how the parts were mended: "rubbed", "instant", "waited"

private:
    // A tap on the job's area in the whole-car view opens it; a part hidden behind another is no way in,
    // so the first of the area's parts that can be tapped is used. The body has no area view.
    void OpenArea(const json& job) {
        if (job["areaType"] == "Body") return;  // the body's parts are picked in the whole-car view
        std::string tried;
        for (const auto& broken : job["broken"]) {
            json a = p.Try("tap-part " + fitted[broken["slot"].get<std::string>()]);
            tried += a.dump() + "\n";
            if (a["ok"] == true) {
                ASSERT_EQ(a["areaView"], true) << a.dump();
                EXPECT_EQ(a["area"], job["areaType"]) << a.dump();
                return;
            }
        }
        for (const auto& [slot, part] : fitted) {
            if (areaOf[slot] != job["areaType"]) continue;
            json a = p.Try("tap-part " + part);
            tried += a.dump() + "\n";
            if (a["ok"] == true) return;
        }
        FAIL() << "no part of area " << job["areaType"] << " can be tapped:\n" << tried;
    }

    // Taps the part of the slot; one hidden behind another part is reached once that one is off.
    void Select(const std::string& slot) {
        for (int tries = 0; tries < 4; ++tries) {
            json a = p.Try("tap-part " + fitted[slot]);
            if (a["ok"] == true) {
                EXPECT_EQ(a["selected"], fitted[slot]) << a.dump();
                return;
            }
            const std::string error = a["error"];
            const std::string behind = " is hidden behind ";
            auto at = error.find(behind);
            std::string front = at == std::string::npos ? "" : error.substr(at + behind.size());
            front = front.substr(0, front.find(" from every side"));
            auto in = std::find_if(fitted.begin(), fitted.end(), [&](auto& f) { return f.second == front; });
            if (in == fitted.end() || removed.count(in->first) != 0) {
                ADD_FAILURE() << "tap-part " << fitted[slot] << " -> " << a.dump();
                return;
            }
            TakeOff(in->first);
        }
    }

    // Takes off what sits on the slot, deepest first, then the part itself.
    void TakeOff(const std::string& slot) {
        if (removed.count(slot) != 0 || fitted.count(slot) == 0) return;
        for (const auto& above : catalogue.Dependants(slot)) TakeOff(above);
        Select(slot);
        p.Do("tap-ui unmountButton");
        p.Do("frames 3");
        removed.insert(slot);
    }

    // Analyses the part of the slot and mends it; false when its replacement is on its way.
    bool Repair(const std::string& slot) {
        for (const auto& above : catalogue.Dependants(slot)) TakeOff(above);
        Select(slot);
        p.Do("tap-ui analizeElementButton");
        p.Do("frames 3");
        EXPECT_TRUE(p.Do("car")["selected"] == fitted[slot]);
        if (p.Interactable("fixButton")) {
            RubClean(slot);
            ++ways["rubbed"];
            return true;
        }
        if (!p.Interactable("replaceButton")) return true;  // sound after all
        return Replace();
    }

    // The hand repair: one finger goes back and forth over the part's box, row by row, until the
    // popup says the part is repaired; it is closed.
    void RubClean(const std::string& slot) {
        p.Do("tap-ui fixButton");
        ASSERT_TRUE(p.WaitFor("FixPartMinigameState", 1));
        for (int pass = 0; pass < 4; ++pass) {
            json m = p.Try("minigame");
            if (m["ok"] == false) break;  // repaired: the popup has taken the screen
            ASSERT_TRUE(m["rect"].is_array()) << m.dump();
            const double x = m["rect"][0], y = m["rect"][1], w = m["rect"][2], h = m["rect"][3];
            const int rows = std::max(2, static_cast<int>(h / 25));
            auto at = [&](double fx, int row) {
                return std::to_string(static_cast<int>(x + w * fx)) + " " +
                       std::to_string(static_cast<int>(y + h * (row + 0.5) / rows));
            };
            p.Do("touch down 4 " + at(0.05, 0));
            for (int row = 0; row < rows; ++row)
                for (int step = 0; step <= 10; ++step) {
                    double fx = 0.05 + 0.09 * (row % 2 == 0 ? step : 10 - step);
                    p.Do("touch move 4 " + at(fx, row));
                    p.Do("frames 2");
                }
            p.Do("touch up 4 " + at(0.5, rows - 1));
            p.Do("frames 2");
        }
        ASSERT_TRUE(p.WaitFor("GenericPopupState", 1)) << "part of " << slot << " not rubbed clean";
        p.Do("tap-ui rightButton");
        p.Do("frames 5");
    }

    // On the replace screen: fitted from stock, or ordered; had at once when the coins allow the
    // instant price with some left for the rest of the job.
    bool Replace() {
        p.Do("tap-ui replaceButton");
        if (!p.WaitFor("ReplacePartState", 1)) return true;
        p.Do("frames 3");
        if (p.Text("deliveryInfo").rfind("x0", 0) == 0) {
            p.Do("tap-ui orderButton");
            EXPECT_TRUE(p.WaitFor("OrderPartState", 1));
            const int price = std::stoi(p.Text("price"));
            const int before = p.Coins();
            p.Do("tap-ui orderButton");
            EXPECT_TRUE(p.WaitFor("ReplacePartState", 1));
            EXPECT_EQ(p.Coins(), before - price) << "the price shown is what was charged";
            spent += price;
            if (!p.Shown("getInstantlyButton") || p.Coins() < 250) {
                p.Do("tap-ui backButton");
                p.Do("frames 3");
                ++ways["waited"];
                return false;
            }
            const int beforeInstant = p.Coins();
            p.Do("tap-ui getInstantlyButton");
            p.Do("frames 3");
            spent += beforeInstant - p.Coins();
            ++ways["instant"];
        }
        EXPECT_EQ(p.Text("deliveryInfo").rfind("x1", 0), 0u) << p.Text("deliveryInfo");
        p.Do("tap-ui useButton");
        p.Do("frames 5");
        return true;
    }

    Player& p;
    const Catalogue& catalogue;
    std::map<std::string, std::string> fitted;  // slot -> the name of the part fitted in it
    std::map<std::string, std::string> areaOf;  // slot -> its area
    std::set<std::string> removed;
};

// The next tool the shop sells, ordered when the coins allow it with enough left for a job's parts,
// and waited for in the garage until the popup announces it.
void BuyNextToolIfAffordable(Player& p, const Catalogue& catalogue) {
    auto next = std::find_if(catalogue.tools.begin(), catalogue.tools.end(),
                             [&](const std::string& tool) { return p.PrefInt(tool) == 0; });
    if (next == catalogue.tools.end()) return;
    p.Do("tap-ui toolsButton");
    ASSERT_TRUE(p.WaitFor("ToolsShopState", 1));
    p.TapInList("tap-text " + *next);
    ASSERT_TRUE(p.WaitFor("OrderToolState", 1));
    const int price = std::stoi(p.Text("price"));
    const int coins = p.Coins();
    if (coins < price + 250) {
        p.Do("tap-ui cancelButton");
        p.Do("frames 3");
        p.Do("tap-ui backButton");
        ASSERT_TRUE(p.WaitFor("GarageState", 1));
        return;
    }
    p.Do("tap-ui orderButton");
    p.Do("frames 3");
    EXPECT_EQ(p.Coins(), coins - price);
    p.Do("tap-ui cancelButton");
    p.Do("frames 3");
    p.Do("tap-ui backButton");
    ASSERT_TRUE(p.WaitFor("GenericPopupState", 150)) << "the tool is announced once delivered";
    EXPECT_EQ(p.PrefInt(*next), 1);
    p.Do("tap-ui rightButton");
    ASSERT_TRUE(p.WaitFor("GarageState", 1));
}

// The shortest unlocked offer (fewest broken parts); the list is rolled again while it has none of
// three parts or fewer, to keep the run short.
int ChooseOffer(Player& p) {
    for (int rolls = 0;; ++rolls) {
        json offers = p.Do("jobs")["jobs"];
        int best = -1;
        for (int i = 0; i < static_cast<int>(offers.size()); ++i)
            if (offers[i]["locked"] == false &&
                (best < 0 || offers[i]["broken"].size() < offers[best]["broken"].size()))
                best = i;
        if (best >= 0 && (offers[best]["broken"].size() <= 3 || rolls == 10)) return best;
        p.Do("jobs generate");
    }
}

TEST(TenJobsTest, ANewPlayersFirstTenJobsWithGrowingTools) {
    const Catalogue catalogue;
    ASSERT_EQ(catalogue.tools.size(), 4u);
    testsupport::TempDir dir;
    Player p(dir, {"--seed", "11", "--clock", "2026-06-01T09:00:40"});
    SCOPED_TRACE("the game's log: " + dir / "log.txt");
    p.Do("prefs set-int tutorial.show 1");
    ASSERT_TRUE(p.WaitFor("TitleState", 20));
    p.Do("tap-ui startButton");
    ASSERT_TRUE(p.WaitFor("ChooseJobState", 2));
    std::set<std::string> bought;
    std::map<std::string, int> ways;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("job " + std::to_string(n));
        if (n > 1) {
            BuyNextToolIfAffordable(p, catalogue);
            p.Do("tap-ui jobsButton");
            ASSERT_TRUE(p.WaitFor("ChooseJobState", 1));
        }
        const int offer = ChooseOffer(p);
        // `jobs generate` changes the offers under the open list: it is opened again to show them.
        p.Do("tap-ui backButton");
        ASSERT_TRUE(p.WaitFor("GarageState", 1));
        p.Do("tap-ui jobsButton");
        ASSERT_TRUE(p.WaitFor("ChooseJobState", 1));
        p.TapInList("tap-ui reviewButton " + std::to_string(offer));
        ASSERT_TRUE(p.WaitFor("JobDetailsState", 1));
        const int reward = std::stoi(p.Text("reward"));
        p.Do("tap-ui acceptButton");
        ASSERT_TRUE(p.WaitFor("RepairCarOverviewState", 5));
        const json job = p.Do("job")["job"];
        EXPECT_EQ(job["reward"], reward);
        const int coinsAtStart = p.Coins();

        JobDoer doer(p, catalogue);
        doer.Do(job);
        const json deliveries = p.Do("deliveries")["deliveries"];
        for (const auto& part : deliveries) bought.insert(part["key"]);
        for (const auto& [way, count] : doer.ways) ways[way] += count;
        ASSERT_TRUE(p.WaitFor("SuccessState", 2));
        const int coins = p.Coins();
        EXPECT_EQ(coins, coinsAtStart - doer.spent + reward)
            << "the reward the details screen showed is paid";
        EXPECT_EQ(p.PrefInt("jobs.done"), n);

        // The interstitial that may come first is closed; then the score and back to the garage.
        if (p.Shown("adCloseButton")) {
            p.Do("tap-ui adCloseButton");
            p.Do("frames 5");
        }
        p.Do("tap-ui acceptButton");
        ASSERT_TRUE(p.WaitFor("ScoreState", 4));
        p.Do("tap-ui okButton");
        ASSERT_TRUE(p.WaitFor("GarageState", 4));
        EXPECT_EQ(p.Coins(), coins) << "the reward is paid once";
        EXPECT_EQ(p.Text("coinsCounter"), std::to_string(coins)) << "the top bar shows what the store holds";
        // Every part bought for a job went into the car; the tools stay.
        for (const auto& key : bought) {
            const bool tool =
                std::find(catalogue.tools.begin(), catalogue.tools.end(), key) != catalogue.tools.end();
            EXPECT_EQ(p.PrefInt(key), tool ? 1 : 0) << key;
        }
    }
    EXPECT_EQ(p.PrefInt("jobs.done"), 10);
    // The tools grew with the coins: the first ones bought and delivered along the way.
    const auto owned = std::count_if(catalogue.tools.begin(), catalogue.tools.end(),
                                     [&](const std::string& tool) { return p.PrefInt(tool) == 1; });
    EXPECT_GE(owned, 2);
    // Every way of mending a part came up along the way.
    for (const char* way : {"rubbed", "instant", "waited"}) EXPECT_GE(ways[way], 1) << way;
}

}  // namespace
