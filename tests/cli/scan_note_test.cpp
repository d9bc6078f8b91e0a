// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace tsifrant::cli {
namespace {

struct NoteCase {
    const char* behaviour;
    std::vector<std::string> arguments;
    const char* note;  // on standard error when standard output is a terminal
};

// A scan that finds nothing says so to someone at a terminal; a pipe or a file gets the empty
// answer alone, and the exit status is 0 either way.
TEST(ScanNote, AnEmptyAnswerIsExplainedOnlyToATerminal) {
    const NoteCase cases[] = {
        {"an equation without a match", {"solve-eq", "#^2", "-1"}, "Совпадений не найдено\n"},
        {"an inequality that holds nowhere",
         {"solve-ineq", "--format", "json", "--relation", "<", "#^2", "-1"},
         "Промежутков не найдено\n"},
        {"an answer needs no note", {"solve-eq", "#^2", "4"}, ""},
        {"roots between the grid points only",
         {"solve-eq", "--refine", "(#-0,5)^2", "0"},
         "Точек сетки не найдено — см. «Корни»\n"},
    };
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const Finished terminal = RunCli({.Arguments = c.arguments, .OutputTerminal = true});
        EXPECT_EQ(terminal.Status, 0);
        EXPECT_EQ(terminal.Err, c.note);
        const Finished pipe = RunCli({.Arguments = c.arguments});
        EXPECT_EQ(pipe.Status, 0);
        EXPECT_EQ(pipe.Err, "");
        // The terminal shows what the pipe gets, each line ended as a terminal ends it.
        std::string shown;
        for (const char character : pipe.Out) {
            shown += character == '\n' ? "\r\n" : std::string(1, character);
        }
        EXPECT_EQ(terminal.Out, shown);
    }
}

}  // namespace
}  // namespace tsifrant::cli
