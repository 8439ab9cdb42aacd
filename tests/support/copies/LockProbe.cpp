// Another process at a book's lock, for the tests of who holds a book:
//
//   lock_probe take <book>       takes the book's lock as a copy of the program does, prints
//                                "taken" (or "taken, holding nothing back: <what the user
//                                is told>", or "refused: <what the user is told>") and ends,
//                                letting go of it
//   lock_probe hold <book>       the same, and holds what it took until its input ends
//   lock_probe whole <book>      holds a lock of the process over the whole file, as a
//                                backup tool may, until its input ends
//   lock_probe bytes <book>      holds a lock of the process over the bytes of the book's
//                                lock and those after them, none of SQLite's, until its
//                                input ends
//   lock_probe read <book> <user> <seconds since 1970>
//                                opens the file only to read it, as a user who may only
//                                read it (another user's, where it runs as root), and
//                                holds read locks on the bytes of a mark naming <user>
//                                since <seconds> and of the lock (where no writer holds
//                                it already), until its input ends
//   lock_probe readall <book>    the same, with one read lock over all of the lock's bytes
//
// Each of the holding ones prints "holding" once it holds (after the answer of "hold");
// "read" and "readall" print "cannot read" where the other user cannot reach the file.

#include "storage/BookLock.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {
// Where the book's lock lies (storage/BookLock.cpp): the writer's byte, and the marks
// after it.
constexpr off_t WriterByte = off_t(0x3FFFFFFFFFFFFFFF);
constexpr off_t InfoBase = off_t(0x4000000000000000);

bool lockRange(int fd, int command, short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (::fcntl(fd, command, &lock) == 0) return true;
    std::fprintf(stderr, "lock: %s\n", std::strerror(errno));
    return false;
}

int holdUntilInputEnds() {
    std::puts("holding");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: lock_probe take|hold|whole|bytes|read|readall <book> ...\n");
        return 2;
    }
    const std::string mode = argv[1];
    const QString book = QFile::decodeName(argv[2]);
    if (mode == "take" || mode == "hold") {
        booklock::Holder holder;
        const auto lock = booklock::take(book, &holder);
        const QString said = !lock ? QStringLiteral("refused: ") + booklock::inUseText(book, holder)
                             : lock->notice().isEmpty()
                                 ? QStringLiteral("taken")
                                 : QStringLiteral("taken, holding nothing back: ") + lock->notice();
        std::puts(said.toUtf8().constData());
        std::fflush(stdout);
        return mode == "hold" ? holdUntilInputEnds() : 0;
    }
    if (mode == "whole" || mode == "bytes") {
        const int fd = ::open(argv[2], O_RDWR);
        if (fd < 0 || !lockRange(fd, F_SETLK, F_WRLCK, mode == "whole" ? 0 : WriterByte, 0)) return 1;
        return holdUntilInputEnds();
    }
    if (mode == "read" || mode == "readall") {
        // Root reads as nobody: the file's mode then keeps it from writing.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 1;
        const int fd = ::open(argv[2], O_RDONLY);
        if (fd < 0) {
            std::puts("cannot read");
            return 3;
        }
        if (mode == "readall") {
            if (!lockRange(fd, F_OFD_SETLK, F_RDLCK, WriterByte, 0)) return 1;
        } else {
            if (argc < 5) return 2;
            const off_t mark = InfoBase + off_t((std::stoull(argv[3]) & ((1ULL << 28) - 1)) << 32) +
                               off_t(std::stoull(argv[4]) & 0xFFFFFFFFULL);
            if (!lockRange(fd, F_OFD_SETLK, F_RDLCK, mark, 1)) return 1;
            // Where a writer holds the book already, its byte is not to be had.
            lockRange(fd, F_OFD_SETLK, F_RDLCK, WriterByte, 1);
        }
        return holdUntilInputEnds();
    }
    return 2;
}
