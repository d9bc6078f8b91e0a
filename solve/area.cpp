// SPDX-License-Identifier: GPL-3.0-or-later
#include "area.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <vector>

#include "number_text.h"

namespace tsifrant {

namespace {

// The 15-point Kronrod nodes on 0 … 1 of the half piece, the last the middle; every second one
// from the second is a 7-point Gauss node.
constexpr long double KronrodNodes[8] = {
    0.991455371120812639206854697526329L, 0.949107912342758524526189684047851L,
    0.864864423359769072789712788640926L, 0.741531185599394439863864773280788L,
    0.586087235467691130294144845693013L, 0.405845151377397166906606412076961L,
    0.207784955007898467600689403773245L, 0.0L};
constexpr long double KronrodWeights[8] = {
    0.022935322010529224963732008058970L, 0.063092092629978553290700663189204L,
    0.104790010322250183839876322541518L, 0.140653259715525918745189590510238L,
    0.169004726639267902826583426598550L, 0.190350578064785409913256402421014L,
    0.204432940075298892414161999234649L, 0.209482141084727828012999174891714L};
constexpr long double GaussWeights[4] = {
    0.129484966168869693270611432679082L, 0.279705391489276667901467771423780L,
    0.381830050505118944950369775488975L, 0.417959183673469387755102040816327L};

// Pieces the range starts with, so that a wave is not taken for a smooth arc.
constexpr int FirstPieces = 16;
// A piece this much narrower than the range holds a point, not a stretch, of it.
constexpr long double NarrowPiece = 1e-9L;
// The relative rounding of f's values, some units of their fifteenth digit where they are
// computed through several rounded steps, which no halving removes.
constexpr long double ValueRounding = 1e-14L;

struct Piece {
    long double From = 0;
    long double To = 0;
    long double Integral = 0;
    long double Error = 0;
    long double Rounding = 0;  // what the values' rounding alone may put into Integral
    // How far the error is above what halving can remove.
    long double Excess() const { return Error - Rounding; }
    bool operator<(const Piece& other) const { return Excess() < other.Excess(); }
};

// A point at which f has no value, when the rule meets one, and the width of its piece.
struct Undefined {
    long double X;
    long double PieceWidth;
};

Piece Integrate(const FunctionOfX& f, long double from, long double to) {
    const long double centre = from + (to - from) / 2;
    const long double half = (to - from) / 2;
    long double kronrod = 0;
    long double gauss = 0;
    long double absolute = 0;
    for (int k = 0; k < 8; ++k) {
        const int sides = k == 7 ? 1 : 2;
        for (int side = 0; side < sides; ++side) {
            const long double x = centre + (side == 0 ? 1 : -1) * half * KronrodNodes[k];
            const std::optional<long double> v = f(x);
            if (!v) {
                throw Undefined{x, std::fabs(to - from)};
            }
            kronrod += KronrodWeights[k] * *v;
            absolute += KronrodWeights[k] * std::fabs(*v);
            if (k % 2 == 1) {
                gauss += GaussWeights[k / 2] * *v;
            }
        }
    }
    const long double size = std::fabs(half);
    return {from, to, kronrod * half, std::fabs(kronrod - gauss) * size,
            absolute * size * ValueRounding};
}

// Whether f changes sign more than once across the piece, as a wave too fine for the pieces
// does, which halving also leaves with its error; about a pole it changes sign once at most.
bool Waves(const FunctionOfX& f, const Piece& piece) {
    constexpr int Points = 15;
    int changes = 0;
    long double last = 0;
    for (int k = 0; k < Points; ++k) {
        const std::optional<long double> v =
            f(piece.From + (piece.To - piece.From) * k / (Points - 1));
        if (!v || *v == 0) {
            continue;
        }
        if (last != 0 && (*v < 0) != (last < 0)) {
            ++changes;
        }
        last = *v;
    }
    return changes > 1;
}

// x as the refusal names it: to the digits that the range's width leaves meaningful.
std::string PlaceText(long double x, long double width) {
    const long double unit = std::pow(10.0L, std::floor(std::log10(width)) - 12);
    return ToNumberText(std::round(x / unit) * unit);
}

std::string Refused(std::string_view message, long double x, long double width) {
    std::string text(message);
    text.replace(text.find("%1"), 2, PlaceText(x, width));
    return text;
}

}  // namespace

bool Area::FifteenDigits() const {
    if (Value == 0) {
        return Error == 0;
    }
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(Value))) - 14);
    return Error <= unit / 2;
}

