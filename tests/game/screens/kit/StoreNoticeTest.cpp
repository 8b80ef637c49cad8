// The player is told on screen when progress is not being saved, once; and a store held by another
// program keeps the game on a loading screen until it is read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/StateMachineManager.h"
#include "game/screens/kit/StoreNotice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {
class StoreNoticeTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, so that the test can first prepare or lock the
    // file at path. The store is registered before the first scene loads, and as a subsystem as
    // well as a service.
    void Start(const std::string& path) {
        runtime =
            std::make_unique<eng::Runtime>(eng::RuntimeConfig{.virtualClock = true, .frameTime = 1.0 / 60.0});
        prefs = std::make_unique<eng::Prefs>(path);
        runtime->SetService<eng::Prefs>(prefs.get());
        runtime->AddSubsystem(prefs.get());
        content::RegisterAll();
        eng::SceneManager::LoadScene(content::FirstScene());
    }
    // The store is taken out of the runtime and the runtime destroyed while the store still
    // exists. Left to the members' order, prefs, declared last, would go first. The check covers a
    // test that stopped before Start.
    void TearDown() override {
        if (runtime) runtime->RemoveSubsystem(prefs.get());
        runtime.reset();
    }
    // 60 frames to the second match the 1/60 s frame time of the virtual clock, so 0.25 runs 15
    // frames however fast the machine is.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) runtime->Iterate();
    }
    // Every shown text on screen that contains `part`.
    int Shown(const std::string& part) {
        int n = 0;
        for (eng::Text* text : eng::FindObjectsOfType<eng::Text>())
            if (text->text().find(part) != std::string::npos) ++n;
        return n;
    }

    // Declared first and so removed last, after the store inside it has been closed.
    testsupport::TempDir dir;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::Prefs> prefs;
};
}  // namespace

TEST_F(StoreNoticeTest, AStoreThatCannotBeOpenedIsToldOnScreenOnce) {
    // A folder stands where the database file should be, so SQLite cannot open it.
    const std::string folder = dir / "prefs.db";
    std::filesystem::create_directories(folder);
    // Starts before the store is opened, as the error is logged during opening.
    testsupport::LogCapture log;
    Start(folder);
    const std::string told = StoreNotice::NoticeFor(eng::PrefsState::Unavailable)->defaultText;
    bool seen = false;
    // Looks every quarter second for up to 5 s, since the exact moment is not fixed, and stops at
    // the first sight so that the notice's showing time can be measured from there.
    for (int step = 0; step < 20 && !seen; ++step) {
        Seconds(0.25);
        seen = Shown(told) == 1;
    }
    EXPECT_TRUE(seen) << "the notice is on screen while the loading screen shows";
    auto* notice = eng::FindObjectOfType<StoreNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->shownKey(), "store.notice.unavailable");
    Seconds(StoreNotice::SHOWN_SECONDS + 0.5);
    EXPECT_EQ(Shown(told), 0) << "and goes after a while";
    Seconds(30);
    EXPECT_EQ(Shown(told), 0) << "never again for the same fault";
    std::size_t storeErrors = 0;
    // Each comparison adds 0 or 1: error lines that name the folder are counted, other messages
    // are left out.
    for (auto& [level, line] : log.lines)
        storeErrors += level == eng::LogLevel::Error && line.find(folder) != std::string::npos;
    EXPECT_EQ(storeErrors, 1u) << "logged once";
}

TEST_F(StoreNoticeTest, AStoreHeldByAnotherProgramKeepsTheGameOnALoadingScreenUntilItIsRead) {
    const std::string file = dir / "prefs.db";
    {
        // The store is closed at the end of this block, before the lock is taken, so its values
        // are in the file and it does not hold the file itself.
        eng::Prefs seed(file);
        seed.SetInt("coins", 1234);
        seed.SetInt("jobs.done", 3);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode SQLite keeps the file lock after COMMIT, until the connection
    // closes. The file therefore stays held with no transaction left open.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    Start(file);
    Seconds(2);
    EXPECT_EQ(Shown("加载中"), 1);
    EXPECT_FALSE(eng::SceneManager::GetSceneByName("MainScene").isLoaded())
        << "nothing reads the empty store";
    // Start-up would write the session number here; doing so before the real values are read could
    // mix a new player's data into an existing store.
    EXPECT_FALSE(prefs->HasKey("playerSessionNo")) << "nothing was written either";

    sqlite3_close(holder);
    prefs->RetryNow();  // the virtual clock runs ahead of the store's retry timer, which is real time
    Seconds(2);
    EXPECT_TRUE(eng::SceneManager::GetSceneByName("MainScene").isLoaded());
    auto* machine = Common::Managers::Manager::Get<Common::Managers::StateMachineManager>();
    ASSERT_NE(machine->current(), nullptr);
    EXPECT_EQ(eng::ShortTypeName(typeid(*machine->current())), "LoadingState");
    // The seeded values show that the game went on with the file's contents and not with an empty
    // store.
    EXPECT_EQ(prefs->GetInt("coins"), 1234);
    EXPECT_EQ(prefs->GetInt("jobs.done"), 3);
    EXPECT_EQ(eng::FindGameObject("StoreWaitScreen"), nullptr);
}

// The wait comes before the translations do: it speaks the device's language all the same.
TEST_F(StoreNoticeTest, TheWaitForAHeldStoreSpeaksTheDevicesLanguage) {
    const std::string file = dir / "prefs.db";
    { eng::Prefs seed(file); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const char* before = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer getenv returned; after this, before serves
    // only to tell whether the variable was set.
    const std::string saved = before != nullptr ? before : "";
    // Must come before Start, so that the waiting screen finds this language when it is built.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    Start(file);
    Seconds(1);
    EXPECT_EQ(Shown("Repair Shop"), 1);
    EXPECT_EQ(Shown("Loading..."), 1);
    EXPECT_EQ(Shown("加载中"), 0);
    // The environment belongs to the whole process, so it is put back for later tests; a variable
    // that was not set is removed, not left empty.
    if (before != nullptr)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    sqlite3_close(holder);
}
