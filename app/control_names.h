// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The object names of the window's controls, by what each control does. The window names its
// controls from this table and its tests find them by it; screen readers find them by it too.
namespace tsifrant::controls {

// The pages
inline constexpr const char* ExpressionTab = "TabSheet1";
// Qt looks an object up by its whole name, so these texts must match exactly, and a name used for
// two controls would make a lookup by it ambiguous. A text occurs twice here only where a constant
// points into one of the arrays below.
inline constexpr const char* GraphsTab = "TabSheet2";
inline constexpr const char* SolverTab = "TabSheet3";
inline constexpr const char* FunctionsTab = "TabSheet4";
inline constexpr const char* DerivativeTab = "TabSheet5";  // made, never shown

// "Примеры"
inline constexpr const char* ExpressionEdit = "Edit2";
// The small "b" matters: Qt compares object names by case, so a lookup of "Button2" would not find
// this control.
inline constexpr const char* SolveExpressionButton = "button2";
inline constexpr const char* AnswerEdit = "Edit17";
inline constexpr const char* ClearKey = "Button41";      // "Cl"
inline constexpr const char* BackspaceKey = "Button43";  // "BS"
// The number in a name says nothing about the page or the order: ListBox2 and ListBox3 are used
// here, ListBox1 on the graphs page. A new control needs a number free in the whole table, not
// just in its own group.
inline constexpr const char* BuiltInList = "ListBox2";
inline constexpr const char* CreatedList = "ListBox3";
inline constexpr const char* DeleteFunctionButton = "Button45";
inline constexpr const char* FunctionsMemo = "Memo5";

// "Создание компонента"
inline constexpr const char* FunctionNameEdit = "Edit13";
inline constexpr const char* FunctionFormulaEdit = "Edit14";
inline constexpr const char* FunctionCommentEdit = "Edit22";
inline constexpr const char* IntervalKindRadio = "RadioButton24";
inline constexpr const char* TwoSpansKindRadio = "RadioButton25";
inline constexpr const char* RangeShapeLabel = "Label27";
inline constexpr const char* FirstLimitEdit = "Edit15";
inline constexpr const char* SecondLimitEdit = "Edit16";
inline constexpr const char* CreateFunctionButton = "Button38";
inline constexpr const char* CreatedFunctionsMemo = "Memo3";

// "Графики"
inline constexpr const char* GraphList = "ListBox1";

// "Уравнения и неравенства"
inline constexpr const char* EquationLeft = "Edit4";
inline constexpr const char* EquationRight = "Edit5";
inline constexpr const char* SolveEquationButton = "Button13";
inline constexpr const char* InequalityLeft = "Edit6";
inline constexpr const char* InequalityRight = "Edit7";
inline constexpr const char* RelationSignLabel = "Label9";
inline constexpr const char* SolveInequalityButton = "Button30";
// ">", "<", ">=", "<=" in this order
inline constexpr const char* RelationButtons[] = {"Button31", "Button32", "Button33", "Button34"};
// Taken by index from the array, so reordering RelationButtons changes which button this names:
// index 0 is ">" and gives "Button31".
inline constexpr const char* GreaterButton = RelationButtons[0];
// Index 3 is the last of the four signs, "<=", and gives "Button34".
inline constexpr const char* LessOrEqualButton = RelationButtons[3];
// The presets' radio buttons, in the order of the presets' tables
inline constexpr const char* IntervalPresetRadios[] = {"RadioButton7",  "RadioButton23",
                                                       "RadioButton6",  "RadioButton5",
                                                       "RadioButton22", "RadioButton8"};
// The place in the array identifies the preset, not the number in the name: index 0 is
// "RadioButton18" and index 1 is "RadioButton9". Sorting the names would tie the buttons to other
// presets.
inline constexpr const char* StepPresetRadios[] = {"RadioButton18", "RadioButton9",
                                                   "RadioButton10", "RadioButton11",
                                                   "RadioButton12", "RadioButton13"};
// Five entries here against six in the two arrays above, so a loop over the presets must take its
// bound from the array it walks.
inline constexpr const char* RoundingPresetRadios[] = {
    "RadioButton19", "RadioButton17", "RadioButton14", "RadioButton15", "RadioButton16"};
// Holds only while the widest interval stays first in its presets' table; here it gives
// "RadioButton7".
inline constexpr const char* WidestIntervalRadio = IntervalPresetRadios[0];  // "-1000...1000"
// Depends in the same way on the finest step staying first, and gives "RadioButton18".
inline constexpr const char* FinestStepRadio = StepPresetRadios[0];          // "0.0001"
inline constexpr const char* IntervalFromEdit = "Edit8";
inline constexpr const char* IntervalToEdit = "Edit9";
inline constexpr const char* IntervalApply = "Button36";
inline constexpr const char* StepEdit = "Edit10";
// The apply buttons are numbered against their order here, Button36 for the interval and Button35
// for the step, so neither can be worked out from the other.
inline constexpr const char* StepApply = "Button35";
inline constexpr const char* PlacesEdit = "Edit26";
inline constexpr const char* PlacesApply = "Button48";
inline constexpr const char* VariantCountLabel = "Label6";
inline constexpr const char* RemainingLabel = "Label30";
inline constexpr const char* NextPointLabel = "Label29";
inline constexpr const char* ScanAnswerMemo = "Memo2";
inline constexpr const char* StopButton = "Button44";
inline constexpr const char* IntervalGroup = "GroupBox11";
inline constexpr const char* AngleModeGroup = "GroupBox14";
inline constexpr const char* StepGroup = "GroupBox12";
inline constexpr const char* RoundingGroup = "GroupBox13";

// "Производная"
inline constexpr const char* DerivativeFormulaEdit = "Edit23";
inline constexpr const char* DerivativeAnswerEdit = "Edit24";
inline constexpr const char* SolveDerivativeButton = "BitBtn1";

}  // namespace tsifrant::controls
