// SPDX-License-Identifier: MIT
// The small card table of tests/fixtures/filter/table.tsv, shared by the filter tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/table/DataTable.h"

namespace catalogue::testfix {

std::string FixturePath(const std::string& name);
std::vector<std::string> Split(const std::string& line, char sep = '\t');
// \uXXXX, \t, \n and \\ escapes of the fixture files.
std::string Unescape(const std::string& s);
std::unique_ptr<DataTable> LoadFixtureTable(const std::string& culture);

}  // namespace catalogue::testfix
