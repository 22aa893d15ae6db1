// Decodes the damaged pictures of the tests, or the files given, and prints for each its result,
// its size and a hash of its colours: run twice with the memory filled differently, or under a
// memory checker, the lines must be the same and the checker silent.
#include "PictureSamples.h"

#include "pix/PictureFile.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void print(const std::string& name, PictureRead read, const RgbImage& image) {
    std::uint64_t hash = 1469598103934665603u;
    for (RgbColor c : image.Pixels)
        hash = (hash ^ std::uint32_t(c)) * 1099511628211u;
    std::printf("%s: %d %dx%d %016llx\n", name.c_str(), int(read), image.Width, image.Height,
                static_cast<unsigned long long>(hash));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // Qt's image plugins
    RgbImage image;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            print(argv[i], readPicture(QString::fromLocal8Bit(argv[i]), image), image);
        return 0;
    }
    for (const DamagedPicture& d : damagedPictures())
        print(d.name, decodePicture(d.bytes, image), image);
    return 0;
}
