#pragma once

#include <string>

namespace Services::Analytics {

// The product-analytics service as the game configures it.
class ProductAnalytics {
public:
    // The service's API key: a setting ("analytics_api_key"), never written to the log.
    static std::string AppID();
};

}  // namespace Services::Analytics
