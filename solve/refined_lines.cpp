// SPDX-License-Identifier: GPL-3.0-or-later
#include "refined_lines.h"

#include "number_text.h"

namespace tsifrant {

// Turns refined roots into text and puts refined ends into the runs of an inequality's answer.
// AnswerRuns cuts the answer text into runs, and RunLine writes one of them again with the ends
// that were refined. The runs are views into the answer, so its text must outlive them.
std::string_view KindName(RootKind kind) {
    return kind == RootKind::Touch ? "touch" : "crossing";
}

std::string RootLine(const Root& root) {
    return ToNumberText(root.x) + (root.kind == RootKind::Touch ? "  касание" : "");
}

// A run cut off before its closing mark is dropped; those before it are still returned.
std::vector<AnswerRun> AnswerRuns(std::string_view answer) {
    static constexpr std::string_view Separator = " , ";
    static constexpr std::string_view OpenEnd = "(Max))";
    std::vector<AnswerRun> runs;
    while (true) {
        const std::size_t open = answer.find('[');
        if (open == std::string_view::npos) {
            return runs;
        }
        answer.remove_prefix(open + 1);
        const std::size_t separator = answer.find(Separator);
        if (separator == std::string_view::npos) {
            return runs;
        }
        const std::string_view start = answer.substr(0, separator);
        answer.remove_prefix(separator + Separator.size());
        // Either mark ends the number: "[1 , 5(Max))" gives the end "5" and openAtEnd true.
        const std::size_t close = answer.find_first_of("](");
        if (close == std::string_view::npos) {
            return runs;
        }
        const std::string_view end = answer.substr(0, close);
        const bool openAtEnd = answer.substr(close).starts_with(OpenEnd);
        answer.remove_prefix(close + (openAtEnd ? OpenEnd.size() : 1));
        runs.push_back({start, end, openAtEnd});
    }
}

std::string RunLine(const AnswerRun& run, const RefinedRun& refined) {
    const std::string start = refined.start ? ToNumberText(*refined.start) : std::string(run.Start);
    const std::string end = refined.end ? ToNumberText(*refined.end) : std::string(run.End);
    // A bracket turns round only beside a refined end: an unrefined start 1 and an end refined to
    // 3 give "[1 , 3)" when endsOpen. A refined end also displaces "(Max))".
    const std::string_view opening = refined.start && refined.endsOpen ? "(" : "[";
    const std::string_view closing = run.OpenAtEnd && !refined.end     ? "(Max))"
                                     : refined.end && refined.endsOpen ? ")"
                                                                       : "]";
    return std::string(opening) + start + " , " + end + std::string(closing);
}

}  // namespace tsifrant
