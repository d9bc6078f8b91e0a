// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "command_line.h"

namespace tsifrant::cli {

// What of a command line shapes its csv or json document.
struct DocumentShape {
    Format OutputFormat = Format::Text;
    bool Refine = false;     // --refine
    bool Crossings = false;  // --crossings
    int Operands = 0;        // the formulas (and other operands) given
};

// A command's csv and json document: the list of records and its columns, and the json lists
// that stand after the records, before "stopped" and "error". The command's answer, its usage
// error and its fault all write the document this gives for the same command line.
struct DocumentSchema {
    std::string_view ListName;
    std::vector<std::string_view> Columns;
    std::vector<std::string_view> ListsBeside;
};

DocumentSchema EvalDocument(const DocumentShape& shape);
DocumentSchema SolveEquationDocument(const DocumentShape& shape);
DocumentSchema SolveInequalityDocument(const DocumentShape& shape);
DocumentSchema DerivativeDocument(const DocumentShape& shape);
DocumentSchema PointsDocument(const DocumentShape& shape);
DocumentSchema ExtremaDocument(const DocumentShape& shape);
DocumentSchema AreaDocument(const DocumentShape& shape);

// The shape a command's arguments ask for, read as far as they can be: a usage error later on
// the line still gets the document the line names.
DocumentShape ShapeAsked(int argc, char** argv);

}  // namespace tsifrant::cli
