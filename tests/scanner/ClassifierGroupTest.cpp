// SPDX-License-Identifier: MIT
#include "scanner/ClassifierGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::packages::TextAsset;
using scanner::ClassifierGroup;

// Pins down how a ClassifierGroup turns its label file into a list: split into lines, empty ones
// dropped, and kept after the first successful read. Text wraps a string as a shared asset, for
// graph and labels alike.
std::shared_ptr<const TextAsset> Text(std::string text) {
    return std::make_shared<TextAsset>("labels", std::move(text));
}

TEST(ClassifierGroupTest, LabelsAreTheNonEmptyLinesWhateverTheLineEnds) {
    // A carriage return ends a line even with no newline after it, as in the third case, while
    // spaces belong to the label.
    const struct {
        std::string text;
        std::vector<std::string> labels;
    } cases[] = {
        {"a\r\nb\n\nc", {"a", "b", "c"}},
        {"has card\rno card\r\n", {"has card", "no card"}},
        {"\n\r\n\r", {}},
        {"", {}},
        {" x \n", {" x "}},
    };
    for (const auto& c : cases) {
        ClassifierGroup group(Text("graph"), Text(c.text), 224);
        EXPECT_EQ(group.LabelList(), c.labels) << c.text;
    }
}

TEST(ClassifierGroupTest, LabelsAreReadOnceAndKept) {
    ClassifierGroup group(Text("graph"), Text("a\nb"), 224);
    EXPECT_EQ(group.classifierFile->text(), "graph");
    EXPECT_EQ(group.LabelList().size(), 2U);
    group.labelFile = Text("c");
    EXPECT_EQ(group.LabelList(), (std::vector<std::string>{"a", "b"}));
}

TEST(ClassifierGroupTest, NoLabelFileGivesNoLabelsUntilOneIsSet) {
    ClassifierGroup group;
    EXPECT_TRUE(group.LabelList().empty());
    // The empty answer given without a file must not be kept, or this file would go unread.
    group.labelFile = Text("one\ntwo");
    EXPECT_EQ(group.LabelList(), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
