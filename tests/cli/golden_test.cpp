// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// Runs the command-line program and compares what it produces byte for byte with a stored file.
// Golden reads that file in binary mode, so line endings count too; a file that cannot be opened
// reads as an empty string and fails the comparison with any real output.
std::string Golden(const char* name) {
    std::ifstream file(std::string(TSIFRANT_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

TEST(Golden, CsvOfEval) {
    const Finished finished = RunCli(
        {.Arguments = {"eval", "--format", "csv", "--irrational"}, .Input = "1/4\n\n2^0,5\n1/0\n"});
    // The last input line, 1/0, goes with status 1, yet the whole output is still compared.
    EXPECT_EQ(finished.Status, 1);
    EXPECT_EQ(finished.Out, Golden("eval.csv"));
}

TEST(Golden, JsonOfAnInequality) {
    const Finished finished =
        RunCli({.Arguments = {"solve-ineq", "--format", "json", "--min", "-3", "--max", "3",
                              "--step", "0,5", "--relation", "<=", "abs(#)", "1"}});
    EXPECT_EQ(finished.Status, 0);
    EXPECT_EQ(finished.Out, Golden("solve-ineq.json"));
}

TEST(Golden, SvgOfAPlot) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("plot.svg").toStdString();
    const Finished finished = RunCli({.Arguments = {"plot", "--seed", "1", "--colour", "Зелёный",
                                                    "--grid", "-o", path, "#^2/50", "=-40"}});
    EXPECT_EQ(finished.Status, 0) << finished.Err;
    // With -o the picture lands in a file, so it is read back here while folder, which deletes its
    // directory on destruction, still exists.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), Golden("plot.svg"));
}

}  // namespace
}  // namespace tsifrant::cli
