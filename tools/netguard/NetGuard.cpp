// Loaded with LD_PRELOAD by a test: every socket the program opens for the internet (IPv4 or IPv6)
// is written to the file MJ_NET_LOG names, then opened as asked. A game for children reaches out
// to no one, and this is how a test sees that it does not.
#include <dlfcn.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>

namespace {

using SocketFunction = int (*)(int, int, int);

void Note(int domain, int type) {
    const char* log = std::getenv("MJ_NET_LOG");
    if (!log) return;
    if (std::FILE* file = std::fopen(log, "a")) {
        std::fprintf(file, "socket domain %d type %d\n", domain, type);
        std::fclose(file);
    }
}

}  // namespace

extern "C" int socket(int domain, int type, int protocol) {
    static auto real = reinterpret_cast<SocketFunction>(dlsym(RTLD_NEXT, "socket"));
    if (domain == AF_INET || domain == AF_INET6) Note(domain, type);
    return real ? real(domain, type, protocol) : -1;
}
