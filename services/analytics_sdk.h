#pragma once

#include <functional>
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
    // Checks (and fixes) what the SDK needs; done(ok) runs on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(bool ok)> done) = 0;
    // Off: events are no longer collected.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace services
