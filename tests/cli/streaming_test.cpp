// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <csignal>
#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// Every point of this scan matches: two billion points, far more than any test waits for.
std::vector<std::string> EveryPointMatches(const char* format) {
    return {"solve-eq", "--format", format,   "--min", "-100000", "--max",
            "100000",   "--step",   "0,0001", "#",     "#"};
}

// The matches reach standard output as the scan finds them, in the order of the grid, and
// Ctrl+C closes the json document.
TEST(Streaming, MatchesAreWrittenWhileTheScanRuns) {
    constexpr long Bytes = 1 << 20;
    const Finished finished = RunCli(
        {.Arguments = EveryPointMatches("json"), .Interrupt = true, .InterruptAfterBytes = Bytes});
    ASSERT_TRUE(finished.InterruptedOnOutput) << "nothing written while the scan ran";
    EXPECT_EQ(finished.Status, 130);
    QJsonParseError parseError{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(finished.Out), &parseError);
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
    EXPECT_TRUE(document.object().value("stopped").toBool());
    EXPECT_TRUE(document.object().value("error").isNull());
    const QJsonArray roots = document.object().value("roots").toArray();
    ASSERT_GE(roots.size(), Bytes / 64);
    EXPECT_EQ(roots[0].toObject().value("root").toString(), "-100000");
    EXPECT_EQ(roots[1].toObject().value("root").toString(), "-99999,9999");
    EXPECT_EQ(roots[2].toObject().value("root").toString(), "-99999,9998");
}

// However many matches a scan writes, its memory stays that of a scan with a few.
TEST(Streaming, MemoryStaysBoundedWhileTheOutputGrows) {
    constexpr long Bytes = 40L << 20;
    const Finished finished = RunCli(
        {.Arguments = EveryPointMatches("text"), .Interrupt = true, .InterruptAfterBytes = Bytes});
    ASSERT_TRUE(finished.InterruptedOnOutput);
    EXPECT_EQ(finished.Status, 130);
    ASSERT_GE(static_cast<long>(finished.Out.size()), Bytes);
    EXPECT_EQ(finished.Out.substr(0, 26), "  -100000  -99999,9999  -9");
    EXPECT_EQ(finished.Out.back(), '\n');
    EXPECT_LT(finished.PeakKilobytes, 40L * 1024) << "peak resident memory in KB";
}

class EndingSignal : public testing::TestWithParam<int> {};

// SIGTERM and SIGHUP (from `timeout`, `kill`, a closed terminal) stop a scan as Ctrl+C does: the
// json document is whole and says it was stopped, the csv holds whole rows after its header,
// and the exit status tells the signal.
TEST_P(EndingSignal, LeavesAWholeDocument) {
    const int signalNumber = GetParam();
    constexpr long Bytes = 64 << 10;
    const Finished json = RunCli({.Arguments = EveryPointMatches("json"),
                                  .Interrupt = true,
                                  .InterruptAfterBytes = Bytes,
                                  .InterruptSignal = signalNumber});
    ASSERT_TRUE(json.InterruptedOnOutput);
    EXPECT_EQ(json.Status, 128 + signalNumber);
    QJsonParseError parseError{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.Out), &parseError);
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();
    EXPECT_TRUE(document.object().value("stopped").toBool());

    const Finished csv = RunCli({.Arguments = EveryPointMatches("csv"),
                                 .Interrupt = true,
                                 .InterruptAfterBytes = Bytes,
                                 .InterruptSignal = signalNumber});
    ASSERT_TRUE(csv.InterruptedOnOutput);
    EXPECT_EQ(csv.Status, 128 + signalNumber);
    EXPECT_EQ(csv.Out.substr(0, csv.Out.find('\n')), "root,value");
    EXPECT_EQ(csv.Out.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "Sigterm" : "Sighup";
                         });

}  // namespace
}  // namespace tsifrant::cli
