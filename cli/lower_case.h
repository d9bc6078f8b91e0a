// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tsifrant::cli {

// The expression and answer fields and the formula fields of the graph and solver pages turn
// every letter into lower case, Cyrillic included.
inline std::string LowerCase(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

}  // namespace tsifrant::cli
