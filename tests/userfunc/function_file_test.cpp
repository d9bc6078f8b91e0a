// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "file_fixture.h"
#include "function_record.h"

namespace tsifrant {
namespace {

// Checks how a table of operators is loaded from and saved to a file of 792-byte records, mainly
// by comparing whole files byte for byte. A test builds the file's bytes with RawRecord, loads
// them into a table, may change some entries, saves to the same path and reads the bytes back.
// Filler given to each record shows whether a save keeps bytes that no field uses. The
// parameterized suite runs one load, check and save path over damaged or extreme files. The last
// tests call DecodeRecord and EncodeRecord directly, with no file between them.
RawRecord Named(std::string name, unsigned char leftover = 0) {
    return RawRecord{.Name = std::move(name),
                     .Formula = "1+#",
                     .Comment = "c",
                     .RangeKind = 1,
                     .LowerBits = 0,
                     .UpperBits = OneBits,
                     .Leftover = leftover};
}

// Records stand one after another with no header or separator, so record k starts at byte k * 792.
std::string Records(std::initializer_list<RawRecord> records) {
    std::string bytes;
    for (const RawRecord& record : records) {
        bytes += record.Bytes();
    }
    return bytes;
}

// A file as an earlier run left it: Cyrillic text, leftovers of longer texts in the unused
// bytes, a filler that is not zero and a signalling NaN limit.
const RawRecord KeptRecord{.Name = "slog",
                           .Formula = "1+#",
                           .Comment = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0",  // Привет, мир
                           .RangeKind = 2,
                           .LowerBits = SignallingNaNBits,
                           .UpperBits = OneBits,
                           .Leftover = 0xA5};

// A missing file is the normal first run: the table stays empty, with entry 0 as the first free
// one, and there is no original to keep.
TEST_F(FolderTest, MissingFileLoadsNothingAndReportsNothing) {
    OperatorTable table;
    const LoadResult result = LoadOperatorTable(table, file_);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_EQ(result.Error, "");
    EXPECT_FALSE(result.KeepOriginal);
    EXPECT_EQ(FirstFreeEntry(table), 0u);
}

TEST_F(FolderTest, LoadGivesEntriesAndViewLinesInFileOrder) {
    WriteBytes(file_, Records({KeptRecord, Named("dva")}));
    OperatorTable table;
    const LoadResult result = LoadOperatorTable(table, file_);
    ASSERT_EQ(result.Lines.size(), 2u);
    EXPECT_EQ(result.Error, "");
    const OperatorEntry& entry = table.Entries[0];
    EXPECT_EQ(entry.Name, "slog");
    EXPECT_EQ(entry.Formula, "1+#");
    // The file holds Windows-1251 bytes and the table holds UTF-8: 0xCF in the record becomes "П"
    // here.
    EXPECT_EQ(entry.Comment, "Привет, мир");
    EXPECT_EQ(entry.RangeKind, TwoSpans);
    // The limit is a NaN, which is not equal even to itself, so isnan is the check that can pass.
    EXPECT_TRUE(std::isnan(entry.LowerLimit));
    EXPECT_EQ(entry.UpperLimit, 1.0);
    EXPECT_EQ(result.Lines[0].NameItem, "slog");
    // Two spaces join name and comment in this line; three spaces separate the parts of the
    // definition line.
    EXPECT_EQ(result.Lines[0].DescriptionLine, "slog  Привет, мир");
    EXPECT_EQ(result.Lines[0].DefinitionLine, "slog   1+#   Привет, мир");
    EXPECT_EQ(result.Lines[1].NameItem, "dva");
    EXPECT_EQ(table.Entries[1].Name, "dva");
    EXPECT_EQ(FirstFreeEntry(table), 2u);
}

// The three records have different fillers, 0xA5, 0x5C and 0xFF, so a save that wrote one fixed
// filler, or took the filler of a neighbouring record, would not match.
TEST_F(FolderTest, UnchangedTableSavesTheFileBackByteForByte) {
    const std::string original = Records({KeptRecord, Named("b\x98z", 0x5C), Named("c", 0xFF)});
    WriteBytes(file_, original);
    OperatorTable table;
    LoadOperatorTable(table, file_);
    // Byte 0x98 has no character in Windows-1251 and loads as U+FFFD, the replacement character.
    // The text alone can't give 0x98 back, so the byte-for-byte match below depends on the loaded
    // record's own bytes being kept.
    EXPECT_EQ(table.Entries[1].Name, "b\xEF\xBF\xBDz");
    SaveOperatorTable(table, file_);
    EXPECT_EQ(ReadBytes(file_), original);
    // No file with the added ".new" suffix may remain beside the function file after a successful
    // save.
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".new"));
}

