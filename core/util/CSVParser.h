// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// Comma-separated text into rows of cells. Double quotes enclose a cell that holds commas or line feeds,
// two double quotes inside quotes stand for one, and carriage returns are dropped everywhere.
class CSVParser {
  public:
    using Rows = std::vector<std::vector<std::string>>;

    // An empty text gives one row with one empty cell; a text ending in a line feed, a comma or a
    // closing quote gives a last row with one empty cell.
    static Rows LoadFromString(const std::string& file_contents);
    // Takes the file's text, not its path.
    static Rows LoadFromFile(const std::string& fileText) { return LoadFromString(fileText); }
};
