// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_creation.h"

#include <gtest/gtest.h>

#include <string>

#include "faults.h"

namespace tsifrant {
namespace {

// The creation page's defaults, "Интервал" chosen.
FunctionRequest Defaults() {
    // Equal limits of 0 pass the order check, so a test can change one field and leave the rest of
    // the request acceptable.
    return FunctionRequest{.Name = "slog",
                           .Formula = "1+#",
                           .Comment = "Прибавление к неизвестному один",
                           .LowerLimitText = "0",
                           .UpperLimitText = "0",
                           .RangeKind = Interval};
}

FunctionRequest Named(std::string_view name) {
    FunctionRequest request = Defaults();
    request.Name = name;
    return request;
}

std::string Repeated(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

TEST(CreateOperator, DefaultsMakeSlogOnceOnly) {
    OperatorTable table;
    const CreationResult result = CreateOperator(table, Defaults());
    ASSERT_EQ(result.Index, 0u);
    EXPECT_EQ(result.Refusal, "");
    EXPECT_EQ(result.Lines.NameItem, "slog");
    EXPECT_EQ(result.Lines.DescriptionLine, "slog    Прибавление к неизвестному один");
    EXPECT_EQ(result.Lines.DefinitionLine, "slog   1+#   Прибавление к неизвестному один");
    const OperatorEntry& entry = table.Entries[0];
    EXPECT_EQ(entry.Formula, "1+#");
    EXPECT_EQ(entry.RangeKind, Interval);
    EXPECT_EQ(entry.LowerLimit, 0.0);
    EXPECT_EQ(entry.UpperLimit, 0.0);

    // The table now holds the name, so the same request is refused; the first free entry is still
    // 1, which shows that the refusal took no entry.
    const CreationResult again = CreateOperator(table, Defaults());
    EXPECT_EQ(again.Index, std::nullopt);
    EXPECT_EQ(again.Refusal, NameExistsMessage);
    EXPECT_EQ(FirstFreeEntry(table), 1u);
}

TEST(CreateOperator, LimitsAreReadWithADecimalCommaAndKeptInOrder) {
    OperatorTable table;
    FunctionRequest request = Defaults();
    // "-1,5" is read as -1.5 and "1E3" as 1000. Both are exact in binary, so the comparisons below
    // need no tolerance.
    request.LowerLimitText = "-1,5";
    request.UpperLimitText = "1E3";
    request.RangeKind = TwoSpans;
    ASSERT_EQ(CreateOperator(table, request).Index, 0u);
    EXPECT_EQ(table.Entries[0].LowerLimit, -1.5);
    EXPECT_EQ(table.Entries[0].UpperLimit, 1000.0);
    EXPECT_EQ(table.Entries[0].RangeKind, TwoSpans);

    // Only a first limit strictly above the second is refused: 1 and 1 pass, and the function goes
    // to entry 1 because entry 0 is taken.
    request.Name = "equal";
    request.LowerLimitText = request.UpperLimitText = "1";
    EXPECT_EQ(CreateOperator(table, request).Index, 1u);
}

TEST(CreateOperator, FirstLimitAboveTheSecondIsRefusedAndClearsTheLimits) {
    OperatorTable table;
    FunctionRequest request = Defaults();
    request.LowerLimitText = "5";
    request.UpperLimitText = "1";
    const CreationResult result = CreateOperator(table, request);
    EXPECT_EQ(result.Refusal, "Нижний предел должен быть\rменьше верхнего");
    EXPECT_EQ(result.Index, std::nullopt);
    EXPECT_EQ(table.Entries[0].Name, "");
    EXPECT_EQ(table.Entries[0].LowerLimit, 0.0);
    EXPECT_EQ(table.Entries[0].UpperLimit, 0.0);
}

TEST(CreateOperator, LimitThatIsNoNumberThrowsAndMakesNothing) {
    // The first pair fails at the lower limit, the second at the upper one after a good lower
    // limit; in both cases the error is thrown rather than returned as a refusal, and entry 0
    // stays free.
    for (const auto& [lower, upper] : {std::pair{"1,5.", "2"}, std::pair{"1", "abc"}}) {
        OperatorTable table;
        FunctionRequest request = Defaults();
        request.LowerLimitText = lower;
        request.UpperLimitText = upper;
        EXPECT_THROW(CreateOperator(table, request), ConversionError) << lower << " " << upper;
        EXPECT_EQ(FirstFreeEntry(table), 0u);
    }
    OperatorTable table;
    FunctionRequest request = Defaults();
    // This text is a well-formed number, but 1E400 is beyond the largest double, about 1.8E308, so
    // the fault is arithmetic and not one of conversion.
    request.UpperLimitText = "1E400";
    EXPECT_THROW(CreateOperator(table, request), ArithmeticFault);
    EXPECT_EQ(FirstFreeEntry(table), 0u);
}

TEST(CreateOperator, EmptyNameIsTakenForAnExistingName) {
    OperatorTable table;
    // An empty name marks a free entry, so a function stored under it would still count as no
    // function; the request gets the same refusal as a repeated name.
    EXPECT_EQ(CreateOperator(table, Named("")).Refusal, NameExistsMessage);
}

// Each refusal is checked before the next, so a request that breaks several rules gets the
// first rule's message, and a refused request never reaches the limits.
TEST(CreateOperator, ChecksRunInTheirOrder) {
    OperatorTable full;
    // The names are written straight into the table because CreateOperator refuses names with
    // digits, such as "f1".
    for (std::size_t i = 0; i < FunctionTableSize; ++i) {
        full.Entries[i].Name = "f" + std::to_string(i);
    }
    FunctionRequest everythingWrong = Named("f1✓");
    everythingWrong.LowerLimitText = "x";
    EXPECT_EQ(CreateOperator(full, everythingWrong).Refusal, MaximumOperatorsMessage);

    OperatorTable table;
    table.Entries[0].Name = "f1";
    FunctionRequest existing = Named("f1");
    existing.Comment = "✓";
    existing.LowerLimitText = "x";
    EXPECT_EQ(CreateOperator(table, existing).Refusal, NameExistsMessage);

    // Here the name passes, so the formula's character is reported. Had the limit "x" been read,
    // the call would have thrown ConversionError instead of returning a refusal.
    FunctionRequest unstorable = Named("new");
    unstorable.Formula = "#✓";
    unstorable.LowerLimitText = "x";
    EXPECT_EQ(CreateOperator(table, unstorable).Refusal,
              "Символ «✓» нельзя сохранить в файле функций");
    EXPECT_EQ(FirstFreeEntry(table), 1u);
}

TEST(CreateOperator, CharacterWithNoWindows1251FormIsRefusedInTheFormulaAndComment) {
    OperatorTable table;
    FunctionRequest formula = Defaults();
    formula.Formula = "#😀";
    FunctionRequest comment = Defaults();
    comment.Comment = "Ω-функция";
    for (const FunctionRequest& request : {formula, comment}) {
        const CreationResult result = CreateOperator(table, request);
        EXPECT_EQ(result.Index, std::nullopt);
        // The message quotes the offending character, which differs between the two requests, so
        // only the shared words are looked for.
        EXPECT_NE(result.Refusal.find("нельзя сохранить"), std::string::npos) << request.Comment;
    }
    EXPECT_EQ(FirstFreeEntry(table), 0u);
    comment.Comment = "ёж€";
    EXPECT_EQ(CreateOperator(table, comment).Index, 0u);
}

// A call reaches only a name of lower-case Latin letters that no built-in function or number
// of the engine has: any other name is refused when it is made, not at its first call.
TEST(CreateOperator, NamesNoCallReachesAreRefused) {
    // The flag tells which refusal is due: true for a name the engine already has, false for one
    // that breaks the letters rule.
    const struct {
        const char* name;
        bool builtIn;
    } refused[] = {{"sin", true}, {"logbi", true}, {"pi", true},           {"e", true},
                   {"ans", true}, {"g1", false},   {"ф", false},           {"t t", false},
                   {"Ab", false}, {"lg😀", false},  {"\xEF\xBF\xBD", false}};
    for (const auto& [name, builtIn] : refused) {
        OperatorTable table;
        const CreationResult result = CreateOperator(table, Named(name));
        EXPECT_EQ(result.Index, std::nullopt) << name;
        // Both checks compare with the flag, so each name must get its own refusal and must not
        // get the other one.
        EXPECT_EQ(result.Refusal.find("Имя «") == 0, builtIn) << name << ": " << result.Refusal;
        EXPECT_EQ(result.Refusal == NameLettersMessage, !builtIn) << name;
        EXPECT_EQ(FirstFreeEntry(table), 0u);
    }
    // Containing a built-in name does no harm: "sinx" begins with "sin" and "pie" with "pi", but
    // only a match of the whole name is refused.
    for (const char* name : {"sinx", "pie", "ee", "answer", "x"}) {
        OperatorTable table;
        EXPECT_EQ(CreateOperator(table, Named(name)).Index, 0u) << name;
    }
}

TEST(CreateOperator, LimitsTakeADecimalPointAsTheExpressionFieldDoes) {
    OperatorTable table;
    FunctionRequest request = Defaults();
    request.LowerLimitText = "-2.5";
    request.UpperLimitText = "1e3";
    ASSERT_EQ(CreateOperator(table, request).Index, 0u);
    EXPECT_EQ(table.Entries[0].LowerLimit, -2.5);
    EXPECT_EQ(table.Entries[0].UpperLimit, 1000.0);
    EXPECT_EQ(ArgumentRangeText(table.Entries[0]), "аргумент от -2,5 до 1000");
    table.Entries[0].RangeKind = TwoSpans;
    EXPECT_EQ(ArgumentRangeText(table.Entries[0]), "аргумент до -2,5 или от 1000");
}

TEST(CreateOperator, LongTextsAreCutTo255CharactersEverywhere) {
    OperatorTable table;
    const std::string longName = Repeated("z", 300);
    const std::string cutName = Repeated("z", 255);
    FunctionRequest request = Named(longName);
    // The 255 limit counts characters: 256 signs lose one, and the comment keeps 255 Cyrillic
    // letters, which are 510 bytes in UTF-8.
    const std::string longFormula = Repeated("#", 256);
    const std::string longComment = Repeated("к", 400);
    request.Formula = longFormula;
    request.Comment = longComment;
    const CreationResult result = CreateOperator(table, request);
    ASSERT_EQ(result.Index, 0u);
    EXPECT_EQ(table.Entries[0].Name, cutName);
    EXPECT_EQ(table.Entries[0].Formula, Repeated("#", 255));
    EXPECT_EQ(table.Entries[0].Comment, Repeated("к", 255));
    EXPECT_EQ(result.Lines.NameItem, cutName);

    // The uncut 300-letter name still meets the stored one, so the name is cut before it is looked
    // up; the list item alone is enough to delete the function.
    EXPECT_EQ(CreateOperator(table, request).Refusal, NameExistsMessage);
    EXPECT_TRUE(DeleteOperator(table, result.Lines.NameItem));
}

TEST(CreateOperator, FullTableIsRefusedUntilAnEntryIsFreed) {
    OperatorTable table;
    for (int i = 0; i < 100; ++i) {
        // Two letters count in base 26 to avoid digits: 0 gives "faa", 26 gives "fba" and 99 gives
        // "fdv".
        const std::string name = {'f', static_cast<char>('a' + i / 26),
                                  static_cast<char>('a' + i % 26)};
        ASSERT_TRUE(CreateOperator(table, Named(name)).Index) << name;
    }
    EXPECT_EQ(CreateOperator(table, Named("extra")).Refusal, MaximumOperatorsMessage);
    // "fbp" is number 1 * 26 + 15 = 41, so the next function must land in entry 41, the only free
    // one.
    ASSERT_TRUE(DeleteOperator(table, "fbp"));
    EXPECT_EQ(CreateOperator(table, Named("extra")).Index, 41u);
}

TEST(DeleteOperator, FreesTheFirstEntryOfTheNameAndEmptiesOnlyItsName) {
    OperatorTable table;
    // CreateOperator refuses a repeated name, so the two entries called "a" are set by hand; the
    // comments tell them apart.
    table.Entries[0] = OperatorEntry{.Name = "a",
                                     .Formula = "#",
                                     .Comment = "first",
                                     .RangeKind = Interval,
                                     .LowerLimit = 1,
                                     .UpperLimit = 2,
                                     .Image = {}};
    table.Entries[1] = table.Entries[0];
    table.Entries[1].Comment = "second";

    EXPECT_FALSE(DeleteOperator(table, "b"));
    EXPECT_TRUE(DeleteOperator(table, "a"));
    EXPECT_EQ(table.Entries[0].Name, "");
    // Only the name is emptied. The other fields stay until the entry is used again, and a search
    // for "a" now finds the second entry.
    EXPECT_EQ(table.Entries[0].Comment, "first");
    EXPECT_EQ(table.Entries[0].UpperLimit, 2.0);
    EXPECT_EQ(FindOperator(table, "a"), 1u);

    // After a deletion the same name can be made again at once, in the freed entry.
    EXPECT_EQ(CreateOperator(table, Named("slog")).Index, 0u);
    EXPECT_EQ(table.Entries[0].Comment, "Прибавление к неизвестному один");
}

}  // namespace
}  // namespace tsifrant
