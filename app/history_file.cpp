// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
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
};

// A missing file gives an empty list, not nothing; a read fault or text that does not decode gives
// nothing, which makes the callers keep the original.
HistoryRead ReadHistory(const std::filesystem::path& file, FileCalls& calls) {
    const FileContents contents = ReadSmallFile(file, HistoryFileLimit, calls);
    if (contents.Missing) {
        return {.Entries = std::vector<HistoryEntry>{}, .Missing = true};
    }
    if (contents.Fault) {
        return {};
    }
    return {.Entries = ReadHistoryText(contents.Bytes), .Missing = false};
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
    keepOriginal_ = !read.Entries;
    return read.Entries.value_or(std::vector<HistoryEntry>{});
}

std::vector<HistoryEntry> HistoryFile::Save(const std::vector<HistoryEntry>& added,
                                            const std::vector<HistoryEntry>& mine) {
    std::vector<HistoryEntry> kept = mine;
    OriginalFile original = keepOriginal_ ? OriginalFile::KeepAsBackup : OriginalFile::Replace;
    if (!keepOriginal_) {
        const HistoryRead now = ReadHistory(file_, calls_);
        // A file missing by now takes neither branch: `mine` is written whole, with nothing to
        // merge.
        if (!now.Entries) {
            original = OriginalFile::KeepAsBackup;
        } else if (!now.Missing) {
            kept = MergeHistories(*now.Entries, added);
        }
    }
    ReplaceFile(file_, HistoryText(kept), original, calls_);
    // Reached only if ReplaceFile did not throw, so after a failed save the next one still keeps
    // the backup.
    keepOriginal_ = false;
    return kept;
}

}  // namespace tsifrant