TEST_F(FolderTest, DeletedEntryIsDroppedAndLaterRecordsMoveUp) {
    WriteBytes(file_, Records({Named("a", 1), Named("b", 2), Named("c", 3)}));
    OperatorTable table;
    LoadOperatorTable(table, file_);
    // An empty name is what marks an entry as deleted. Record "c" then moves from byte 1584 to
    // byte 792, and its filler 3 shows that the whole record moved.
    table.Entries[1].Name.clear();
    SaveOperatorTable(table, file_);
    EXPECT_EQ(ReadBytes(file_), Records({Named("a", 1), Named("c", 3)}));
}

// Only the changed fields may differ from the loaded record. The name and formula keep their 0xA5
// leftovers, and the lower limit stays a signalling NaN.
TEST_F(FolderTest, ChangedFieldIsWrittenOverTheLoadedRecord) {
    WriteBytes(file_, KeptRecord.Bytes());
    OperatorTable table;
    LoadOperatorTable(table, file_);
    table.Entries[0].Comment = "Ёж";
    table.Entries[0].UpperLimit = -2.5;
    SaveOperatorTable(table, file_);

    std::string expected = KeptRecord.Bytes();
    // The comment field is 256 bytes from offset 512: a length byte, then up to 255 characters. A
    // changed text clears the rest of its field, so nothing of the longer old comment stays behind
    // the new one.
    expected.replace(512, 256, std::string(256, '\0'));
    // Length 2, then "Ёж" in Windows-1251, one byte for each letter.
    expected.replace(512, 3, "\x02\xA8\xE6");
    const auto upper = std::bit_cast<std::uint64_t>(-2.5);
    // The upper limit lies at offset 784 with its low byte first. For -2.5 the bits are
    // 0xC004000000000000, so bytes 784 to 789 are 0, byte 790 is 0x04 and byte 791 is 0xC0.
    for (int i = 0; i < 8; ++i) {
        expected[784 + i] = static_cast<char>(upper >> (8 * i));
    }
    EXPECT_EQ(ReadBytes(file_), expected);
}

TEST_F(FolderTest, EntryMadeInThisRunHasZerosInItsUnusedBytes) {
    OperatorTable table;
    // Entry 3 is filled while entries 0 to 2 are free, so the record must still land at the start
    // of the file. Its empty Image means there are no loaded bytes to take the filler from.
    table.Entries[3] = OperatorEntry{.Name = "slog",
                                     .Formula = "1+#",
                                     .Comment = "Привет, мир",
                                     .RangeKind = TwoSpans,
                                     .LowerLimit = 0,
                                     .UpperLimit = 1,
                                     .Image = {}};
    SaveOperatorTable(table, file_);
    RawRecord expected = KeptRecord;
    expected.LowerBits = 0;
    expected.Leftover = 0;
    EXPECT_EQ(ReadBytes(file_), expected.Bytes());
}

// The file stays in place with a size of zero; it is not removed, and the old record does not
// survive.
TEST_F(FolderTest, EmptyTableSavesAnEmptyFile) {
    WriteBytes(file_, KeptRecord.Bytes());
    SaveOperatorTable(OperatorTable{}, file_);
    EXPECT_EQ(ReadBytes(file_), "");
}

