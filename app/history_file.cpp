// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <utility>

#include "function_file_place.h"
#include "safe_file.h"

namespace tsifrant {

namespace {

// Turns history entries into line-based text and back, and saves them without losing a file that
// could not be read. Load notes whether reading failed, and the next Save takes from that note
// whether to back the file up or to read it afresh and merge. Both go through ReadHistory, which
// keeps a missing file apart from an unreadable one.
constexpr char AnswerMark = '\r';

// What reading the file gave: its entries, or nothing when it is missing or unreadable.
struct HistoryRead {
    std::optional<std::vector<HistoryEntry>> Entries;
    bool Missing = false;
    // Longer than the window reads (an older build wrote it without a limit): its newest whole
    // entries were read.
    bool Trimmed = false;
    std::optional<FileIdentity> Identity;
};

// The text from the first whole entry on, of a text that may begin inside one: its first line
// may be the end of a longer one, and answer lines after it belong to an entry cut off.
std::string_view FromFirstWholeEntry(std::string_view text) {
    const std::size_t firstEnd = text.find('\n');
    text.remove_prefix(firstEnd == std::string_view::npos ? text.size() : firstEnd + 1);
    while (!text.empty() && text.front() == AnswerMark) {
        const std::size_t end = text.find('\n');
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return text;
}

HistoryRead ReadHistory(const std::filesystem::path& file, FileCalls& calls) {
    const FileContents contents = ReadFileEnd(file, HistoryFileLimit, calls);
    if (contents.Missing) {
        return {.Entries = std::vector<HistoryEntry>{},
                .Missing = true,
                .Trimmed = false,
                .Identity = std::nullopt};
    }
    if (contents.Fault) {
        return {};
    }
    const std::string_view text =
        contents.TooLarge ? FromFirstWholeEntry(contents.Bytes) : std::string_view(contents.Bytes);
    return {.Entries = ReadHistoryText(text),
            .Missing = false,
            .Trimmed = contents.TooLarge,
            .Identity = contents.Identity};
}

// The bytes an entry takes in the file.
std::size_t EntrySize(const HistoryEntry& entry) {
    std::size_t size = entry.Expression.size() + 1;
    if (!entry.Answer.empty() || !entry.Time.empty()) {
        size += entry.Answer.size() + entry.Time.size() + 3;
    }
    return size;
}

}  // namespace

QString HistoryFilePath() {
    const QFileInfo functions(QFile::decodeName(FunctionFilePath().c_str()));
    return functions.dir().filePath(QStringLiteral("history.txt"));
}

std::string HistoryText(const std::vector<HistoryEntry>& oldestFirst) {
    std::string text;
    for (const HistoryEntry& entry : oldestFirst) {
        text += entry.Expression + '\n';
        if (!entry.Answer.empty() || !entry.Time.empty()) {
            text += AnswerMark + entry.Answer + '\t' + entry.Time + '\n';
        }
    }
    return text;
}

BoundedHistory BoundHistory(const std::vector<HistoryEntry>& oldestFirst) {
    BoundedHistory bounded;
    std::size_t size = 0;
    for (auto entry = oldestFirst.rbegin(); entry != oldestFirst.rend(); ++entry) {
        if (entry->Expression.size() > LongestKeptExpression) {
            ++bounded.LeftOutLong;
            continue;
        }
        size += EntrySize(*entry);
        if (size > HistoryFileLimit || bounded.OldestFirst.size() == ExpressionHistory::Capacity) {
            break;
        }
        bounded.OldestFirst.push_back(*entry);
    }
    std::reverse(bounded.OldestFirst.begin(), bounded.OldestFirst.end());
    return bounded;
}

std::optional<std::vector<HistoryEntry>> ReadHistoryText(std::string_view text) {
    // Stateless decoding reports a sequence cut off at the end of the text as an error instead of
    // waiting for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (utf8.hasError() || decoded.contains(QChar::Null)) {
        return std::nullopt;
    }
    std::vector<HistoryEntry> entries;
    bool answered = true;  // whether the latest entry has its answer line already
    for (QString line : decoded.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        if (line.isEmpty()) {
            continue;
        }
        if (line.front() != QLatin1Char(AnswerMark)) {
            entries.push_back({.Expression = line.toStdString(), .Answer = {}, .Time = {}});
            answered = false;
            continue;
        }
        // Drops an answer line that comes before any expression or second after the same one. With
        // `answered` starting as true, entries.back() is never called on an empty vector.
        if (answered) {
            continue;
        }
        // The last tab separates, so a tab inside the answer stays in it. In "\r0,5\tT" the tab is
        // at 4 and mid(1, 3) gives "0,5"; without a tab, length -1 takes the whole rest.
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
        entries.back().Answer = line.mid(1, tab < 0 ? -1 : tab - 1).toStdString();
        entries.back().Time = tab < 0 ? std::string() : line.mid(tab + 1).toStdString();
        answered = true;
    }
    return entries;
}

HistoryFile::HistoryFile(std::filesystem::path file, FileCalls& calls)
    : file_(std::move(file)), calls_(calls) {}

std::vector<HistoryEntry> HistoryFile::Load() {
    const HistoryRead read = ReadHistory(file_, calls_);
    keepOriginal_ = !read.Entries || read.Trimmed;
    loadTrimmed_ = read.Trimmed;
    loaded_ = read.Identity;
    return read.Entries.value_or(std::vector<HistoryEntry>{});
}

std::vector<HistoryEntry> HistoryFile::Save(const std::vector<HistoryEntry>& added,
                                            const std::vector<HistoryEntry>& mine) {
    const HistoryRead now = ReadHistory(file_, calls_);
    // The file is kept before it is written over when it holds more than a read gives: as it is
    // now, or as it was at the load while it is still that file (no other window has saved).
    const bool keep =
        !now.Missing && (!now.Entries || now.Trimmed || (keepOriginal_ && now.Identity == loaded_));
    const BoundedHistory kept =
        BoundHistory(now.Entries && !now.Missing ? MergeHistories(*now.Entries, added) : mine);
    ReplaceFile(file_, HistoryText(kept.OldestFirst),
                keep ? OriginalFile::KeepAsBackup : OriginalFile::Replace, calls_);
    keepOriginal_ = false;
    leftOutLong_ = kept.LeftOutLong;
    return kept.OldestFirst;
}

}  // namespace tsifrant
