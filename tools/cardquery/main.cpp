// SPDX-License-Identifier: MIT
// Prints the cardIDs that a filter expression selects from one card table stream, in result order,
// through the same table select the app runs; for content authors checking their goal queries.
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "catalogue/data/CardDataPipelineTable.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: cardquery TABLE_FILE EXPRESSION\n";
        return 1;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "cannot open " << argv[1] << "\n";
            return 1;
        }
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (in.bad()) {
            std::cerr << "cannot read " << argv[1] << "\n";
            return 1;
        }
        catalogue::CardDataPipeline::CardDataTable table(std::move(bytes));
        std::string out;
        for (const auto& card : table.Select(argv[2])) {
            out += card->CardId();
            out += '\n';
        }
        std::cout << out << std::flush;
        return std::cout ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
