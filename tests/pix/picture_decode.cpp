// Decodes the damaged pictures of the tests, or the files given, and prints for each its result,
// its size and a hash of its colours: run twice with the memory filled differently, or under a
// memory checker, the lines must be the same and the checker silent.
//
// With --mutate N FILE..., decodes N inputs made from the files by random mutations, as a fuzzer
// makes them (input i from a generator seeded with i, so each line can be made again), and
// prints a line for each.
#include "PictureSamples.h"

#include "pix/PictureFile.h"

#include "core/Files.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

void print(const std::string& name, PictureRead read, const RgbImage& image) {
    std::uint64_t hash = 1469598103934665603u;
    for (RgbColor c : image.Pixels)
        hash = (hash ^ std::uint32_t(c)) * 1099511628211u;
    std::printf("%s: %d %dx%d %016llx\n", name.c_str(), int(read), image.Width, image.Height,
                static_cast<unsigned long long>(hash));
}

// The files of paths, folders searched through.
bool readAll(char** paths, int count, std::vector<QByteArray>& out) {
    for (int i = 0; i < count; ++i) {
        const QString path = QString::fromLocal8Bit(paths[i]);
        QStringList files{path};
        if (QFileInfo(path).isDir()) {
            files.clear();
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
            files.sort();
        }
        for (const QString& file : files) {
            const FileRead read = readFile(file, kPictureMaxFileBytes);
            if (!read.ok()) {
                std::fprintf(stderr, "picture_decode: can't read %s\n", qPrintable(file));
                return false;
            }
            out.push_back(read.bytes);
        }
    }
    return !out.empty();
}

// One to eight edits of one of the bases: bits flipped, bytes set, ranges cut out, put in,
// copied over, and the end cut off.
QByteArray mutant(const std::vector<QByteArray>& bases, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    QByteArray bytes = bases[random() % bases.size()];
    const auto at = [&] { return bytes.isEmpty() ? 0 : qsizetype(random() % bytes.size()); };
    static const std::uint32_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, 0xFFFF, 0x7FFFFFFF,
                                                 0xFFFFFFFF, 148, 155, 4096, 65536};
    for (int n = 1 + int(random() % 8); n > 0; --n) {
        const qsizetype i = at();
        switch (random() % 7) {
        case 0:
            if (!bytes.isEmpty())
                bytes[i] = char(bytes[i] ^ (1 << random() % 8));
            break;
        case 1:
            if (!bytes.isEmpty())
                bytes[i] = char(random());
            break;
        case 2: {
            const std::uint32_t v = kInteresting[random() % std::size(kInteresting)];
            const int width = 1 << random() % 3;
            for (int b = 0; b < width && i + b < bytes.size(); ++b)
                bytes[i + b] = char(random() % 2 ? v >> 8 * b : v >> 8 * (width - 1 - b));
            break;
        }
        case 3:
            bytes.remove(i, qsizetype(1 + random() % 16));
            break;
        case 4: {
            QByteArray put;
            for (int b = int(1 + random() % 16); b > 0; --b)
                put.append(char(random()));
            bytes.insert(i, put);
            break;
        }
        case 5: {
            const qsizetype from = at(), length = qsizetype(1 + random() % 64);
            const QByteArray piece = bytes.mid(from, length);
            bytes.replace(i, piece.size(), piece);
            break;
        }
        default:
            bytes.truncate(i);
            break;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    RgbImage image;
    if (argc > 3 && std::strcmp(argv[1], "--mutate") == 0) {
        const long long runs = std::atoll(argv[2]);
        std::vector<QByteArray> bases;
        if (runs < 1 || !readAll(argv + 3, argc - 3, bases))
            return 2;
        // Sizes beyond 65536 pixels refused, as the fuzz harness does: the bound stands behind.
        const auto small = [](int width, int height) { return qint64(width) * height <= 65536; };
        for (long long i = 0; i < runs; ++i)
            print(std::to_string(i), decodePicture(mutant(bases, std::uint64_t(i)), image, small),
                  image);
        return 0;
    }
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            print(argv[i], readPicture(QString::fromLocal8Bit(argv[i]), image), image);
        return 0;
    }
    for (const DamagedPicture& d : damagedPictures())
        print(d.name, decodePicture(d.bytes, image), image);
    return 0;
}
