// A library put in front of the C library (LD_PRELOAD) for a file system that keeps no
// locks, as a network file system without its lock service: every lock call of fcntl
// fails with ENOLCK. KESTOL_NO_LOCKS=open-file fails only those of locks of the open file,
// for a system that keeps the process's locks alone.

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>

namespace {
using Fcntl = int (*)(int, int, ...);

bool refused(int command) {
    static const char* const only = std::getenv("KESTOL_NO_LOCKS");
    const bool openFile = command == F_OFD_GETLK || command == F_OFD_SETLK || command == F_OFD_SETLKW;
    const bool process = command == F_GETLK || command == F_SETLK || command == F_SETLKW;
    if (only && std::strcmp(only, "open-file") == 0) return openFile;
    return openFile || process;
}

int forward(const char* name, int fd, int command, void* argument) {
    static Fcntl real = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl"));
    static Fcntl real64 = reinterpret_cast<Fcntl>(dlsym(RTLD_NEXT, "fcntl64"));
    if (refused(command)) {
        errno = ENOLCK;
        return -1;
    }
    const Fcntl call = (std::strcmp(name, "fcntl64") == 0 && real64) ? real64 : real;
    return call(fd, command, argument);
}
} // namespace

extern "C" {
int fcntl(int fd, int command, ...) {
    va_list list;
    va_start(list, command);
    void* argument = va_arg(list, void*);
    va_end(list);
    return forward("fcntl", fd, command, argument);
}
int fcntl64(int fd, int command, ...) {
    va_list list;
    va_start(list, command);
    void* argument = va_arg(list, void*);
    va_end(list);
    return forward("fcntl64", fd, command, argument);
}
}
