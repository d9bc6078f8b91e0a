// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_sampling.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tsifrant::plot {

namespace {

// A rise of more rows than this within one step is looked at more closely: its middle.
constexpr long double SteepRows = 2;
// How far from the chord a steep stretch's middle may lie for the stretch to be drawn straight.
constexpr long double ChordRows = 0.5;
// Halvings of a column where a curve rises steeply: down to a 64th.
constexpr int BendDepth = 6;
// Halvings towards the edge of the domain: to a thousandth of a column and beyond.
constexpr int EdgeHalvings = 10;
// Halvings of a step whose rise does not shrink before it is taken for a pole or a jump:
// at most this many in all, or this many in a row that keep nearly all of it.
constexpr int BreakHalvings = 60;
constexpr int KeptHalvings = 6;
// Rows beyond which two samples on the same side of the picture are joined without a look:
// nothing between them can be seen.
constexpr long double FarRows = 4;
// Evaluations one column's closer look may cost: past them, its steep stretches are breaks. A
// column that holds many poles or jumps (tan over thousands of units) would otherwise take
// thousands, and its pixels could show none of them apart.
constexpr int ColumnBudget = 256;

struct Sample {
    double x = 0;
    std::optional<long double> y;
};

class ShareSampler {
  public:
    ShareSampler(CurveValues& values, const SamplingFrame& frame)
        : values_(values), frame_(frame) {}

    std::vector<std::vector<CurvePoint>> Take() {
        End();
        return std::move(pieces_);
    }

    void Start(const Sample& first) {
        if (first.y) {
            Add(first);
        }
    }

    // Extends the curve from a, the last sample taken, to b.
    void Step(const Sample& a, const Sample& b, int depth) {
        if (depth == 0) {
            spent_ = 0;
        }
        if (a.y && b.y) {
            Joined(a, b, depth);
        } else if (a.y) {
            const Sample edge = Edge(a, b);
            if (edge.x != a.x) {
                Joined(a, edge, depth);
            }
            End();
        } else if (b.y) {
            const Sample edge = Edge(b, a);
            Add(edge);
            if (edge.x != b.x) {
                Joined(edge, b, depth);
            }
        }
    }

  private:
    Sample At(double x) {
        ++spent_;
        Sample s{x, std::nullopt};
        values_.At(&s.x, 1, &s.y);
        return s;
    }

    // The double halfway between, or nothing when a and b are neighbours.
    static std::optional<double> Middle(double a, double b) {
        const double m = a + (b - a) / 2;
        if (m == a || m == b) {
            return std::nullopt;
        }
        return m;
    }

    long double Rise(const Sample& a, const Sample& b) const {
        return std::fabs(RowOf(frame_, *b.y) - RowOf(frame_, *a.y));
    }

    bool OnChord(const Sample& a, const Sample& middle, const Sample& b) const {
        const long double chord = (RowOf(frame_, *a.y) + RowOf(frame_, *b.y)) / 2;
        return std::fabs(RowOf(frame_, *middle.y) - chord) <= ChordRows;
    }

    bool FarOnOneSide(const Sample& a, const Sample& b) const {
        const long double ra = RowOf(frame_, *a.y);
        const long double rb = RowOf(frame_, *b.y);
        const long double far = FarRows * frame_.Rows;
        return (ra < -far && rb < -far) || (ra > frame_.Rows + far && rb > frame_.Rows + far);
    }

    void Joined(const Sample& a, const Sample& b, int depth) {
        if (FarOnOneSide(a, b) || Rise(a, b) <= SteepRows) {
            Add(b);
            return;
        }
        const std::optional<double> m = Middle(a.x, b.x);
        if (m && depth < BendDepth && spent_ < ColumnBudget) {
            const Sample middle = At(*m);
            // A steep stretch whose middle lies on its chord is drawn straight: a jump's or a
            // pole's middle lies off it.
            if (middle.y && OnChord(a, middle, b)) {
                Add(middle);
                Add(b);
                return;
            }
            Step(a, middle, depth + 1);
            Step(middle, b, depth + 1);
            return;
        }
        if (Breaks(a, b)) {
            End();
        }
        Add(b);
    }

    // The pole test: a continuous curve's rise shrinks as its step is halved; a pole's or a
    // jump's stays, halving after halving, in the half that holds it.
    bool Breaks(Sample a, Sample b) {
        long double rise = Rise(a, b);
        int kept = 0;  // halvings in a row that kept nearly all of the rise
        for (int halving = 0; halving < BreakHalvings; ++halving) {
            const std::optional<double> m = Middle(a.x, b.x);
            if (!m || spent_ >= ColumnBudget) {
                return true;
            }
            const Sample middle = At(*m);
            if (!middle.y) {
                return true;
            }
            const long double left = Rise(a, middle);
            const long double right = Rise(middle, b);
            if (left >= right) {
                b = middle;
            } else {
                a = middle;
            }
            const long double larger = std::max(left, right);
            if (larger <= SteepRows) {
                return false;
            }
            // A smooth curve's rise halves with its step; a jump keeps it, a pole grows it.
            kept = larger >= 0.9L * rise ? kept + 1 : 0;
            if (kept == KeptHalvings) {
                return true;
            }
            rise = larger;
        }
        return rise > SteepRows;
    }

    // The last point with a value from valid towards invalid.
    Sample Edge(Sample valid, Sample invalid) {
        for (int halving = 0; halving < EdgeHalvings; ++halving) {
            const std::optional<double> m = Middle(valid.x, invalid.x);
            if (!m) {
                break;
            }
            const Sample middle = At(*m);
            (middle.y ? valid : invalid) = middle;
        }
        return valid;
    }

