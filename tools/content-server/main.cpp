// tintora-server: serves a content root and the community on 127.0.0.1 until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/storage/NumberFormat.hpp"
#include "tools/content-server/ContentServer.hpp"
#include "tools/content-server/ServerOptions.hpp"

using Tintora::Server::ContentServer;
using Tintora::Server::ServerOptions;
using Tintora::Server::ServerSettings;

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "tintora-server";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ServerOptions options;
    std::string error;
    if (!ServerOptions::Parse(args, options, error)) {
        std::cerr << "tintora-server: " << error << "\n" << ServerOptions::Usage(program);
        return 2;
    }
    if (options.help) {
        std::cout << ServerOptions::Usage(program);
        return 0;
    }
    ServerSettings settings;
    if (!options.ToSettings(settings, error)) {
        std::cerr << "tintora-server: " << error << "\n";
        return 1;
    }
    // Desktops often start programs with a soft limit of 1024 open files, below the
    // connection limit; raise it as far as the hard limit allows.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
        const rlim_t wanted = static_cast<rlim_t>(settings.maxConnections) + 256;
        if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
            files.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, files.rlim_max);
            setrlimit(RLIMIT_NOFILE, &files);
        }
    }

    // Blocked before any thread starts, so that every thread inherits the mask and only
    // sigwait below receives the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    ContentServer server(settings);
    if (!server.Open(error)) {
        std::cerr << "tintora-server: " << error << "\n";
        return 1;
    }
    if (!server.Bind(options.port, error)) {
        std::cerr << "tintora-server: " << error << "\n";
        if (error.find("in use") != std::string::npos)
            std::cerr << "tintora-server: another program holds port " << options.port
                      << "; stop it, or give this server another one with --port N\n";
        return 1;
    }
    std::cout << "listening on " << Engine::FormatInt(server.Port()) << std::endl;
    if (!server.Start(error)) {
        std::cerr << "tintora-server: " << error << "\n";
        return 1;
    }
    Engine::Log("[Server] serving " + server.Settings().contentDir + ", community under " + server.PublicUrl() + "/" +
                server.Settings().dataSegment + "/uploader, database " + server.Settings().dbPath);

    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    Engine::Log("[Server] stopping");
    server.Stop();
    return 0;
}
