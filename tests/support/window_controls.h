#pragma once

// The object names of the controls the window tests drive, by what each control does. The
// names are the window's own and stay as they are; screen readers find the controls by them too.
namespace tsifrant::controls {

// "Уравнения и неравенства"
inline constexpr const char* EquationLeft = "Edit4";
inline constexpr const char* EquationRight = "Edit5";
inline constexpr const char* SolveEquationButton = "Button13";
inline constexpr const char* InequalityLeft = "Edit6";
inline constexpr const char* InequalityRight = "Edit7";
inline constexpr const char* RelationSignLabel = "Label9";
inline constexpr const char* SolveInequalityButton = "Button30";
inline constexpr const char* GreaterButton = "Button31";
inline constexpr const char* LessOrEqualButton = "Button34";
inline constexpr const char* WidestIntervalRadio = "RadioButton7";  // "-1000...1000"
inline constexpr const char* FinestStepRadio = "RadioButton18";     // "0.0001"
inline constexpr const char* IntervalFromEdit = "Edit8";
inline constexpr const char* IntervalToEdit = "Edit9";
inline constexpr const char* IntervalApply = "Button36";
inline constexpr const char* StepEdit = "Edit10";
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
