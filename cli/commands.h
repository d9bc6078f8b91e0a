// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "output.h"

// Entry points of the headless commands; argv[0] is the command's name. Each returns its exit
// status, writes its results to out and its errors to standard error, and throws UsageError
// or FileRefusal (exit status 2), or another std::exception for a fault (exit status 1).
namespace tsifrant::cli {

int RunEval(int argc, char** argv, Output& out);
int RunSolveEquation(int argc, char** argv, Output& out);
int RunSolveInequality(int argc, char** argv, Output& out);
int RunDerivative(int argc, char** argv, Output& out);
int RunPlot(int argc, char** argv, Output& out);
int RunPoints(int argc, char** argv, Output& out);
int RunExtrema(int argc, char** argv, Output& out);
int RunArea(int argc, char** argv, Output& out);

// What each command's --help says beside its usage line and the shared options.
extern const std::string_view EvalHelp;
extern const std::string_view EvalSchema;
extern const std::string_view ScanHelp;
extern const std::string_view SolveEquationHelp;
extern const std::string_view SolveEquationSchema;
extern const std::string_view SolveInequalityHelp;
extern const std::string_view SolveInequalitySchema;
extern const std::string_view DerivativeHelp;
extern const std::string_view DerivativeSchema;
extern const std::string_view PlotHelp;
extern const std::string_view PointsHelp;
extern const std::string_view PointsSchema;
extern const std::string_view ExtremaHelp;
extern const std::string_view ExtremaSchema;
extern const std::string_view AreaHelp;
extern const std::string_view AreaSchema;

}  // namespace tsifrant::cli
