// The preferences store's end-of-frame flush: one transaction writing the keys changed in the frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"

namespace {
void BM_FlushChangedKeys(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "repairshop-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        eng::Prefs prefs(folder + "/prefs.db");
        // A store of a played game's size, so that the writes land in a real index.
        for (int i = 0; i < 500; ++i) prefs.SetString("stock.part." + std::to_string(i), "x");
        prefs.Save();
        const auto changed = static_cast<int>(state.range(0));
        std::vector<std::string> keys;
        for (int i = 0; i < changed; ++i) keys.push_back("progress.key." + std::to_string(i));
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (int i = 0; i < changed; ++i) {
                if (i % 3 == 2)
                    prefs.SetString(keys[static_cast<std::size_t>(i)], "value " + std::to_string(frame));
                else
                    prefs.SetInt(keys[static_cast<std::size_t>(i)], frame);
            }
            prefs.EndFrame();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushChangedKeys)->Arg(10)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
