#pragma once

#include <string_view>

// Entry points of the headless commands; argv[0] is the command's name.
namespace tsifrant::cli {

int RunEval(int argc, char** argv);

inline constexpr std::string_view SolveEquationUsage =
    "solve-eq [--min A] [--max B] [--step S] [--round F] [--radians] LEFT RIGHT";
inline constexpr std::string_view SolveInequalityUsage =
    "solve-ineq [--min A] [--max B] [--step S] [--relation R] [--radians] LEFT RIGHT";
inline constexpr std::string_view DerivativeUsage = "derivative FORMULA POINT";
int RunSolveEquation(int argc, char** argv);
int RunSolveInequality(int argc, char** argv);
int RunDerivative(int argc, char** argv);

inline constexpr std::string_view PlotUsage =
    "plot [--scale S] [--cx X] [--cy Y] [--grid] [--radians] -o FILE FORMULA...";
inline constexpr std::string_view PointsUsage =
    "points [--crossings] [--scale S] [--cx X] [--cy Y] [--radians] FORMULA";
int RunPlot(int argc, char** argv);
int RunPoints(int argc, char** argv);

}  // namespace tsifrant::cli
