// The rules of the game as the player reads them, in Italian: one text for
// the program's rules window, the release's guide and the Linux manual page.
#pragma once

#include <string>
#include <vector>

namespace MyGame {

// A paragraph, or one item of a list when `item` is set.
struct RulesBlock {
    std::string text;
    bool item = false;
};

struct RulesSection {
    std::string title;
    std::vector<RulesBlock> blocks;
};

// The whole text (UTF-8), for a person who has never played; every figure in
// it comes from the program's own amounts and card values.
std::vector<RulesSection> GameRules();

// The text as the rules window shows it: each title, paragraph and item on a
// line of its own (items after "• "), a blank line between paragraphs and
// between sections, every line ended by `newline`.
std::string RulesPlainText(const std::vector<RulesSection>& sections, const std::string& newline);

} // namespace MyGame
