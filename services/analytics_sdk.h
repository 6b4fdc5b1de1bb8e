#pragma once

#include <string>
#include <variant>
#include <vector>

namespace services {

using AnalyticsValue = std::variant<std::string, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// The analytics SDK's event logging: a named event with ordered parameters.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace services
