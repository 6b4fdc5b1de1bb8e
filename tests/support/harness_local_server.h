#pragma once

#include <sys/types.h>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// The development publisher server (app/publisher_server) started for one
// test on a free loopback port, and stopped with it.
class LocalPublisherServer {
public:
    // videoFile: served at /media/<its name> ("" = none).
    explicit LocalPublisherServer(const std::string& videoFile = "");
    ~LocalPublisherServer();
    LocalPublisherServer(const LocalPublisherServer&) = delete;
    LocalPublisherServer& operator=(const LocalPublisherServer&) = delete;

    bool Running() const { return port > 0; }
    int Port() const { return port; }
    // "http://127.0.0.1:PORT"
    std::string Base() const;
    // The base address the game's request manager takes ("http://127.0.0.1:PORT/v").
    std::string ApiBase() const { return Base() + "/v"; }

    // What arrived at paths starting with prefix, oldest first (see ReceivedStore).
    nlohmann::json Received(const std::string& prefix = "") const;
    // FaultPlan's description: {"mode": ..., "count": ..., "delay": ..., "path": ...}.
    bool SetFault(const nlohmann::json& fault) const;
    void Reset() const;
    // The advertisement handed out from now on ("{base}" in "video" = this server).
    bool SetAd(const nlohmann::json& ad) const;
    // The file name of the promotion video the build makes, for the constructor.
    static std::string BuiltVideo();
    // Stops the process now (a server that went away).
    void Stop();
    // Kills it without its orderly shutdown, which waits out open connections (a server that died).
    void Kill();
    // Starts it again on the same port and database after Stop (the server came back).
    bool Restart();

private:
    void Launch(int fixedPort);

    pid_t pid = -1;
    int port = -1;
    std::string dir;
    std::string video;
};

}  // namespace testing_support