TEST_F(FolderTest, TextThatCannotBeStoredStopsTheSaveBeforeAnyWrite) {
    WriteBytes(file_, KeptRecord.Bytes());
    OperatorTable table;
    table.Entries[0].Name = "ok";
    // The check mark has no Windows-1251 code. Entry 0 can be stored, so the untouched file shows
    // that entries are encoded before the file is replaced, not one by one into it.
    table.Entries[1].Name = "check✓";
    EXPECT_THROW(SaveOperatorTable(table, file_), FileError);
    EXPECT_EQ(ReadBytes(file_), KeptRecord.Bytes());
}

// One row of the suite. The count in loaded is the number of view lines, which includes records
// with an empty name. The check may be null; otherwise it runs after the load and before the save.
struct CorruptFileCase {
    const char* behaviour;
    std::string contents;
    std::size_t loaded;
    bool keepOriginal;
    std::function<void(const OperatorTable&, const LoadResult&)> check;
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter. Without it a
// failing row would be shown as the raw bytes of the struct.
void PrintTo(const CorruptFileCase& row, std::ostream* out) {
    *out << row.behaviour;
}

// The names are numbered from f0, so an entry's name tells which record it came from: entry 99
// must be "f99".
std::string RepeatedRecords(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += Named("f" + std::to_string(i)).Bytes();
    }
    return bytes;
}

class CorruptFile : public FolderTest, public ::testing::WithParamInterface<CorruptFileCase> {};

// Whatever the file holds, the load takes its whole records as they stand, reports nothing, and
// a save gives back those records whose name is not empty, byte for byte.
TEST_P(CorruptFile, LoadsWholeRecordsAsTheyStand) {
    const CorruptFileCase& row = GetParam();
    WriteBytes(file_, row.contents);
    OperatorTable table;
    const LoadResult result = LoadOperatorTable(table, file_);
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.KeepOriginal, row.keepOriginal);
    ASSERT_EQ(result.Lines.size(), row.loaded);
    if (row.check) {
        row.check(table, result);
    }

    std::string expected;
    for (std::size_t k = 0; k < row.loaded; ++k) {
        // The first byte of a record is the length of its name. Zero means an empty name, and the
        // save leaves such a record out although the load listed it.
        if (row.contents[k * FunctionRecordSize] != 0) {
            expected += row.contents.substr(k * FunctionRecordSize, FunctionRecordSize);
        }
    }
    SaveOperatorTable(table, file_);
    EXPECT_EQ(ReadBytes(file_), expected);
}

// The limits are given as bits, not as doubles, because passing a signalling NaN through
// floating-point code may turn it into a quiet one.
RawRecord WithLimits(std::uint64_t lower, std::uint64_t upper) {
    RawRecord record = Named("lim");
    record.LowerBits = lower;
    record.UpperBits = upper;
    return record;
}

RawRecord WithKind(std::uint8_t kind) {
    RawRecord record = Named("kind");
    record.RangeKind = kind;
    return record;
}

