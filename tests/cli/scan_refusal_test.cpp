// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

// A step that the scan's grid rounds to no movement would keep the scan at its first point for
// ever: both scans refuse it at once, naming the smallest step that moves.
TEST(ScanRefusal, ScansRefuseAStepThatCannotMove) {
    for (const char* command : {"solve-eq", "solve-ineq"}) {
        SCOPED_TRACE(command);
        const Finished finished = RunCli(
            {.Arguments = {command, "--min", "0", "--max", "1", "--step", "1E-12", "#", "5"}});
        EXPECT_EQ(finished.Status, 1);
        EXPECT_EQ(finished.Out, "");
        EXPECT_EQ(finished.Err,
                  "tsifrant-cli: Цена деления 1E-12 слишком мала: расчёт стоит на месте. "
                  "Наименьшая цена деления, при которой расчёт идёт: 6E-12\n");
    }
}

// 10^11 points would run for days: refused at once, with the count and a step that fits.
TEST(ScanRefusal, ScansRefuseMorePointsThanTheyCount) {
    for (const char* command : {"solve-eq", "solve-ineq"}) {
        SCOPED_TRACE(command);
        const Finished finished = RunCli(
            {.Arguments = {command, "--min", "0", "--max", "1", "--step", "1E-11", "#", "5"}});
        EXPECT_EQ(finished.Status, 1);
        EXPECT_EQ(finished.Out, "");
        EXPECT_EQ(finished.Err,
                  "tsifrant-cli: Цена деления 1E-11 слишком мала: точек расчёта 100000000001, а "
                  "их может быть не больше 2147483647. Наименьшая цена деления, при которой их "
                  "не больше: 5E-10\n");
    }
}

}  // namespace
}  // namespace tsifrant::cli
