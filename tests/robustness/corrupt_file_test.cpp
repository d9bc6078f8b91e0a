#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "../userfunc/file_fixture.h"
#include "engine_context.h"
#include "expression.h"
#include "function_file.h"

namespace tsifrant {
namespace {

using testing::FolderTest;
using testing::RawRecord;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr std::uint64_t SignallingNaNBits = 0x7FF4000000000001;
constexpr std::uint64_t QuietNaNBits = 0xFFF8000000000000;
constexpr std::uint64_t InfinityBits = 0x7FF0000000000000;
constexpr std::uint64_t MinusInfinityBits = 0xFFF0000000000000;
constexpr std::uint64_t MinusTenBits = 0xC024000000000000;
constexpr std::uint64_t TenBits = 0x4024000000000000;

RawRecord Function(std::string name, std::string formula, std::uint8_t kind = 1,
                   std::uint64_t lower = MinusTenBits, std::uint64_t upper = TenBits) {
    return RawRecord{.Name = std::move(name),
                     .Formula = std::move(formula),
                     .Comment = "",
                     .RangeKind = kind,
                     .LowerBits = lower,
                     .UpperBits = upper,
                     .Leftover = 0xCD};
}

struct LoadedCall {
    const char* behaviour;
    std::vector<RawRecord> records;
    std::string expression;
    std::string shown;  // the answer, or "!" and the failure's message
};

void PrintTo(const LoadedCall& row, std::ostream* out) {
    *out << row.behaviour;
}

class LoadedFunctions : public FolderTest, public ::testing::WithParamInterface<LoadedCall> {};

// Whatever a loaded record holds, calling it ends with a value or a message.
TEST_P(LoadedFunctions, AreCalledWithoutHarm) {
    const LoadedCall& row = GetParam();
    std::string bytes;
    for (const RawRecord& record : row.records) {
        bytes += record.Bytes();
    }
    WriteBytes(file_, bytes);
    EngineContext context;
    ASSERT_EQ(LoadOperatorTable(context.Operators, file_).Lines.size(), row.records.size());
    std::string shown;
    try {
        shown = SolveExpression(context, row.expression);
    } catch (const std::exception& failure) {
        shown = std::string("!") + failure.what();
    }
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(context.CallDepth, 0);
}

const std::string LongName(255, 'a');

INSTANTIATE_TEST_SUITE_P(
    FunctionFile, LoadedFunctions,
    ::testing::Values(
        LoadedCall{
            "CallsItself", {Function("f", "f(#)")}, "f(1)", "Слишком глубокая вложенность функций"},
        LoadedCall{"TwoCallEachOther",
                   {Function("a", "b(#)"), Function("b", "1+a(#)")},
                   "a(1)",
                   "Слишком глубокая вложенность функций"},
        // A comparison with NaN is false, so NaN limits refuse nothing.
        LoadedCall{"NaNLimitsOfAnInterval",
                   {Function("f", "#*2", 1, SignallingNaNBits, QuietNaNBits)},
                   "f(3)",
                   "6"},
        LoadedCall{"NaNLimitsOfTwoSpans",
                   {Function("f", "#*2", 2, QuietNaNBits, SignallingNaNBits)},
                   "f(3)",
                   "6"},
        LoadedCall{"InfiniteInterval",
                   {Function("f", "#*2", 1, MinusInfinityBits, InfinityBits)},
                   "f(-1E300)",
                   "-2E300"},
        LoadedCall{"ReversedInfiniteInterval",
                   {Function("f", "#*2", 1, InfinityBits, MinusInfinityBits)},
                   "f(0)",
                   "Неверный параметор"},
        LoadedCall{"InfiniteTwoSpans",
                   {Function("f", "#*2", 2, MinusInfinityBits, InfinityBits)},
                   "f(0)",
                   "Неверный параметор"},
        LoadedCall{"NameOf255Letters", {Function(LongName, "#+1")}, LongName + "(1)", "2"},
        LoadedCall{"NulInTheName",
                   {Function(std::string("f\0", 2), "#")},
                   "f(1)",
                   "Замечин неизвестный оператор"},
        LoadedCall{"DuplicateNameTheFirstIsCalled",
                   {Function("f", "#+1"), Function("f", "#+2")},
                   "f(1)",
                   "2"},
        LoadedCall{"UncallableKindIsPassedOver",
                   {Function("f", "#+1", 0), Function("f", "#+2")},
                   "f(1)",
                   "3"},
        LoadedCall{"OnlyAnUncallableKind",
                   {Function("f", "#+1", 255)},
                   "f(1)",
                   "Замечин неизвестный оператор"},
        LoadedCall{"FormulaOf255Unknowns",
                   {Function("f", std::string(255, '#'))},
                   "f(2)",
                   "Обнаружена ошибка"},
        LoadedCall{"FormulaOfNoCharacterTheEngineKnows",
                   {Function("f", std::string(3, '\xFF'))},
                   "f(2)",
                   "!'яяя' is not a valid floating point value"}),
    [](const ::testing::TestParamInfo<LoadedCall>& info) { return info.param.behaviour; });

TEST_F(FolderTest, ThousandRecordsFillTheTableAndAreKeptAtTheSave) {
    std::string bytes;
    for (int k = 0; k < 1000; ++k) {
        bytes += Function("f" + std::string(1, static_cast<char>('a' + k % 26)) +
                              std::string(static_cast<std::size_t>(k / 26), 'z'),
                          "#+" + std::to_string(k))
                     .Bytes();
    }
    WriteBytes(file_, bytes);
    FunctionFile file(file_);
    EngineContext context;
    const LoadResult result = file.Load(context.Operators);
    EXPECT_EQ(result.Lines.size(), 100u);
    EXPECT_TRUE(result.KeepOriginal);
    EXPECT_EQ(SolveExpression(context, "fvzzz(1)"), "100");
    file.Save(context.Operators);
    EXPECT_EQ(ReadBytes(BackupPath(file_)), bytes);
    EXPECT_EQ(ReadBytes(file_), bytes.substr(0, 100 * OperatorRecordSize));
}

}  // namespace
}  // namespace tsifrant
