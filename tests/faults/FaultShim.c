/* Preloaded into a process under test: fails the nth call of one kind of file operation.
 *
 * TALMO_FAULT="OP:N:ERROR" names the operation (open, write, sync, rename, stat, syncdir: a sync
 * of a folder, which counts as a sync too, or unlink), which call of it fails (counted from 1
 * while the shim is armed) and how: EIO, ENOSPC, EINTR, SHORT (a write that stores half of what
 * it was given), or KILL (the process is killed with SIGKILL before the call).
 * The process arms the shim around the operation it tests, through talmo_fault_arm(), found with
 * dlsym, or TALMO_FAULT_ARMED=1 arms it from the start, for a program that knows nothing of it;
 * talmo_fault_counts() tells how many calls of each kind were made while armed, and
 * talmo_fault_fired() whether the fault was injected. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { OP_OPEN, OP_WRITE, OP_SYNC, OP_RENAME, OP_STAT, OP_SYNCDIR, OP_UNLINK, OP_COUNT };
enum { SHORT_WRITE = -1, KILL = -2 };

static int armed;
static long counts[OP_COUNT];
static int fault_op = -1;
static long fault_nth;
static int fault_error;
static int fired;

__attribute__((constructor)) static void parse(void) {
    const char* fault = getenv("TALMO_FAULT");
    const char* on = getenv("TALMO_FAULT_ARMED");
    armed = on && strcmp(on, "1") == 0;
    if (!fault)
        return;
    static const char* names[OP_COUNT] = {"open", "write",   "sync",  "rename",
                                          "stat", "syncdir", "unlink"};
    for (int op = 0; op < OP_COUNT; ++op) {
        const size_t n = strlen(names[op]);
        if (strncmp(fault, names[op], n) == 0 && fault[n] == ':') {
            char* rest;
            fault_op = op;
            fault_nth = strtol(fault + n + 1, &rest, 10);
            if (*rest == ':')
                ++rest;
            fault_error = strcmp(rest, "ENOSPC") == 0  ? ENOSPC
                          : strcmp(rest, "EINTR") == 0 ? EINTR
                          : strcmp(rest, "SHORT") == 0 ? SHORT_WRITE
                          : strcmp(rest, "KILL") == 0  ? KILL
                                                       : EIO;
        }
    }
}

void talmo_fault_arm(int on) {
    armed = on;
}

const long* talmo_fault_counts(void) {
    return counts;
}

int talmo_fault_fired(void) {
    return fired;
}

/* The error to fail this call with, SHORT_WRITE, or 0. */
static int hit(int op) {
    if (!armed)
        return 0;
    const long n = ++counts[op];
    if (op == fault_op && n == fault_nth) {
        fired = 1;
        if (fault_error == KILL)
            raise(SIGKILL);
        return fault_error;
    }
    return 0;
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

#define FAIL_IF_HIT(op, failed)                                                                    \
    do {                                                                                           \
        const int e = hit(op);                                                                     \
        if (e > 0) {                                                                               \
            errno = e;                                                                             \
            return failed;                                                                         \
        }                                                                                          \
    } while (0)

static mode_t mode_of(int flags, va_list args) {
    // O_TMPFILE holds O_DIRECTORY's bit: a folder opened with two arguments has no mode.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    FAIL_IF_HIT(OP_OPEN, -1);
    return REAL(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    FAIL_IF_HIT(OP_OPEN, -1);
    return REAL(open64)(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    FAIL_IF_HIT(OP_OPEN, -1);
    return REAL(openat)(dir, path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t n) {
    const int e = hit(OP_WRITE);
    if (e == SHORT_WRITE && n > 1)
        n /= 2;
    else if (e > 0) {
        errno = e;
        return -1;
    }
    return REAL(write)(fd, buf, n);
}

/* True when fd is open on a folder. */
static int on_folder(int fd) {
    struct stat st;
    return REAL(fstat)(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

int fdatasync(int fd) {
    if (on_folder(fd))
        FAIL_IF_HIT(OP_SYNCDIR, -1);
    FAIL_IF_HIT(OP_SYNC, -1);
    return REAL(fdatasync)(fd);
}

int fsync(int fd) {
    if (on_folder(fd))
        FAIL_IF_HIT(OP_SYNCDIR, -1);
    FAIL_IF_HIT(OP_SYNC, -1);
    return REAL(fsync)(fd);
}

int rename(const char* from, const char* to) {
    FAIL_IF_HIT(OP_RENAME, -1);
    return REAL(rename)(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    FAIL_IF_HIT(OP_RENAME, -1);
    return REAL(renameat)(fromDir, from, toDir, to);
}

int stat(const char* path, struct stat* st) {
    FAIL_IF_HIT(OP_STAT, -1);
    return REAL(stat)(path, st);
}

int lstat(const char* path, struct stat* st) {
    FAIL_IF_HIT(OP_STAT, -1);
    return REAL(lstat)(path, st);
}

int fstat(int fd, struct stat* st) {
    FAIL_IF_HIT(OP_STAT, -1);
    return REAL(fstat)(fd, st);
}

int fstatat(int dir, const char* path, struct stat* st, int flags) {
    FAIL_IF_HIT(OP_STAT, -1);
    return REAL(fstatat)(dir, path, st, flags);
}

int statx(int dir, const char* path, int flags, unsigned mask, struct statx* st) {
    FAIL_IF_HIT(OP_STAT, -1);
    return REAL(statx)(dir, path, flags, mask, st);
}

int unlink(const char* path) {
    FAIL_IF_HIT(OP_UNLINK, -1);
    return REAL(unlink)(path);
}

int unlinkat(int dir, const char* path, int flags) {
    FAIL_IF_HIT(OP_UNLINK, -1);
    return REAL(unlinkat)(dir, path, flags);
}
