#pragma once
// Names of the stored transactions of the event uploader.
#include <string>

namespace Common::Connection {

class DatapileUtil {
public:
    // "stats.datapile." followed by the decimal id.
    static std::string key(int id);
};

}  // namespace Common::Connection
