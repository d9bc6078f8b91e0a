// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "document_schema.h"
#include "output.h"

namespace tsifrant::cli {

// One field of a record as csv and json write it.
struct Cell {
    std::string Csv;
    std::string Json;
};

Cell TextCell(std::string_view text);
Cell WholeCell(long long number);
Cell TruthCell(bool truth);

// The value of a number text with a decimal point and no leading "+" («-2,5» gives -2.5), as
// json writes a number; empty when the text is not a number.
std::string PointValue(std::string_view numberText);

// A number as two fields: the exact text the window shows and, beside it, its value with a
// decimal point (empty in csv and null in json when the text is not a number). valueText is
// the number text to take the value from when it differs from the text shown (an answer shown
// as a fraction).
void AddNumber(std::vector<Cell>& record, std::string_view shown,
               std::optional<std::string_view> valueText = std::nullopt);

// The members that close a json document, each a name and a json value.
using ClosingMembers = std::vector<std::pair<std::string_view, std::string>>;

// Writes records in csv (a header line, then one record a line) or json (one document: an
// object whose member listName holds the records, one a line, each an object of the columns,
// then the closing members). One document a command: a writer made after out's document has
// begun goes on with it.
class RecordWriter {
  public:
    RecordWriter(Output& out, Format format, std::string_view listName,
                 std::vector<std::string_view> columns);

    void Write(const std::vector<Cell>& record);
    // Ends the document; json gets the closing members.
    void Finish(const ClosingMembers& closing = {});

  private:
    Output& out_;
    Format format_;
    std::vector<std::string_view> columns_;
};

// Ends the csv or json document on out with the failure that cut the command short: the one the
// command began, or a whole one with no records when it began none. closing comes before
// "error" in json. Nothing for text or a document already ended.
// The lists of the schema that stand beside the records are empty.
void EndDocumentWithError(Output& out, Format format, const DocumentSchema& schema,
                          ClosingMembers closing, std::string_view error);

// A json string literal.
std::string JsonString(std::string_view text);

}  // namespace tsifrant::cli
