// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "background.h"
#include "picture_export.h"
#include "plot_fixture.h"

namespace tsifrant::plot {
namespace {

// Saves the plot picture into a temporary folder and examines what ends up on disk. The chosen
// name is first turned into a path and a format; SavePicture then either shows a message when
// there is no picture, or writes the file and throws on failure. Several tests look at the folder
// afterwards, since a failed save must keep an older file and leave no partial one. The folder is
// removed together with the fixture.
class PictureExport : public PlotFixture {
  protected:
    QTemporaryDir folder;
    QString Path(const QString& name) const { return folder.filePath(name); }
};

TEST(ChosenPictureFile, TheEndingNamesTheFormatElseTheFilterDoesAndItsEndingIsAppended) {
    struct Case {
        const char* chosen;
        PictureFormat filter;
        const char* written;
        PictureFormat format;
    };
    using enum PictureFormat;
    // The last ending decides, in upper or lower case, and a name with a known ending stays as
    // typed. An unknown or empty ending counts as part of the name, so "plot." with the bitmap
    // filter becomes "plot..bmp".
    const Case cases[] = {{"plot", Bitmap, "plot.bmp", Bitmap},
                          {"plot", Png, "plot.png", Png},
                          {"plot", Svg, "plot.svg", Svg},
                          {"plot.bmp", Bitmap, "plot.bmp", Bitmap},
                          {"plot.BMP", Png, "plot.BMP", Bitmap},
                          {"graf.png", Bitmap, "graf.png", Png},
                          {"graf.Svg", Bitmap, "graf.Svg", Svg},
                          {"plot.bmp.png", Svg, "plot.bmp.png", Png},
                          {"plot.jpg", Bitmap, "plot.jpg.bmp", Bitmap},
                          {"plot.", Bitmap, "plot..bmp", Bitmap}};
    for (const Case& c : cases) {
        const PictureFile file = ChosenPictureFile(QString::fromUtf8(c.chosen), c.filter);
        EXPECT_EQ(file.Path, QString::fromUtf8(c.written)) << c.chosen;
        EXPECT_EQ(file.Format, c.format) << c.chosen;
    }
}

TEST_F(PictureExport, BitmapHoldsThePictureInTwentyFourBits) {
    ASSERT_TRUE(folder.isValid());
    state.Picture.Clear();
    DrawAxes(state.View, state.Picture);
    state.CurrentPenColour = Red;
    state.GraphCount = 1;
    TraceGraph(session, state.View, state.Picture, "#", Degrees);
    state.Picture.SetPixel(5, 5, 0x800080);
    QFile::remove(Path("plot.bmp"));
    SavePicture(session, Path("plot"));
    EXPECT_TRUE(messages.empty());

    QFile file(Path("plot.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    EXPECT_TRUE(header.startsWith("BM"));
    // In a BMP header the bit count is a little-endian 16-bit field at offset 28, so its low byte
    // is enough for 24. Reading 30 bytes just covers the field.
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24) << "bits a pixel";
    file.close();

    const QImage read(Path("plot.bmp"));
    ASSERT_EQ(read.size(), QSize(400, 400));
    // Images of different formats do not compare equal in Qt, so the loaded one is converted to 32
    // bits first.
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), state.Picture.Image());
}

TEST_F(PictureExport, ExistingFileIsReplaced) {
    state.Picture.Clear();
    QFile old(Path("plot.bmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    SavePicture(session, Path("plot.bmp"));
    EXPECT_EQ(QImage(Path("plot.bmp")).size(), QSize(400, 400));
}

TEST_F(PictureExport, NothingDrawnYetIsToldAndNothingWritten) {
    // The picture was never cleared here, so it does not exist yet. That is answered with a
    // message, not an exception.
    SavePicture(session, Path("plot"));
    EXPECT_EQ(messages, std::vector<std::string>{std::string(NothingToSaveMessage)});
    EXPECT_FALSE(QFile::exists(Path("plot.bmp")));
}

TEST_F(PictureExport, FailedWriteReportsTheFileAndNothingIsLeft) {
    state.Picture.Clear();
    const QString path = Path("missing/plot");
    try {
        SavePicture(session, path);
        ADD_FAILURE() << "no failure reported";
    } catch (const std::runtime_error& failure) {
        // The folder "missing" does not exist, so the write must fail. The error has to name the
        // final path with its ending, not the one passed in.
        EXPECT_NE(std::string(failure.what()).find((path + ".bmp").toStdString()),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_TRUE(messages.empty());
    // Folders are listed too, so creating "missing" on the way would also fail the test.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).empty());
}

TEST_F(PictureExport, OnlyARegularFileIsReplaced) {
    state.Picture.Clear();
    const QString fifo = Path("fifo.bmp");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.bmp")));
    // The second name becomes "folder.bmp" once the ending is appended, which is a directory. The
    // refusal has to come before the pipe is opened, as opening a FIFO for writing can block until
    // a reader appears.
    for (const QString& chosen : {fifo, Path("folder")}) {
        SCOPED_TRACE(chosen.toStdString());
        EXPECT_THROW(SavePicture(session, chosen), PictureTargetRefused);
    }
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &status), 0);
    // Replacing the pipe by renaming a new file over it would leave a regular file here.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Writes stop with EFBIG past the limit, as a full disk stops them with ENOSPC.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &kept_);
        // Just the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so lowering that would make the destructor's restore fail.
        const rlimit lowered{bytes, kept_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
        // By default SIGXFSZ ends the process. When it is ignored, the write returns EFBIG and the
        // code under test can report it.
        keptSignal_ = signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &kept_);
        signal(SIGXFSZ, keptSignal_);
    }

  private:
    rlimit kept_{};
    void (*keptSignal_)(int) = nullptr;
};

TEST_F(PictureExport, AFailedWriteTellsTheReasonAndKeepsTheOldFile) {
    state.Picture.Clear();
    // Both encodings must exceed the limit of 1000 bytes. The BMP has 400 × 400 × 3 = 480000 bytes
    // of pixels alone, while the PNG's size depends on what is drawn.
    DrawAxes(state.View, state.Picture);
    for (const char* format : {"PNG", "BMP"}) {
        SCOPED_TRACE(format);
        const QString path = Path(QStringLiteral("plot.") + QString::fromLatin1(format));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
        old.close();
        try {
            // The limit belongs to the try block, so it is lifted during unwinding, before the
            // handler runs and the old file is read back.
            const FileSizeLimit limit(1000);
            WritePictureFile(EncodeImage(state.Picture.Image(), format), path);
            ADD_FAILURE() << "no failure reported";
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find("File too large"), std::string::npos)
                << failure.what();
        }
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old picture"));
        old.close();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no temporary left";
        // The next format uses another file name, and a leftover would make its count 2.
        QFile::remove(path);
    }
}

}  // namespace
}  // namespace tsifrant::plot
