/*
 * Splits the phrase table into data lines and turns each requested line into a phrase and its
 * definition. DataLines alone decides what counts as a row, so ReadCsvLine accepts exactly the
 * indexes from 0 to CountRows minus one. The lines are views into the caller's text, while Parse
 * copies what it returns.
 */
#include "wordgames/dailyphrase/CSVReader.h"

namespace Nilo {

std::vector<std::string_view> CSVReader::DataLines(std::string_view text) {
    std::vector<std::string_view> lines;
    bool header = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // On a last line without a line end, end is npos and substr takes all that is left.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            header = false;
            continue;
        }
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        lines.push_back(line);
    }
    return lines;
}

CSVReader::DailyPhraseData CSVReader::Parse(std::string_view line) {
    DailyPhraseData data;
    const auto comma = line.find(',');
    // A line "Tea time,A break,x" gives the phrase "Tea time" and the definition "A break".
    // Without a comma the whole line is the phrase and the definition stays empty.
    data.Phrase = std::string(line.substr(0, comma));
    if (comma != std::string_view::npos) {
        std::string_view rest = line.substr(comma + 1);
        data.Definition = std::string(rest.substr(0, rest.find(',')));
    }
    for (std::string* field : {&data.Phrase, &data.Definition}) {
        std::erase(*field, '\r');
    }
    return data;
}

std::optional<CSVReader::DailyPhraseData> CSVReader::ReadCsvLine(std::string_view text, int lineIndex) {
    const auto lines = DataLines(text);
    if (lineIndex < 0 || lineIndex >= static_cast<int>(lines.size())) return std::nullopt;
    return Parse(lines[lineIndex]);
}

std::vector<CSVReader::DailyPhraseData> CSVReader::ReadCsvLines(std::string_view text, int maxIndex) {
    std::vector<DailyPhraseData> rows;
    const auto lines = DataLines(text);
    for (int i = 0; i < maxIndex && i < static_cast<int>(lines.size()); ++i) rows.push_back(Parse(lines[i]));
    return rows;
}

int CSVReader::CountRows(std::string_view text) {
    return static_cast<int>(DataLines(text).size());
}

bool CSVReader::Allowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '\'' || c == '.';
}

}  // namespace Nilo
