// SPDX-License-Identifier: GPL-3.0-or-later
// Differential target: a formula made of pieces with poles, jumps, edges of their domain and
// fast swings, over a view of any place and size and a picture of any width. The curve sampled
// in shares on three workers must be, point for point and bit for bit, the one sampled on one
// thread; every piece must run in increasing x. At the end it prints how many curves and
// points it compared.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "curve_workers.h"
#include "input_bytes.h"
#include "prepared_formula.h"

namespace {

using namespace tsifrant;
using fuzz::Choices;

struct Counts {
    long curves = 0;
    long long points = 0;
    ~Counts() {
        std::fprintf(stderr, "curve sampling: %ld curves, %lld points compared\n", curves, points);
    }
};
Counts counts;

constexpr const char* Pieces[] = {"#",          "1/#",       "tan(#)",   "sqr(#)",    "lns(#)",
                                  "sin(1/#)",   "abs(#)/#",  "int(#)",   "#^2",       "exp(#)",
                                  "sqr(1-#^2)", "1/(#^2-1)", "cos(#*7)", "arcsin(#)", "log(#)"};
constexpr const char* Joins[] = {"+", "-", "*", "/"};

std::string Formula(Choices& next) {
    std::string formula = Pieces[next() % std::size(Pieces)];
    const int more = static_cast<int>(next() % 3);
    for (int n = 0; n < more; ++n) {
        formula = "(" + formula + ")" + Joins[next() % std::size(Joins)] +
                  std::to_string(static_cast<int>(next() % 9) + 1) + "*" +
                  Pieces[next() % std::size(Pieces)];
    }
    return formula;
}

plot::SmoothView View(Choices& next) {
    const long double middle = (static_cast<long double>(next() % 2001) - 1000) / 100 *
                               std::pow(10.0L, static_cast<int>(next() % 7) - 3);
    const long double span = std::pow(10.0L, static_cast<long double>(next() % 120) / 10 - 6);
    const long double height = span * (static_cast<long double>(next() % 200) + 1) / 50;
    return {middle - span / 2, middle + span / 2, -height / 2, height / 2};
}

void Require(bool holds, const char* what, const std::string& formula) {
    if (!holds) {
        std::fprintf(stderr, "%s: %s\n", what, formula.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static plot::DrawingWorkers one(1);
    static plot::DrawingWorkers three(3);
    Choices next(data, size);
    const std::string formula = Formula(next);
    const plot::SamplingFrame frame{View(next), static_cast<int>(next() % 600) + 1,
                                    static_cast<int>(next() % 1000) + 1};
    if (!plot::IsUsable(frame.View)) {
        return 0;
    }
    const EngineContext engine;
    const std::vector<plot::CurveValuesMaker> makers = {
        plot::FormulaCurve(engine, std::make_shared<const PreparedFormula>(formula))};
    const auto serial = plot::SampleCurves(makers, frame, one);
    const auto shared = plot::SampleCurves(makers, frame, three);
    Require(serial && shared, "a sampling without a stop gave nothing", formula);
    const plot::SampledCurve& a = serial->front();
    const plot::SampledCurve& b = shared->front();
    Require(a.Pieces.size() == b.Pieces.size(), "pieces differ", formula);
    Require(a.Dots.size() == b.Dots.size(), "dots differ", formula);
    for (std::size_t p = 0; p < a.Pieces.size(); ++p) {
        Require(a.Pieces[p].size() == b.Pieces[p].size(), "a piece differs", formula);
        for (std::size_t k = 0; k < a.Pieces[p].size(); ++k) {
            Require(a.Pieces[p][k].X == b.Pieces[p][k].X && a.Pieces[p][k].Y == b.Pieces[p][k].Y,
                    "a point differs", formula);
            Require(k == 0 || a.Pieces[p][k - 1].X < a.Pieces[p][k].X, "x does not increase",
                    formula);
        }
        counts.points += static_cast<long long>(a.Pieces[p].size());
    }
    for (std::size_t d = 0; d < a.Dots.size(); ++d) {
        Require(a.Dots[d].X == b.Dots[d].X && a.Dots[d].Y == b.Dots[d].Y, "a dot differs", formula);
    }
    ++counts.curves;
    return 0;
}
