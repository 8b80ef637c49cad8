#pragma once
// Collects what the engine logs while a test runs, so that a test can check that a fault was reported.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        token = eng::Log::AddListener(
            [this](eng::LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
    }
    ~LogCapture() { eng::Log::RemoveListener(token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The first message of that level containing the text, or empty.
    std::string Find(eng::LogLevel level, std::string_view text) const {
        for (auto& [l, t] : lines)
            if (l == level && t.find(text) != std::string::npos) return t;
        return {};
    }
    std::size_t Count(eng::LogLevel level) const {
        std::size_t n = 0;
        for (auto& line : lines) n += line.first == level ? 1 : 0;
        return n;
    }
    void Clear() { lines.clear(); }

    std::vector<std::pair<eng::LogLevel, std::string>> lines;

private:
    std::uint64_t token = 0;
};

}  // namespace testsupport
