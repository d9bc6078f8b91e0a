// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "bracket_evaluator.h"
#include "engine_context.h"
#include "expression.h"
#include "faults.h"
#include "substitute_unknown.h"
#include "substitution.h"

namespace tsifrant {
namespace {

// What the expression page shows for a text: the answer, the engine's message, or (after "!")
// the message of the failure that abandons the solve.
std::string Shown(EngineContext& context, const std::string& text) {
    // A fault reaches the caller in one of two ways. For 1/0 the engine's message comes back as
    // the shown text; for 1/0,0 an exception is thrown and its text is returned from the handler.
    try {
        return SolveExpression(context, text).Shown;
    } catch (const std::exception& failure) {
        // The mark keeps a thrown failure apart from a message returned as an answer, so a fault
        // that changes from one way to the other fails its row.
        return std::string("!") + failure.what();
    }
}

// A row of the tables below. Answers are compared as text, not as numbers, so "+3" differs from
// "3" and "1e5" from "100000".
struct Case {
    const char* behaviour;
    const char* text;
    // Written as the page shows it, with a decimal comma, or with a leading "!" for a thrown
    // failure.
    const char* shown;
};

// The whole table runs in the caller's one context, so a row that fails or throws must leave
// nothing behind that changes the next row's answer. Settings made on the context beforehand hold
// for every row.
void ExpectAll(EngineContext& context, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        // A mismatch is reported with the row's description and text, and the remaining rows still
        // run.
        EXPECT_EQ(Shown(context, c->text), c->shown) << c->behaviour << ": " << c->text;
    }
}

// Powers go from left to right, so 2^3^2 is 8^2 = 64, and a leading minus applies after the power:
// -2^2 is -4. A subtraction's minus can travel with the product: in 1-6/-2*3, -6/-2 is 3, times 3
// is 9, and 1+9 is 10. Only a divisor written exactly 0 gets the engine's own message; 0,0, -0 and
// 0e5 are divided by and throw. A number alone comes back as typed, so 1e5 stays 1e5, while 1e5*2
// is calculated and shown as 200000.
const Case flatCases[] = {
    {"start text", "1+1", "2"},
    {"powers associate to the left", "2^3^2", "64"},
    {"power before product", "2*3^2", "18"},
    {"minus moved out of the power", "-2^2", "-4"},
    {"subtraction of a power", "5-2^2", "1"},
    {"negative exponent", "2^-2", "0,25"},
    {"zero to the zero", "0^0", "1"},
    {"product with a negative operand", "2*-3", "-6"},
    {"subtraction's minus put back", "5-2*-3", "11"},
    {"quotient's minus put back", "5-6/-2", "8"},
    {"plain quotient after subtraction", "5-6/2", "2"},
    {"mixed products", "1-6/-2*3", "10"},
    {"double minus", "2--3", "5"},
    {"plus minus", "2+-3", "-1"},
    {"plus after an operator", "2-+3", "Обнаружена ошибка"},
    {"division by the text 0", "1/0", "Нельзя делить на ноль"},
    {"division by a zero not written 0", "1/0,0", "!Floating point division by zero"},
    {"division by minus zero", "1/-0", "!Floating point division by zero"},
    {"zero by zero", "0/0,0", "!Invalid floating point operation"},
    {"operator at the end", "2+", "Обнаружена ошибка"},
    {"operator then minus at the end", "2*3*-", "Обнаружена ошибка"},
    {"last character joins the operand", "1+1+", "!'1+' is not a valid floating point value"},
    {"letters are no number", "x+1", "!'x' is not a valid floating point value"},
    {"digits then letter", "2+3x", "!'3x' is not a valid floating point value"},
    {"three minuses", "2---3", "!'-' is not a valid floating point value"},
    {"no base before a power", "2*^3", "!'~' is not a valid floating point value"},
    {"overflow of a power", "10^400", "!Floating point overflow"},
    {"overflow of a product", "9E307*10", "!Floating point overflow"},
    {"zero to a negative power", "0^-1", "!Floating point division by zero"},
    {"negative base, fractional power", "-8^0,5", "-2,82842712474619"},
    {"exponent written into the text", "1E-5*2", "2E-5"},
    {"small addend lost", "1E20+1", "1E20"},
    {"exponent sign is no operator", "1E-5-1", "-0,99999"},
    {"plain number", "7", "7"},
    // A typed exponent comes lower-cased from the fields and is read as the engine's own.
    {"lower-case exponent alone reads", "1e5", "1e5"},
    {"lower-case exponent in a product", "1e5*2", "200000"},
    {"lower-case exponent with a comma", "6,02e23*2", "1,204E24"},
    {"lower-case exponent with a sign", "1e-5*3", "3E-5"},
    {"exponent sign is no operator after e", "2,5e-3+1", "1,0025"},
    {"lower-case exponent in a quotient", "1e3/4", "250"},
    {"negative number with a lower-case exponent", "-1e-100*1", "-1E-100"},
    {"exponent with a plus sign", "1e+5-1", "99999"},
    // An exponent letter without digits is refused, not read as no exponent.
    {"exponent letter before an operator", "1e*2", "Обнаружена ошибка"},
    {"exponent letter at the end", "2e", "Обнаружена ошибка"},
    {"exponent sign at the end", "2e+", "Обнаружена ошибка"},
    {"exponent sign before an operator", "1,5e-*2", "Обнаружена ошибка"},
    {"exponent letter after a comma", "2,e", "Обнаружена ошибка"},
    {"capital exponent letter alone", "3E-1+1E", "Обнаружена ошибка"},
    {"exponent with digits", "1e5*2", "200000"},
    {"exponent after a comma", "2,e2+1", "201"},
    {"a letter that begins a name is no exponent", "2exp(0)", "Обнаружена ошибка"},
    {"answer typed back and used", "1,26765060022823e30/3", "4,22550200076077E29"},
    {"small answer typed back and used", "8,67361737988404e-19*2", "1,73472347597681E-18"},
    {"zero with an exponent is not the text 0", "1/0e5", "!Floating point division by zero"},
    {"largest double overflows when used", "1,7976931348623157e308*1", "!Floating point overflow"},
    {"exponent as the right operand", "2-1e-5", "1,99999"},
    {"exponent in a power", "1e2^2", "10000"},
    {"blanks removed, point read as comma", "1 + 2", "3"},
    {"point is a comma", "1.5*2", "3"},
    // A zero operand that took a subtraction's minus keeps the subtraction.
    {"minus zero times two", "5-0*2", "5"},
    {"minus zero times minus two", "5-0*-2", "5"},
    {"minus zero squared", "5-0^2", "5"},
    {"minus zero with a comma", "5-0,0*3", "5"},
    {"minus zero divided", "2-0/4", "2"},
    // A sign that is no subtraction gets no "+" in front of a product.
    {"two negative factors", "-2*-3", "6"},
    {"sum with two negative factors", "1+-2*-3", "7"},
    {"difference with two negative factors", "1--2*-3", "-5"},
    {"two negatives divided", "-6/-2", "3"},
    // A Cyrillic letter is one character, no number, like a Latin letter.
    {"Cyrillic letter as the last operand", "1+ж", "!'ж' is not a valid floating point value"},
    {"Cyrillic letter as the first operand", "ж+1", "!'ж' is not a valid floating point value"},
    {"Cyrillic letter after digits", "2+3ж", "!'3ж' is not a valid floating point value"},
    {"Cyrillic letter between operators", "1+ж+1", "Обнаружена ошибка"},
};

TEST(Expression, FlatEvaluation) {
    EngineContext context;
    // The bounds come from the array itself, so a new row is tested without a count to update.
    ExpectAll(context, std::begin(flatCases), std::end(flatCases));
}

// A bracket's value is raised together with its sign: (-2)^2 is 4, while in -(2)^2 the minus stays
// outside and gives -4. After a raised bracket only the next number is the exponent, so (2)^3^2 is
// 8^2 = 64. The check for missing brackets compares counts, not order: )-1( passes it and fails
// later, as a number. An error inside a bracket is not hidden by what follows, as ((2)3+1)*0
// shows. A plus produced by -(-3) stays in the answer as +3.
const Case bracketCases[] = {
    {"bracket first", "(1+2)*3", "9"},
    {"bracket last", "2*(3+4)", "14"},
    {"double brackets", "((2))", "2"},
    {"negative bracket squared", "(-2)^2", "4"},
    {"negative bracket cubed", "(-2)^3", "-8"},
    {"sign before a raised bracket", "-(2)^2", "-4"},
    {"subtraction of a raised bracket", "2-(-3)^2", "-7"},
    {"only the next number is the exponent", "(2)^3^2", "64"},
    {"raised bracket times", "(2)^3*4", "32"},
    {"negative base with fractional exponent", "(-8)^(1/3)", "Обнаружена ошибка"},
    {"minus a negative bracket", "2-(-3)", "5"},
    {"plus a negative bracket", "2+(-3)", "-1"},
    {"leading plus stays", "-(-3)", "+3"},
    {"leading plus stays for minus zero", "-(-0)", "+0"},
    {"minus a minus zero bracket", "2-(-0)", "2"},
    {"plus a minus zero bracket", "2+(-0)", "2"},
    {"missing closing bracket", "(2", "Не хватает скобки \")\""},
    {"missing opening bracket", "2)", "Не хватает скобки \"(\""},
    {"only counts are compared", ")-1(", "!')' is not a valid floating point value"},
    {"plus after a raising bracket", "(2)^+3", "Ошибка возведения в степень"},
    {"empty exponent after a bracket", "(2)^", "!'' is not a valid floating point value"},
    {"empty bracket before a sign rule", "2+()", "!'' is not a valid floating point value"},
    {"power of a difference", "2^(0-1)", "0,5"},
    {"rightmost innermost pair first", "(1+2)*(3+4)", "21"},
    // A sign before a bracket that itself follows an operator or "(" is a sign.
    {"minus minus after a product", "2*-(-3)", "6"},
    {"minus minus after a power", "2^-(-1)", "2"},
    {"minus minus inside a bracket", "2*(-(-3))", "6"},
    {"a negative product in brackets", "2-(-2*-3)", "-4"},
    {"plus before a bracket after a product", "2*+(3)", "6"},
    {"minus before a bracket after a product", "2*-(3)", "-6"},
    // No rule puts a bracket back after a digit, a comma or a closing bracket.
    {"bracket after a digit", "2(3)", "Обнаружена ошибка"},
    {"bracket after a bracket", "(1)(2)", "Обнаружена ошибка"},
    {"bracket after a comma", "1,(2)", "Обнаружена ошибка"},
    // Nor is a number glued to a bracket's value.
    {"digit after a bracket", "(2)3", "Обнаружена ошибка"},
    {"digit after a function's bracket", "sin(30)5", "Обнаружена ошибка"},
    {"digit after a bracket in a product", "2*(3)4", "Обнаружена ошибка"},
    {"comma after a bracket", "(2),5", "Обнаружена ошибка"},
    {"exponent letter after a bracket", "(2)E5", "Обнаружена ошибка"},
    {"digit after an inner bracket", "((2)3+1)*0", "Обнаружена ошибка"},
    {"digits after a bracket's power are its exponent", "(2)^10", "1024"},
    {"negative unknown squared", "(-3)^2", "9"},
    {"negative unknown in a quotient", "1/((-2)*(-2))", "0,25"},
};

TEST(Expression, BracketReduction) {
    // A context of its own, so nothing from the flat table can influence these rows.
    EngineContext context;
    ExpectAll(context, std::begin(bracketCases), std::end(bracketCases));
}

// Here sqr is the square root, and log, lns and logbi are the decimal, natural and binary
// logarithms. Whole turns are taken off first: 1E10 degrees leaves 280, whose sine is -0,9848...,
// and 5,1E21 leaves 240, whose tangent is the root of 3. The next tangent row, 5,2E21, is refused
// for its size, although it leaves 160, which has an ordinary tangent. Inverse functions answer in
// degrees, so arcsin(0,5) is 30. int cuts toward zero: -2,7 gives -2, not -3.
const Case degreeCases[] = {
    {"sine in degrees", "2*sin(30)", "1"},
    {"sine of 30", "sin(30)", "0,5"},
    {"arcsine", "arcsin(0,5)", "30"},
    // Angles are reduced exactly before they are turned into radians.
    {"sine of 180 is exactly 0", "sin(180)", "0"},
    {"cosine of 60", "cos(60)", "0,5"},
    {"sine of 150", "sin(150)", "0,5"},
    {"cosine of -120", "cos(-120)", "-0,5"},
    {"tangent of 45", "tan(45)", "1"},
    {"tangent of -135", "tan(-135)", "1"},
    {"cosine near 90 keeps every digit", "cos(89)", "0,0174524064372835"},
    {"sine of a large whole angle", "sin(1E10)", "-0,984807753012208"},
    {"tangent of 90, whose cosine is 0", "tan(90)", "Ошибка в тангенсах"},
    {"tangent of -270", "tan(-270)", "Ошибка в тангенсах"},
    {"tangent just within its limit in radians", "tan(5,1E21)", "1,73205080756888"},
    {"tangent beyond its limit in radians", "tan(5,2E21)", "Ошибка в тангенсах"},
    {"function value raised", "sin(30)^2", "0,25"},
    {"negative function value raised", "sin(-30)^2", "0,25"},
    {"sine of 90", "sin(90)", "1"},
    {"arcsine of 1", "arcsin(1)", "90"},
    {"arcsine of -1", "arcsin(-1)", "-90"},
    {"arccosine of 0", "arccos(0)", "90"},
    {"arccosine of -1", "arccos(-1)", "180"},
    {"arccosine of 1", "arccos(1)", "0"},
    {"cut toward zero", "int(2,7)", "2"},
    {"cut toward zero, negative", "int(-2,7)", "-2"},
    {"cut beyond 2^63", "int(1E20)", "1E20"},
    {"absolute value", "abs(-3)", "3"},
    {"square root", "sqr(9)", "3"},
    {"root of a negative", "sqr(-1)", "Невозможно вычеслить"},
    {"logarithm of zero", "log(0)", "Ошибка в логарифмах"},
    {"binary logarithm of a negative", "logbi(-1)", "Ошибка в логарифмах"},
    {"natural logarithm of zero", "lns(0)", "Ошибка в логарифмах"},
    {"binary logarithm", "logbi(8)", "3"},
    {"decimal logarithm", "log(1000)", "3"},
    {"exponential beyond its limit", "exp(9001)", "Ошибка возведения в степень e"},
    {"power of pi beyond its limit", "spi(-9001)", "Ошибка возведения в степень e"},
    {"power of pi", "spi(2)", "9,86960440108936"},
    {"arccosine outside", "arccos(2)", "Ошибка в арксинусе"},
    {"unknown function", "foo(1)", "Замечин неизвестный оператор"},
    // In degrees the argument is read first, whatever the name.
    {"unknown function of no number", "foo(abc)", "!'abc' is not a valid floating point value"},
    {"empty argument", "sin()", "!'' is not a valid floating point value"},
    {"capital before a bracket", "2*A(3)", "Замечин неизвестный оператор"},
    {"square bracket before a bracket", "[(3)", "Замечин неизвестный оператор"},
    {"comma joins a name", "2,sin(30)", "Замечин неизвестный оператор"},
    {"tangent of a huge angle", "tan(1E30)", "Ошибка в тангенсах"},
    {"sine of an angle beyond 2^63 radians", "sin(1E30)", "-0,743144825477394"},
};

TEST(Expression, FunctionsInDegrees) {
    // No angle mode is set: these rows also pin that a new context calculates in degrees.
    EngineContext context;
    ExpectAll(context, std::begin(degreeCases), std::end(degreeCases));
}

// The order of the checks differs from degrees: foo(abc) is reported here as an unknown function,
// there as a bad number. spi(2) is the same in both modes because its argument is no angle. In the
// last row sine and cosine are cut to 15 digits before they are squared, so the sum falls just
// short of 1; a more exact intermediate value would change the expected text.
const Case radianCases[] = {
    {"sine of 0", "sin(0)", "0"},
    {"arctangent of 1", "arctan(1)", "0,785398163397448"},
    {"sine of 90 radians", "sin(90)", "0,893996663600558"},
    {"pi squared", "spi(2)", "9,86960440108936"},
    {"unknown function of no number", "foo(abc)", "Замечин неизвестный оператор"},
    {"each value carries 15 digits only", "sin(1,25)^2+cos(1,25)^2", "0,999999999999999"},
};

// «pi», «π» and a standalone «e» are their number texts in brackets.
const Case constantCases[] = {
    {"pi", "pi", "3,14159265358979"},
    {"the Greek letter", "2*π", "6,28318530717958"},
    {"e", "e", "2,71828182845905"},
    {"e raised as a bracket", "e^2", "7,38905609893068"},
    {"a negated constant", "-pi", "-3,14159265358979"},
    {"pi as an argument", "sin(pi*10)", "0,521246873642176"},
    {"a number before pi is refused as before a bracket", "2pi", "Обнаружена ошибка"},
    {"a number after e is glued to its bracket", "e5", "Обнаружена ошибка"},
    {"e after a digit stays the exponent", "1e5*1", "100000"},
    {"e after a comma stays the exponent", "2,e2*1", "200"},
    {"a name followed by a bracket stays a call", "pi(2)", "Замечин неизвестный оператор"},
    {"e followed by a bracket stays a call", "e(2)", "Замечин неизвестный оператор"},
    {"a longer name is no constant", "epi", "!'epi' is not a valid floating point value"},
    {"e inside a built-in's name", "exp(1)", "2,71828182845905"},
    {"ans outside the page is 0", "ans+1", "1"},
};

// A constant enters the calculation as its 15-digit text. So e^2 is the square of 2,71828182845905
// and ends in 068, where the true square ends in 065. Because of the brackets, 2pi is refused just
// as 2(3) is, and e5 just as (2)3 is. sin(pi*10) is taken in degrees, at about 31,4.
TEST(Expression, ConstantNames) {
    EngineContext context;
    ExpectAll(context, std::begin(constantCases), std::end(constantCases));
}

// «ans» is the last answer; a leading operator takes it where the page says so.
TEST(Expression, LastAnswer) {
    // Each row checks two results: the text once the last answer has been taken in, and what
    // solving shows. A leading * or ^ takes the answer only where the flag is true. A leading
    // minus depends on more: with 25 as the answer, -5 becomes 25-5 = 20; with no answer it stays
    // the number -5. Before a bracket the minus takes ans even when there is none, and since ans
    // is then 0, -(5) still gives -5.
    const struct {
        const char* behaviour;
        const char* text;
        // The text of the last answer, sign included, and whether a leading operator may take it.
        // Empty braces stand for the state before the first answer.
        LastAnswer last;
        // The rewritten text. "ans" is put in front of the text as typed, so the blank in " *3"
        // survives.
        const char* taken;
        const char* shown;
    } cases[] = {
        {"ans is 0 before the first answer", "ans", {}, "ans", "0"},
        {"ans is the last value", "ans*2", {"25", false}, "ans*2", "50"},
        {"a value with a plus", "2*ans", {"+3", false}, "2*ans", "6"},
        {"a negative value keeps its sign", "ans^2", {"-3", false}, "ans^2", "9"},
        {"a number before ans", "2ans", {"2", false}, "2ans", "Обнаружена ошибка"},
        {"ans followed by a bracket is a call",
         "ans(2)",
         {"2", false},
         "ans(2)",
         "Замечин неизвестный оператор"},
        {"a leading operator takes the answer", " *3", {"25", true}, "ans *3", "75"},
        {"a leading power", "^2", {"-3", true}, "ans^2", "9"},
        {"a leading minus subtracts", "-5", {"25", true}, "ans-5", "20"},
        {"a leading minus without an answer is a sign", "-5", {"", true}, "-5", "-5"},
        {"a leading minus before a bracket", "-(5)", {"", true}, "ans-(5)", "-5"},
        {"not where the text was edited",
         "*3",
         {"25", false},
         "*3",
         "!'*3' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        // A new context for each row, so the answer a row works with can come only from its own
        // last.
        EngineContext context;
        EXPECT_EQ(TakenExpression(c.text, c.last), c.taken) << c.behaviour;
        std::string shown;
        try {
            // The text goes in as typed, not as rewritten by the check above, so solving has to
            // take the answer by itself. A text rewritten in one place only would fail one of the
            // two checks.
            shown = SolveExpression(context, c.text, c.last).Shown;
        } catch (const std::exception& failure) {
            // Marks a thrown failure with "!" as Shown does; Shown has no parameter for the last
            // answer.
            shown = std::string("!") + failure.what();
        }
        EXPECT_EQ(shown, c.shown) << c.behaviour;
    }
}

TEST(Expression, FunctionsInRadians) {
    EngineContext context;
    // Has to be set before the first row is solved, because without it the context works in
    // degrees and sin(90) would be 1.
    context.AngleMode = Radians;
    ExpectAll(context, std::begin(radianCases), std::end(radianCases));
}

// A decimal answer is shown as a fraction or as a multiple of a root when one is found. 16/3 is
// found as a fraction, but 22 lies beyond the limit of 20, so 22/3 appears as 11sqr(4)/3, which is
// the same value because 11*2/3 = 22/3. Negative answers and short decimals are left alone: -1/3
// stays decimal, and so does 0,1234567 with its nine characters.
const Case irrationalCases[] = {
    {"third", "1/3", "1/3"},
    {"two thirds", "2/3", "2/3"},
    {"sixteen thirds", "16/3", "16/3"},
    {"root of two", "sqr(2)", "sqr(2)"},
    {"multiple of a root", "2*sqr(3)/5", "2sqr(3)/5"},
    {"seventh", "1/7", "1/7"},
    {"no fraction beyond j = 20", "22/3", "11sqr(4)/3"},
    {"negative numbers stay", "-1/3", "-0,333333333333333"},
    {"short fraction stays", "2,5", "2,5"},
    {"nine-character fraction stays", "0,1234567", "0,1234567"},
    {"too large to search is shown unchanged", "10000000/3", "3333333,33333333"},
    {"leading plus stays", "-(-3)", "+3"},
};

TEST(Expression, IrrationalPresentation) {
    EngineContext context;
    context.IrrationalProcessing = true;
    ExpectAll(context, std::begin(irrationalCases), std::end(irrationalCases));
    // Switching the setting off in the same context must bring the decimal form back at the next
    // solve; the setting may not stick from earlier rows.
    context.IrrationalProcessing = false;
    EXPECT_EQ(Shown(context, "1/3"), "0,333333333333333");
}

TEST(Expression, MessageOfTheLatestFaultOnly) {
    // Both faults go through this one context on purpose: the second must show its own message
    // alone, neither joined to the first nor replaced by it.
    EngineContext context;
    EXPECT_EQ(Shown(context, "2/0"), "Нельзя делить на ноль");
    EXPECT_EQ(Shown(context, "2+"), "Обнаружена ошибка");
}

TEST(Expression, PresentationFailures) {
    EngineContext context;
    // There is no operator here, so the text is never calculated, yet it still has to be read as a
    // number and fails there.
    EXPECT_EQ(Shown(context, "abc"), "!'abc' is not a valid floating point value");
    // The overflow comes from raising a bracket, a different route from 10^400 in the flat table,
    // and it follows a failure in the same context.
    EXPECT_EQ(Shown(context, "(10)^400"), "!Floating point overflow");
}

TEST(Expression, SubstitutionKeepsNegativeValuesWhole) {
    // The brackets matter: (-3)^2 is 9, while -3^2 would be read as -(3^2) = -9.
    EXPECT_EQ(SubstituteUnknown("#^2+#", -3), "(-3)^2+(-3)");
    // The replacement text goes in as given; the brackets here come from the argument.
    EXPECT_EQ(ReplaceUnknown("2-#", "(1,5)"), "2-(1,5)");
    // Blanks disappear even inside a number, and the point becomes the decimal comma.
    EXPECT_EQ(NormalizeExpressionText(" 1 . 5 "), "1,5");
}

}  // namespace
}  // namespace tsifrant
