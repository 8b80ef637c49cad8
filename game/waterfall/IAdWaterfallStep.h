#pragma once
// One ad network's step in a waterfall: turns a request to show an ad of one kind into calls on that
// network's manager. A step that cannot serve calls onShowAdFailed (possibly at once, inside the call),
// and the walk moves to the next step; a step that serves simply does not report failure.
#include <functional>
#include <string>

namespace Common::Waterfall {

using OnShowAdFailed = std::function<void()>;
using OnShowRewardedAdCompleted = std::function<void(bool watchedAdTillTheEnd)>;

class IAdWaterfallStep {
public:
    virtual ~IAdWaterfallStep() = default;
    virtual void ShowInterstitialAd(const std::string& adTag, OnShowAdFailed onShowAdFailed) = 0;
    virtual void ShowRewardedAd(const std::string& adTag, OnShowRewardedAdCompleted onShowRewardedAdCompleted,
                                OnShowAdFailed onShowAdFailed) = 0;
    virtual void ShowBanner(const std::string& adTag, OnShowAdFailed onShowAdFailed) = 0;
    virtual void HideBanner() = 0;
    // One line for the logs.
    virtual std::string Description() const = 0;
};

}  // namespace Common::Waterfall
