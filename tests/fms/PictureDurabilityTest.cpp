// A picture whose folder cannot be synced after the move: each picture writer tells it apart from
// a failure, the file holds the new picture, and writing it again changes nothing.
#include "core/Files.h"
#include "core/Progress.h"
#include "pages/PageImage.h"
#include "pix/PixEncoder.h"
#include "pix/PixFile.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(PictureDurability, EveryPictureWriterTellsAFolderItCouldNotSync) {
    const PaletteSet palette = InitPalette({}).set;
    PixGrid grid;
    for (int i = 0; i < kPixPixels; ++i)
        grid.index[size_t(i)] = std::uint8_t(i * 7);
    RgbImage image;
    image.Width = kPixWidth;
    image.Height = kPixHeight;
    for (int i = 0; i < kPixPixels; ++i)
        image.Pixels.push_back(RgbColor(std::uint32_t(i) * 2654435761u & 0xFFFFFFu));
    QImage page(kPixWidth, kPixHeight, QImage::Format_RGB32);
    DrawPageText(QStringLiteral("RJTT-RJCC 1/2\r\nNEW"), page);

    KeptProgress progress;
    const struct {
        const char* writer;
        const char* file;
        std::function<WriteStatus(const QString&)> write;
    } cases[] = {
        {"writePixGrid", "grid.pix",
         [&](const QString& path) { return writePixGrid(path, palette.header, grid); }},
        {"WritePixFile", "converted.pix",
         [&](const QString& path) { return WritePixFile(path, image, 0, palette, progress); }},
        {"SavePagePix", "page.pix",
         [&](const QString& path) {
             return SavePagePix(path, page, palette.header, progress).status;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        QTemporaryDir dir;
        // What the writer makes without a fault.
        const QString reference = dir.filePath(QStringLiteral("reference.pix"));
        ASSERT_EQ(c.write(reference), WriteStatus::Ok);
        const QByteArray written = readAll(reference);
        ASSERT_TRUE(QFile::remove(reference));

        const QString path = dir.filePath(QString::fromLatin1(c.file));
        writeAll(path, "old picture");
        {
            const FailFileOp fail(platform::FileOp::SyncFolder);
            EXPECT_EQ(c.write(path), WriteStatus::NotDurable);
            EXPECT_EQ(fail.seen(), 1);
        }
        EXPECT_EQ(readAll(path), written);
        EXPECT_EQ(progress.Value(), 0);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QString::fromLatin1(c.file)});
        // Written again, with the folder synced, it is the same picture.
        EXPECT_EQ(c.write(path), WriteStatus::Ok);
        EXPECT_EQ(readAll(path), written);
    }
}

} // namespace