// The sizes sit around the limits of the format: 791 bytes are one short of a record, and 101
// records are one more than the table holds. The flag after the count is the expected
// KeepOriginal, true in the rows where part of the file did not get into the table.
INSTANTIATE_TEST_SUITE_P(
    FunctionFile, CorruptFile,
    ::testing::Values(
        CorruptFileCase{"EmptyFile", "", 0, false, nullptr},
        CorruptFileCase{"OneByteShortOfARecord", std::string(791, 'x'), 0, true, nullptr},
        CorruptFileCase{"ThousandBytesHoldOneRecord",
                        Named("one").Bytes() + std::string(208, '\x7F'), 1, true,
                        [](const OperatorTable& table, const LoadResult&) {
                            // The 1000 bytes are one record of 792 and a tail of 208, which is too
                            // short to be a second one.
                            EXPECT_EQ(table.Entries[0].Name, "one");
                            EXPECT_EQ(FirstFreeEntry(table), 1u);
                        }},
        CorruptFileCase{"HundredAndOneRecordsFillTheTable", RepeatedRecords(101), 100, true,
                        [](const OperatorTable& table, const LoadResult&) {
                            // Record "f100" finds no place. With 100 names in use there is no free
                            // entry, so the result is nullopt and not an index past the end.
                            EXPECT_EQ(table.Entries[99].Name, "f99");
                            EXPECT_EQ(FirstFreeEntry(table), std::nullopt);
                        }},
        CorruptFileCase{"EmptyNameLoadsAsAFreeEntryButIsListed",
                        Records({Named("a"), Named("", 0x33), Named("b")}), 3, false,
                        [](const OperatorTable& table, const LoadResult& result) {
                            // The nameless record takes entry 1 and still has a line, so line
                            // numbers and entry numbers stay in step.
                            EXPECT_EQ(FirstFreeEntry(table), 1u);
                            EXPECT_EQ(result.Lines[1].NameItem, "");
                            EXPECT_EQ(result.Lines[1].DescriptionLine, "  c");
                        }},
        CorruptFileCase{"DuplicateNamesBothLoadAndTheFirstWins",
                        Records({Named("a"), WithKind(2), Named("a")}), 3, false,
                        [](const OperatorTable& table, const LoadResult& result) {
                            // Records 0 and 2 are both named "a"; the search gives the lower
                            // index, and the later one keeps its entry and its line.
                            EXPECT_EQ(FindOperator(table, "a"), 0u);
                            EXPECT_EQ(result.Lines[2].NameItem, "a");
                        }},
        CorruptFileCase{"RangeKindsOtherThanOneAndTwoLoadButCannotBeCalled",
                        Records({WithKind(0), WithKind(255)}), 2, false,
                        [](const OperatorTable& table, const LoadResult&) {
                            // The name is found by the plain search, but a range kind of 0 or 255
                            // keeps the function from being called.
                            EXPECT_EQ(FindOperator(table, "kind"), 0u);
                            EXPECT_EQ(FindCallableFunction(table, "kind"), std::nullopt);
                        }},
        CorruptFileCase{"NaNAndInfiniteLimitsKeepTheirBits",
                        Records({WithLimits(SignallingNaNBits, 0xFFF8000000000000),
                                 WithLimits(0x7FF0000000000000, 0xFFF0000000000000)}),
                        2, false,
                        [](const OperatorTable& table, const LoadResult&) {
                            // NaNs never compare equal as doubles, so the bits are compared; this
                            // also shows that the signalling NaN was not made quiet.
                            EXPECT_EQ(std::bit_cast<std::uint64_t>(table.Entries[0].LowerLimit),
                                      SignallingNaNBits);
                            EXPECT_EQ(table.Entries[1].LowerLimit,
                                      std::numeric_limits<double>::infinity());
                        }},
        CorruptFileCase{"LengthByte255FillsTheWholeField",
                        Named(std::string(255, '\xE6'), 0x11).Bytes(), 1, false,
                        [](const OperatorTable& table, const LoadResult&) {
                            std::string name;
                            // Each 0xE6 byte becomes "ж", two bytes in UTF-8, so the loaded name
                            // is 510 bytes long, more than the field it came from.
                            for (int i = 0; i < 255; ++i) {
                                name += "ж";
                            }
                            EXPECT_EQ(table.Entries[0].Name, name);
                        }},
        CorruptFileCase{"NulBytesInANameStayInIt", Named(std::string("a\0b", 3)).Bytes(), 1, false,
                        [](const OperatorTable& table, const LoadResult&) {
                            // The length 3 must be given: built from the literal alone, the string
                            // would end at the first zero byte and hold just "a".
                            EXPECT_EQ(table.Entries[0].Name, std::string("a\0b", 3));
                        }},
        CorruptFileCase{"AllBytesSetLoadsAsItStands", std::string(792, '\xFF'), 1, false,
                        [](const OperatorTable& table, const LoadResult&) {
                            // With every bit set, the length bytes read 255, the range kind is
                            // 255, and both limits are NaN.
                            EXPECT_EQ(table.Entries[0].RangeKind, ArgumentRange{255});
                            EXPECT_TRUE(std::isnan(table.Entries[0].UpperLimit));
                        }}),
    [](const ::testing::TestParamInfo<CorruptFileCase>& info) { return info.param.behaviour; });

