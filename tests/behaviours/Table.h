// The table of behaviours (behaviours.txt beside this file), read for a
// driver written in C++: its rows, each a list of blocks of steps and the
// checks that follow them, the named texts put in, and the front ends a row
// cannot apply to with the reason. table.py reads the same table for the
// drivers written in Python; both refuse a malformed table.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Behaviours {

// One step or check: "key:S-Tab" is {"key", "S-Tab"}.
struct Word {
    // The word is split at its first colon, so the argument may hold more colons: "a:b:c" gives
    // "a" and "b:c". Without a colon the argument is empty.
    std::string kind, argument;
};

// Steps to carry out in order, then what must hold after them. Steps may be empty when a row
// begins with checks, but read() refuses a block without checks.
struct Block {
    std::vector<Word> steps, checks;
};

struct Row {
    std::string name, says;
    // The line of the table where the row starts, counted from 1.
    int line = 0;
    std::vector<Block> blocks;
    std::map<std::string, std::string> notOn;  // front end -> why the row cannot apply there
};

// The line's words; double quotes group blanks into one word and are dropped.
inline std::vector<std::string> words(const std::string &line)
{
    std::vector<std::string> found;
    std::string current;
    // started tells an empty quoted word from no word at all: "" sets it without adding a
    // character, so an empty text is kept, while a run of blanks adds nothing.
    bool quoted = false, started = false;
    for (const char c : line) {
        // Quotes may open in the middle of a word: message:"a b" becomes the one word message:a b.
        // There is no escape, so a word cannot hold a quote.
        if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (started)
                found.push_back(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (quoted)
        throw std::runtime_error("an unclosed quote in: " + line);
    if (started)
        found.push_back(current);
    return found;
}

inline std::string trimmed(const std::string &text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For two blanks, "ab" and a blank, first is 2 and the last non-blank is at 3, so the length
    // is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

inline std::vector<Row> read(const std::string &path)
{
    static const std::vector<std::string> stepKinds{"type", "key", "click", "dclick", "drag", "choose", "close", "clock", "away", "back",
                                                       "return"};
    static const std::vector<std::string> checkKinds{
        "message", "counter", "field", "selection", "number", "restart", "focus", "about",   "active", "windows",
        "sounds",  "box",     "boxtitle", "opened", "menu", "text",    "title", "size",    "place",   "font",
        "ended"};
    const auto known = [](const std::vector<std::string> &kinds, const std::string &kind) {
        for (const std::string &each : kinds) {
            if (each == kind)
                return true;
        }
        return false;
    };
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    // Named texts are put in while the lines are read, so a text line must come before the checks
    // that use it. A name given twice has its newer value from there on.
    std::map<std::string, std::string> texts;
    std::vector<Row> rows;
    std::string raw;
    int number = 0;
    // True while the row's latest do or see line was a do. It decides whether the next do line
    // opens a block or adds to the current one.
    bool lastWasSteps = false;
    while (std::getline(file, raw)) {
        // Blank lines and comments count too, so the number in an error matches the file.
        ++number;
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = "behaviours.txt:" + std::to_string(number) + ": ";
        const std::size_t space = line.find(' ');
        const std::string first = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : trimmed(line.substr(space + 1));
        if (first == "text") {
            const std::vector<std::string> parts = words(rest);
            if (parts.size() != 2)
                throw std::runtime_error(where + "text NAME \"VALUE\"");
            texts[parts[0]] = parts[1];
        } else if (first == "row") {
            if (rest.empty() || rest.find(' ') != std::string::npos)
                throw std::runtime_error(where + "row NAME");
            for (const Row &row : rows) {
                if (row.name == rest)
                    throw std::runtime_error(where + "a second row " + rest);
            }
            rows.push_back({rest, {}, number, {}, {}});
            // Without this reset, a row following one that ended in steps would add its first
            // steps to a block it does not have.
            lastWasSteps = false;
        } else if (rows.empty()) {
            throw std::runtime_error(where + first + " before the first row");
        } else if (first == "says") {
            rows.back().says = rest;
        } else if (first == "not") {
            const std::size_t colon = rest.find(':');
            const std::string frontEnd = trimmed(rest.substr(0, colon));
            if (colon == std::string::npos || (frontEnd != "qt" && frontEnd != "win32" && frontEnd != "web")
                || trimmed(rest.substr(colon + 1)).empty())
                throw std::runtime_error(where + "not FRONT END: REASON, a front end of qt, win32, web");
            rows.back().notOn[frontEnd] = trimmed(rest.substr(colon + 1));
        } else if (first == "do" || first == "see") {
            const bool steps = first == "do";
            std::vector<Word> parsed;
            for (const std::string &word : words(rest)) {
                const std::size_t colon = word.find(':');
                Word w{word.substr(0, colon), colon == std::string::npos ? std::string() : word.substr(colon + 1)};
                if (!known(steps ? stepKinds : checkKinds, w.kind))
                    throw std::runtime_error(where + "no " + (steps ? "step " : "check ") + w.kind);
                // Only message checks look up names; an argument that names no text stays as
                // written.
                if (!steps && w.kind == "message" && texts.count(w.argument))
                    w.argument = texts[w.argument];
                parsed.push_back(std::move(w));
            }
            std::vector<Block> &blocks = rows.back().blocks;
            if (steps) {
                // do, do, see, do, see makes two blocks: the first with the steps of both do
                // lines, the second with the last pair.
                if (!lastWasSteps)
                    blocks.emplace_back();
                blocks.back().steps.insert(blocks.back().steps.end(), parsed.begin(), parsed.end());
            } else {
                // A row that begins with see gets a block with no steps.
                if (blocks.empty())
                    blocks.emplace_back();
                blocks.back().checks.insert(blocks.back().checks.end(), parsed.begin(), parsed.end());
            }
            lastWasSteps = steps;
        } else {
            throw std::runtime_error(where + "a line starts with row, says, do, see, not or text, not " + first);
        }
    }
    // These checks wait for the end of the file because says and see lines may come anywhere later
    // in their row.
    for (const Row &row : rows) {
        if (row.says.empty())
            throw std::runtime_error("row " + row.name + " says nothing");
        for (const Block &block : row.blocks) {
            if (block.checks.empty())
                throw std::runtime_error("row " + row.name + " ends with steps it does not check");
        }
    }
    return rows;
}

}  // namespace Behaviours
