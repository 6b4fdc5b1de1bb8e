#pragma once

#include <string>

#include "publisher/base_manager.h"

// Push notifications: this platform has none, so its operations do nothing.
class PushNotificationManager : public BaseManager {
public:
    std::string GetStatus() const { return ""; }
    void DeleteNotification(const std::string& /*key*/) {}
};
