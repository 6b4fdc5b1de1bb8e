// The publisher's game API on the loopback address, for development and tests:
//   publisher_server [--port N] [--db FILE] [--video FILE] [--ad FILE] [--port-file FILE]
// Prints the address to give the game as its development server, then serves
// until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "app/publisher_server/publisher_server.h"

namespace {

void Usage() {
    std::fprintf(
        stderr,
        "publisher_server [--port N] [--db FILE] [--video FILE] [--ad FILE] [--port-file FILE]\n"
        "  --port N        port on 127.0.0.1 (default 0: any free port)\n"
        "  --db FILE       SQLite file of what arrives (default: kept in memory)\n"
        "  --video FILE    the promotion video, served at /media/<its name>\n"
        "  --ad FILE       JSON of the advertisement handed out (\"{base}\" in \"video\" = this server)\n"
        "  --port-file F   write the bound port to F once listening\n");
}

}  // namespace

int main(int argc, char** argv) {
    PublisherServerOptions options;
    int port = 0;
    std::string portFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            Usage();
            return 2;
        }
        const std::string value = argv[++i];
        if (a == "--port") {
            port = std::atoi(value.c_str());
        } else if (a == "--db") {
            options.database = value;
        } else if (a == "--video") {
            options.videoFile = value;
        } else if (a == "--ad") {
            std::ifstream in(value);
            options.ad = nlohmann::json::parse(in, nullptr, false);
            if (!options.ad.is_object()) {
                std::fprintf(stderr, "publisher_server: %s is not a JSON object\n", value.c_str());
                return 2;
            }
        } else if (a == "--port-file") {
            portFile = value;
        } else {
            Usage();
            return 2;
        }
    }

    // Signals are taken by one thread that stops the server, so the handler
    // threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    PublisherServer server(std::move(options));
    if (server.Bind(port) < 0) {
        std::fprintf(stderr, "publisher_server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::thread stopper([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    });
    stopper.detach();

    std::printf("publisher server: set URL_DEV to %s/v (API version %d)\n", server.BaseAddress().c_str(),
                PublisherServer::VERSION);
    std::fflush(stdout);
    if (!portFile.empty()) {
        // Written whole under another name first, so a reader never sees half a number.
        const std::string partial = portFile + ".part";
        std::ofstream(partial) << server.Port() << "\n";
        std::rename(partial.c_str(), portFile.c_str());
    }
    return server.Serve() ? 0 : 1;
}
