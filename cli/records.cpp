// SPDX-License-Identifier: GPL-3.0-or-later
#include "records.h"

#include <QString>

#include <cctype>

namespace tsifrant::cli {

namespace {

// Bytes that are not UTF-8 become U+FFFD, so every document stays valid UTF-8.
std::string ValidUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// A csv field, valid UTF-8 with NUL shown as json shows it, in quotes when it holds a comma,
// a quote or a line break (RFC 4180).
std::string CsvField(std::string_view text) {
    std::string field;
    for (const char character : ValidUtf8(text)) {
        if (character == '\0') {
            field += "\\u0000";
        } else {
            field += character;
        }
    }
    // Only a field that needs quotes gets them, and quotes inside it are doubled: a\"b becomes
    // \"a\"\"b\", while 0.16 stays bare.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (const char character : field) {
        if (character == '"') {
            quoted += '"';
        }
        quoted += character;
    }
    return quoted + '"';
}

// The json grammar of a number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
    std::size_t at = 0;
    // Moves past a run of digits and returns its length, so that each caller can refuse an empty
    // run.
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
        return at - start;
    };
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    const std::size_t start = at;
    const std::size_t whole = digits();
    // At least one digit is needed and a leading zero must stand alone: \"0.5\" passes, \".5\" and
    // \"007\" do not.
    if (whole == 0 || (whole > 1 && text[start] == '0')) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (digits() == 0) {
            return false;
        }
    }
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        if (digits() == 0) {
            return false;
        }
    }
    // Anything left over refuses the text, so \"1.2.3\" fails here after \"1.2\" has been read.
    return at == text.size();
}

}  // namespace

std::string JsonString(std::string_view text) {
    const std::string valid = ValidUtf8(text);
    std::string literal = "\"";
    for (const char character : valid) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            literal += '\\';
            literal += character;
        } else if (byte < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            literal += "\\u00";
            literal += hex[byte >> 4];
            literal += hex[byte & 0xF];
        } else {
            literal += character;
        }
    }
    return literal + '"';
}

Cell TextCell(std::string_view text) {
    return {CsvField(text), JsonString(text)};
}

Cell WholeCell(long long number) {
    const std::string text = std::to_string(number);
    return {text, text};
}

Cell TruthCell(bool truth) {
    const std::string text = truth ? "true" : "false";
    return {text, text};
}

// Turns a shown number into one that json accepts: \"+3,5\" becomes \"3.5\". Text that is still no
// json number, such as \"1,2,3\" or an empty one, gives an empty string, which AddNumber reads as
// having no value.
std::string PointValue(std::string_view numberText) {
    if (!numberText.empty() && numberText.front() == '+') {
        numberText.remove_prefix(1);
    }
    std::string value(numberText);
    for (char& character : value) {
        if (character == ',') {
            character = '.';
        }
    }
    return IsJsonNumber(value) ? value : std::string();
}

void AddNumber(std::vector<Cell>& record, std::string_view shown,
               std::optional<std::string_view> valueText) {
    // Appends two cells, the text as shown and its value: \"-0,4\" gives a quoted field and then
    // -0.4. Without a value the second cell is an empty field in csv and null in json. The value
    // needs no csv quoting, as it has passed the number check.
    record.push_back(TextCell(shown));
    const std::string value = PointValue(valueText.value_or(shown));
    record.push_back({value, value.empty() ? "null" : value});
}

RecordWriter::RecordWriter(Output& out, Format format, std::string_view listName,
                           std::vector<std::string_view> columns)
    : out_(out), format_(format), columns_(std::move(columns)) {
    // The mark lives in the Output and not in the writer, so a second writer on the same output
    // continues the document without repeating its header.
    if (format_ == Format::Text || out_.Document().Begun) {
        return;
    }
    out_.Document().Begun = true;
    if (format_ == Format::Csv) {
        for (std::size_t n = 0; n < columns_.size(); ++n) {
            out_ << (n == 0 ? "" : ",") << columns_[n];
        }
        out_.EndLine();
    } else {
        out_ << "{" << JsonString(listName) << ":[";
        out_.EndLine();
    }
}

// A record may not hold more cells than there are columns, since json takes each name from
// columns_ by position. In text format nothing is written.
void RecordWriter::Write(const std::vector<Cell>& record) {
    Output::DocumentMark& document = out_.Document();
    if (format_ == Format::Csv) {
        for (std::size_t n = 0; n < record.size(); ++n) {
            out_ << (n == 0 ? "" : ",") << record[n].Csv;
        }
        out_.EndLine();
    } else if (format_ == Format::Json) {
        if (document.HasRecords) {
            // The comma closes the record before, so each record keeps its own line.
            out_ << ",";
            out_.EndLine();
        }
        out_ << "{";
        for (std::size_t n = 0; n < record.size(); ++n) {
            out_ << (n == 0 ? "" : ",") << JsonString(columns_[n]) << ":" << record[n].Json;
        }
        out_ << "}";
        // The line is left open, because only the next record or Finish knows whether a comma
        // follows. Push lets a reader in line mode have the record without waiting for that.
        out_.Push();
    }
    document.HasRecords = true;
}

void RecordWriter::Finish(const ClosingMembers& closing) {
    Output::DocumentMark& document = out_.Document();
    if (format_ == Format::Text || document.Ended) {
        return;
    }
    // Set before the format is looked at, so a csv document counts as ended too, although it has
    // no closing to write.
    document.Ended = true;
    if (format_ != Format::Json) {
        return;
    }
    // Ends the line that the last record left open. Without records the opening has already ended
    // its own line, and another break would leave an empty one.
    if (document.HasRecords) {
        out_.EndLine();
    }
    out_ << "]";
    for (const auto& [name, value] : closing) {
        out_ << "," << JsonString(name) << ":" << value;
    }
    out_ << "}";
    out_.EndLine();
}

void EndDocumentWithError(Output& out, Format format, const DocumentSchema& schema,
                          ClosingMembers closing, std::string_view error) {
    // A document that was closed properly is left alone, so an error that comes after Finish does
    // not write a second ending.
    if (format == Format::Text || out.Document().Ended) {
        return;
    }
    // Writes the header or the opening only when none was written yet, so an error before the
    // first record still gives a complete document.
    RecordWriter records(out, format, schema.ListName, schema.Columns);
    ClosingMembers members;
    for (const std::string_view list : schema.ListsBeside) {
        members.emplace_back(list, "[]");
    }
    // The empty lists go before the caller's members and the error comes last, the order in which
    // a document that ends normally has them.
    members.insert(members.end(), closing.begin(), closing.end());
    closing = std::move(members);
    closing.emplace_back("error", JsonString(error));
    records.Finish(closing);
}

}  // namespace tsifrant::cli