long double Area::ShownError() const {
    if (Error == 0) {
        return 0;
    }
    const long double unit = std::pow(10.0L, std::floor(std::log10(Error)) - 1);
    return std::ceil(Error / unit) * unit;
}

AreaOutcome AreaUnder(const FunctionOfX& f, long double from, long double to, int mostPieces) {
    if (!std::isfinite(from) || !std::isfinite(to) || from == to) {
        return {std::nullopt, std::string(AreaRangeMessage)};
    }
    const long double width = std::fabs(to - from);
    try {
        std::priority_queue<Piece> open;
        std::vector<Piece> settled;
        for (int k = 0; k < FirstPieces; ++k) {
            open.push(Integrate(f, from + (to - from) * k / FirstPieces,
                                from + (to - from) * (k + 1) / FirstPieces));
        }
        Area running;
        for (auto copy = open; !copy.empty(); copy.pop()) {
            running.Value += copy.top().Integral;
            running.Error += copy.top().Error;
        }
        while (!open.empty() &&
               open.size() + settled.size() < static_cast<std::size_t>(mostPieces)) {
            const Piece worst = open.top();
            // A piece whose error is its values' rounding is as exact as halving makes it,
            // and an estimate within the fifteenth digit needs no more.
            if (worst.Excess() <= 0 || running.FifteenDigits()) {
                break;
            }
            open.pop();
            const long double middle = worst.From + (worst.To - worst.From) / 2;
            if (middle == worst.From || middle == worst.To) {
                settled.push_back(worst);
                continue;
            }
            const Piece low = Integrate(f, worst.From, middle);
            const Piece high = Integrate(f, middle, worst.To);
            running.Value += low.Integral + high.Integral - worst.Integral;
            running.Error = std::max(0.0L, running.Error + low.Error + high.Error - worst.Error);
            open.push(low);
            open.push(high);
        }
        // The running sums lose to cancellation what one sum over the pieces keeps.
        for (auto pieces = open; !pieces.empty(); pieces.pop()) {
            settled.push_back(pieces.top());
        }
        Area area;
        for (const Piece& piece : settled) {
            area.Value += piece.Integral;
            area.Error += piece.Error;
        }
        const Piece& worst = *std::max_element(settled.begin(), settled.end());
        // An error that halving gathered into a piece too narrow to matter, and that will not
        // shrink there, is a pole's unless f waves there; so is an area beyond the extended
        // numbers.
        const bool unbounded = !std::isfinite(area.Value) || !std::isfinite(area.Error);
        if (unbounded ||
            (worst.Excess() > 0 && !area.FifteenDigits() &&
             std::fabs(worst.To - worst.From) < width * NarrowPiece && !Waves(f, worst))) {
            return {std::nullopt,
                    Refused(AreaPoleMessage, worst.From + (worst.To - worst.From) / 2, width)};
        }
        return {area, {}};
    } catch (const Undefined& point) {
        // Halving that came so close to a point that f overflows there was closing on a pole.
        const bool pole = point.PieceWidth < width * NarrowPiece;
        return {std::nullopt,
                Refused(pole ? AreaPoleMessage : AreaUndefinedMessage, point.X, width)};
    }
}

std::string AreaText(const Area& area) {
    std::string text = ToNumberText(area.Value);
    if (!area.FifteenDigits()) {
        text += "  ± " + ToNumberText(area.ShownError());
    }
    return text;
}

}  // namespace tsifrant
