// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_process.h"
#include "engine_context.h"
#include "function_creation.h"
#include "function_file.h"
#include "graph_colours.h"
#include "graph_commands.h"
#include "plot_state.h"
#include "points.h"

namespace tsifrant::cli {
namespace {

// Checks the commands against real files: function files they read and pictures they write. Each
// test works in its own temporary folder, where it first sets up the function file, named pipe,
// link or old picture it needs and then runs the command through RunCli. Two tests also call the
// plot code inside the test process and require the command to give the same picture or the same
// list of points. Others make a write impossible and check that what stood at the path before is
// still there. The folder goes away with the fixture, so anything mounted inside it has to be
// unmounted before the test body ends.
class Files : public ::testing::Test {
  protected:
    QTemporaryDir folder;

    // Only builds the name and creates nothing, so it serves for files that must be missing too.
    std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

    // A function file with "dvoe(x)" = 2x for -1000 <= x <= 1000.
    void WriteFunctionFile(const std::string& path) {
        OperatorTable table;
        // A failed assertion leaves only this helper, not the test that called it; no file is
        // written then.
        ASSERT_TRUE(CreateOperator(table, {.Name = "dvoe",
                                           .Formula = "2*#",
                                           .Comment = "",
                                           .LowerLimitText = "-1000",
                                           .UpperLimitText = "1000",
                                           .RangeKind = Interval})
                        .Index);
        // The data folder of the user's own file does not exist yet, and saving needs it.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        SaveOperatorTable(table, path);
    }

