#pragma once
// Customer photos and the customer texts of jobs. The text lists follow the current language: they
// are rebuilt from the translations on every read.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/economy/Part.h"
#include "game/economy/Picture.h"

namespace Gameplay {

class JobsConfig final : public eng::Behaviour {
public:
    std::vector<Picture> customerPhotos;  // each name is what the no-repeat rule of an offer list compares
    std::vector<eng::vec2> maxDifficultyPerJobsDoneCap;  // authored curve (jobs done, cap); not read

    const std::vector<std::string>& jobSuccessTexts();
    const std::vector<std::string>& jobFailureTexts();
    const std::array<std::vector<std::string>, Part::PART_TYPE_COUNT>& partTypeToJobDescription();
    const std::vector<std::string>& JobDescriptions(Part::PartType type);

    static std::string keyGoodJob(int i);
    static std::string keyBadJob(int i);
    static std::string keyDescription(int i, Part::PartType type);
    static const char* DefaultDescription(Part::PartType type);

    void RebuildTexts();

protected:
    void Awake() override { RebuildTexts(); }

private:
    std::vector<std::string> successTexts;
    std::vector<std::string> failureTexts;
    std::array<std::vector<std::string>, Part::PART_TYPE_COUNT> descriptions;
};

}  // namespace Gameplay
