#pragma once
// State shared by every model module of one model manager; the ad modules read the ad-free flag.
namespace Common::Managers {

struct ModelModuleContext {
    bool isAdsFree = false;
};

}  // namespace Common::Managers
