// SPDX-License-Identifier: GPL-3.0-or-later
#include "function_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

#include "function_record.h"
#include "record_merge.h"
#include "safe_file.h"

namespace tsifrant {

namespace {

enum class ReadOutcome { Whole, End, Partial, Failed };

// Reads the next whole record; a part of a record at the end is no record.
ReadOutcome ReadRecord(int fd, FileCalls& calls, FunctionRecord& record) {
    std::size_t filled = 0;
    while (filled < record.size()) {
        const ssize_t count = calls.Read(fd, record.data() + filled, record.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return ReadOutcome::Failed;
        }
        if (count == 0) {
            return filled == 0 ? ReadOutcome::End : ReadOutcome::Partial;
        }
        filled += static_cast<std::size_t>(count);
    }
    return ReadOutcome::Whole;
}

// The whole records of a file, at most a given number, and how the reading ended.
struct FileRecords {
    std::vector<FunctionRecord> Records;
    std::optional<FileFault> Fault;  // the input/output error that stopped the reading
    bool Missing = false;            // no file at the path
    // Read to its end: no error, no part of a record at the end, no record past the limit.
    bool Whole = true;
    std::optional<FileIdentity> Identity;
};

void ReadOpenFile(const std::filesystem::path& file, int fd, FileCalls& calls, std::size_t limit,
                  FileRecords& result) {
    result.Fault = NotReadableFault(file, fd, calls);
    if (result.Fault) {
        return;
    }
    FunctionRecord record{};
    for (;;) {
        const ReadOutcome outcome = ReadRecord(fd, calls, record);
        if (outcome == ReadOutcome::Failed) {
            result.Fault = ReadFault(file, FileFault::Action::Read, errno);
            return;
        }
        if (outcome == ReadOutcome::End) {
            return;
        }
        if (outcome == ReadOutcome::Partial || result.Records.size() == limit) {
            result.Whole = false;
            return;
        }
        result.Records.push_back(record);
    }
}

FileRecords ReadFileRecords(const std::filesystem::path& file, FileCalls& calls,
                            std::size_t limit) {
    FileRecords result;
    const int fd = OpenToRead(file, calls, result.Missing, result.Fault);
    if (fd < 0) {
        result.Whole = !result.Fault;
        return result;
    }
    ReadOpenFile(file, fd, calls, limit, result);
    result.Identity = IdentityOf(fd, calls);
    calls.Close(fd);
    if (result.Fault) {
        result.Whole = false;
    }
    return result;
}

// Fills the table from the records read, at most FunctionTableSize, and gives their view lines.
LoadResult LoadRecords(OperatorTable& table, const FileRecords& read) {
    LoadResult result;
    const std::size_t loaded = std::min(read.Records.size(), FunctionTableSize);
    result.RecordsNotLoaded = read.Records.size() - loaded;
    for (std::size_t k = 0; k < loaded; ++k) {
        table.Entries[k] = DecodeRecord(read.Records[k]);
        result.Lines.push_back(LoadedEntryLines(table.Entries[k]));
    }
    result.Fault = read.Fault;
    if (read.Fault) {
        result.Error = Describe(*read.Fault);
    }
    result.KeepOriginal = !read.Whole || result.RecordsNotLoaded > 0;
    return result;
}

// The records of the table's functions, in table order.
std::vector<FunctionRecord> TableRecords(const OperatorTable& table,
                                         const std::filesystem::path& file) {
    std::vector<FunctionRecord> records;
    for (std::size_t i = 0; i < FunctionTableSize; ++i) {
        const OperatorEntry& entry = table.Entries[i];
        if (entry.Name.empty()) {
            continue;
        }
        const std::optional<FunctionRecord> record = EncodeRecord(entry);
        if (!record) {
            FileFault fault = MakeFault(FileFault::Action::Save, file.string(), 0,
                                        FileFault::Reason::Unencodable);
            fault.Item = static_cast<int>(i + 1);
            throw FileError(fault);
        }
        records.push_back(*record);
    }
    return records;
}

std::string RecordBytes(const std::vector<FunctionRecord>& records) {
    std::string contents;
    contents.reserve(records.size() * FunctionRecordSize);
    for (const FunctionRecord& record : records) {
        contents.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
    return contents;
}

// Whether two lists hold the same records, in whatever order.
bool SameRecords(std::vector<FunctionRecord> a, std::vector<FunctionRecord> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

}  // namespace

LoadResult LoadOperatorTable(OperatorTable& table, const std::filesystem::path& file,
                             FileCalls& calls) {
    return LoadRecords(table, ReadFileRecords(file, calls, MaxMergedRecords));
}

void SaveOperatorTable(const OperatorTable& table, const std::filesystem::path& file,
                       OriginalFile original, FileCalls& calls) {
    ReplaceFile(file, RecordBytes(TableRecords(table, file)), original, calls);
}

FunctionFile::FunctionFile(std::filesystem::path file, FileCalls& calls)
    : file_(std::move(file)), calls_(calls) {}

LoadResult FunctionFile::Load(OperatorTable& table) {
    const FileRecords read = ReadFileRecords(file_, calls_, MaxMergedRecords);
    LoadResult result = LoadRecords(table, read);
    keepOriginal_ = result.KeepOriginal;
    loaded_ = read.Identity;
    tableThen_ = TableRecords(table, file_);
    return result;
}

SaveOutcome FunctionFile::Save(const OperatorTable& table) {
    std::vector<FunctionRecord> mine = TableRecords(table, file_);
    const FileRecords now = ReadFileRecords(file_, calls_, MaxMergedRecords);
    // The file is kept before it is written over when it holds more than a read gives: as it is
    // now, or as it was at the load while it is still that file (no other window has saved).
    const bool keep = !now.Missing && (!now.Whole || (keepOriginal_ && now.Identity == loaded_));
    // A file that could not be read at all, or not to its end, shows nothing to merge with: the
    // window's table is written as it stands.
    MergedRecords merged = now.Missing || now.Fault
                               ? MergedRecords{.Records = mine, .NamesMadeInBoth = {}}
                               : ApplyChanges(tableThen_, mine, now.Records);
    // A file left with just this window's functions holds them in table order.
    if (SameRecords(merged.Records, mine)) {
        merged.Records = mine;
        merged.FromDisk = 0;
    }
    SaveOutcome outcome;
    outcome.NamesMadeInBoth = merged.NamesMadeInBoth;
    // The table takes FunctionTableSize functions: the file's own come first, and what passes
    // them is kept in a backup of its own, this window's functions among it named.
    std::vector<FunctionRecord> cut;
    std::vector<FunctionRecord> notFitted;
    if (merged.Records.size() > FunctionTableSize) {
        const auto firstCut = merged.Records.begin() + FunctionTableSize;
        for (auto record = firstCut; record != merged.Records.end(); ++record) {
            if (static_cast<std::size_t>(record - merged.Records.begin()) >= merged.FromDisk) {
                notFitted.push_back(*record);
                outcome.NamesNotFitted.push_back(DecodeRecord(*record).Name);
            }
        }
        cut.assign(firstCut, merged.Records.end());
        merged.Records.erase(firstCut, merged.Records.end());
    }
    outcome.OriginalKeptIn =
        ReplaceFile(file_, RecordBytes(merged.Records),
                    keep ? OriginalFile::KeepAsBackup : OriginalFile::Replace, calls_);
    if (!cut.empty()) {
        outcome.RecordsNotFitted = cut.size();
        outcome.NotFittedKeptIn = WriteBackup(file_, RecordBytes(cut), calls_);
    }
    keepOriginal_ = false;
    // What did not fit counts as not saved yet: the next save tries it again.
    for (const FunctionRecord& record : notFitted) {
        mine.erase(std::find(mine.begin(), mine.end(), record));
    }
    tableThen_ = std::move(mine);
    return outcome;
}

}  // namespace tsifrant
