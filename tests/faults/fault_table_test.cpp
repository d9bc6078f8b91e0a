// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "answer.h"
#include "bracket_evaluator.h"
#include "derivative.h"
#include "engine_context.h"
#include "equation_solver.h"
#include "expression.h"
#include "faults.h"
#include "function_creation.h"
#include "graph_commands.h"
#include "inequality_solver.h"
#include "navigation.h"
#include "number_text.h"
#include "plot_state.h"
#include "plot_view.h"
#include "scan_grid.h"
#include "scan_settings.h"
#include "scan_texts.h"
#include "substitution.h"

namespace tsifrant {
namespace {

// Stands in for the solver page: counts the points and keeps every progress text shown.
class ProgressRecord : public WorkProgress {
  public:
    // Never asks the scan to stop, so a scan in these cases ends by itself or by a fault. The
    // count is of calls to this method, not of roots found.
    ProgressAnswer Proceed() override {
        ++points;
        return ProgressAnswer::GoOn;
    }
    // Keeps the numbers as text so that the test can search them for an infinity or a NaN like
    // everything else shown.
    void Report(const ProgressReport& report) override {
        texts.push_back(ToNumberText(report.NextPoint.value()));
        texts.push_back(ToNumberText(static_cast<long double>(report.Remaining)));
    }

