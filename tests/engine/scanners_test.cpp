// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "scanners.h"

namespace tsifrant {
namespace {

// Checks the three scanners that cut an operand or a function name out of an expression at a given
// position. Each row of the table selects a scanner, gives it a text and a position, and states
// the piece it must cut out and the text that must remain on the far side. One test runs the rows
// in turn and labels a failure with the row's description.
enum class Scan { Left, Right, Name };

struct ScanCase {
    const char* behaviour;
    Scan scan;
    const char* text;
    // For an operand this is the operator's place counted from one: 4 for the "*" in "2-3*4". For
    // a name it is the place of the name's last byte, which is also the zero-based index of the
    // bracket: 3 in "sin(".
    std::size_t position;
    // What lies before the piece for a left operand or a name, and after it for a right operand.
    // In "5-2*-3+1" the right operand -3 leaves "+1".
    const char* rest;
    // "~" marks that no number was found, while an empty string means that there was nothing to
    // take, as after the operator in "2+".
    const char* piece;
};

const ScanCase cases[] = {
    {"left operand after a sum", Scan::Left, "2+3*4", 4, "2+", "3"},
    {"left operand takes a subtraction's minus", Scan::Left, "2-3*4", 4, "2", "-3"},
    {"left operand at the start takes its sign", Scan::Left, "-2^2", 3, "", "-2"},
    {"no number before the operator", Scan::Left, "2*^3", 3, "", "~"},
    {"exponent sign belongs to the number", Scan::Left, "1,5E-7*2", 7, "", "1,5E-7"},
    {"right operand with its own minus", Scan::Right, "2*-3", 2, "", "-3"},
    {"right operand refuses a plus", Scan::Right, "2*+3", 2, "", "~"},
    {"operator at the end", Scan::Right, "2+", 2, "", ""},
    {"operator followed only by a minus", Scan::Right, "2*-", 2, "", ""},
    {"right operand stops at the next operator", Scan::Right, "5-2*-3+1", 4, "+1", "-3"},
    {"exponent sign in a right operand", Scan::Right, "1E-5+1E-5", 5, "", "1E-5"},
    {"lower-case exponent sign on the left", Scan::Left, "2,5e-3+1", 7, "", "2,5e-3"},
    {"lower-case exponent sign on the right", Scan::Right, "1+1e-5*3", 2, "*3", "1e-5"},
    {"exponent letter without digits", Scan::Left, "1e*2", 3, "", "1e"},
    {"closing bracket at the end stays outside", Scan::Right, "((2)^3)", 5, ")", "3"},
    {"last character joins the operand", Scan::Right, "2+3x", 2, "", "3x"},
    {"one-letter name", Scan::Name, "1+f(", 3, "1+", "f"},
    {"two-letter name", Scan::Name, "1+ab(", 4, "1+", "ab"},
    {"name at the start", Scan::Name, "sin(", 3, "", "sin"},
    {"a comma joins the name", Scan::Name, "2,sin(", 5, "2", ",sin"},
    {"no name before a capital", Scan::Name, "2*A(", 3, "2*A", ""},
    // One position per character: a Cyrillic letter (two bytes of UTF-8) is scanned whole,
    // like a Latin letter. Positions below count bytes.
    {"Cyrillic letter ends the text", Scan::Right, "1+ж", 2, "", "ж"},
    {"Cyrillic letter before an operator", Scan::Right, "1+ж+1", 2, "", "~"},
    {"Cyrillic letter joins the last operand", Scan::Right, "2+3ж", 2, "", "3ж"},
    {"Cyrillic letter after an exponent's E", Scan::Right, "2*1Eж+1", 2, "ж+1", "1E"},
    {"Cyrillic letter at the start joins the number", Scan::Left, "ж2*3", 4, "", "ж2"},
    {"Cyrillic letter alone at the start", Scan::Left, "ж*2", 3, "", "ж"},
    {"Cyrillic letter before the operator", Scan::Left, "2+ж*3", 5, "", "~"},
    {"Cyrillic letter after an exponent's E on the left", Scan::Left, "1Eж*2", 5, "", "1Eж"},
    {"Cyrillic letter before a name", Scan::Name, "1+жf(", 5, "1+ж", "f"},
    {"Cyrillic name is no name", Scan::Name, "1+жж(", 6, "1+жж", ""},
};

TEST(Scanners, FindTheirPieces) {
    for (const ScanCase& c : cases) {
        // The position's meaning depends on the scanner, so a row's scan and position have to be
        // changed together.
        const ScanResult found = c.scan == Scan::Left    ? ScanLeftOperand(c.text, c.position)
                                 : c.scan == Scan::Right ? ScanRightOperand(c.text, c.position)
                                                         : ScanFunctionName(c.text, c.position);
        EXPECT_EQ(found.Piece, c.piece) << c.behaviour;
        // With "~" there is no operand to continue from, so the rest is not part of what a row
        // promises.
        if (found.Piece != "~") {
            EXPECT_EQ(found.Rest, c.rest) << c.behaviour;
        }
    }
}

}  // namespace
}  // namespace tsifrant
