// The floor of installing a plan: five pictures copied durably by hand, each written beside its
// target, synced, renamed into place, and the folder synced once at the end.
//   durable_copy TARGET_FOLDER SOURCE...
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool copyDurably(const std::string& source, const std::string& target) {
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st {};
    std::vector<char> bytes;
    bool ok = fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.resize(size_t(st.st_size));
        ok = read(in, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    close(in);
    const std::string temporary = target + ".tmp";
    const int out =
        ok ? open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    if (out < 0)
        return false;
    ok = write(out, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && fdatasync(out) == 0;
    ok = close(out) == 0 && ok;
    return ok && rename(temporary.c_str(), target.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: durable_copy TARGET_FOLDER SOURCE...\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int i = 2; i < argc; ++i)
        if (!copyDurably(argv[i], folder + "/picture" + std::to_string(i - 1) + ".pix"))
            return 1;
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && fsync(dir) == 0;
    if (dir >= 0)
        close(dir);
    return synced ? 0 : 1;
}
