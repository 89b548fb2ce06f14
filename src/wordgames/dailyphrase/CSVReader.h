#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nilo {

// Reads the daily-phrase table: a header line, then one "phrase,definition" line per phrase.
// Line ends may be "\r\n"; blank lines (the one after the last line end among them) are no rows.
class CSVReader {
public:
    struct DailyPhraseData {
        std::string Phrase;
        std::string Definition;
    };

    // Data line `lineIndex` (0 = the first line after the header); nothing past the table's end.
    static std::optional<DailyPhraseData> ReadCsvLine(std::string_view text, int lineIndex);
    // The first `maxIndex` data lines, fewer when the table is shorter.
    static std::vector<DailyPhraseData> ReadCsvLines(std::string_view text, int maxIndex);
    // How many data lines the table has.
    static int CountRows(std::string_view text);

    // A character a phrase may hold and the player can guess or sees: letters, spaces,
    // apostrophes and full stops.
    static bool Allowed(char c);

private:
    static std::vector<std::string_view> DataLines(std::string_view text);
    static DailyPhraseData Parse(std::string_view line);
};

}  // namespace Nilo
