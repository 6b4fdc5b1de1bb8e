/*
 * Starts the publisher server as a child process and talks to it over HTTP on the loopback
 * address. Launch forks, then waits for the port number to appear in a file in a temporary
 * directory; later requests go to that port. Stop and Kill end the process but leave the port and
 * directory in place, so Restart can bring it back on the same database, and the destructor
 * removes the directory.
 */
#include "tests/support/harness_local_server.h"

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/net/url.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

std::string ServerProgram() {
    return std::string(ROPESLIDE_BINARY_DIR) + "/app/publisher_server";
}

}  // namespace

LocalPublisherServer::LocalPublisherServer(const std::string& videoFile) : video(videoFile) {
    char pattern[] = "/tmp/ropeslide-server-XXXXXX";
    // On failure dir stays empty and port stays -1, so Running is false and the destructor deletes
    // nothing.
    if (!mkdtemp(pattern)) return;
    dir = pattern;
    Launch(0);
}

bool LocalPublisherServer::Restart() {
    if (pid > 0 || port <= 0) return false;
    // After Stop or Kill, port still holds the old number; it is saved here because Launch resets
    // it to -1.
    const int previous = port;
    Launch(previous);
    return port == previous;
}

void LocalPublisherServer::Launch(int fixedPort) {
    const std::string portFile = dir + "/port";
    std::error_code ec;
    // A port file from the last launch would be read as the new server's answer.
    fs::remove(portFile, ec);
    port = -1;
    const std::string program = ServerProgram();
    std::vector<std::string> args = {program, "--port-file", portFile, "--db", dir + "/received.sqlite"};
    if (fixedPort > 0) {
        args.push_back("--port");
        args.push_back(std::to_string(fixedPort));
    }
    if (!video.empty()) {
        args.push_back("--video");
        args.push_back(video);
    }
    // These pointers lead into the strings of args, so args must not change from here on.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid = fork();
    if (pid == 0) {
        // The server goes with the test process, even when that one crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Its address line would only clutter the test's output.
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        execv(program.c_str(), argv.data());
        // Reached when execv fails; _exit leaves without running the test process's exit handlers
        // in the child.
        _exit(127);
    }
    if (pid < 0) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        std::ifstream in(portFile);
        int p = 0;
        if (in >> p && p > 0) {
            port = p;
            return;
        }
        int status = 0;
        // A server that exits early is reaped here, and pid is cleared so that Stop does not
        // signal a number no longer its own. After 10 s without a port, pid is kept and Stop still
        // ends the process.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

LocalPublisherServer::~LocalPublisherServer() {
    Stop();
    if (!dir.empty()) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

void LocalPublisherServer::Stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        // Waits for the exit, so the destructor does not delete files under a running server.
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

void LocalPublisherServer::Kill() {
    if (pid > 0) {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    pid = -1;
}

std::string LocalPublisherServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(port);
}

// Gives an empty array when the server cannot be reached or refuses, so that looks the same as
// nothing received; a malformed reply gives a discarded value instead of an exception.
nlohmann::json LocalPublisherServer::Received(const std::string& prefix) const {
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Get(("/control/received?path=" + engine::net::UrlEncode(prefix)).c_str());
    if (!reply || reply->status != 200) return nlohmann::json::array();
    return nlohmann::json::parse(reply->body, nullptr, false);
}

bool LocalPublisherServer::SetFault(const nlohmann::json& fault) const {
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Post("/control/fault", fault.dump(), "application/json");
    return reply && reply->status == 200;
}

bool LocalPublisherServer::SetAd(const nlohmann::json& ad) const {
    httplib::Client client("127.0.0.1", port);
    auto reply = client.Post("/control/ad", ad.dump(), "application/json");
    return reply && reply->status == 200;
}

std::string LocalPublisherServer::BuiltVideo() {
    return std::string(ROPESLIDE_BINARY_DIR) + "/generated_assets/Videos/promo.mp4";
}

void LocalPublisherServer::Reset() const {
    httplib::Client client("127.0.0.1", port);
    client.Post("/control/reset", "", "application/json");
}

}  // namespace testing_support
