// SPDX-License-Identifier: GPL-3.0-or-later
#include "extremum_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace tsifrant {

namespace {

// Chebyshev polynomials up to this degree on t in −1 … 1: far better conditioned than powers.
constexpr int Degree = 8;
constexpr int Terms = Degree + 1;
// Fine values are some 1e4 times less noisy than the engine's, so far fewer points average
// their noise to well below a unit of the fifteenth digit.
constexpr int FineFitPoints = 32;
// How many of its own uncertainties a fitted curvature must be from zero to tell a turn.
constexpr long double CurvatureSigmas = 4;

using Row = std::array<long double, Terms>;

Row Chebyshev(long double t) {
    Row T{};
    T[0] = 1;
    T[1] = t;
    for (int k = 1; k < Degree; ++k) {
        T[k + 1] = 2 * t * T[k] - T[k - 1];
    }
    return T;
}

// The first and second derivatives of the Chebyshev polynomials at t.
std::pair<Row, Row> ChebyshevSlopes(long double t) {
    Row T{};
    Row d1{};
    Row d2{};
    T[0] = 1;
    T[1] = t;
    d1[1] = 1;
    for (int k = 1; k < Degree; ++k) {
        T[k + 1] = 2 * t * T[k] - T[k - 1];
        d1[k + 1] = 2 * T[k] + 2 * t * d1[k] - d1[k - 1];
        d2[k + 1] = 4 * d1[k] + 2 * t * d2[k] - d2[k - 1];
    }
    return {d1, d2};
}

long double Dot(const Row& a, const Row& b) {
    long double sum = 0;
    for (int k = 0; k < Terms; ++k) {
        sum += a[k] * b[k];
    }
    return sum;
}

// The slope and the curvature of the series at t.
std::pair<long double, long double> SlopeAndCurvature(const Row& c, long double t) {
    const auto [d1, d2] = ChebyshevSlopes(t);
    return {Dot(c, d1), Dot(c, d2)};
}

// Solves the normal equations by elimination with partial pivoting; false when singular.
bool Solve(std::array<Row, Terms>& a, Row& b) {
    for (int col = 0; col < Terms; ++col) {
        int pivot = col;
        for (int r = col + 1; r < Terms; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) {
                pivot = r;
            }
        }
        if (a[pivot][col] == 0) {
            return false;
        }
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (int r = col + 1; r < Terms; ++r) {
            const long double m = a[r][col] / a[col][col];
            for (int k = col; k < Terms; ++k) {
                a[r][k] -= m * a[col][k];
            }
            b[r] -= m * b[col];
        }
    }
    for (int col = Terms - 1; col >= 0; --col) {
        for (int k = col + 1; k < Terms; ++k) {
            b[col] -= a[col][k] * b[k];
        }
        b[col] /= a[col][col];
    }
    return true;
}

}  // namespace

long double DigitUnit(long double value) {
    if (value == 0) {
        return 0;
    }
    return std::pow(10.0L, std::floor(std::log10(std::fabs(value))) - 14);
}

