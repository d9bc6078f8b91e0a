#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "background.h"
#include "picture_export.h"
#include "plot_fixture.h"

namespace tsifrant::plot {
namespace {

class PictureExport : public PlotFixture {
  protected:
    QTemporaryDir folder;
    QString Path(const QString& name) const { return folder.filePath(name); }
};

TEST(BitmapFileName, AppendsTheExtensionOnlyWhenMissing) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {{"plot", "plot.bmp"},
                          {"plot.bmp", "plot.bmp"},
                          {"plot.BMP", "plot.BMP"},
                          {"plot.bmp.png", "plot.bmp.png.bmp"},
                          {"plot.", "plot..bmp"}};
    for (const Case& c : cases) {
        EXPECT_EQ(BitmapFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written));
    }
}

TEST_F(PictureExport, BitmapHoldsThePictureInTwentyFourBits) {
    ASSERT_TRUE(folder.isValid());
    state.Picture.Clear();
    DrawAxes(state.View, state.Picture);
    state.CurrentPenColour = Red;
    state.GraphCount = 1;
    TraceGraph(session, state.View, state.Picture, "#");
    state.Picture.SetPixel(5, 5, 0x800080);
    QFile::remove(Path("plot.bmp"));
    SavePicture(session, Path("plot"));
    EXPECT_TRUE(messages.empty());

    QFile file(Path("plot.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    EXPECT_TRUE(header.startsWith("BM"));
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24) << "bits a pixel";
    file.close();

    const QImage read(Path("plot.bmp"));
    ASSERT_EQ(read.size(), QSize(400, 400));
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
        EXPECT_NE(std::string(failure.what()).find((path + ".bmp").toStdString()),
                  std::string::npos)
            << failure.what();
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).empty());
}

}  // namespace
}  // namespace tsifrant::plot