TEST_F(FolderTest, HugeFileLoadsItsFirstHundredRecordsOnly) {
    WriteBytes(file_, RepeatedRecords(3));
    // The growth is filled with zero bytes, so records 3 to 99 load with empty names and are
    // listed too. The file has room for over 126,000 records, and the load must stop at 100.
    std::filesystem::resize_file(file_, 100'000'000);
    OperatorTable table;
    const LoadResult result = LoadOperatorTable(table, file_);
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.Lines.size(), 100u);
    EXPECT_TRUE(result.KeepOriginal);
    EXPECT_EQ(table.Entries[2].Name, "f2");
}

// A part of a record at the end is not loaded and not reported, but the file was not read
// whole: the first save keeps it as the backup.
TEST_F(FolderTest, PartOfARecordAtTheEndIsKeptInTheBackup) {
    // Two whole records and 400 bytes of a third, 1984 bytes in all.
    const std::string bytes = Records({Named("a"), Named("b")}) + Named("c").Bytes().substr(0, 400);
    WriteBytes(file_, bytes);
    FunctionFile file(file_);
    OperatorTable table;
    const LoadResult result = file.Load(table);
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(result.Lines.size(), 2u);
    // Save gets only the table here: the FunctionFile itself remembers from Load that the file was
    // not read whole.
    file.Save(table);
    EXPECT_EQ(ReadBytes(file_), Records({Named("a"), Named("b")}));
    EXPECT_EQ(ReadBytes(BackupPath(file_)), bytes);
}

TEST_F(FolderTest, PathThatIsNoRegularFileIsAnErrorNotAHang) {
    // Opening a FIFO for reading normally blocks until a writer comes, and there is none here, so
    // a load that simply opened the path would never return. The directory made at file_ is the
    // second kind of path that is no regular file.
    const std::filesystem::path fifo = folder_ / "fifo.op";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(file_);
    for (const std::filesystem::path& path : {file_, fifo}) {
        OperatorTable table;
        const LoadResult result = LoadOperatorTable(table, path);
        EXPECT_NE(result.Error.find(path.string()), std::string::npos) << result.Error;
        EXPECT_TRUE(result.Lines.empty());
        EXPECT_TRUE(result.KeepOriginal);
    }
}

TEST(FunctionRecord, DecodedRecordEncodesToItself) {
    FunctionRecord record;
    const std::string bytes = KeptRecord.Bytes();
    std::copy(bytes.begin(), bytes.end(), record.begin());
    // EncodeRecord gives an optional, and an empty one is unequal to any record, so a refusal to
    // encode fails here as well.
    EXPECT_EQ(EncodeRecord(DecodeRecord(record)), record);
}

// The length byte can count no further than 255. A text that is too long is cut, unlike one with
// an unknown character, which stops the save.
TEST(FunctionRecord, TextLongerThanTheFieldKeepsItsFirst255Characters) {
    OperatorEntry entry;
    entry.Name = std::string(300, 'n');
    const std::optional<FunctionRecord> record = EncodeRecord(entry);
    ASSERT_TRUE(record);
    EXPECT_EQ(DecodeRecord(*record).Name, std::string(255, 'n'));
}

}  // namespace
}  // namespace tsifrant