std::optional<FittedTurn> FitTurn(const FunctionOfX& f, long double centre, long double radius,
                                  ExtremumKind kind, int points, long double* misses) {
    const std::optional<long double> atCentre = f(centre);
    if (!atCentre || !(radius > 0)) {
        return std::nullopt;
    }
    // Values about the centre's, so that the fit resolves their differences, not their size.
    std::vector<std::pair<Row, long double>> samples;
    long double largest = std::fabs(*atCentre);
    for (int k = 0; k < points; ++k) {
        const long double t = -1 + 2.0L * k / (points - 1);
        const long double x = FifteenDigits(centre + radius * t);
        const std::optional<long double> v = f(x);
        if (!v) {
            return std::nullopt;
        }
        largest = std::max(largest, std::fabs(*v));
        samples.emplace_back(Chebyshev((x - centre) / radius), *v - *atCentre);
    }
    std::array<Row, Terms> gram{};
    Row right{};
    for (const auto& [T, v] : samples) {
        for (int i = 0; i < Terms; ++i) {
            for (int j = 0; j < Terms; ++j) {
                gram[i][j] += T[i] * T[j];
            }
            right[i] += T[i] * v;
        }
    }
    const std::array<Row, Terms> normal = gram;
    if (!Solve(gram, right)) {
        return std::nullopt;
    }
    const Row& c = right;
    long double squares = 0;
    for (const auto& [T, v] : samples) {
        long double fitted = 0;
        for (int k = 0; k < Terms; ++k) {
            fitted += c[k] * T[k];
        }
        squares += (v - fitted) * (v - fitted);
    }
    // The values' own rounding is some units of the fifteenth digit; a fit that misses them by
    // more does not describe the function.
    const long double residual = std::sqrt(squares / points);
    if (misses != nullptr) {
        *misses = largest > 0 ? residual / largest : 0;
    }
    if (!(residual <= largest * 1e-13L)) {
        return std::nullopt;
    }
    long double t = 0;
    for (int step = 0; step < 60; ++step) {
        const auto [slope, curvature] = SlopeAndCurvature(c, t);
        if (curvature == 0) {
            return std::nullopt;
        }
        const long double next = t - slope / curvature;
        if (!(std::fabs(next) <= 0.5L)) {
            return std::nullopt;
        }
        if (next == t) {
            break;
        }
        t = next;
    }
    const long double curvature = SlopeAndCurvature(c, t).second;
    if (kind == ExtremumKind::Maximum ? !(curvature < 0) : !(curvature > 0)) {
        return std::nullopt;
    }
    // The misses, taken for noise, make the fitted slope and curvature at t uncertain by
    // σ·√(dᵀ·G⁻¹·d), G the normal equations' matrix; the turn moves by the slope's uncertainty
    // over the curvature, and not at all knowably where the curvature is lost in its own.
    const long double noise = squares / (points - Terms);
    const auto [d1, d2] = ChebyshevSlopes(t);
    const auto variance = [&normal, noise](const Row& d) -> std::optional<long double> {
        std::array<Row, Terms> a = normal;
        Row z = d;
        if (!Solve(a, z)) {
            return std::nullopt;
        }
        return noise * std::max(Dot(d, z), 0.0L);
    };
    const std::optional<long double> slopeVariance = variance(d1);
    const std::optional<long double> curvatureVariance = variance(d2);
    long double uncertainty = std::numeric_limits<long double>::infinity();
    if (slopeVariance && curvatureVariance &&
        std::fabs(curvature) > CurvatureSigmas * std::sqrt(*curvatureVariance)) {
        uncertainty = radius * std::sqrt(*slopeVariance) / std::fabs(curvature);
    }
    return FittedTurn{centre + radius * t, residual, largest, uncertainty};
}

namespace {

// A fit over a narrow range's few grid steps (sin(x)/x over 4,4934 … 4,4935) follows fine
// values to their noise, and the noise then moves its turn by units: the fit is widened, the
// wider the surer, while the polynomial still follows the values as closely.
FittedTurn Widened(const FunctionOfX& fine, const FittedTurn& narrow, long double radius,
                   ExtremumKind kind) {
    constexpr long double SureEnough = 0.01L;  // of a unit of the fifteenth digit
    constexpr int Widenings = 8;
    FittedTurn turn = narrow;
    for (int wider = 0; wider < Widenings && turn.Uncertainty > SureEnough * DigitUnit(turn.X);
         ++wider, radius *= 4) {
        const std::optional<FittedTurn> fit = FitTurn(fine, narrow.X, radius, kind, FineFitPoints);
        if (!fit || fit->Residual / fit->Size > 2 * narrow.Residual / narrow.Size) {
            break;
        }
        if (fit->Uncertainty < turn.Uncertainty) {
            turn = *fit;
        }
    }
    return turn;
}

}  // namespace

std::optional<FittedTurn> FineTurn(const FunctionOfX& fine, long double centre, long double radius,
                                   ExtremumKind kind) {
    // A fit that misses fine values by more than their noise is still bent by what lies beyond
    // its degree: sin(x)/x over a radius of 1/4 puts the turn tens of units away. Each
    // narrowing by four cuts that bend by some 4^9, the noise alone not at all, so the fit is
    // narrowed until its misses stop shrinking: the bend is then below the noise, and one
    // narrowing more leaves it some 4^9 below, while the noise moves the turn by some
    // thousandths of a unit of the fifteenth digit.
    constexpr long double MostMiss = 1e-17L;
    constexpr int Narrowings = 9;
    std::optional<FittedTurn> wider;
    long double widerMisses = -1;
    for (int narrower = 0; narrower <= Narrowings; ++narrower) {
        long double misses = -1;
        const std::optional<FittedTurn> fit =
            FitTurn(fine, centre, radius, kind, FineFitPoints, &misses);
        // Over a smooth stretch each narrowing cuts the misses far more than fourfold; at a
        // kink they stay, and no narrowing will bring them down.
        if (misses > MostMiss && widerMisses >= 0 && misses * 4 > widerMisses) {
            return std::nullopt;
        }
        widerMisses = misses;
        if (wider && (!fit || fit->Residual * 2 >= wider->Residual)) {
            return fit ? Widened(fine, *fit, radius * 4, kind) : fit;
        }
        wider.reset();
        if (fit) {
            // Even a rough fit places the turn better than the centre.
            centre = fit->X;
            if (fit->Residual <= MostMiss * fit->Size) {
                wider = fit;
            }
        }
        radius /= 4;
    }
    return std::nullopt;
}

}  // namespace tsifrant
