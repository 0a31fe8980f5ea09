// Writes the rules of the game, from the one text of game/rules/RulesText.cpp,
// in each form the releases carry: the rules window's resource, the guide of
// the Windows zip, the RULES section of the manual page and the Italian
// description of the AppStream metadata. The last three fill the marker line
// of a template.
// Usage: rulesgen VERSION RULES_OUT GUIDE_IN GUIDE_OUT MANUAL_IN MANUAL_OUT METAINFO_IN
// METAINFO_OUT
#include "game/rules/RulesText.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using MyGame::RulesBlock;
using MyGame::RulesSection;

namespace {

const char* const Bullet = "\xE2\x80\xA2";
// The guide's lines fit a terminal and Notepad's window alike.
constexpr size_t GuideWidth = 76;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "rulesgen: %s\n", message.c_str());
    std::exit(1);
}

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail("cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size()))) {
        Fail("cannot write " + path);
    }
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The template with its marker line (the whole line that holds `marker`)
// replaced by `content`, which ends with a newline.
std::string Filled(const std::string& name, const std::string& templateText,
                   const std::string& marker, const std::string& content) {
    const size_t at = templateText.find(marker);
    if (at == std::string::npos) {
        Fail(name + " has no line " + marker);
    }
    const size_t lineBreak = templateText.rfind('\n', at);
    const size_t start = lineBreak == std::string::npos ? 0 : lineBreak + 1;
    const size_t end = templateText.find('\n', at);
    return templateText.substr(0, start) + content +
           (end == std::string::npos ? "" : templateText.substr(end + 1));
}

// Characters, not bytes: a UTF-8 sequence counts once.
size_t Width(const std::string& text) {
    size_t width = 0;
    for (unsigned char c : text) {
        width += (c & 0xC0) != 0x80;
    }
    return width;
}

// The words of `text` in lines of at most `width` characters, the first after
// `first` and the others after `rest`.
std::string Wrapped(const std::string& text, const std::string& first, const std::string& rest,
                    size_t width) {
    std::istringstream words(text);
    std::string out = first;
    std::string line = first;
    std::string word;
    bool empty = true;
    while (words >> word) {
        if (!empty && Width(line) + 1 + Width(word) > width) {
            out += "\n" + rest;
            line = rest;
            empty = true;
        }
        if (!empty) {
            out += " ";
            line += " ";
        }
        out += word;
        line += word;
        empty = false;
    }
    return out + "\n";
}

// The guide's part: titles apart from the text as in the rest of the guide,
// paragraphs wrapped, items indented under their bullet.
std::string GuideRules(const std::vector<RulesSection>& sections) {
    std::string text;
    for (const RulesSection& section : sections) {
        if (!text.empty()) {
            text += "\n\n";
        }
        text += section.title + "\n";
        bool afterItem = false;
        for (const RulesBlock& block : section.blocks) {
            if (!(block.item && afterItem)) {
                text += "\n";
            }
            text += block.item
                        ? Wrapped(block.text, std::string("  ") + Bullet + " ", "    ", GuideWidth)
                        : Wrapped(block.text, "", "", GuideWidth);
            afterItem = block.item;
        }
    }
    return text;
}

// Notepad's form: a byte order mark and CR LF line ends.
std::string ForNotepad(const std::string& text) {
    return "\xEF\xBB\xBF" + ReplaceAll(text, "\n", "\r\n");
}

// A line of roff text: backslashes escaped, characters beyond ASCII named by
// their code point, and a line never read as a request.
std::string Roff(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            out += c == '\\' ? std::string("\\e") : std::string(1, static_cast<char>(c));
            ++at;
            continue;
        }
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        unsigned long code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int k = 1; k < length && at + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
        }
        char name[16];
        std::snprintf(name, sizeof name, "\\[u%04lX]", code);
        out += name;
        at += length;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) {
        out = "\\&" + out;
    }
    return out;
}

// The RULES section's body: each title a subsection, without hyphenation so
// that every word reads as it is written.
std::string ManualRules(const std::vector<RulesSection>& sections) {
    std::string text = ".nh\n";
    for (const RulesSection& section : sections) {
        text += ".SS \"" + Roff(section.title) + "\"\n";
        for (const RulesBlock& block : section.blocks) {
            text += block.item ? ".IP \\(bu 2\n" : ".PP\n";
            text += Roff(block.text) + "\n";
        }
    }
    return text + ".hy\n";
}

std::string Xml(const std::string& text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

// The game in brief, the first section, as the Italian description of the
// software centres, which show paragraphs only.
std::string MetainfoParagraphs(const std::vector<RulesSection>& sections) {
    std::string text;
    for (const RulesBlock& block : sections.front().blocks) {
        if (block.item) {
            Fail("the first section is for the software centres: paragraphs only");
        }
        text += "    <p xml:lang=\"it\">\n" + Wrapped(Xml(block.text), "      ", "      ", 80) +
                "    </p>\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        Fail("usage: rulesgen VERSION RULES_OUT GUIDE_IN GUIDE_OUT MANUAL_IN MANUAL_OUT "
             "METAINFO_IN METAINFO_OUT");
    }
    const std::string version = argv[1];
    const std::vector<RulesSection> rules = MyGame::GameRules();

    // The rules window's text control wants CR LF.
    Write(argv[2], MyGame::RulesPlainText(rules, "\r\n"));

    const std::string guide = Filled(argv[3], Read(argv[3]), "@REGOLE@", GuideRules(rules));
    Write(argv[4], ForNotepad(ReplaceAll(guide, "@CARVELLA_VERSION@", version)));

    Write(argv[6], Filled(argv[5], Read(argv[5]), "@RULES@", ManualRules(rules)));

    Write(argv[8], Filled(argv[7], Read(argv[7]), "@REGOLE@", MetainfoParagraphs(rules)));
    return 0;
}
