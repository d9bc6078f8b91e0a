// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_schema.h"

#include <algorithm>
#include <array>

namespace tsifrant::cli {

namespace {

// The options of any command that take a value: the one after them is no operand.
constexpr std::array<std::string_view, 15> ValueOptions = {
    "--min", "--max", "--step",   "--round", "--relation", "--functions", "--format", "--scale",
    "--cx",  "--cy",  "--colour", "--seed",  "-o",         "--from",      "--to"};

}  // namespace

// The shape is ignored, as the columns never vary here. It stays a parameter so that the function
// fits the same pointer type as its siblings.
DocumentSchema EvalDocument(const DocumentShape&) {
    return {"results", {"line", "expression", "answer", "value", "error"}, {}};
}

// Without --refine both formats have the columns root and value alone. With it, json keeps those
// two and gains a second list, while csv, being a single table, becomes root, value, kind.
DocumentSchema SolveEquationDocument(const DocumentShape& shape) {
    DocumentSchema schema{"roots", {"root", "value"}, {}};
    if (shape.Refine) {
        // json lists the refined roots beside the points, csv after them with a kind.
        if (shape.OutputFormat == Format::Json) {
            schema.ListsBeside.push_back("refined");
        } else {
            schema.Columns.push_back("kind");
        }
    }
    return schema;
}

// --refine widens a record from five columns to nine in both formats, so no list is needed beside
// the runs.
DocumentSchema SolveInequalityDocument(const DocumentShape& shape) {
    DocumentSchema schema{"runs", {"start", "start_value", "end", "end_value", "open_at_end"}, {}};
    if (shape.Refine) {
        schema.Columns.insert(schema.Columns.end(), {"start_refined", "start_refined_value",
                                                     "end_refined", "end_refined_value"});
    }
    return schema;
}

DocumentSchema DerivativeDocument(const DocumentShape&) {
    return {"results", {"formula", "point", "answer", "value", "error"}, {}};
}

DocumentSchema PointsDocument(const DocumentShape& shape) {
    // Two formulas with --crossings: only their refined crossings, as the records.
    const bool twoGraphs = shape.Crossings && shape.Operands == 2;
    // With --crossings and two formulas the list is renamed and has the kind column even without
    // --refine. Otherwise --refine adds that column, and in json the extra list too.
    DocumentSchema schema{twoGraphs ? "refined" : "points", {"x", "x_value", "y", "y_value"}, {}};
    if (shape.Refine || twoGraphs) {
        schema.Columns.push_back("kind");
    }
    if (shape.Refine && !twoGraphs && shape.OutputFormat == Format::Json) {
        schema.ListsBeside.push_back("refined");
    }
    return schema;
}

DocumentSchema ExtremaDocument(const DocumentShape&) {
    return {"extrema",
            {"x", "x_value", "y", "y_value", "kind", "from", "from_value", "to", "to_value"},
            {}};
}

DocumentSchema AreaDocument(const DocumentShape&) {
    return {"areas",
            {"from", "from_value", "to", "to_value", "area", "area_value", "estimate",
             "estimate_value", "fifteen_digits"},
            {}};
}

DocumentShape ShapeAsked(int argc, char** argv) {
    // The format comes from a scan of its own, so a --format that stands after the point where the
    // loop below breaks off still counts.
    DocumentShape shape{.OutputFormat = FormatAsked(argc, argv)};
    Arguments arguments(argc, argv);
    try {
        while (arguments.Next()) {
            const std::string_view argument = arguments.Current();
            if (!arguments.IsOption()) {
                ++shape.Operands;
            } else if (argument == "--refine") {
                shape.Refine = true;
            } else if (argument == "--crossings") {
                shape.Crossings = true;
            } else if (std::find(ValueOptions.begin(), ValueOptions.end(), argument) !=
                       ValueOptions.end()) {
                // The value is read only to step over it. In "points --crossings --scale 20 f g"
                // the 20 would otherwise count as a third operand, and PointsDocument would no
                // longer see two graphs.
                arguments.Value();
            }
        }
    } catch (const UsageError&) {
        // An option without its value ends the line: what came before it stands.
    }
    return shape;
}

}  // namespace tsifrant::cli