    int points = 0;
    std::vector<std::string> texts;
};

// The window-wide values a case acts on, at their start values.
struct World {
    EngineContext engine;
    ScanSettings settings;
    ProgressRecord progress;
    std::string answer;
    plot::PlotState plot;
    std::vector<std::string> messages;
    // The session is built from engine and plot and its callback writes to messages, so it has to
    // stay declared after them. The callback holds this, so a World must be used where it was
    // built: in a copy it would still write to the first one's messages.
    plot::PlotSession session{
        engine, plot, {}, [this](const std::string& m) { messages.push_back(m); }};
};

using Action = std::function<std::string(World&)>;
using Summary = std::function<std::string(const World&)>;

// One row of the table. The behaviour text becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores only. A row that sets summary also sets left, since
// the two are compared.
struct FaultCase {
    const char* behaviour;
    Action run;           // gives the text the user is shown
    std::string outcome;  // that text, or the failure's kind and message
    Summary summary = {};
    std::string left = {};  // when summary is set: what the case leaves behind
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of the bytes of the struct.
void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.behaviour;
}

// What the user sees: the action's text, or the failure that abandons the handler.
std::string Outcome(World& world, const Action& run) {
    // Only these two kinds become an outcome. Any other exception passes through and fails the
    // test, so a row cannot pass by throwing something unexpected.
    try {
        return run(world);
    } catch (const ConversionError& failure) {
        return std::string("ConversionError: ") + failure.what();
    } catch (const ArithmeticFault& failure) {
        return std::string("ArithmeticFault: ") + failure.what();
    }
}

Action Expression(std::string text) {
    // The text is captured by value because the action runs long after this function has returned.
    // The other makers of actions do the same.
    return [text](World& world) { return SolveExpression(world.engine, text).Shown; };
}

Action IrrationalForm(std::string text) {
    return [text](World& world) {
        world.engine.IrrationalProcessing = true;
        return SolveExpression(world.engine, text).Shown;
    };
}

// The evaluation's own text, then the text the expression page shows for it.
Action EvaluatedThenPresented(std::string text) {
    return [text](World& world) {
        const auto value = EvaluateExpression(world.engine, NormalizeExpressionText(text));
        // Stored before presenting, because presenting may throw: for (10)^400 the evaluation
        // succeeds with 1E400 and the overflow comes only from PresentAnswer. The row then still
        // finds 1E400 in world.answer.
        world.answer = value.Text();
        return PresentAnswer(world.engine, value);
    };
}

// With a step of 0 the lower end decides the fault in the solver rows: -100 ends in a division by
// zero and 0 in an invalid operation, just as -100/0 and 0/0 differ in floating point.
ScanSettings Settings(double scanMin, double scanMax, double step, std::int32_t factor = 0) {
    return ScanSettings{
        .ScanMin = scanMin, .ScanMax = scanMax, .ScanStep = step, .RoundingFactor = factor};
}

Action Equation(std::string left, std::string right, ScanSettings settings) {
    return [=](World& world) {
        world.settings = settings;
        // The solver writes into world.answer directly, so what it had found before a fault
        // outlives the exception and ScanLeft can show it. A returned string would be lost.
        SolveEquation(world.engine, left, right, world.settings, world.progress, world.answer);
        return world.answer;
    };
}

// Works like Equation with the relation fixed to Greater, so "#" and "0" ask where # > 0.
Action Inequality(std::string left, std::string right, ScanSettings settings) {
    return [=](World& world) {
        world.settings = settings;
        SolveInequality(world.engine, left, right, RelationCode::Greater, world.settings,
                        world.progress, world.answer);
        return world.answer;
    };
}

// Shows how far a scan came before it failed. The two numbers are independent: the row past the
// top of the grid leaves two roots in the answer but only one call to Proceed().
std::string ScanLeft(const World& world) {
    return "answer «" + world.answer + "», points " + std::to_string(world.progress.points);
}

// Shows through the number of variants whether a typed step was stored. After the overflowing
// 1E400 the count is still the 201 of the start settings.
std::string CountLeft(const World& world) {
    return "count " + std::to_string(VariantCount(world.settings));
}

// Needs nothing from the world, so the outcome is either the count or the fault raised by
// VariantCount itself, with no solver involved.
Action VariantCountOf(ScanSettings settings) {
    return [settings](World&) { return std::to_string(VariantCount(settings)); };
}

Action TypedPlaces(std::string text) {
    return [text](World& world) {
        // A known value set beforehand lets FactorLeft prove that a refused entry changes nothing:
        // after "19" the factor must still be 100.
        world.settings.RoundingFactor = 100;
        return ApplyTypedPlaces(world.settings, text) ? std::string("stored")
                                                      : std::string(TooManyPlacesMessage);
    };
}

// Unlike TypedPlaces there is no refusal message to return. A bad text shows itself only by the
// exception, which skips the "stored" below.
Action TypedStep(std::string text) {
    return [text](World& world) {
        ApplyTypedStep(world.settings, text);
        return std::string("stored");
    };
}

std::string FactorLeft(const World& world) {
    return "factor " + std::to_string(world.settings.RoundingFactor);
}

// The messages the plot commands showed, or "nothing shown".
std::string Shown(const World& world) {
    std::string shown;
    for (const std::string& message : world.messages) {
        shown += (shown.empty() ? "" : "; ") + message;
    }
    return shown.empty() ? "nothing shown" : shown;
}

Action WithScale(std::string scale, std::function<void(plot::PlotSession&)> command) {
    return [=](World& world) {
        // The scale is read when the action runs, not when the table is built. A fault in reading
        // it is thus caught by Outcome, instead of ending the program while its static data is
        // being initialised.
        world.plot.View.Scale = plot::ReadScale(scale);
        command(world.session);
        return Shown(world);
    };
}

// Runs the command at the start scale. A refusal arrives through the session's callback and is
// returned by Shown, while a fault leaves before Shown is reached and becomes the outcome instead.
Action PlotCommand(std::function<void(plot::PlotSession&)> command) {
    return [=](World& world) {
        command(world.session);
        return Shown(world);
    };
}

// Records what a failed command must not disturb, and whether its graph was kept. The same
// AddGraph leaves 0 graphs when the scale is zero but 1 when the formula is "abc", although both
// end in a fault.
std::string ViewLeft(const World& world) {
    const plot::PlotView& view = world.plot.View;
    return "centre " + std::to_string(view.CentreX) + " " + std::to_string(view.CentreY) +
           ", AngleMode " + std::to_string(static_cast<int>(world.engine.AngleMode)) + ", graphs " +
           std::to_string(world.plot.GraphCount);
}

// Passes the limits as typed text, so that reading them is part of the case. "abc" and "1E400"
// throw while being converted, whereas 5 and 1 are both readable and come back as a refusal
// because of their order.
Action Create(std::string lower, std::string upper) {
    return [=](World& world) {
        const CreationResult made = CreateOperator(world.engine.Functions, {.Name = "f",
                                                                            .Formula = "#*#",
                                                                            .Comment = "",
                                                                            .LowerLimitText = lower,
                                                                            .UpperLimitText = upper,
                                                                            .RangeKind = Interval});
        return made.Index ? std::string("made") : made.Refusal;
    };
}

// Makes f(#) = #*# for 0 <= # <= 10 and then evaluates the text.
Action WithSquareFunction(std::string text) {
    return [text](World& world) {
        // Create only builds an action, so it is called at once on this same world. Its text is
        // dropped: if the function were not made, the solve below would not give the expected
        // message.
        Create("0", "10")(world);
        return SolveExpression(world.engine, text).Shown;
    };
}

// Counts the entries that have a name, since a free entry has an empty one. Zero after a failed
// creation shows that no entry was named before its limits had been accepted.
std::string TableLeft(const World& world) {
    int named = 0;
    for (const OperatorEntry& entry : world.engine.Functions.Entries) {
        named += entry.Name.empty() ? 0 : 1;
    }
    return std::to_string(named) + " functions";
}

// The point is passed as text too, so the two derivative rows end differently: lns(#) at 0 gives
// the message for no derivative, while the point "abc" throws a conversion error.
Action Derivative(std::string formula, std::string point) {
    return [=](World& world) { return DerivativeAtPoint(world.engine, formula, point); };
}

// These strings must stay above FaultCases. Objects in one source file are initialised from top to
// bottom, and the table copies them, so below it they would be copied before they exist.
const std::string DivisionByZero = "ArithmeticFault: Floating point division by zero";
const std::string Overflow = "ArithmeticFault: Floating point overflow";
const std::string InvalidOperation = "ArithmeticFault: Invalid floating point operation";

std::string NotANumber(const std::string& text) {
    return "ConversionError: '" + text + "' is not a valid floating point value";
}

// How a zero is written decides the kind of outcome: "1/0" comes back as the engine's own message,
// but "1/0,0" and "1/-0" raise an arithmetic fault. Rows that look alike are therefore not
// duplicates. A row with only three values leaves summary empty and checks the outcome alone.
const FaultCase FaultCases[] = {
    // The engine: faults it reports itself come back as their message, the others abandon
    // the solve.
    {"DivisionByZeroWrittenAsDecimal", Expression("1/0,0"), DivisionByZero},
    {"DivisionByNegativeZero", Expression("1/-0"), DivisionByZero},
    {"ZeroToNegativePower", Expression("0^-1"), DivisionByZero},
    {"ZeroToNegativeFractionalPower", Expression("0^(-0,5)"), DivisionByZero},
    {"PowerOverflow", Expression("10^400"), Overflow},
    {"ProductOverflow", Expression("9E307*10"), Overflow},
    {"DivisionByTextZero", Expression("1/0"), "Нельзя делить на ноль"},
    {"SquareRootOfNegative", Expression("sqr(-1)"), "Невозможно вычеслить"},
    {"LogarithmOfZero", Expression("log(0)"), "Ошибка в логарифмах"},
    {"ArcsineOutsideDomain", Expression("arcsin(2)"), "Ошибка в арксинусе"},
    {"ExponentBeyondLimit", Expression("exp(9001)"), "Ошибка возведения в степень e"},
    {"NegativeBracketToFractionalPower", Expression("(-8)^(1/3)"), "Обнаружена ошибка"},
    {"UnknownFunction", Expression("foo(1)"), "Замечин неизвестный оператор"},
    {"MissingClosingBracket", Expression("(2"), "Не хватает скобки \")\""},
    {"EmptyFunctionArgument", Expression("sin()"), NotANumber("")},
    {"LettersAlone", Expression("abc"), NotANumber("abc")},
    {"BracketPowerOverflowsAtPresentation", EvaluatedThenPresented("(10)^400"), Overflow,
     [](const World& world) { return world.answer; }, "1E400"},
    {"IrrationalFormOfLargeQuotientShownUnchanged", IrrationalForm("10000000/3"),
     "3333333,33333333"},

    // The solvers: a fault ends the scan where it arises, keeping what was found before.
    {"ZeroStepFailsBeforeAnyPoint", Equation("#", "#", Settings(-100, 100, 0)), DivisionByZero,
     ScanLeft, "answer «», points 0"},
    {"ZeroStepWithZeroLowerEnd", Inequality("#", "0", Settings(0, 100, 0)), InvalidOperation,
     ScanLeft, "answer «», points 0"},
    {"ZeroStepInTheVariantCount", VariantCountOf(Settings(-100, 100, 0)), DivisionByZero},
    {"OverflowingPointCount", VariantCountOf(Settings(-9e18, 9e18, 1)), Overflow},
    {"EndTooFarForTheStep", VariantCountOf(Settings(-100, 1e300, 1e-300)), InvalidOperation},
    {"ScanPastTopOfPointGrid", Equation("#", "#", Settings(92233719, 92233725, 1)),
     InvalidOperation, ScanLeft, "answer «  92233719  92233720», points 1"},
    {"ScanPastBottomOfPointGrid", Equation("#", "#", Settings(-92233722, -92233700, 1)),
     InvalidOperation, ScanLeft, "answer «  -92233722», points 1"},
    {"OpenRunNotWrittenAtFault", Inequality("#", "0", Settings(92233719, 92233725, 1)),
     InvalidOperation, ScanLeft, "answer «», points 1"},
    {"RoundedProductBeyondIntegerRange", Equation("10^17", "#", Settings(-1, 1, 1, 100)),
     InvalidOperation, ScanLeft, "answer «», points 0"},
    {"NineteenTypedPlacesRefused", TypedPlaces("19"), std::string(TooManyPlacesMessage), FactorLeft,
     "factor 100"},
    {"TypedStepBeyondDoubleRange", TypedStep("1E400"), Overflow, CountLeft, "count 201"},
    {"DerivativeWhereTheFormulaIsUndefined", Derivative("lns(#)", "0"),
     std::string(NoDerivativeMessage)},
    {"DerivativeAtPointThatIsNoNumber", Derivative("#", "abc"), NotANumber("abc")},

    // The plotter: a zero scale fails at the first drawing, a centre out of range is refused.
    {"ZeroScaleFailsAtFirstDrawing",
     WithScale("0", [](plot::PlotSession& s) { plot::AddGraph(s, "#"); }), InvalidOperation,
     ViewLeft, "centre 0 0, AngleMode 1, graphs 0"},
    {"ZeroScaleLineAtX", WithScale("0", [](plot::PlotSession& s) { plot::DrawLineAtX(s, "1"); }),
     DivisionByZero},
    {"ScaleBeyondDoubleRange",
     WithScale("1E400", [](plot::PlotSession& s) { plot::DrawAllGraphs(s); }), Overflow},
    {"CentreBeyondIntegerRange",
     PlotCommand([](plot::PlotSession& s) { plot::SetCentre(s, "1E19", "0"); }),
     std::string(plot::CentreOutOfRangeMessage), ViewLeft, "centre 0 0, AngleMode 1, graphs 0"},
    {"GraphThatIsNoFormula", PlotCommand([](plot::PlotSession& s) { plot::AddGraph(s, "abc"); }),
     NotANumber("abc"), ViewLeft, "centre 0 0, AngleMode 1, graphs 1"},

    // Function creation and calls.
    {"LimitThatIsNoNumber", Create("abc", "1"), NotANumber("abc"), TableLeft, "0 functions"},
    {"LimitBeyondDoubleRange", Create("0", "1E400"), Overflow, TableLeft, "0 functions"},
    {"LimitsInWrongOrder", Create("5", "1"), std::string(LimitsOrderMessage), TableLeft,
     "0 functions"},
    {"ArgumentOutsideRange", WithSquareFunction("f(11)"), "f: аргумент от 0 до 10"},
};

// No text the user is shown may carry an infinity or a NaN.
bool HoldsInfinityOrNan(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because the texts hold Cyrillic in UTF-8. Where char
        // is signed those bytes are negative, and passing them to tolower is undefined.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

// The parameter joins a locale name with a row, so each row is run once under each locale.
class FaultTable : public ::testing::TestWithParam<std::tuple<const char*, FaultCase>> {
  protected:
    void SetUp() override {
        // setlocale returns null and changes nothing when the locale is missing, and the case is
        // then skipped, not failed. The Russian locale writes a decimal comma, so number
        // conversion that followed the C locale settings would give different texts there.
        if (std::setlocale(LC_ALL, std::get<0>(GetParam())) == nullptr) {
            GTEST_SKIP() << "locale " << std::get<0>(GetParam()) << " is not installed";
        }
    }
    // The locale belongs to the whole process, so it must be put back or it would reach the tests
    // that run next.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Each case ends in its own fault or message, the same in every locale.
TEST_P(FaultTable, EndsInItsFault) {
    const FaultCase& row = std::get<1>(GetParam());
    World world;
    const std::string outcome = Outcome(world, row.run);
    EXPECT_EQ(outcome, row.outcome);
    // An empty std::function tests as false, which is how rows without a summary skip this check.
    if (row.summary) {
        EXPECT_EQ(row.summary(world), row.left);
    }
    // Gathers everything the user could have seen, including progress and answers written before a
    // fault, because an infinity may appear there even when the outcome itself is right.
    std::vector<std::string> shown = world.progress.texts;
    shown.insert(shown.end(), world.messages.begin(), world.messages.end());
    shown.insert(shown.end(), {outcome, world.answer});
    for (const std::string& text : shown) {
        EXPECT_FALSE(HoldsInfinityOrNan(text)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FaultTable,
                         ::testing::Combine(::testing::Values("C", "ru_RU.UTF-8"),
                                            ::testing::ValuesIn(FaultCases)),
                         [](const ::testing::TestParamInfo<FaultTable::ParamType>& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so "ru_RU.UTF-8" cannot be used as it is. The first row's
                             // name becomes C_DivisionByZeroWrittenAsDecimal.
                             const std::string locale =
                                 std::get<0>(info.param)[0] == 'C' ? "C" : "Russian";
                             return locale + "_" + std::get<1>(info.param).behaviour;
                         });

}  // namespace
}  // namespace tsifrant
