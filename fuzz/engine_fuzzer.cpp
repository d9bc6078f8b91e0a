// SPDX-License-Identifier: GPL-3.0-or-later
// The first bytes define up to four user functions, the rest is an expression. It is solved
// in both angle modes, with and without the search for fractions and radicals, twice each.
//
// Header: a count byte (0 to 4 functions), then per function a name byte, a range kind byte,
// two limits (a selector byte: 0 open, 1 a small whole number from the next byte, 2 the next
// eight bytes as the double's bits) and the formula (a length byte up to 64, then the bytes).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "engine_context.h"
#include "expression.h"
#include "faults.h"
#include "require.h"

namespace {

using tsifrant::fuzz::Require;

class ByteReader {
  public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string_view Text(std::size_t length) {
        length = std::min(length, size_ - at_);
        const std::string_view text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return text;
    }
    std::string_view Rest() { return Text(size_ - at_); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Few short names of few letters, so that formulas call one another and themselves often.
constexpr const char* Names[] = {"f", "g", "h", "fg", "gf", "ff", "hh", "fgh"};
constexpr std::size_t MaxFunctions = 4;
constexpr std::size_t MaxFormulaLength = 64;

double Limit(ByteReader& input, double open) {
    switch (input.Byte() % 3) {
        case 0:
            return open;
        case 1:
            return static_cast<std::int8_t>(input.Byte());
        default: {
            std::uint64_t bits = 0;
            for (int k = 0; k < 8; ++k) {
                bits |= std::uint64_t{input.Byte()} << (8 * k);
            }
            // Any bits, NaNs and infinities included, as a function file may hold them.
            return std::bit_cast<double>(bits);
        }
    }
}

void DefineFunctions(ByteReader& input, tsifrant::OperatorTable& table) {
    const std::size_t count = input.Byte() % (MaxFunctions + 1);
    for (std::size_t k = 0; k < count; ++k) {
        tsifrant::OperatorEntry& entry = table.Entries[k];
        entry.Name = Names[input.Byte() % std::size(Names)];
        entry.RangeKind = static_cast<tsifrant::ArgumentRange>(1 + input.Byte() % 2);
        entry.LowerLimit = Limit(input, -1e300);
        entry.UpperLimit = Limit(input, 1e300);
        entry.Formula = input.Text(input.Byte() % (MaxFormulaLength + 1));
    }
}

struct Outcome {
    bool failed = false;  // ConversionError or ArithmeticFault: text is its message
    std::string text;

    bool operator==(const Outcome&) const = default;
};

Outcome Solve(tsifrant::EngineContext& context, std::string_view expression) {
    try {
        return Outcome{false, tsifrant::SolveExpression(context, expression).Shown};
    } catch (const tsifrant::ConversionError& failure) {
        return Outcome{true, failure.what()};
    } catch (const tsifrant::ArithmeticFault& failure) {
        return Outcome{true, failure.what()};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader input(data, size);
    tsifrant::EngineContext context;
    DefineFunctions(input, context.Functions);
    const std::string expression(input.Rest());

    for (const tsifrant::AngleUnit angleMode : {tsifrant::Degrees, tsifrant::Radians}) {
        for (const bool irrational : {false, true}) {
            context.AngleMode = angleMode;
            context.IrrationalProcessing = irrational;
            const Outcome first = Solve(context, expression);
            Require(context.CallDepth == 0, "the call depth is back to 0 after a solve");
            const Outcome second = Solve(context, expression);
            Require(first == second, "solving the same input twice gives the same outcome");
            Require(first.failed || !tsifrant::fuzz::HoldsInfOrNan(first.text),
                    "the shown text holds no inf or nan");
        }
    }
    return 0;
}