    // A file that cannot be opened reads as empty, the same as an empty file.
    static std::string ReadFile(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
};

TEST_F(Files, FunctionsComeFromTheNamedFileTheUsersOwnOrNone) {
    const std::string named = Path("named.op");
    WriteFunctionFile(named);
    // The user's own file, where the window saves it: oper.op in the data folder.
    const std::string dataHome = Path("share");
    WriteFunctionFile(dataHome + "/tsifrant/oper.op");
    // The commands find the user's file through XDG_DATA_HOME, so setting it keeps the tests away
    // from the real file of whoever runs them.
    const std::map<std::string, std::string> userHome = {{"XDG_DATA_HOME", dataHome}};
    // Nothing is ever written to this folder, so a dvoe that works here can come only from
    // --functions.
    const std::map<std::string, std::string> emptyHome = {{"XDG_DATA_HOME", Path("empty")}};

    struct Case {
        std::vector<std::string> Arguments;
        std::map<std::string, std::string> Environment;
        int Status;
        // Empty means that the output is not compared, not that it must be empty. The plot case,
        // for one, writes a whole picture there.
        std::string Out;
    };
    // The same call dvoe(21) gives 42 from the named file and from the user's own, and fails with
    // --no-functions or with no file at all. The other commands repeat the named file to show that
    // each of them loads it: 2x = 6 has the root 3, and 2x - 4 crosses the axis at 2.
    const std::vector<Case> cases = {
        {{"eval", "--functions", named, "dvoe(21)"}, emptyHome, 0, "42\n"},
        // A call outside the range says which arguments the function takes.
        {{"eval", "--functions", named, "dvoe(2000)"},
         emptyHome,
         1,
         "dvoe: аргумент от -1000 до 1000\n"},
        {{"eval", "dvoe(21)"}, userHome, 0, "42\n"},
        {{"eval", "--no-functions", "dvoe(21)"}, userHome, 1, ""},
        {{"eval", "dvoe(21)"}, emptyHome, 1, ""},
        {{"derivative", "--functions", named, "dvoe(#)", "3"}, emptyHome, 0, ""},
        {{"solve-eq", "--functions", named, "dvoe(#)", "6"}, emptyHome, 0, "  3\n"},
        {{"solve-ineq", "--functions", named, "--min", "0", "--max", "2", "dvoe(#)", "1"},
         emptyHome,
         0,
         "  [1 , 2(Max))\n"},
        {{"points", "--functions", named, "--crossings", "dvoe(#)-4"},
         emptyHome,
         0,
         "X   Y\n2    0\n"},
        {{"plot", "--functions", named, "-o", "-", "dvoe(#)"}, emptyHome, 0, ""},
    };
    for (const Case& c : cases) {
        // Names the case by its first two arguments, so every case needs at least two.
        SCOPED_TRACE(c.Arguments.front() + " " + c.Arguments[1]);
        const Finished finished = RunCli({.Arguments = c.Arguments, .Environment = c.Environment});
        EXPECT_EQ(finished.Status, c.Status) << finished.Err;
        if (!c.Out.empty()) {
            EXPECT_EQ(finished.Out, c.Out);
        }
        // Only a success has to be silent; a failure may say why on standard error.
        if (c.Status == 0) {
            EXPECT_EQ(finished.Err, "");
        }
    }
}

// The formula 1+1 needs no function from the file, yet the command must fail rather than go on
// without it.
TEST_F(Files, AFunctionFileThatCannotBeReadIsAnError) {
    // Nothing ever writes to this pipe. A plain open for reading would wait for a writer for ever,
    // so the command has to notice what kind of file it is.
    ASSERT_EQ(mkfifo(Path("fifo.op").c_str(), 0600), 0);
    for (const std::string& file : {Path("missing.op"), Path("fifo.op"), Path(".")}) {
        SCOPED_TRACE(file);
        const Finished finished = RunCli({.Arguments = {"eval", "--functions", file, "1+1"}});
        EXPECT_EQ(finished.Status, 2);
        EXPECT_EQ(finished.Out, "");
        EXPECT_NE(finished.Err.find(file), std::string::npos) << finished.Err;
    }
}

TEST_F(Files, PlotWritesThePictureTheWindowDraws) {
    const std::vector<std::string> formulas = {"sin(#)*50", "#^2/20", "=30"};
    // The window's picture: "Чертить всё" over the same list, with the same colours.
    EngineContext engine;
    plot::PlotState state;
    plot::PlotSession session{engine, state, {}, {}};
    // The seed must be set before the graphs are stored, since that is when they take their
    // colours, and it must be the number given to --seed below.
    state.Random.seed(7);
    for (const std::string& formula : formulas) {
        plot::StoreGraph(state, formula, Degrees);
    }
    // Slots count from 1, so this is the second graph, and the colour is the one the second
    // --colour names. It has to be set before the drawing.
    state.Graphs.Slot(2).PenColour = 0x800080;
    // The image is taken after this call, which is what puts the graphs into the picture.
    plot::DrawAllGraphs(session);
    const QImage window = state.Picture.Image();

    // The second name has its extension in capitals, which must work as well.
    for (const char* name : {"p.bmp", "p.PNG"}) {
        SCOPED_TRACE(name);
        // The first graph named by the colour the seed gives it, the second changed.
        std::vector<std::string> arguments = {
            "plot",
            "--seed",
            "7",
            "--colour",
            std::string(plot::ColourName(state.Graphs.Slot(1).PenColour)),
            "--colour",
            "пурпурный",
            "-o",
            Path(name)};
        // Three formulas follow two colours, so the third graph is left with the colour from the
        // seed.
        arguments.insert(arguments.end(), formulas.begin(), formulas.end());
        const Finished finished = RunCli({.Arguments = arguments});
        ASSERT_EQ(finished.Status, 0) << finished.Err;
        EXPECT_EQ(finished.Out, "");
        // Images in different pixel formats never compare equal, so the loaded file is first
        // brought to 32-bit RGB, the format of the window's picture.
        EXPECT_EQ(QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32),
                  window);
    }
    const Finished piped = RunCli({.Arguments = {"plot", "-o", "-", "#"}});
    EXPECT_EQ(piped.Status, 0);
    // With "-" as the name the picture goes to standard output, as PNG; these are the first bytes
    // of every PNG file.
    EXPECT_TRUE(QByteArray::fromStdString(piped.Out).startsWith("\x89PNG\r\n"));
}

// Curves are in radians as on the graph page; --radians is the mode a vertical line keeps.
TEST_F(Files, PointsAreTheOnesTheWindowLists) {
    EngineContext engine;  // degrees, as the window starts
    plot::PlotState state;
    plot::PlotSession session{engine, state, {}, {}};
    plot::AddGraph(session, "#^2/20-40-50*sin(#)");
    // The graph just added is in slot 1.
    const std::optional<std::vector<std::string>> crossings = plot::FindAxisCrossings(session, 1);
    // The list is read through the optional below, so the test must stop here if there is none.
    ASSERT_TRUE(crossings);
    std::string window;
    // The command prints the window's lines, heading included, each with a newline that the list
    // itself does not hold.
    for (const std::string& line : *crossings) {
        window += line + "\n";
    }
    // The curve contains sin(#), so a mode that leaked into it would move the crossings; both runs
    // are compared with the one list.
    for (const bool radians : {false, true}) {
        std::vector<std::string> arguments = {"points", "--crossings", "#^2/20-40-50*sin(#)"};
        if (radians) {
            arguments.insert(arguments.begin() + 1, "--radians");
        }
        const Finished finished = RunCli({.Arguments = arguments});
        EXPECT_EQ(finished.Status, 0) << finished.Err;
        EXPECT_EQ(finished.Out, window) << radians;
    }
    // sin(30)·10 is 5 in degrees (column 212, x 4,8) and −9,88… in radians (column 175, x −10).
    EXPECT_EQ(RunCli({.Arguments = {"points", "--crossings", "=sin(30)*10"}}).Out,
              "X   Y\n4,8    0\n");
    EXPECT_EQ(RunCli({.Arguments = {"points", "--radians", "--crossings", "=sin(30)*10"}}).Out,
              "X   Y\n-10    0\n");
}

TEST_F(Files, TheSameSeedGivesTheSamePicture) {
    // No --colour is given, so the four graphs take their colours from the seed alone. The bytes
    // of the files are compared, not just the pixels.
    const auto picture = [&](const char* seed, const char* name) {
        EXPECT_EQ(RunCli({.Arguments = {"plot", "--seed", seed, "-o", Path(name), "#", "#^2", "-#",
                                        "#/2"}})
                      .Status,
                  0);
        return ReadFile(Path(name));
    };
    EXPECT_EQ(picture("12", "a.png"), picture("12", "b.png"));
    // This writes a.png a second time, over the first one.
    EXPECT_NE(picture("12", "a.png"), picture("13", "c.png"));
}

TEST_F(Files, OnlyARegularFileIsReplacedByAPicture) {
    ASSERT_EQ(mkfifo(Path("fifo.png").c_str(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.bmp"));
    // The target is relative and is looked up from the link's own folder, so the link leads to the
    // named pipe beside it.
    ASSERT_EQ(symlink("fifo.png", Path("link.png").c_str()), 0);
    for (const std::string& path : {Path("fifo.png"), Path("folder.bmp"), Path("link.png")}) {
        SCOPED_TRACE(path);
        const Finished finished = RunCli({.Arguments = {"plot", "-o", path, "#"}});
        EXPECT_EQ(finished.Status, 2);
        // The message must say that the path is not a regular file.
        EXPECT_NE(finished.Err.find("не обычный файл"), std::string::npos) << finished.Err;
    }
    // The refusal alone is not enough: the pipe and the link must still be what they were, not
    // replaced by a picture.
    struct stat status {};
    ASSERT_EQ(stat(Path("fifo.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // lstat looks at the link itself, where stat would follow it and report the pipe.
    ASSERT_EQ(lstat(Path("link.png").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));

    // A character device, the one that must never be replaced.
    const Finished device = RunCli({.Arguments = {"plot", "-o", "/dev/null", "#"}});
    EXPECT_EQ(device.Status, 2);
    // For a device the message also names its kind, a character device.
    EXPECT_NE(device.Err.find("символьное устройство"), std::string::npos) << device.Err;

    // A file that cannot be made at all is a file that cannot be written, too.
    const Finished missing = RunCli({.Arguments = {"plot", "-o", Path("missing/p.png"), "#"}});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("missing/p.png"), std::string::npos) << missing.Err;
}

TEST_F(Files, AFailedWriteKeepsTheOldPictureAndTellsTheReason) {
    for (const char* name : {"old.png", "old.bmp", "old.svg"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the command runs.
        std::ofstream(path) << "old picture";
        // A write that the system refuses part way (past the process's file size limit).
        const Finished finished =
            RunCli({.Arguments = {"plot", "-o", path, "#"}, .FileSizeLimit = 1000});
        // A write that breaks off gives 1, unlike the 2 for a path that is refused from the start.
        EXPECT_EQ(finished.Status, 1);
        // The system's own text for a write past the size limit.
        EXPECT_NE(finished.Err.find("File too large"), std::string::npos) << finished.Err;
        EXPECT_EQ(ReadFile(path), "old picture");
        // Only the old picture may be in the folder, so a partly written file left under another
        // name is caught.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no temporary left";
        // The next name expects to be alone in the folder again.
        QFile::remove(QString::fromStdString(path));
    }
}

// A real full disk, where this machine lets the test mount a small tmpfs.
TEST_F(Files, AFullDiskKeepsTheOldPictureAndSaysSo) {
    const std::string mountPoint = Path("full");
    std::filesystem::create_directory(mountPoint);
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs '" + mountPoint + "' 2>/dev/null";
    // Mounting needs root, and the order matters: for any other user the mount command is not even
    // tried.
    if (geteuid() != 0 || std::system(mount.c_str()) != 0) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    // Unmounted however the test ends, so that the temporary folder can go.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> unmount(
        &mountPoint, [](const std::string* point) {
            // The pointer owns nothing on the heap; its deleter only runs umount on the path. An
            // open file in the mount would make this fail, so the streams below must be closed by
            // then.
            if (std::system(("umount '" + *point + "'").c_str()) != 0) {
                ADD_FAILURE() << "could not unmount " << *point;
            }
        });
    const std::string path = mountPoint + "/plot.png";
    // Has to come before the disk is filled, or there would be no room for the old picture.
    std::ofstream(path) << "old picture";
    {
        // Writes blocks of 4 KiB until one is refused, at most 16 of them in 64 KiB. The inner
        // block closes the stream, but the file stays and keeps the disk full.
        std::ofstream filler(mountPoint + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    // The png run meets the old picture at its path, while the bmp run has to make a new file;
    // both must report the full disk.
    for (const char* format : {"png", "bmp"}) {
        SCOPED_TRACE(format);
        const std::string target = mountPoint + "/plot." + format;
        const Finished finished = RunCli({.Arguments = {"plot", "-o", target, "#", "#^2"}});
        EXPECT_EQ(finished.Status, 1);
        EXPECT_NE(finished.Err.find("No space left on device"), std::string::npos) << finished.Err;
    }
    EXPECT_EQ(ReadFile(path), "old picture");
}

}  // namespace
}  // namespace tsifrant::cli