    void Add(const Sample& s) { piece_.push_back({s.x, *s.y}); }

    void End() {
        if (!piece_.empty()) {
            pieces_.push_back(std::move(piece_));
            piece_.clear();
        }
    }

    CurveValues& values_;
    const SamplingFrame& frame_;
    std::vector<CurvePoint> piece_;
    std::vector<std::vector<CurvePoint>> pieces_;
    int spent_ = 0;  // evaluations of the column being looked at
};

// How far from the device pixels' straight line a point left out of a piece may lie.
constexpr long double StraightRows = 0.1L;
// A stretch left out at once holds at most this many points, so the test stays short.
constexpr std::size_t LongestStretch = 16;

// The piece without the points that lie within StraightRows of the line between the points
// kept around them: a straight stretch needs its ends, not a point a column, and no drawing
// can tell the difference. Its first and last points stay.
void DropStraightPoints(const SamplingFrame& frame, std::vector<CurvePoint>& piece) {
    if (piece.size() < 3) {
        return;
    }
    // Device pixels, in doubles: all the test needs.
    std::vector<double> xs(piece.size());
    std::vector<double> ys(piece.size());
    const long double perColumn = frame.Columns / frame.View.XSpan();
    for (std::size_t n = 0; n < piece.size(); ++n) {
        xs[n] = static_cast<double>((piece[n].X - frame.View.XFrom) * perColumn);
        ys[n] = static_cast<double>(std::clamp(RowOf(frame, piece[n].Y), -1e15L, 1e15L));
    }
    const double tolerance = static_cast<double>(StraightRows * StraightRows);
    std::vector<CurvePoint> kept{piece.front()};
    std::size_t anchor = 0;
    for (std::size_t n = 1; n + 1 < piece.size(); ++n) {
        const double dx = xs[n + 1] - xs[anchor];
        const double dy = ys[n + 1] - ys[anchor];
        const double limit = tolerance * (dx * dx + dy * dy);
        bool straight = n - anchor < LongestStretch;
        for (std::size_t k = anchor + 1; straight && k <= n; ++k) {
            const double cross = dx * (ys[anchor] - ys[k]) - dy * (xs[anchor] - xs[k]);
            straight = cross * cross <= limit;
        }
        if (!straight) {
            kept.push_back(piece[n]);
            anchor = n;
        }
    }
    kept.push_back(piece.back());
    piece = std::move(kept);
}

}  // namespace

double ColumnX(const SamplingFrame& frame, long double column) {
    const SmoothView& view = frame.View;
    return static_cast<double>(view.XFrom + view.XSpan() * column / frame.Columns);
}

long double RowOf(const SamplingFrame& frame, long double y) {
    const SmoothView& view = frame.View;
    const long double row = (view.YTo - y) / view.YSpan() * frame.Rows;
    // Values beyond any picture keep their side and stay finite.
    if (!std::isfinite(row)) {
        return std::signbit(row) ? -1e30L : 1e30L;
    }
    return row;
}

std::optional<std::vector<std::vector<CurvePoint>>> SampleShare(
    CurveValues& values, const SamplingFrame& frame, int first, int last,
    const std::atomic<bool>* cancelled) {
    constexpr int Block = 64;
    ShareSampler sampler(values, frame);
    Sample before;
    for (int start = first; start <= last; start += Block) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            return std::nullopt;
        }
        const int count = std::min(Block, last - start + 1);
        double xs[Block];
        std::optional<long double> ys[Block];
        for (int p = 0; p < count; ++p) {
            xs[p] = ColumnX(frame, start + p);
        }
        values.At(xs, static_cast<std::size_t>(count), ys);
        for (int p = 0; p < count; ++p) {
            const Sample sample{xs[p], ys[p]};
            if (start + p == first) {
                sampler.Start(sample);
            } else {
                sampler.Step(before, sample, 0);
            }
            before = sample;
        }
    }
    std::vector<std::vector<CurvePoint>> pieces = sampler.Take();
    for (std::vector<CurvePoint>& piece : pieces) {
        DropStraightPoints(frame, piece);
    }
    return pieces;
}

SampledCurve JoinShares(std::vector<std::vector<std::vector<CurvePoint>>>&& shares) {
    std::vector<std::vector<CurvePoint>> joined;
    for (std::vector<std::vector<CurvePoint>>& share : shares) {
        for (std::size_t n = 0; n < share.size(); ++n) {
            std::vector<CurvePoint>& piece = share[n];
            // Neighbouring shares both hold the column between them.
            if (n == 0 && !joined.empty() && joined.back().back().X == piece.front().X) {
                joined.back().insert(joined.back().end(), piece.begin() + 1, piece.end());
                continue;
            }
            joined.push_back(std::move(piece));
        }
    }
    SampledCurve curve;
    for (std::vector<CurvePoint>& piece : joined) {
        if (piece.size() == 1) {
            curve.Dots.push_back(piece.front());
        } else {
            curve.Pieces.push_back(std::move(piece));
        }
    }
    return curve;
}

SampledCurve SampleCurve(CurveValues& values, const SamplingFrame& frame) {
    std::vector<std::vector<std::vector<CurvePoint>>> shares;
    shares.push_back(*SampleShare(values, frame, 0, frame.Columns, nullptr));
    return JoinShares(std::move(shares));
}

}  // namespace tsifrant::plot
