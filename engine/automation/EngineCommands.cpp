/*
 * Registers handlers that check their arguments, act on the runtime, the driver or the preference
 * store, and fill the JSON answer. `frames` and `wait` both go through one loop that advances the
 * runtime and gives up early on a quit, then report the clock, so a caller can tell how far they
 * got. `quit` only sets a flag and still answers normally, whereas `kill` ends the process inside
 * its handler.
 */
#include "engine/automation/EngineCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/automation/AutomationDriver.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"

namespace eng {

namespace {
// Frames stop once a quit is asked for, by the game or by the driver.
void RunFramesUnlessQuitting(const AutomationDriver& driver, long long frames) {
    auto& runtime = Runtime::Current();
    // Both flags are tested before each frame: a frame under way is finished, and if a quit is
    // already pending none is run.
    for (long long i = 0; i < frames && !driver.quitRequested() && !runtime.quitRequestedFlag(); ++i)
        runtime.Iterate();
}
}  // namespace

// The handlers keep references to the driver and the store, so both must live as long as commands
// can run. frameTime must be above zero, as `wait` divides by it.
void EngineCommands::Register(AutomationDriver& d, Prefs& store, double frameTime) {
    d.Register("frames", "frames N", [&d](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(1, 1, "frames N");
        int n = c.IntArg(0, "N");
        if (n < 0 || n > 10'000'000) throw AutomationError("N must be between 0 and 10000000");
        RunFramesUnlessQuitting(d, n);
        AutomationDriver::FrameFields(a);
    });
    // Part frames round up: with a step of 1/60 s, 0.06 s is 3.6 steps and runs 4 frames. A
    // quotient such as 3.0000000001, from rounding, still gives 3 thanks to the tolerance.
    d.Register("wait", "wait SECONDS",
               [&d, frameTime](const AutomationCommand& c, nlohmann::ordered_json& a) {
                   c.ExpectArgs(1, 1, "wait SECONDS");
                   double s = c.FloatArg(0, "SECONDS");
                   if (s < 0 || s > 100'000) throw AutomationError("SECONDS must be between 0 and 100000");
                   // Whole frames of the virtual clock; a hair of tolerance so that 15 s is exactly 900
                   // frames.
                   RunFramesUnlessQuitting(d, static_cast<long long>(std::ceil(s / frameTime - 1e-6)));
                   AutomationDriver::FrameFields(a);
               });
    d.Register("state", "state", [](const AutomationCommand& c, nlohmann::ordered_json& a) {
        c.ExpectArgs(0, 0, "state");
        a["current"] = nullptr;
        a["stack"] = nlohmann::ordered_json::array();
    });
    d.Register("quit", "quit", [&d](const AutomationCommand& c, nlohmann::ordered_json&) {
        c.ExpectArgs(0, 0, "quit");
        d.RequestQuit();
    });
    // A hard stop, as when the system kills the app: no quit hooks and no closing save, so the store
    // keeps what the frames so far wrote. The answer is written here, since nothing runs after it.
    d.Register("kill", "kill", [](const AutomationCommand& c, nlohmann::ordered_json&) {
        c.ExpectArgs(0, 0, "kill");
        std::fputs("{\"ok\":true}\n", stdout);
        // _Exit does not flush stdio buffers, so without this the answer could be lost.
        std::fflush(stdout);
        std::_Exit(0);
    });
    // A string literal lives for the whole run, so the handler can keep the bare pointer.
    const char* prefsUsage =
        "prefs get KEY | prefs set-int KEY N | prefs set-float KEY X | "
        "prefs set-string KEY TEXT | prefs delete KEY";
    d.Register("prefs", prefsUsage,
               [&store, prefsUsage](const AutomationCommand& c, nlohmann::ordered_json& a) {
                   // Each verb needs a key, so args[0] and args[1] exist below; the verbs with a
                   // fixed form check their exact count themselves.
                   if (c.args.size() < 2) throw AutomationError(std::string("usage: ") + prefsUsage);
                   const std::string& verb = c.args[0];
                   const std::string& key = c.args[1];
                   Prefs& p = store;
                   if (verb == "get") {
                       c.ExpectArgs(2, 2, "prefs get KEY");
                       auto value = p.Get(key);
                       // A missing key is not a failure: the answer stays ok:true with a null type
                       // and value.
                       if (!value) {
                           a["type"] = nullptr;
                           a["value"] = nullptr;
                       } else if (auto* i = std::get_if<std::int32_t>(&*value)) {
                           a["type"] = "int";
                           a["value"] = *i;
                       } else if (auto* f = std::get_if<float>(&*value)) {
                           a["type"] = "float";
                           // JSON numbers are doubles, so a stored 0.1 is answered as about
                           // 0.10000000149.
                           a["value"] = *f;
                       } else {
                           a["type"] = "string";
                           a["value"] = std::get<std::string>(*value);
                       }
                   } else if (verb == "set-int") {
                       c.ExpectArgs(3, 3, "prefs set-int KEY N");
                       // IntArg throws before SetInt is entered, so a bad number leaves the store
                       // as it was.
                       p.SetInt(key, c.IntArg(2, "N"));
                   } else if (verb == "set-float") {
                       c.ExpectArgs(3, 3, "prefs set-float KEY X");
                       double x = c.FloatArg(2, "X");
                       // The store keeps 32-bit floats; a larger number would turn into infinity.
                       if (std::fabs(x) > std::numeric_limits<float>::max())
                           throw AutomationError("X is outside the range of a 32-bit float: " + c.args[2]);
                       // The cast rounds to the nearest float, so `get` may return a slightly
                       // different number than was given.
                       p.SetFloat(key, static_cast<float>(x));
                   } else if (verb == "set-string") {
                       // Rest(2) steps over the verb and the key and keeps inner and trailing
                       // spaces. There is no count check, because the text may hold many words or
                       // none; with none, an empty string is stored.
                       p.SetString(key, c.Rest(2));
                   } else if (verb == "delete") {
                       c.ExpectArgs(2, 2, "prefs delete KEY");
                       p.DeleteKey(key);
                   } else {
                       throw AutomationError(std::string("usage: ") + prefsUsage);
                   }
               });
}

}  // namespace eng
