// main of a harness without the fuzzer: replays its seeds and the inputs given (files, or
// folders of them), as a test; with --write-seeds FOLDER it writes the seeds there instead, as the
// corpus a fuzzing run starts from.
#include "Fuzz.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstring>

namespace {

void replay(const QByteArray& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                           std::size_t(input.size()));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<QByteArray> seeds = fuzzSeeds();
    if (argc == 3 && std::strcmp(argv[1], "--write-seeds") == 0) {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        QDir().mkpath(dir.path());
        for (size_t i = 0; i < seeds.size(); ++i) {
            QFile f(dir.filePath(QStringLiteral("seed%1").arg(i, 3, 10, QLatin1Char('0'))));
            if (!f.open(QIODevice::WriteOnly) || f.write(seeds[i]) != seeds[i].size()) {
                std::fprintf(stderr, "can't write %s\n", qPrintable(f.fileName()));
                return 1;
            }
        }
        return 0;
    }
    int count = 0;
    for (const QByteArray& seed : seeds) {
        replay(seed);
        ++count;
    }
    for (int a = 1; a < argc; ++a) {
        const QString path = QString::fromLocal8Bit(argv[a]);
        QStringList files;
        if (!QFileInfo::exists(path)) {
            std::fprintf(stderr, "can't find %s\n", qPrintable(path));
            return 1;
        }
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
        } else {
            files.append(path);
        }
        for (const QString& file : files) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "can't read %s\n", qPrintable(file));
                return 1;
            }
            replay(f.readAll());
            ++count;
        }
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
