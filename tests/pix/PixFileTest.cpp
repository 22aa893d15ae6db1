/*
 * Checks how .pix files are read and written, mostly through a table of files that are whole, cut
 * short, too long, foreign or not ordinary files at all. Each FileCase carries a function that
 * makes its file, the result readPixFile must give and, for a picture, the bytes it must show.
 * PixFileCases makes the file in a folder of its own, reads it into a grid filled beforehand, and
 * compares the grid with gridOf or with its old contents. A last test writes a grid, checks the
 * bytes on disk and reads it back.
 */
#include "pix/PixFile.h"

#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const PixHeader kHeader = InitPalette({}).set.header;

// The header and then a pattern in which every offset has its own byte, n bytes in all.
QByteArray patterned(int n) {
    QByteArray bytes(n, 0);
    // i * 7 alone would repeat every 256 bytes; i / 251 breaks that up. Offset 12 holds 84 and
    // offset 268 holds 85, so pixels read from 256 bytes too far on would show. With n below 12
    // the result is a cut header.
    for (int i = 0; i < n; ++i)
        bytes[i] = char(i < kPixHeaderBytes ? kHeader[size_t(i)] : (i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The grid a file of these bytes is to show: its pixel bytes in order, 0 where it has none.
PixGrid gridOf(const QByteArray& bytes) {
    PixGrid grid;
    // A file of 100 bytes gives 88 pixels, and the remaining 22852 are 0.
    for (int i = 0; i < kPixPixels; ++i)
        grid.index[size_t(i)] =
            kPixHeaderBytes + i < bytes.size() ? std::uint8_t(bytes[kPixHeaderBytes + i]) : 0;
    return grid;
}

// The cases are built when the tests are registered, before any test has its folder. That is why a
// case holds a function to call later and not a path.
struct FileCase {
    std::string name;
    // Makes the file in dir; gives its path.
    std::function<QString(const QDir& dir)> make;
    PixRead result;
    // For a picture: the bytes whose grid it shows.
    QByteArray shows;
};

QString fileOf(const QDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("case.pix"));
    writeAll(path, bytes);
    return path;
}

FileCase bytesCase(std::string name, const QByteArray& bytes, PixRead result,
                   const QByteArray& shows = {}) {
    // The bytes are captured by value, since the function runs long after bytesCase has returned.
    return {std::move(name), [bytes](const QDir& dir) { return fileOf(dir, bytes); }, result,
            shows};
}

std::vector<FileCase> fileCases() {
    std::vector<FileCase> cases;
    cases.push_back(bytesCase("Empty", {}, PixRead::Foreign));
    // Up to 8 bytes the header cannot match; its last three bytes are 0, so 9 to 11 may.
    for (int n = 1; n <= 11; ++n) {
        const QByteArray head = patterned(n);
        // Missing header bytes count as 0. With 9 bytes the 0x9B of the height is there and the
        // other three are 0 anyway; with 8 it is the 0x9B that is missing. No pixel byte follows,
        // so the grid shown is all 0.
        if (n < 9)
            cases.push_back(bytesCase("Bytes" + std::to_string(n), head, PixRead::Foreign));
        else
            cases.push_back(bytesCase("Bytes" + std::to_string(n), head, PixRead::Picture, head));
    }
    for (int i = 0; i < kPixHeaderBytes; ++i) {
        QByteArray bytes = patterned(kPixFileBytes);
        // Flipping the lowest bit changes a byte whatever its value: byte 4 goes from 0x94 to
        // 0x95. The length stays right, so the header alone makes the file foreign.
        bytes[i] = char(bytes[i] ^ 0x01);
        cases.push_back(bytesCase("HeaderByte" + std::to_string(i), bytes, PixRead::Foreign));
    }
    QByteArray wide = patterned(kPixFileBytes);
    wide[4] = char(149);
    cases.push_back(bytesCase("Width149", wide, PixRead::Foreign));
    // A picture that ends early is still a picture; one byte short, it lacks just its last pixel,
    // which shows as 0.
    for (int n : {100, kPixFileBytes - 1, kPixFileBytes})
        cases.push_back(
            bytesCase("Bytes" + std::to_string(n), patterned(n), PixRead::Picture, patterned(n)));
    QByteArray longer = patterned(kPixFileBytes);
    // The 7048 extra bytes must not change what is shown.
    longer.append(30000 - kPixFileBytes, char(0xEE));
    cases.push_back(bytesCase("Bytes30000", longer, PixRead::Picture, patterned(kPixFileBytes)));

    cases.push_back({"Sparse1GB",
                     [](const QDir& dir) {
                         const QString path = fileOf(dir, patterned(kPixFileBytes + 100));
                         QFile f(path);
                         // resize extends the file without writing the gigabyte. The check is an
                         // EXPECT because an ASSERT can't be used in a function that returns a
                         // value.
                         EXPECT_TRUE(f.resize(qint64(1) << 30));
                         return path;
                     },
                     PixRead::Picture, patterned(kPixFileBytes)});
    cases.push_back({"Missing",
                     [](const QDir& dir) { return dir.filePath(QStringLiteral("none.pix")); },
                     PixRead::NoFile,
                     {}});
    cases.push_back({"EmptyPath", [](const QDir&) { return QString(); }, PixRead::NoFile, {}});
    cases.push_back({"Folder",
                     [](const QDir& dir) {
                         dir.mkdir(QStringLiteral("sub.pix"));
                         return dir.filePath(QStringLiteral("sub.pix"));
                     },
                     PixRead::NotAFile,
                     {}});
#ifndef _WIN32
    // Opening a FIFO without a writer would block: it is never opened.
    cases.push_back({"Fifo",
                     [](const QDir& dir) {
                         const QString path = dir.filePath(QStringLiteral("fifo.pix"));
                         EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                         return path;
                     },
                     PixRead::NotAFile,
                     {}});
    cases.push_back(
        {"Device", [](const QDir&) { return QStringLiteral("/dev/zero"); }, PixRead::NotAFile, {}});
    cases.push_back({"NoPermission",
                     [](const QDir& dir) {
                         const QString path = fileOf(dir, patterned(kPixFileBytes));
                         // The temporary folder can still be removed afterwards: deleting a file
                         // takes rights to its folder, not to the file.
                         chmod(QFile::encodeName(path).constData(), 0);
                         return path;
                     },
                     PixRead::Unreadable,
                     {}});
#endif
#ifdef __linux__
    // An ordinary file that opens but whose first bytes cannot be read, for root too.
    cases.push_back({"ReadFails",
                     [](const QDir&) { return QStringLiteral("/proc/self/mem"); },
                     PixRead::Unreadable,
                     {}});
#endif
    return cases;
}

// GoogleTest finds this by the type of its argument and prints the name in its messages in place
// of the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class PixFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(PixFileCases, ReadsAsTheFormatSays) {
    const FileCase& c = GetParam();
#ifndef _WIN32
    if (c.name == "NoPermission" && geteuid() == 0)
        GTEST_SKIP() << "root reads every file; ReadFails covers an unreadable file";
#endif
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString path = c.make(QDir(tmp.path()));

    PixGrid before;
    // 99 stands for an earlier picture. A read without a picture must leave all of it, and a short
    // picture must overwrite it with 0 where the file has no pixels.
    before.fill(99);
    PixGrid grid = before;
    EXPECT_EQ(readPixFile(path, kHeader, grid), c.result);
    if (c.result == PixRead::Picture)
        EXPECT_TRUE(grid == gridOf(c.shows));
    else
        EXPECT_TRUE(grid == before) << "the grid changed";
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PixFileCases, ::testing::ValuesIn(fileCases()),
                         [](const auto& info) { return info.param.name; });

TEST(PixFile, WrittenPictureReadsBack) {
    QTemporaryDir tmp;
    PixGrid grid;
    // A step across adds 1 and a step down adds 3, so swapped axes would show: (5, 2) holds 11 and
    // (2, 5) holds 17. Larger sums wrap at 256.
    for (int y = 0; y < kPixHeight; ++y)
        for (int x = 0; x < kPixWidth; ++x)
            grid.at(x, y) = std::uint8_t(x + 3 * y);
    const QString path = tmp.filePath(QStringLiteral("w.pix"));
    ASSERT_EQ(writePixGrid(path, kHeader, grid), WriteStatus::Ok);
    EXPECT_EQ(readAll(path).size(), kPixFileBytes);
    // Little-endian: 0x59A8 = 22952 bytes in all, 0x94 = 148 wide, 0x9B = 155 high.
    EXPECT_EQ(readAll(path).left(kPixHeaderBytes), QByteArray::fromHex("A8590000940000009B000000"));
    PixGrid back;
    // Reading back would also succeed if writer and reader shared the same wrong pixel order, so
    // one byte is looked up in the file as well: (5, 2) at offset 12 + 296 + 5 = 313.
    ASSERT_EQ(readPixFile(path, kHeader, back), PixRead::Picture);
    EXPECT_TRUE(back == grid);
    // Pixel (x, y) is the byte at 12 + 148 y + x.
    EXPECT_EQ(std::uint8_t(readAll(path)[12 + 148 * 2 + 5]), grid.at(5, 2));
}

} // namespace
